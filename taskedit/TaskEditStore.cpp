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

NewTaskLists newTaskLists()
{
    return {roles(), goalEntries(PlanStore::allGoalsOfRole(0)), TaskStore::categoryNames()};
}

GoneParent goneParent(qint64 role, qint64 goal)
{
    if (goal != 0 && !PlanStore::goalExists(goal))
        return GoneParent::Goal;
    if (role != 0 && !PlanStore::role(role))
        return GoneParent::Role;
    return GoneParent::None;
}

TaskWrite addTask(const TaskFields& f, const EditorChoice& c)
{
    Db::Transaction tx;
    TaskWrite w;
    w.gone = goneParent(f.juese, f.mubiao);
    if (w.gone == GoneParent::None) {
        w.newCategory = !TaskStore::categoryExists(f.rwtype);
        w.id = TaskStore::addNewTask(f, c);
    }
    tx.commit();
    return w;
}

} // namespace TaskEditStore
