#pragma once
// The plan by day: every task planned strictly between the two dates, one row per task with its
// day (equal days merged), role, goal, name, order number and reminder time.

#include "tasks/PlanGridWindow.h"

class FrmDate : public PlanGridWindow
{
    Q_OBJECT
public:
    FrmDate();
    void fill() override; // FillDateGrid
};
