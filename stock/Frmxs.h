#pragma once
// The sales window: the sales of the last 30 days, newest number first, with the date range and the
// total received; the sales search may fill the list with what it found instead.

#include "stock/StockPage.h"
#include "stock/TradeStore.h"

class QLabel;

class Frmxs : public StockPage
{
    Q_OBJECT
public:
    Frmxs();

    void XsList(); // the last 30 days, both ends included
    // Lists `rows` (a search's result); the labels keep the last 30 days.
    void showSales(const QList<Sale>& rows);
    void Toolbar1_ButtonClick(int index) override;

    QLabel* Label1; // the date range
    QLabel* Label2; // the total

private:
    void DelXs();
    qint64 fill(const QList<Sale>& rows); // returns the total in cents
};
