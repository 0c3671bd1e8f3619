#include "taskedit/TaskModifyStore.h"

#include "platform/Db.h"

namespace TaskModifyStore {

TaskEditStore::TaskWrite save(qint64 id, const TaskFields& shown, const TaskFields& typed,
                              const CategoryChoice& category)
{
    Db::Transaction tx;
    TaskEditStore::TaskWrite w;
    // A role and goal typed are checked as the pair they are written as; a pair changed elsewhere as
    // well is the save's own refusal, which shows the stored pair. A pair left alone whose role or
    // goal another writer deleted (the task stays) takes no save either: the box shows it marked gone
    // until another is picked.
    const std::optional<TaskFields> stored = TaskStore::loadTask(id);
    if (stored && !TaskShown::sameRoleGoal(typed, shown)) {
        if (TaskShown::sameRoleGoal(*stored, shown))
            TaskEditStore::checkParents(typed.juese, typed.mubiao, w);
    } else if (stored && !TaskEditStore::checkParents(stored->juese, stored->mubiao, w) &&
               w.gone == TaskEditStore::GoneParent::GoalOfOtherRole) {
        w = TaskEditStore::TaskWrite(); // a goal moved to another role takes its tasks along
    }
    if (w.gone == TaskEditStore::GoneParent::None) {
        const TaskStore::TaskSave saved = TaskStore::saveEditedTask(id, shown, typed, category);
        w.result = saved.result;
        w.newCategory = saved.newCategory;
        if (saved.categoryGone)
            w.gone = TaskEditStore::GoneParent::Category;
    }
    tx.commit();
    return w;
}

Occurrence resetTiming(qint64 id, bool shownOpen)
{
    return TaskStore::resetTiming(id, shownOpen);
}

} // namespace TaskModifyStore
