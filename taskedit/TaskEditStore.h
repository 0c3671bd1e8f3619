#pragma once
// Reads of the task editors (task counts of a goal, the lists the add dialogs open with) and their
// writes, which check the task's role and goal in the same transaction. Roles and goals are read
// through goals/PlanStore, task rows and categories written through tasks/TaskStore.

#include "platform/RecordEdits.h"
#include "tasks/TaskStore.h"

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

// A role or goal the user chose that was deleted meanwhile.
enum class GoneParent { None, Role, Goal };

// What a task editor's write met. With a parent gone nothing is written.
struct TaskWrite
{
    RecordEdits::Result result = RecordEdits::Result::Done;
    GoneParent gone = GoneParent::None;
    bool newCategory = false; // the category typed in was added to the list
    qint64 id = 0;            // the task added
};

// The add dialogs' write, in one transaction: the role and the goal of `f` (when not 0) must still
// exist, then TaskStore::addNewTask.
TaskWrite addTask(const TaskFields& f, const EditorChoice& c);
// The parent a write would link the task to that is gone: the goal first, as the more particular
// choice (a role deleted takes its goals along); None when both are there or not chosen (0).
GoneParent goneParent(qint64 role, qint64 goal);

} // namespace TaskEditStore
