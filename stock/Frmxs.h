#pragma once
// The sales window: the sales of the last 30 days, newest number first, with the date range and the
// total received; the sales search may fill the list with what it found instead. The list is read a
// page at a time as it scrolls; the total covers every sale of the 30 days.

#include "stock/StockDelete.h"
#include "stock/StockPage.h"
#include "stock/TradeStore.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class PagedList;

class Frmxs : public StockPage
{
    Q_OBJECT
public:
    Frmxs();
    ~Frmxs() override;

    void XsList(); // the last 30 days, both ends included
    // Lists the sales `q` finds (a search); the labels keep the last 30 days.
    void showSales(const SaleQuery& q);
    // A change made elsewhere: when the rows shown differ from what is stored, or the day moved on, the
    // list is read again as last filled (the 30 days or the search last run), keeping the user's view;
    // the labels are brought up to date.
    void refillKeeping();
    void Toolbar1_ButtonClick(int index) override;

    QLabel* Label1; // the date range
    QLabel* Label2; // the total

private:
    using Read = std::function<QList<Sale>(const PageKey& after, int limit)>;
    void DelXs();
    StockDelete::Record sales(); // what 单据删除 and 单据修改 act on
    Read reader() const;         // the rows of the search last run, or of the 30 days up to today
    void fill(int rows);
    QString rangeText() const;
    QString totalText() const; // throws DbError
    void showLabels();

    std::unique_ptr<PagedList> m_pages;
    std::optional<SaleQuery> m_search; // the search the list shows, none for the 30 days
    bool m_postingMissing = false;     // the sale deleted last had no income record to take back
};
