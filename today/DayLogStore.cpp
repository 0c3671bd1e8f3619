/*
 * Keeps one log text per day in fangfa, among rows of other kinds told apart by ltype. Reading and
 * saving share the same lookup, so save changes the very row find returns; if a day has several,
 * that is the lowest id.
 */
#include "today/DayLogStore.h"

#include "platform/Db.h"

namespace {

const QString kCategory = QStringLiteral("日志");

// The day matches a stored date with or without a time of day.
std::optional<DayLog> first(const QDate& day)
{
    QSqlQuery q = Db::exec(QStringLiteral("select id, content from fangfa where ltype = ? and addtime >= ? "
                                          "and addtime < ? order by id limit 1"),
                           {kCategory, Db::dateValue(day), Db::dateValue(day.addDays(1))});
    if (!q.next())
        return std::nullopt;
    return DayLog{Db::integer(q.value(0)), Db::text(q.value(1))};
}

} // namespace

namespace DayLogStore {

std::optional<DayLog> find(const QDate& day)
{
    return first(day);
}

DayLogSave save(const QDate& day, const QString& content)
{
    // Lookup and write share one transaction, so the choice between update and insert rests on the
    // state being written.
    Db::Transaction tx;
    const std::optional<DayLog> log = first(day);
    if (log) {
        // Only the content changes; title and addtime stay as first stored.
        Db::change(QStringLiteral("update fangfa set content = ? where id = ?"), {content, log->id});
    } else {
        Db::insert(QStringLiteral("insert into fangfa (title, content, ltype, addtime) values (?, ?, ?, ?)"),
                   {Db::dateText(day) + kCategory, content, kCategory, Db::dateValue(day)});
    }
    tx.commit();
    return log ? DayLogSave::Changed : DayLogSave::Added;
}

} // namespace DayLogStore
