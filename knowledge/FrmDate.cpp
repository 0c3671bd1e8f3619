/*
 * Lists the tasks planned between two picked dates, one grid row each; fill rebuilds the whole
 * grid from a fresh read.
 */
#include "knowledge/FrmDate.h"

#include "platform/Guarded.h"
#include "tasks/TaskPlanStore.h"
#include "ui/Helpers.h"

#include <QDateEdit>

FrmDate::FrmDate()
    : PlanGridWindow("FrmDate",
                     {QStringLiteral("日期时间"), QStringLiteral("行动主题"), QStringLiteral("行动目标"),
                      QStringLiteral("任务名称"), QStringLiteral("任务排序"), QStringLiteral("时间安排")},
                     780)
{
    setWindowTitle(QStringLiteral("按时间查看规划"));
    resize(twips(10140), twips(7410));
    fill();
}

void FrmDate::fill()
{
    QList<PlanRow> rows;
    // After a failed read rows stays empty, so the grid is reset to no rows instead of showing
    // those of another range.
    guarded([&] { rows = TaskPlanStore::tasksBetween(DTP1->date(), DTP2->date()); }, this);
    resetGrid(int(rows.size()));
    for (int n = 1; n <= rows.size(); ++n) {
        // Grid rows count from 1 and the list from 0: row 1 shows rows.at(0).
        const PlanRow& r = rows.at(n - 1);
        const QString name = r.zhuangtai == 1 ? r.task + QStringLiteral("√") : r.task;
        setRow(n,
               {displayDate(r.today), r.role, r.goal, name, r.xuhao ? QString::number(*r.xuhao) : QString(),
                r.intime.isValid() ? r.intime.toString(QStringLiteral("HH:mm:ss"))
                                   : QStringLiteral("非提醒任务")},
               r.zhuangtai);
    }
    mergeRuns(1);
}
