#pragma once
// Managing the task categories: add, rename (the tasks follow) and delete (the tasks fall back to
// the fixed category "其他").

#include "tasks/CategoryDialog.h"

class QLabel;
class QPushButton;

class DlogRwlb : public CategoryDialog
{
    Q_OBJECT
public:
    explicit DlogRwlb(QWidget* parent = nullptr);

    void Command1_Click(); // "新增"
    void Command2_Click(); // "修改": the selected category gets the name in Text1
    void Command3_Click(); // "删除": the selected category, after a question

    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
