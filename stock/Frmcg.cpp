#include "stock/Frmcg.h"

#include "platform/Db.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "stock/Dlgcgtd.h"
#include "stock/StockFormat.h"
#include "stock/StockUi.h"
#include "stock/TradeForm.h"
#include "stock/TradeStore.h"
#include "stock/dlgxgcgd.h"
#include "ui/Controls.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QTreeWidget>

Frmcg::Frmcg()
    : StockPage("Frmcg", {QStringLiteral("采购填单"), QStringLiteral("单据修改"), QStringLiteral("单据删除"),
                          QStringLiteral("采购统计")})
{
    Ui::makeReportList(ListView1,
                       {QStringLiteral("编号"), QStringLiteral("商品名称"), QStringLiteral("商品类别"),
                        QStringLiteral("采购数量"), QStringLiteral("平均成本"), QStringLiteral("支付帐户"),
                        QStringLiteral("支付总价"), QStringLiteral("供应商"), QStringLiteral("采购日期"),
                        QStringLiteral("备注")},
                       {600, 1300, 900, 900, 900, 1000, 900, 1300, 1200, 1500});
    fitDateAndNote(9);
    Label2 = footerLabel("Label2", 120, 4500);
    Label3 = footerLabel("Label3", 4800, 4800);
    m_pages = std::make_unique<PagedList>(ListView1);
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "stockChanged", [this] { refillKeeping(); }); });
    CgList();
}

namespace {

QStringList cellsOf(const Purchase& p)
{
    return {QString::number(p.id),
            p.spmc,
            p.splb,
            StockFormat::number(p.cgsl),
            StockFormat::number(p.cbj),
            p.zfzh,
            StockFormat::amount(StockFormat::cents(p.cgsl * p.cbj)),
            p.gys,
            displayDate(p.cgrq),
            p.bz};
}

QDate firstDay()
{
    return Clock::today().addDays(-30);
}

QList<Purchase> read(const PageKey& after, int limit)
{
    return TradeStore::purchases(firstDay(), Clock::today(), limit, after);
}

} // namespace

Frmcg::~Frmcg() = default;

void Frmcg::fill(int rows)
{
    const QDate from = firstDay();
    const QDate to = Clock::today();
    m_pages->fill(
        [from, to](const PageKey& after, int limit) { return TradeStore::purchases(from, to, limit, after); },
        [this](const Purchase& p) { ReportRows::add(ListView1, p.id, cellsOf(p)); }, rows);
}

void Frmcg::CgList()
{
    fill(0);
    showLabels();
}

void Frmcg::refillKeeping()
{
    try {
        if (showsStored())
            return;
    } catch (const DbError&) {
        // The refill below says what failed.
    }
    const int rows = ListView1->topLevelItemCount();
    ReportRows::refillKeepingView(ListView1, [&] { fill(rows); });
    showLabels();
}

bool Frmcg::showsStored() const
{
    // The rows shown read again, and one more when the list shows every row: a change anywhere else
    // is read when the user scrolls to it.
    if (Label2->text() != rangeText() || Label3->text() != totalText())
        return false;
    const int shown = ListView1->topLevelItemCount();
    const QList<Purchase> rows = read(PageKey(), shown + 1);
    if (rows.size() < shown || (rows.size() > shown && !m_pages->more()))
        return false;
    for (int i = 0; i < shown; ++i) {
        if (!StockUi::rowShows(ListView1, i, rows.at(i).id, cellsOf(rows.at(i))))
            return false;
    }
    return true;
}

QString Frmcg::rangeText() const
{
    return QStringLiteral("统计时间区间：%1--%2").arg(displayDate(firstDay()), displayDate(Clock::today()));
}

QString Frmcg::totalText() const
{
    const qint64 cents = TradeStore::purchasesCents(firstDay(), Clock::today());
    return QStringLiteral("时间区间采购支出统计：%1元/人民币").arg(Money::wholeYuan(cents));
}

void Frmcg::showLabels()
{
    Label2->setText(rangeText());
    guarded([this] { Label3->setText(totalText()); }, this);
}

void Frmcg::Toolbar1_ButtonClick(int index)
{
    if (index == 1) {
        StockUi::showCentred(Windows::get<Dlgcgtd>());
        return;
    }
    if (!hasRows())
        return;
    if (index == 2) {
        openOnSelected<dlgxgcgd>();
    } else if (index == 3) {
        DelCg();
    }
    // The fourth button, "采购统计", has no action.
}

void Frmcg::DelCg()
{
    const qint64 id = ReportRows::selectedId(ListView1);
    bool postingMissing = false;
    if (id == 0 || !guarded([&] { TradeStore::deletePurchase(id, &postingMissing); }, this))
        return;
    if (postingMissing)
        msgInfo(TradeForm::postingNotFound(TradeStore::purchaseReason(id)), this);
    emit hub().stockChanged();
    ReportRows::highlight(ListView1, 0); // nothing highlighted: a second 删除 deletes nothing
}
