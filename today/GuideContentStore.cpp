/*
 * Reads and edits the guide entries in `xiangdao`. Reads of whole entries share one column list
 * and one row reader, and kindName() supplies the `ltype` text that ties a GuideKind to its rows.
 * Both update functions hand RecordEdits::save a loader for the stored entry and a list of fields
 * to compare; the guide editor's version also passes a step that renumbers the neighbours. The
 * remaining writes go straight to the table.
 */
#include "today/GuideContentStore.h"

#include "platform/Db.h"

namespace GuideContentStore {

namespace {

// readEntry() takes these columns by position, so a change of order here needs the same change
// there.
const QString Columns = QStringLiteral("id, title, content, ltype, paixu, imageurl, wancheng");

GuideEntry readEntry(const QSqlQuery& q)
{
    return {Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2)), Db::text(q.value(3)),
            Db::integer(q.value(4)), Db::text(q.value(5)), Db::flag(q.value(6))};
}

QList<GuideEntry> readAll(QSqlQuery q)
{
    QList<GuideEntry> result;
    while (Db::next(q))
        result << readEntry(q);
    return result;
}

} // namespace

// The texts are stored in `ltype` and compared in the queries below, so changing one would cut
// existing rows off from their kind.
QString kindName(GuideKind kind)
{
    switch (kind) {
    case GuideKind::Tutorial:
        return QStringLiteral("教程");
    case GuideKind::Motto:
        return QStringLiteral("Merrowind");
    case GuideKind::Challenge:
        // Leaves the switch for the return below it, which gives the function a result on every
        // path.
        break;
    }
    return QStringLiteral("Talsk训练");
}

QStringList kinds()
{
    return {kindName(GuideKind::Tutorial), kindName(GuideKind::Motto), kindName(GuideKind::Challenge)};
}

QList<GuideEntry> entries()
{
    // Kinds come out in the text order of `ltype`, which need not be the order of kinds().
    return readAll(
        Db::exec(QStringLiteral("select %1 from xiangdao order by ltype, paixu, id").arg(Columns)));
}

QList<GuideEntry> entries(GuideKind kind)
{
    return readAll(
        Db::exec(QStringLiteral("select %1 from xiangdao where ltype=? order by paixu, id").arg(Columns),
                 {kindName(kind)}));
}

std::optional<GuideEntry> entry(qint64 id)
{
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from xiangdao where id=?").arg(Columns), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readEntry(q);
}

// The motto dialog allows equal numbers, so several maxims can match; the lowest id wins and the
// answer stays the same from call to call.
std::optional<QString> motto(qint64 paixu)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select content from xiangdao where ltype=? and paixu=? order by id limit 1"),
                 {kindName(GuideKind::Motto), paixu});
    if (!Db::next(q))
        return std::nullopt;
    return Db::text(q.value(0));
}

