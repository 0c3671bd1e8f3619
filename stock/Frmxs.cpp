/*
 * Shows sales in a paged list, either those of the last 30 days or the result of a search,
 * depending on whether m_search holds a query. XsList() and showSales() set that state first, then
 * fill() takes the matching page reader from reader(), and showLabels() writes the range and total
 * of the 30 days in both cases. Label1 also serves as the record of the day last shown:
 * refillKeeping() compares its text with the present range before the labels are written again.
 */
#include "stock/Frmxs.h"

#include "platform/Db.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgxgxsd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/StockDelete.h"
#include "stock/StockFormat.h"
#include "stock/StockUi.h"
#include "stock/TradeForm.h"
#include "ui/Controls.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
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
    m_pages = std::make_unique<PagedList>(ListView1);
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "stockChanged", [this] { refillKeeping(); }); });
    // Needs the columns, both labels and m_pages, so it ends the constructor.
    XsList();
}

namespace {

QStringList cellsOf(const Sale& s)
{
    // In the order of the column titles. The total is worked out from the row: 3 at 12.5 make
    // 37.5, which is 3750 cents.
    return {QString::number(s.id),
            s.spmc,
            s.splb,
            StockFormat::number(s.xssl),
            StockFormat::number(s.xsjg),
            StockFormat::amount(StockFormat::cents(s.xssl * s.xsjg)),
            s.srzh,
            displayDate(s.xsrq),
            s.kehu,
            s.bz};
}

// On 31 March this is 1 March; with both ends included the range touches 31 dates.
QDate firstDay()
{
    return Clock::today().addDays(-30);
}

} // namespace

Frmxs::~Frmxs() = default;

Frmxs::Read Frmxs::reader() const
{
    if (m_search) {
        const SaleQuery q = *m_search;
        return [q](const PageKey& after, int limit) { return TradeStore::searchSales(q, limit, after); };
    }
    // Both days are fixed once for all pages. Asked anew per page, a list scrolled past midnight
    // would mix two ranges.
    const QDate from = firstDay();
    const QDate to = Clock::today();
    return [from, to](const PageKey& after, int limit) { return TradeStore::sales(from, to, limit, after); };
}

// `rows` is 0 for a fresh list, and the former row count when the day moved on and the view is
// kept.
void Frmxs::fill(int rows)
{
    m_pages->fillRows(
        reader(), [](const Sale& s) { return ReportRows::make(s.id, cellsOf(s)); }, rows);
}

void Frmxs::XsList()
{
    // Must come before fill(), because reader() picks the search for as long as m_search is set.
    m_search.reset();
    fill(0);
    showLabels();
}

void Frmxs::showSales(const SaleQuery& q)
{
    m_search = q;
    fill(0);
    showLabels();
}

void Frmxs::refillKeeping()
{
    // A label reading 1 to 31 March no longer matches after midnight, when the range is 2 March to
    // 1 April. fill() then makes a new reader, since the old one keeps its dates. A search shown
    // is simply run again.
    if (Label1->text() != rangeText()) {
        // The day moved on: the 30 days are read again from their new first day.
        const int rows = ListView1->topLevelItemCount();
        ReportRows::refillKeepingView(ListView1, [&] { fill(rows); });
    } else {
        m_pages->refillIfChanged();
    }
    showLabels();
}

QString Frmxs::rangeText() const
{
    return QStringLiteral("显示单据时间区间：%1--%2")
        .arg(displayDate(firstDay()), displayDate(Clock::today()));
}

QString Frmxs::totalText() const
{
    // Every sale of the 30 days, summed by the store: also those not read into the list, and while a
    // search shows other rows.
    const qint64 cents = TradeStore::salesCents(firstDay(), Clock::today());
    return QStringLiteral("时间区间销售收入总计：%1元/人民币").arg(Money::wholeYuan(cents));
}

void Frmxs::showLabels()
{
    Label1->setText(rangeText());
    // Only the total reads the database. If that throws, the new range is already shown and Label2
    // keeps its old text.
    guarded([this] { Label2->setText(totalText()); }, this);
}

void Frmxs::Toolbar1_ButtonClick(int index)
{
    if (index == 1) {
        StockUi::showCentred(Windows::get<Dlogtjxsd>());
        return;
    }
    // A sale that left the list, deleted elsewhere, is said to be gone first.
    if ((index == 2 || index == 3) && StockDelete::saidGone(ListView1, sales(), this))
        return;
    if (!hasRows())
        return;
    if (index == 2) {
        openOnSelected<Dlgxgxsd>();
    } else if (index == 3) {
        DelXs();
    } else if (index == 4) {
        DlgXstj* search = Windows::get<DlgXstj>();
        // The connect runs at each click on the search button; without UniqueConnection a search
        // window used again would call showSales() several times per result. Qt honours that flag
        // for member functions but not for lambdas, so the slot has to stay a method.
        connect(search, &DlgXstj::found, this, &Frmxs::showSales, Qt::UniqueConnection);
        StockUi::showCentred(search);
    }
}

StockDelete::Record Frmxs::sales()
{
    // The callbacks hold `this`, and deleteSale() reports through m_postingMissing, so the record
    // must not outlive the window.
    return {QStringLiteral("销售单"), [](qint64 id) { return TradeStore::loadSale(id).has_value(); },
            [this](qint64 id) { return TradeStore::deleteSale(id, &m_postingMissing); },
            [this] { refillKeeping(); }};
}

void Frmxs::DelXs()
{
    // Cleared first, so that a true left by an earlier deletion cannot show the message again.
    m_postingMissing = false;
    // The other lists follow; this one is read again as last filled: a search shown stays.
    const qint64 id = StockDelete::highlighted(ListView1, sales(), this);
    if (id != 0 && m_postingMissing)
        msgInfo(TradeForm::postingNotFound(TradeStore::saleReason(id)), this);
}
