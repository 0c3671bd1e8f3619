#include "stock/Frmcg.h"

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
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "stockChanged", [this] { refillKeeping(); }); });
    CgList();
}

void Frmcg::CgList()
{
    const QDate today = Clock::today();
    const QDate from = today.addDays(-30);
    guarded(
        [&] {
            ListView1->clear();
            QList<qint64> amounts;
            for (const Purchase& p : TradeStore::purchases(from, today)) {
                const qint64 amount = StockFormat::cents(p.cgsl * p.cbj);
                amounts << amount;
                ReportRows::add(ListView1, p.id,
                                {QString::number(p.id), p.spmc, p.splb, StockFormat::number(p.cgsl),
                                 StockFormat::number(p.cbj), p.zfzh, StockFormat::amount(amount), p.gys,
                                 displayDate(p.cgrq), p.bz});
            }
            ReportRows::selectFirst(ListView1);
            Label2->setText(
                QStringLiteral("统计时间区间：%1--%2").arg(displayDate(from), displayDate(today)));
            Label3->setText(
                QStringLiteral("时间区间采购支出统计：%1元/人民币").arg(StockFormat::totalYuan(amounts)));
        },
        this);
}

void Frmcg::refillKeeping()
{
    ReportRows::refillKeepingView(ListView1, [this] { CgList(); });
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
