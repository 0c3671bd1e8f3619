#pragma once
// Reads of the task editors (task counts of a goal, the lists the add dialogs open with) and their
// writes, which check the task's role and goal in the same transaction. Roles and goals are read
// through goals/PlanStore, task rows and categories written through tasks/TaskStore.

#include "platform/RecordEdits.h"
#include "tasks/TaskStore.h"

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

QList<Entry> roles();                      // every role (name), in id order
QList<Entry> openGoalsOfRole(qint64 role); // PlanStore::openGoalsOfRole (title)
QList<Entry> goalsWithoutRole();           // PlanStore::allGoalsOfRole(0): whatever their state
std::optional<Entry> goal(qint64 id);      // a goal by its id (title), whatever its state or role

// Number of tasks of a goal in any bucket and state; goal 0 counts the tasks without a goal.
qint64 taskCountOfGoal(qint64 goal);

// What the add dialogs list when they open.
struct NewTaskLists
{
    QList<Entry> roles;             // roles()
    QList<Entry> goalsWithoutRole;  // PlanStore::allGoalsOfRole(0): whatever their state
    QList<TaskCategory> categories; // TaskStore::categories()
};
NewTaskLists newTaskLists();

// A role or goal the user chose that was deleted meanwhile, or a goal that belongs to another role
// than the one chosen with it (moved since the dialog listed it); or the category picked, deleted
// meanwhile.
enum class GoneParent { None, Role, Goal, GoalOfOtherRole, Category };

// What a task editor's write met. With a parent gone nothing is written.
struct TaskWrite
{
    RecordEdits::Result result = RecordEdits::Result::Done;
    GoneParent gone = GoneParent::None;
    QString goalTitle;        // GoalOfOtherRole: the goal's title as stored
    bool newCategory = false; // the category typed in was added to the list
    qint64 id = 0;            // the task added
};

// The add dialogs' write, in one transaction: the role and the goal of `f` (when not 0) must still
// exist and the goal belong to the role (checkParents), then TaskStore::addNewTask with the category
// chosen (a pick deleted meanwhile: Category, nothing written).
TaskWrite addTask(const TaskFields& f, const EditorChoice& c, const CategoryChoice& category);
// What keeps a write from linking a task to `role` and `goal` (0: none chosen), into w.gone: the goal
// gone first, as the more particular choice (a role deleted takes its goals along), then the role
// gone, then a goal whose role is another one (its title into w.goalTitle). False when one of them
// refuses the write.
bool checkParents(qint64 role, qint64 goal, TaskWrite& w);

} // namespace TaskEditStore
