#pragma once
// Adds a goods: name, category (picked or typed), average cost, quantity and note. Its category
// manager button opens the goods categories.

#include "stock/GoodsForm.h"

class DlgAddkc : public GoodsForm
{
    Q_OBJECT
public:
    DlgAddkc();

    void fillCategories(); // "未选择" and every category, "未选择" selected
    void Command1_Click(); // "新增商品"

    QPushButton* Command2; // "管理商品类别"
};
