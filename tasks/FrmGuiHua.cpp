/*
 * Lists goals and their tasks grouped by role, either within the dates of the base window or, with
 * Check1 ticked, without a limit. Changing the tick alone reads nothing, as this code connects no
 * signal to it; the grid follows at the next fill().
 */
#include "tasks/FrmGuiHua.h"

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
                     1140, {{1}, {2, 1}})
{
    setWindowTitle(QStringLiteral("事务规划一览表"));
    Check1 = Ui::placed(new QCheckBox(QStringLiteral("不规定时间，显示所有事务"), this), "Check1", 240, 720,
                        3600, 330);
    WindowEffects::fixedFrame(this, QSize(twips(10155), twips(7425)));
    // Comes after Check1 is created, because fill() reads it.
    fill();
}

void FrmGuiHua::fill()
{
    // The tick and both dates are copied into the lambda, so all pages of one filling answer the
    // same question.
    const bool all = Check1->isChecked();
    const QDate from = DTP1->date(), to = DTP2->date();
    fillGrid([all, from, to](const PageKey& after,
                             int limit) { return TaskPlanStore::tasksByRole(all, from, to, limit, after); },
             [](const PlanRow& r) {
                 // The cells must stay in the order of the headers given to the constructor; a
                 // missing deadline or day becomes a word instead of an empty cell.
                 return QStringList{r.role,
                                    r.goal,
                                    r.deadline.isValid() ? displayDate(r.deadline) : QStringLiteral("未定"),
                                    shownName(r),
                                    shownOrder(r),
                                    r.today.isValid() ? displayDate(r.today) : QStringLiteral("未安排")};
             });
}
