#pragma once
// The frame of quorvel_stock: three menu items, each showing its list window in the frame, one at a
// time, starting with the stock window. Choosing the shown one loads it afresh.

#include <QMainWindow>

class QAction;
class StockPage;

class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    MDIForm1();

    void kcgl_Click(); // "库存管理": the stock window
    void xsgl_Click(); // "销售管理": the sales window
    void cggl_Click(); // "采购管理": the purchase window
    StockPage* ActiveForm() const { return m_active; }

    QAction* kcgl;
    QAction* xsgl;
    QAction* cggl;

private:
    template <typename T> void showList();

    QWidget* m_area;
    StockPage* m_active = nullptr;
};
