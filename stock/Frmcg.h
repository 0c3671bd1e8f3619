#pragma once
// The purchase window: the purchases of the last 30 days with the date range and their total paid.

#include "stock/StockPage.h"

class QLabel;

class Frmcg : public StockPage
{
    Q_OBJECT
public:
    Frmcg();

    void CgList(); // the last 30 days, both ends included
    // A change made elsewhere: the list read again keeping the user's view, the labels brought up to date.
    void refillKeeping();
    void Toolbar1_ButtonClick(int index) override;

    QLabel* Label2; // the date range
    QLabel* Label3; // the total

private:
    void DelCg();
};
