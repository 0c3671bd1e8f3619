/*
 * Shows the tasks planned between two dates as a grid, one PlanRow turned into six cells in header
 * order, with the dates taken from the base window's DTP1 and DTP2.
 */
#include "tasks/FrmDate.h"

#include "tasks/TaskPlanStore.h"
#include "ui/Helpers.h"

#include <QDateEdit>

FrmDate::FrmDate()
    : PlanGridWindow("FrmDate",
                     {QStringLiteral("日期时间"), QStringLiteral("行动主题"), QStringLiteral("行动目标"),
                      QStringLiteral("任务名称"), QStringLiteral("任务排序"), QStringLiteral("时间安排")},
                     780, {{1}})
{
    setWindowTitle(QStringLiteral("按时间查看规划"));
    resize(twips(10140), twips(7410));
    fill();
}

void FrmDate::fill()
{
    const QDate from = DTP1->date(), to = DTP2->date();
    // The dates are captured by value, so each page asked for through this lambda uses the range
    // that was set when fill() ran.
    fillGrid([from, to](const PageKey& after,
                        int limit) { return TaskPlanStore::tasksBetween(from, to, limit, after); },
             [](const PlanRow& r) {
                 return QStringList{displayDate(r.today),
                                    r.role,
                                    r.goal,
                                    shownName(r),
                                    shownOrder(r),
                                    r.intime.isValid() ? r.intime.toString(QStringLiteral("HH:mm:ss"))
                                                       : QStringLiteral("非提醒任务")};
             });
}
