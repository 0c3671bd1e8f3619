#include "taskedit/TaskModifyStore.h"

#include "platform/Db.h"

namespace TaskModifyStore {

TaskEditStore::TaskWrite save(qint64 id, const TaskFields& shown, const TaskFields& typed)
{
    Db::Transaction tx;
    TaskEditStore::TaskWrite w;
    if (TaskStore::loadTask(id)) {
        w.gone = TaskEditStore::goneParent(typed.juese != shown.juese ? typed.juese : 0,
                                           typed.mubiao != shown.mubiao ? typed.mubiao : 0);
    }
    if (w.gone == TaskEditStore::GoneParent::None) {
        const TaskStore::TaskSave saved = TaskStore::saveEditedTask(id, shown, typed);
        w.result = saved.result;
        w.newCategory = saved.newCategory;
    }
    tx.commit();
    return w;
}

bool resetTiming(qint64 id)
{
    Db::Transaction tx;
    const bool exists = Db::scalar(QStringLiteral("select 1 from renwu where id = ?"), {id}).isValid();
    if (exists)
        TaskStore::resetTiming(id);
    tx.commit();
    return exists;
}

} // namespace TaskModifyStore
