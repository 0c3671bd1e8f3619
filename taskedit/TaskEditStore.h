#pragma once
// Reads of the task editors' lists: roles, goals, task counts of a goal. Task rows and categories are
// read and written through tasks/TaskStore.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace TaskEditStore {

// One entry of a record list: the text shown and the record id it carries.
struct Entry
{
    qint64 id = 0;
    QString text;
};

// Every role (juese.name, juese.id) in id order.
QList<Entry> roles();
// The open goals (zhuangtai 0) of a role in id order; role 0 gives the open goals without a role.
QList<Entry> openGoalsOfRole(qint64 role);
// Every goal of a role, whatever its state, in id order; role 0 gives the goals without a role.
QList<Entry> goalsOfRole(qint64 role);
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

struct Goal
{
    qint64 id = 0;
    QString title;
    qint64 role = 0;
    // The role's name as the week plan shows it: "无角色" for no role.
    QString roleName;
};
// The goal with this id, or nothing.
std::optional<Goal> goal(qint64 id);

} // namespace TaskEditStore
