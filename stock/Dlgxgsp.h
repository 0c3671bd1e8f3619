#pragma once
// Changes the goods it was opened on: name, category (typed), average cost, quantity and note, with
// the add dialog's checks. A new name or category carries into the goods' purchases, sales and losses.
// Fields left as loaded keep what is stored at saving, so a purchase posted meanwhile stays.

#include "stock/GoodsForm.h"

class QTreeWidget;

class Dlgxgsp : public GoodsForm
{
    Q_OBJECT
public:
    Dlgxgsp();

    // Opens the dialog on the goods selected in `goodsList`, or says why it cannot.
    static void open(const QTreeWidget* goodsList);
    bool load(qint64 goodsId); // false (and a message) when the goods is gone
    void Command1_Click();     // "修改商品"

private:
    qint64 m_id = 0;
    Goods m_loaded; // the fields as shown when loaded: only what the user changed is written
};
