#include "stock/Frmxs.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgxgxsd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/StockFormat.h"
#include "stock/StockUi.h"
#include "stock/TradeForm.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QTreeWidget>

Frmxs::Frmxs()
    : StockPage("Frmxs", {QStringLiteral("销售填单"), QStringLiteral("修改单据"), QStringLiteral("删除单据"),
                          QStringLiteral("销售统计")})
{
    Ui::makeReportList(ListView1,
                       {QStringLiteral("编号"), QStringLiteral("商品名称"), QStringLiteral("商品类别"),
                        QStringLiteral("销售数量"), QStringLiteral("销售单价"), QStringLiteral("总价"),
                        QStringLiteral("收入帐户"), QStringLiteral("销售日期"), QStringLiteral("客户"),
                        QStringLiteral("备注")},
                       {600, 1300, 900, 900, 900, 900, 1000, 1200, 1300, 1500});
    fitDateAndNote(8);
    Label1 = footerLabel("Label1", 120, 4500);
    Label2 = footerLabel("Label2", 4800, 4800);
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "stockChanged", [this] { refillKeeping(); }); });
    XsList();
}

namespace {
qint64 amountOf(const Sale& s)
{
    return StockFormat::cents(s.xssl * s.xsjg);
}
} // namespace

void Frmxs::fill(const QList<Sale>& rows)
{
    ListView1->clear();
    for (const Sale& s : rows) {
        const qint64 amount = amountOf(s);
        ReportRows::add(ListView1, s.id,
                        {QString::number(s.id), s.spmc, s.splb, StockFormat::number(s.xssl),
                         StockFormat::number(s.xsjg), StockFormat::amount(amount), s.srzh,
                         displayDate(s.xsrq), s.kehu, s.bz});
    }
    ReportRows::selectFirst(ListView1);
}

void Frmxs::XsList()
{
    m_search.reset();
    readList();
}

void Frmxs::showSales(const SaleQuery& q)
{
    m_search = q;
    readList();
}

void Frmxs::refillKeeping()
{
    ReportRows::refillKeepingView(ListView1, [this] { readList(); });
}

void Frmxs::readList()
{
    const QDate today = Clock::today();
    const QDate from = today.addDays(-30);
    guarded(
        [&] {
            const QList<Sale> month = TradeStore::sales(from, today);
            fill(m_search ? TradeStore::searchSales(*m_search) : month);
            QList<qint64> amounts;
            for (const Sale& s : month)
                amounts << amountOf(s);
            const qint64 total = StockFormat::totalYuan(amounts);
            Label1->setText(
                QStringLiteral("显示单据时间区间：%1--%2").arg(displayDate(from), displayDate(today)));
            Label2->setText(QStringLiteral("时间区间销售收入总计：%1元/人民币").arg(total));
        },
        this);
}

void Frmxs::Toolbar1_ButtonClick(int index)
{
    if (index == 1) {
        StockUi::showCentred(Windows::get<Dlogtjxsd>());
        return;
    }
    if (!hasRows())
        return;
    if (index == 2) {
        openOnSelected<Dlgxgxsd>();
    } else if (index == 3) {
        DelXs();
    } else if (index == 4) {
        DlgXstj* search = Windows::get<DlgXstj>();
        connect(search, &DlgXstj::found, this, &Frmxs::showSales, Qt::UniqueConnection);
        StockUi::showCentred(search);
    }
}

void Frmxs::DelXs()
{
    const qint64 id = ReportRows::selectedId(ListView1);
    bool postingMissing = false;
    if (id == 0 || !guarded([&] { TradeStore::deleteSale(id, &postingMissing); }, this))
        return;
    if (postingMissing)
        msgInfo(TradeForm::postingNotFound(TradeStore::saleReason(id)), this);
    emit hub().stockChanged();           // read again as last filled: a search shown stays
    ReportRows::highlight(ListView1, 0); // nothing highlighted: a second 删除 deletes nothing
}
