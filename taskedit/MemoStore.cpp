/*
 * Reads and writes the memos in rerenwu, each tied to its task by renwuid. Adding and changing
 * first look the task up in renwu, inside the transaction that writes, so a task deleted meanwhile
 * gets no memo. Listing, reading and deleting are single statements.
 */
#include "taskedit/MemoStore.h"

#include "platform/Db.h"
#include "platform/RecordEdits.h"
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
    // An invalid value means that no row came back. Returning without a commit loses nothing, as
    // only this lookup has run.
    if (!Db::scalar(QStringLiteral("select 1 from renwu where id = ?"), {taskId}).isValid())
        return 0;
    const qint64 id =
        Db::insert(QStringLiteral("insert into rerenwu (content, renwuid, djdate) values (?, ?, ?)"),
                   {content, taskId, Db::dateValue(Clock::today())});
    tx.commit();
    return id;
}

std::optional<Memo> memo(qint64 taskId, qint64 id)
{
    // Both ids must match, so a memo that belongs to another task reads as gone.
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, content, djdate from rerenwu where id = ? and renwuid = ?"), {id, taskId});
    if (!Db::next(q))
        return std::nullopt;
    return Memo{Db::integer(q.value(0)), Db::text(q.value(1)), Db::date(q.value(2))};
}

MemoChange changeMemo(qint64 taskId, const Memo& shown, const Memo& typed)
{
    // Checked in the same transaction: another window may delete the task meanwhile.
    Db::Transaction tx;
    // This answer stands unless the task row is found; the result of the save then replaces it.
    MemoChange change = MemoChange::TaskGone;
    if (Db::scalar(QStringLiteral("select 1 from renwu where id = ?"), {taskId}).isValid()) {
        const RecordEdits::Result result = RecordEdits::save<Memo>(
            QStringLiteral("rerenwu"), shown.id, [&] { return memo(taskId, shown.id); },
            [&](RecordEdits& edits, const Memo& stored) {
                // The stored text goes along with the shown one so that a change made elsewhere
                // can be told from the user's own.
                edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
            });
        change = result == RecordEdits::Result::Done   ? MemoChange::Done
                 : result == RecordEdits::Result::Gone ? MemoChange::Gone
                                                       : MemoChange::ChangedSinceShown;
    }
    tx.commit(); // a refusal wrote nothing, and a caller's transaction goes on
    return change;
}

bool deleteMemo(qint64 id)
{
    return Db::change(QStringLiteral("delete from rerenwu where id = ?"), {id}) > 0;
}

} // namespace MemoStore
