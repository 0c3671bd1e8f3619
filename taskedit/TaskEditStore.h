#pragma once
// Reads of the task editors: task counts of a goal and the lists the add dialogs open with. Roles and
// goals are read through goals/GoalStore, task rows and categories through tasks/TaskStore.

#include "goals/GoalStore.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace TaskEditStore {

using Entry = GoalStore::Entry;

// Number of tasks of a goal in any bucket and state; goal 0 counts the tasks without a goal.
qint64 taskCountOfGoal(qint64 goal);

// What the add dialogs list when they open.
struct NewTaskLists
{
    QList<Entry> roles;            // roles()
    QList<Entry> goalsWithoutRole; // goalsOfRole(0): whatever their state
    QStringList categories;        // TaskStore::categoryNames()
};
NewTaskLists newTaskLists();

} // namespace TaskEditStore
