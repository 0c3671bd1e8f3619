#include "taskedit/TaskEditStore.h"

#include "goals/GoalStore.h"
#include "platform/Db.h"
#include "tasks/TaskStore.h"

namespace TaskEditStore {

qint64 taskCountOfGoal(qint64 goal)
{
    return Db::integer(
        Db::scalar(QStringLiteral("select count(*) from renwu where ifnull(mubiao, 0) = ?"), {goal}));
}

NewTaskLists newTaskLists()
{
    return {GoalStore::roles(), GoalStore::goalsOfRole(0), TaskStore::categoryNames()};
}

} // namespace TaskEditStore
