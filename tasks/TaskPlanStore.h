#pragma once
// Reads of task rows for the planning windows: the tasks of a goal in their order, the tasks of a
// role by deadline, and the two plan overviews (tasks by planned day with their role and goal,
// tasks by role and goal with the goal's deadline). Writes go through tasks/TaskStore.

#include "platform/Pages.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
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
    PageKey key = {}; // its place in the list it was read for, when read in pages
};

// A row of the plan overviews.
struct PlanRow
{
    QString role;      // juese.name, empty when the task (or goal) has no role row
    QString goal;      // mubiao.title, empty when there is no goal row
    QDate deadline;    // the goal's jsdate, invalid when it has none
    QString task;      // renwu.title
    int zhuangtai = 0; // the task's status
    std::optional<int> xuhao;
    QDate today;      // the task's planned day, invalid when none
    QTime intime;     // the task's reminder time, invalid when none
    PageKey key = {}; // its place in the overview
};

namespace TaskPlanStore {

// Every task of the goal whatever its state, by order number (rows without one first); with a
// `limit`, that many rows after the row of `after`.
QList<PlanTask> tasksOfGoal(qint64 goal, int limit = -1, const PageKey& after = {});
// How many tasks the goal has, and the places (0-based, in the order above) of those of `tasks` that
// are among them.
struct GoalTaskPlaces
{
    int count = 0;
    QHash<qint64, int> place;
};
GoalTaskPlaces placesInGoal(qint64 goal, const QList<qint64>& tasks);
// The role's tasks in any state whose deadline lies in [from, to], and those without a deadline.
QList<PlanTask> tasksOfRole(qint64 role, const QDate& from, const QDate& to);

// Tasks planned strictly between `from` and `to`, by day (then as added); with a `limit`, that
// many rows after the row of `after`.
QList<PlanRow> tasksBetween(const QDate& from, const QDate& to, int limit = -1, const PageKey& after = {});
// For every role by id, its goals by deadline (all goals, or those whose deadline lies in
// from..to, both days included), and each goal's tasks by order number; paged as above.
QList<PlanRow> tasksByRole(bool allGoals, const QDate& from, const QDate& to, int limit = -1,
                           const PageKey& after = {});

} // namespace TaskPlanStore
