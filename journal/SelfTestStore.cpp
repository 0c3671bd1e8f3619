/*
 * Keeps the self-test's items, the scores of each day and the list of runs. A run's progress lives
 * in the wancheng marks of the items, not in memory: startRun clears them, nextItem finds the
 * lowest unmarked item and answerItem scores and marks it, until nextItem returns nothing. The
 * result of the last answerItem must then go to finishRun, which uses it to choose between adding
 * a run row and rewriting the day's notes. The review functions only read what these steps left.
 */
#include "journal/SelfTestStore.h"

#include "platform/Db.h"
#include "platform/Text.h"

namespace SelfTestStore {

namespace {

// The order matters: readItem takes the columns by position, and its initializer follows the field
// order of SelfTestItem. A new column has to be added in all three places.
const QString ItemColumns = QStringLiteral("id, title, ltype, content, lingfen, yifen, sanfen");

// The query must already stand on a row; firstItem and items() advance it first.
SelfTestItem readItem(const QSqlQuery& q)
{
    return {Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2)), Db::text(q.value(3)),
            Db::text(q.value(4)),    Db::text(q.value(5)), Db::text(q.value(6))};
}

std::optional<SelfTestItem> firstItem(QSqlQuery q)
{
    if (!Db::next(q))
        return std::nullopt;
    return readItem(q);
}

// Days keep the query's order, and a day with two run rows appears twice.
QList<QDate> runDays(QSqlQuery q)
{
    QList<QDate> days;
    while (Db::next(q))
        days << Db::date(q.value(0));
    return days;
}

} // namespace

QString testType()
{
    return QStringLiteral("时间管理");
}

QList<SelfTestItem> items()
{
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from ceping order by id").arg(ItemColumns));
    QList<SelfTestItem> result;
    while (Db::next(q))
        result << readItem(q);
    return result;
}

std::optional<SelfTestItem> item(qint64 id)
{
    return firstItem(Db::exec(QStringLiteral("select %1 from ceping where id=?").arg(ItemColumns), {id}));
}

qint64 addItem(const SelfTestItem& i)
{
    // The id in `i` is ignored; the new row gets its own, which is returned.
    return Db::insert(QStringLiteral("insert into ceping(title,ltype,content,lingfen,yifen,sanfen) "
                                     "values(?,?,?,?,?,?)"),
                      {i.title, i.ltype, i.content, vbTrim(i.lingfen), vbTrim(i.yifen), vbTrim(i.sanfen)});
}

RecordEdits::Result updateItem(qint64 id, const SelfTestItem& shown, const SelfTestItem& typed)
{
    return RecordEdits::save<SelfTestItem>(
        QStringLiteral("ceping"), id, [id] { return item(id); },
        [&](RecordEdits& edits, const SelfTestItem& stored) {
            // The member pointer picks the same field from the shown, stored and typed item, so a
            // column is never compared with another column's text.
            const auto text = [&](const char* column, QString SelfTestItem::*field) {
                edits.field(QLatin1String(column), shown.*field, stored.*field, typed.*field);
            };
            text("title", &SelfTestItem::title);
            text("ltype", &SelfTestItem::ltype);
            text("content", &SelfTestItem::content);
            text("lingfen", &SelfTestItem::lingfen);
            text("yifen", &SelfTestItem::yifen);
            text("sanfen", &SelfTestItem::sanfen);
        });
}

void deleteItem(qint64 id)
{
    Db::exec(QStringLiteral("delete from ceping where id=?"), {id});
}

void startRun()
{
    // Without a where clause this resets the whole table, whatever state the last run was left in.
    Db::exec(QStringLiteral("update ceping set wancheng=0"));
}

std::optional<SelfTestItem> nextItem()
{
    return firstItem(Db::exec(
        QStringLiteral("select %1 from ceping where wancheng=0 order by id limit 1").arg(ItemColumns)));
}

bool answerItem(qint64 itemId, const QDate& day, int grade)
{
    const QString date = Db::dateText(day);
    Db::Transaction t;
    // No row changed means the item had no score that day. On a second run the same day the update
    // finds the row, the old grade is replaced and the result is false.
    const bool isNew = Db::change(QStringLiteral("update cefen set grade=? where cdate=? and cid=?"),
                                  {grade, date, itemId}) == 0;
    if (isNew)
        Db::exec(QStringLiteral("insert into cefen(cdate,cid,grade) values(?,?,?)"), {date, itemId, grade});
    // Marked in the same transaction as the score; otherwise a failure between the two could leave
    // an item scored but asked again, or skipped without a score.
    Db::exec(QStringLiteral("update ceping set wancheng=1 where id=?"), {itemId});
    t.commit();
    return isNew;
}

void finishRun(const QDate& day, const QString& notes, bool lastScoreWasNew)
{
    const QString date = Db::dateText(day);
    Db::Transaction t;
    startRun();
    // A new last score is taken as the sign of the day's first completed run, which gets its row.
    // Repeating the test that day makes the last answer an update, so only the memo is replaced
    // and the day is not listed again.
    if (lastScoreWasNew)
        Db::exec(QStringLiteral("insert into ceriqi(ctype,cdate,memo) values(?,?,?)"),
                 {testType(), date, Db::textValue(notes)});
    else
        Db::exec(QStringLiteral("update ceriqi set memo=? where cdate=?"), {Db::textValue(notes), date});
    t.commit();
}

QString appendNote(const QString& notes, const QString& title, const QString& note)
{
    if (vbTrim(note).isEmpty())
        return notes;
    const QChar cr(13);
    // Empty notes with title "A" and note "b" become "A", CR, two spaces, "b", CR, CR; the closing
    // blank line separates the next block.
    return notes + title + cr + QStringLiteral("  ") + note + cr + cr;
}

QList<QDate> latestRuns(int count)
{
    return runDays(
        Db::exec(QStringLiteral("select cdate from ceriqi order by cdate desc, id desc limit ?"), {count}));
}

QList<QDate> runsBefore(const QDate& day, int count)
{
    // The strict comparison leaves out the runs of `day` itself. Comparing and sorting work on the
    // stored date form, so that form must sort in calendar order.
    return runDays(Db::exec(
        QStringLiteral("select cdate from ceriqi where cdate<? order by cdate desc, id desc limit ?"),
        {Db::dateText(day), count}));
}

QList<SelfTestScore> scores(const QDate& day)
{
    QSqlQuery q = Db::exec(QStringLiteral("select cid, grade from cefen where cdate=? order by rowid"),
                           {Db::dateText(day)});
    QList<SelfTestScore> result;
    while (Db::next(q))
        result.append({Db::integer(q.value(0)), int(Db::integer(q.value(1)))});
    return result;
}

} // namespace SelfTestStore
