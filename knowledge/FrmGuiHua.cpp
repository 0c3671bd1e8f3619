/*
 * Lists planned tasks under their theme and goal, for a picked date range or as Check1 widens it;
 * fill reads them afresh and rebuilds the grid.
 */
#include "knowledge/FrmGuiHua.h"

#include "platform/Guarded.h"
#include "platform/WindowEffects.h"
#include "tasks/TaskPlanStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QCheckBox>
#include <QDateEdit>

FrmGuiHua::FrmGuiHua()
    : PlanGridWindow("FrmGuiHua",
                     {QStringLiteral("行动主题"), QStringLiteral("我的目标"),
                      QStringLiteral("目标预定完成时间"), QStringLiteral("相关任务"),
                      QStringLiteral("任务排序"), QStringLiteral("时间安排")},
                     1140)
{
    setWindowTitle(QStringLiteral("事务规划一览表"));
    Check1 = Ui::placed(new QCheckBox(QStringLiteral("不规定时间，显示所有事务"), this), "Check1", 240, 720,
                        3600, 330);
    WindowEffects::fixedFrame(this, QSize(twips(10155), twips(7425)));
    // fill reads Check1, so the box must exist before this call.
    fill();
}

void FrmGuiHua::fill()
{
    QList<PlanRow> rows;
    guarded([&] { rows = TaskPlanStore::tasksByRole(Check1->isChecked(), DTP1->date(), DTP2->date()); },
            this);
    resetGrid(int(rows.size()));
    for (int n = 1; n <= rows.size(); ++n) {
        const PlanRow& r = rows.at(n - 1);
        const QString name = r.zhuangtai == 1 ? r.task + QStringLiteral("√") : r.task;
        // The order is shown when one is stored: 0 prints as "0", and only a missing one leaves
        // the cell empty. A missing deadline or day gets its own wording, so no blank date
        // appears.
        setRow(n,
               {r.role, r.goal, r.deadline.isValid() ? displayDate(r.deadline) : QStringLiteral("未定"), name,
                r.xuhao ? QString::number(*r.xuhao) : QString(),
                r.today.isValid() ? displayDate(r.today) : QStringLiteral("未安排")},
               r.zhuangtai);
    }
    mergeRuns(1);
    mergeRuns(2, 1);
}
