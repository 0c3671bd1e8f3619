#pragma once
// The sales window: the sales of the last 30 days, newest number first, with the date range and the
// total received; the sales search may fill the list with what it found instead.

#include "stock/StockPage.h"
#include "stock/TradeStore.h"

#include <optional>

class QLabel;

class Frmxs : public StockPage
{
    Q_OBJECT
public:
    Frmxs();

    void XsList(); // the last 30 days, both ends included
    // Lists the sales `q` finds (a search); the labels keep the last 30 days.
    void showSales(const SaleQuery& q);
    // A change made elsewhere: the list read again as last filled (the 30 days or the search last
    // run), keeping the user's view; the labels brought up to date.
    void refillKeeping();
    void Toolbar1_ButtonClick(int index) override;

    QLabel* Label1; // the date range
    QLabel* Label2; // the total

private:
    void DelXs();
    void readList(); // the rows of the last fill, and the labels
    void fill(const QList<Sale>& rows);

    std::optional<SaleQuery> m_search; // the search the list shows, none for the 30 days
};
