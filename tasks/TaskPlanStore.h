#pragma once
// Reads of task rows for the planning windows: the tasks of a goal in their order, and the tasks
// of a role by deadline. Writes go through tasks/TaskStore.

#include <QDate>
#include <QHash>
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
// Every task of the goal whatever its state, by order number (rows without one first); with a
// `limit`, that many rows from row `offset` on.
QList<PlanTask> tasksOfGoal(qint64 goal, int limit = -1, int offset = 0);
// The ids of the goal's tasks in that order, and the order numbers they hold now.
struct GoalTaskOrder
{
    QList<qint64> ids;
    QHash<qint64, int> numbers; // tasks without a number are missing
};
GoalTaskOrder orderOfGoal(qint64 goal);
// The role's tasks in any state whose deadline lies in [from, to], and those without a deadline.
QList<PlanTask> tasksOfRole(qint64 role, const QDate& from, const QDate& to);
} // namespace TaskPlanStore
