#pragma once
// Changes the goods it was opened on: name, category (typed: the category it names, in its stored
// spelling), average cost, quantity and note, with the add dialog's checks. A new name or category
// carries into the goods' purchases, sales and losses.
// Only the boxes the user changed are written: a purchase posted meanwhile keeps its stock and cost,
// and a box typed in whose stored value changed since it was shown refuses the save and shows it.

#include "stock/GoodsForm.h"
#include "ui/ShownBoxes.h"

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
    // A change announced elsewhere: the boxes the user left alone show the goods as stored now.
    void follow();

    qint64 m_id = 0;
    Ui::ShownRecord<Goods> m_shown;
};
