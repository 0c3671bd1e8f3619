/*
 * Turns goals and roles into plain id-and-text entries for the task editors and writes new tasks.
 * addTask runs checkParents and the insert in one transaction and reports a refusal in the
 * returned TaskWrite, so a caller must look at gone before it uses id.
 */
#include "taskedit/TaskEditStore.h"

#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "tasks/TaskStore.h"

namespace TaskEditStore {

namespace {
QList<Entry> goalEntries(const QList<Goal>& goals)
{
    QList<Entry> list;
    for (const Goal& g : goals)
        list.append({g.id, g.title});
    return list;
}
} // namespace

qint64 taskCountOfGoal(qint64 goal)
{
    // ifnull makes a task with a null goal count as goal 0.
    return Db::integer(
        Db::scalar(QStringLiteral("select count(*) from renwu where ifnull(mubiao, 0) = ?"), {goal}));
}

QList<Entry> roles()
{
    QList<Entry> list;
    for (const Role& r : PlanStore::roles())
        list.append({r.id, r.name});
    return list;
}

QList<Entry> openGoalsOfRole(qint64 role)
{
    return goalEntries(PlanStore::openGoalsOfRole(role));
}

QList<Entry> goalsWithoutRole()
{
    return goalEntries(PlanStore::allGoalsOfRole(0));
}

std::optional<Entry> goal(qint64 id)
{
    if (const std::optional<Goal> g = PlanStore::goal(id))
        return Entry{g->id, g->title};
    return std::nullopt;
}

NewTaskLists newTaskLists()
{
    return {roles(), goalsWithoutRole(), TaskStore::categories()};
}

bool checkParents(qint64 role, qint64 goal, TaskWrite& w)
{
    std::optional<Goal> g;
    if (goal != 0)
        g = PlanStore::goal(goal);
    // The first cause that holds wins. Role 0 takes part in the comparison as well: a goal of role
    // 2 is refused when it comes with role 3, and also when it comes with no role.
    if (goal != 0 && !g)
        w.gone = GoneParent::Goal;
    else if (role != 0 && !PlanStore::role(role))
        w.gone = GoneParent::Role;
    else if (g && g->juese != role)
        w.gone = GoneParent::GoalOfOtherRole;
    else
        w.gone = GoneParent::None;
    if (w.gone == GoneParent::GoalOfOtherRole)
        w.goalTitle = g->title;
    return w.gone == GoneParent::None;
}

TaskWrite addTask(const TaskFields& f, const EditorChoice& c, const CategoryChoice& category)
{
    Db::Transaction tx;
    TaskWrite w;
    if (checkParents(f.juese, f.mubiao, w)) {
        const TaskStore::TaskAdd added = TaskStore::addNewTask(f, c, category);
        if (added.categoryGone)
            w.gone = GoneParent::Category;
        w.newCategory = added.newCategory;
        w.id = added.id;
    }
    // After a failed parent check only reads have run, so this commit stores nothing.
    tx.commit();
    return w;
}

} // namespace TaskEditStore
