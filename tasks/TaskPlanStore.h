#pragma once
// Reads of task rows for the planning windows: the tasks of a goal in their order, and the tasks
// of a role by deadline. Writes go through tasks/TaskStore.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct PlanTask
{
    qint64 id = 0;
    QString title;
    QDate today;   // planned day; invalid = none
    QDate lastday; // deadline; invalid = none
    int zhuangtai = 0;
    std::optional<int> xuhao; // empty when the row has no order number
    int zhongyao = 0;
    int jinpo = 0;
};

namespace TaskPlanStore {
// Every task of the goal whatever its state, by order number (rows without one first).
QList<PlanTask> tasksOfGoal(qint64 goal);
// The role's tasks in any state whose deadline lies in [from, to], and those without a deadline.
QList<PlanTask> tasksOfRole(qint64 role, const QDate& from, const QDate& to);
} // namespace TaskPlanStore
