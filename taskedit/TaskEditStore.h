#pragma once
// Reads of the task editors: task counts of a goal and the lists the add dialogs open with. Roles and
// goals are read through goals/PlanStore, task rows and categories through tasks/TaskStore.

#include <QList>
#include <QString>
#include <QStringList>

namespace TaskEditStore {

// One entry of a record list: the text shown and the record id it carries.
struct Entry
{
    qint64 id = 0;
    QString text;
};

QList<Entry> roles();                      // every role (name), in id order
QList<Entry> openGoalsOfRole(qint64 role); // PlanStore::openGoalsOfRole (title)

// Number of tasks of a goal in any bucket and state; goal 0 counts the tasks without a goal.
qint64 taskCountOfGoal(qint64 goal);

// What the add dialogs list when they open.
struct NewTaskLists
{
    QList<Entry> roles;            // roles()
    QList<Entry> goalsWithoutRole; // PlanStore::allGoalsOfRole(0): whatever their state
    QStringList categories;        // TaskStore::categoryNames()
};
NewTaskLists newTaskLists();

} // namespace TaskEditStore
