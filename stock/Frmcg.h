#pragma once
// The purchase window: the purchases of the last 30 days with the date range and their total paid.
// The list is read a page at a time as it scrolls; the total covers every purchase of the 30 days.

#include "stock/StockDelete.h"
#include "stock/StockPage.h"

#include <memory>

class QLabel;
class PagedList;

class Frmcg : public StockPage
{
    Q_OBJECT
public:
    Frmcg();
    ~Frmcg() override;

    void CgList(); // the last 30 days, both ends included
    // A change made elsewhere: when the rows shown differ from what is stored, or the day moved on, the
    // list is read again keeping the user's view; the labels are brought up to date.
    void refillKeeping();
    void Toolbar1_ButtonClick(int index) override;

    QLabel* Label2; // the date range
    QLabel* Label3; // the total

private:
    void DelCg();
    StockDelete::Record purchases(); // what 单据删除 and 单据修改 act on
    void fill(int rows);
    QString rangeText() const;
    QString totalText() const; // throws DbError
    void showLabels();

    std::unique_ptr<PagedList> m_pages;
    bool m_postingMissing = false; // the purchase deleted last had no expense record to take back
};
