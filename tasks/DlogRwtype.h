#pragma once
// The older, smaller category dialog: add and delete only.

#include "tasks/CategoryDialog.h"

class QPushButton;

class DlogRwtype : public CategoryDialog
{
    Q_OBJECT
public:
    explicit DlogRwtype(QWidget* parent = nullptr);

    void Command1_Click(); // "增加"
    void Command2_Click(); // "删除": without a question

    QPushButton* Command1;
    QPushButton* Command2;
};
