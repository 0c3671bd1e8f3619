#include "taskedit/TaskModifyStore.h"

#include "platform/Db.h"

namespace TaskModifyStore {

namespace {
bool exists(qint64 id)
{
    return Db::scalar(QStringLiteral("select 1 from renwu where id = ?"), {id}).isValid();
}
} // namespace

std::optional<EditedTask> load(qint64 id)
{
    std::optional<TaskFields> fields = TaskStore::loadTask(id);
    if (!fields)
        return std::nullopt;
    EditedTask t;
    t.fields = *fields;
    QSqlQuery q =
        Db::exec(QStringLiteral("select xuhao is null, xunhuan is not null from renwu where id = ?"), {id});
    if (Db::next(q)) {
        t.xuhaoEmpty = Db::flag(q.value(0));
        t.xunhuanSet = Db::flag(q.value(1));
    }
    return t;
}

bool setTiming(qint64 id, const QDate& startday, const QTime& starttime, qint64 paytime)
{
    Db::Transaction tx;
    if (!exists(id))
        return false;
    TaskStore::setTiming(id, startday, starttime, paytime);
    tx.commit();
    return true;
}

bool resetTiming(qint64 id)
{
    Db::Transaction tx;
    if (!exists(id))
        return false;
    TaskStore::resetTiming(id);
    tx.commit();
    return true;
}

} // namespace TaskModifyStore
