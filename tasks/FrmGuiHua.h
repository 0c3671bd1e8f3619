#pragma once
// The plan by role: for every role its goals (those due within the range, or all of them) and under
// every goal its tasks in their order, one row per task; equal role names merge, and equal goal
// titles merge within their role.

#include "tasks/PlanGridWindow.h"

class QCheckBox;

class FrmGuiHua : public PlanGridWindow
{
    Q_OBJECT
public:
    FrmGuiHua();
    QCheckBox* Check1;    // "不规定时间，显示所有事务"
    void fill() override; // FillPlanGrid
};
