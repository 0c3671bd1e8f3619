#include "taskedit/MemoStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"

namespace MemoStore {

QList<Memo> memosOf(qint64 taskId)
{
    QList<Memo> memos;
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, content, djdate from rerenwu where renwuid = ? order by djdate, id"),
        {taskId});
    while (Db::next(q))
        memos.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::date(q.value(2))});
    return memos;
}

qint64 addMemo(qint64 taskId, const QString& content)
{
    Db::Transaction tx;
    if (!Db::scalar(QStringLiteral("select 1 from renwu where id = ?"), {taskId}).isValid())
        return 0;
    const qint64 id =
        Db::insert(QStringLiteral("insert into rerenwu (content, renwuid, djdate) values (?, ?, ?)"),
                   {content, taskId, Db::dateValue(Clock::today())});
    tx.commit();
    return id;
}

MemoChange changeMemo(qint64 taskId, qint64 id, const QString& content)
{
    // Checked in the same transaction: the other program may delete the task meanwhile.
    Db::Transaction tx;
    if (!Db::scalar(QStringLiteral("select 1 from renwu where id = ?"), {taskId}).isValid())
        return MemoChange::TaskGone;
    if (Db::change(QStringLiteral("update rerenwu set content = ? where id = ? and renwuid = ?"),
                   {content, id, taskId}) == 0)
        return MemoChange::Gone;
    tx.commit();
    return MemoChange::Done;
}

bool deleteMemo(qint64 id)
{
    return Db::change(QStringLiteral("delete from rerenwu where id = ?"), {id}) > 0;
}

} // namespace MemoStore