// Challenge and maxims are linked by equal titles alone, so renaming either side parts them. An
// entry without matching maxims still gives an article, with an empty list.
std::optional<GuideArticle> article(qint64 id)
{
    QSqlQuery q = Db::exec(QStringLiteral("select title from xiangdao where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    GuideArticle a;
    a.title = Db::text(q.value(0));
    QSqlQuery m =
        Db::exec(QStringLiteral("select content from xiangdao where ltype=? and title=? order by id"),
                 {kindName(GuideKind::Motto), a.title});
    while (Db::next(m))
        a.maxims << Db::text(m.value(0));
    return a;
}

// ---- The guide editor ----------------------------------------------------------------------------------

qint64 addEntry(const GuideEntry& e)
{
    Db::Transaction t;
    // Runs before the insert, otherwise the new entry would be moved as well. Adding at 5 turns 5
    // and 6 into 6 and 7 and leaves 5 free.
    Db::exec(QStringLiteral("update xiangdao set paixu=paixu+1 where paixu>=?"), {e.paixu});
    const qint64 id = Db::insert(
        QStringLiteral("insert into xiangdao(title,content,ltype,paixu,imageurl) values(?,?,?,?,?)"),
        {e.title, e.content, e.ltype, e.paixu, e.imageurl});
    t.commit();
    return id;
}

// `shown` is what the editor displayed and `typed` what it holds now; the stored entry is loaded
// afresh through entry(), so each field is judged on three values.
RecordEdits::Result updateEntry(qint64 id, const GuideEntry& shown, const GuideEntry& typed)
{
    return RecordEdits::save<GuideEntry>(
        QStringLiteral("xiangdao"), id, [id] { return entry(id); },
        [&](RecordEdits& edits, const GuideEntry& stored) {
            edits.field(QStringLiteral("title"), shown.title, stored.title, typed.title);
            edits.field(QStringLiteral("ltype"), shown.ltype, stored.ltype, typed.ltype);
            edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
            edits.field(QStringLiteral("paixu"), shown.paixu, stored.paixu, typed.paixu);
            edits.field(QStringLiteral("imageurl"), shown.imageurl, stored.imageurl, typed.imageurl);
        },
        [&](const RecordEdits& edits, const GuideEntry& stored) {
            // Without a new number to write, no neighbour has to move.
            if (!edits.writes(QStringLiteral("paixu")))
                return;
            // The entries of its kind between the old and the new number make room or close up; a kind
            // named alike in other case is another kind.
            const QString kind = edits.writes(QStringLiteral("ltype")) ? typed.ltype : stored.ltype;
            // The move is reckoned from the stored number, not the shown one, because the
            // neighbours stand around the place the table holds.
            const qint64 from = stored.paixu;
            // Moving from 3 to 6 turns 4, 5, 6 into 3, 4, 5; moving from 6 to 3 turns 3, 4, 5 into
            // 4, 5, 6. Both ranges leave out the old number itself, so they do not catch an entry
            // still standing there.
            if (typed.paixu > from)
                Db::exec(QStringLiteral(
                             "update xiangdao set paixu=paixu-1 where ltype=? collate binary and paixu>? and "
                             "paixu<=?"),
                         {kind, from, typed.paixu});
            else
                Db::exec(
                    QStringLiteral(
                        "update xiangdao set paixu=paixu+1 where ltype=? collate binary and paixu>=? and "
                        "paixu<?"),
                    {kind, typed.paixu, from});
        });
}

// ---- The motto dialog ----------------------------------------------------------------------------------

qint64 addAsTyped(GuideKind kind, const QString& title, const QString& content, qint64 paixu)
{
    // Writes the done flag as 0 explicitly, where addEntry() leaves it to the column default.
    return Db::insert(
        QStringLiteral("insert into xiangdao(title,content,ltype,paixu,wancheng) values(?,?,?,?,0)"),
        {title, content, kindName(kind), paixu});
}

// Passes no renumbering step, unlike updateEntry(), so a changed number may equal another entry's.
RecordEdits::Result updateAsTyped(qint64 id, const GuideEntry& shown, const GuideEntry& typed)
{
    return RecordEdits::save<GuideEntry>(
        QStringLiteral("xiangdao"), id, [id] { return entry(id); },
        [&](RecordEdits& edits, const GuideEntry& stored) {
            edits.field(QStringLiteral("title"), shown.title, stored.title, typed.title);
            edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
            edits.field(QStringLiteral("paixu"), shown.paixu, stored.paixu, typed.paixu);
        });
}

bool deleteEntry(qint64 id)
{
    // The count of deleted rows tells a real deletion from an id that was already gone.
    return Db::change(QStringLiteral("delete from xiangdao where id=?"), {id}) > 0;
}

// ---- Challenge flags -----------------------------------------------------------------------------------

void reopenChallenges()
{
    // The binary comparison keeps the reset to rows whose kind matches in exact case.
    Db::change(QStringLiteral("update xiangdao set wancheng=0 where ltype=? collate binary"),
               {kindName(GuideKind::Challenge)});
}

void setChallengeDone(qint64 id, bool done)
{
    // The row is chosen by id alone; its kind is not checked, so the caller has to pass a
    // challenge.
    Db::change(QStringLiteral("update xiangdao set wancheng=? where id=?"), {done ? 1 : 0, id});
}

} // namespace GuideContentStore
