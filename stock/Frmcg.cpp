/*
 * Lists the purchases of the last 30 days with their total, and starts entering, changing and
 * deleting them. fill() reads the rows for the current range, and refillKeeping() chooses between
 * a full new read and a refill of changed rows. Both CgList() and refillKeeping() end in
 * showLabels(). The text of Label2 doubles as the record of which range the list was read for, so
 * it should change only together with the list.
 */
#include "stock/Frmcg.h"

#include "platform/Db.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "stock/Dlgcgtd.h"
#include "stock/StockDelete.h"
#include "stock/StockFormat.h"
#include "stock/StockUi.h"
#include "stock/TradeForm.h"
#include "stock/TradeStore.h"
#include "stock/dlgxgcgd.h"
#include "ui/Controls.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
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
    // Comes last because it needs both labels and m_pages.
    CgList();
}

namespace {

QStringList cellsOf(const Purchase& p)
{
    // The total is worked out from quantity and cost: 3 at 2.5 gives the amount for 7.5.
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
    // Worked out from the clock at each call, so it moves on at midnight: on 30 June it is 31 May.
    return Clock::today().addDays(-30);
}

} // namespace

Frmcg::~Frmcg() = default;

void Frmcg::fill(int rows)
{
    const QDate from = firstDay();
    const QDate to = Clock::today();
    // The dates are copied into the reader because further pages are read while the list scrolls,
    // after fill() has returned; every page then uses the same range.
    m_pages->fillRows(
        [from, to](const PageKey& after, int limit) { return TradeStore::purchases(from, to, limit, after); },
        [](const Purchase& p) { return ReportRows::make(p.id, cellsOf(p)); }, rows);
}

void Frmcg::CgList()
{
    fill(0);
    showLabels();
}

void Frmcg::refillKeeping()
{
    // Compared before showLabels() writes the new range, or the change of day would go unnoticed.
    if (Label2->text() != rangeText()) {
        // The day moved on: the 30 days are read again from their new first day.
        const int rows = ListView1->topLevelItemCount();
        // The count is taken beforehand, while the old rows are still there, and tells fill() how
        // many rows the view had.
        ReportRows::refillKeepingView(ListView1, [&] { fill(rows); });
    } else {
        m_pages->refillIfChanged();
    }
    showLabels();
}

QString Frmcg::rangeText() const
{
    return QStringLiteral("统计时间区间：%1--%2").arg(displayDate(firstDay()), displayDate(Clock::today()));
}

QString Frmcg::totalText() const
{
    // Asked of the store, not added up from the rows, since the list may hold only the pages read
    // so far.
    const qint64 cents = TradeStore::purchasesCents(firstDay(), Clock::today());
    return QStringLiteral("时间区间采购支出统计：%1元/人民币").arg(Money::wholeYuan(cents));
}

void Frmcg::showLabels()
{
    Label2->setText(rangeText());
    // Only the total is read from the store; if that fails, the range is already set and Label3
    // keeps its earlier text.
    guarded([this] { Label3->setText(totalText()); }, this);
}

void Frmcg::Toolbar1_ButtonClick(int index)
{
    if (index == 1) {
        StockUi::showCentred(Windows::get<Dlgcgtd>());
        return;
    }
    // A purchase that left the list, deleted elsewhere, is said to be gone first.
    if ((index == 2 || index == 3) && StockDelete::saidGone(ListView1, purchases(), this))
        return;
    if (!hasRows())
        return;
    if (index == 2) {
        openOnSelected<dlgxgcgd>();
    } else if (index == 3) {
        DelCg();
    }
    // The fourth button, "采购统计", has no action.
}

StockDelete::Record Frmcg::purchases()
{
    // The deletion reports a missing posting through m_postingMissing, which DelCg() reads once
    // StockDelete returns.
    return {QStringLiteral("采购单"), [](qint64 id) { return TradeStore::loadPurchase(id).has_value(); },
            [this](qint64 id) { return TradeStore::deletePurchase(id, &m_postingMissing); },
            [this] { refillKeeping(); }};
}

void Frmcg::DelCg()
{
    // The flag outlives a deletion, so it is cleared first; otherwise a later one could repeat the
    // message of an earlier one.
    m_postingMissing = false;
    const qint64 id = StockDelete::highlighted(ListView1, purchases(), this);
    // An id of 0 means no purchase was deleted, so there is no posting to speak of.
    if (id != 0 && m_postingMissing)
        msgInfo(TradeForm::postingNotFound(TradeStore::purchaseReason(id)), this);
}
