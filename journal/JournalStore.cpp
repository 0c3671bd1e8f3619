/*
 * Stores and reads the journal's prompts, answers and dream pictures, turning query rows into
 * plain value structs. Guide questions and headings share the tiwen table and are told apart only
 * by ctype, so the lookups of one row test the kind as well as the id, and the save functions
 * reread the row through those lookups. Answers are found by guide id and date text; they have no
 * tie to the prompt row and outlive it. Work that checks before it writes, or writes twice, runs
 * in a Db::Transaction that takes effect only at commit.
 */
#include "journal/JournalStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace JournalStore {

namespace {

bool blank(const QString& text)
{
    return vbTrim(text).isEmpty();
}

} // namespace

GuideCheck checkGuide(const QString& title, const QString& content)
{
    if (blank(title))
        return GuideCheck::EmptyTitle;
    if (blank(content))
        return GuideCheck::EmptyContent;
    return GuideCheck::Ok;
}

QList<Guide> guides(const QDate& day)
{
    // The answer comes from a subselect rather than a join, so a guide without an answer that day
    // still gives its row. It picks the row by the same rule as answer(); saveTypedAnswer compares
    // against that one, so both must keep choosing alike.
    QSqlQuery q = Db::exec(QStringLiteral("select t.id, t.title, t.content, "
                                          "(select h.pcontent from huida h where h.cid=t.id and "
                                          "h.cdate=? order by h.rowid limit 1) "
                                          "from tiwen t where t.ctype=? order by t.id"),
                           {Db::dateText(day), Prompt::Guide});
    QList<Guide> result;
    while (Db::next(q))
        result.append(
            {Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2)), Db::text(q.value(3))});
    return result;
}

std::optional<Guide> guide(qint64 id)
{
    // Testing ctype makes a heading's id look like a missing guide, which is how saveGuide and
    // saveTypedAnswer come to report Gone for it.
    QSqlQuery q = Db::exec(QStringLiteral("select title, content from tiwen where id=? and ctype=?"),
                           {id, Prompt::Guide});
    if (!Db::next(q))
        return std::nullopt;
    // The answer stays empty because this lookup has no day to read one for.
    return Guide{id, Db::text(q.value(0)), Db::text(q.value(1)), QString()};
}

qint64 addGuide(const QString& title, const QString& content)
{
    if (checkGuide(title, content) != GuideCheck::Ok)
        return 0;
    return Db::insert(QStringLiteral("insert into tiwen(title,content,ctype) values(?,?,?)"),
                      {vbTrim(title), vbTrim(content), Prompt::Guide});
}

RecordEdits::Result saveGuide(qint64 id, const Guide& shown, const Guide& typed)
{
    // Each field is judged by itself from three versions. With title "A" shown, "B" stored
    // meanwhile and "A " typed, the typed text trims to "A", equals the shown one, and the stored
    // "B" is kept.
    return RecordEdits::save<Guide>(
        QStringLiteral("tiwen"), id, [id] { return guide(id); },
        [&](RecordEdits& edits, const Guide& stored) {
            edits.field(QStringLiteral("title"), shown.title, stored.title, vbTrim(typed.title));
            edits.field(QStringLiteral("content"), shown.content, stored.content, vbTrim(typed.content));
        });
}

QString answer(qint64 guideId, const QDate& day)
{
    return Db::text(Db::scalar(
        QStringLiteral("select pcontent from huida where cid=? and cdate=? order by rowid limit 1"),
        {guideId, Db::dateText(day)}));
}

bool saveAnswer(qint64 guideId, const QDate& day, const QString& text)
{
    // Only the test trims; the text itself is stored with its spaces. Because blanks stop here, an
    // answer already stored cannot be emptied through this function.
    if (blank(text))
        return false;
    const QString date = Db::dateText(day);
    Db::Transaction t;
    // The update goes first and its row count decides: 0 means the guide has no answer that day
    // yet, so one is inserted. Inserting without this test would give a guide two answers for one
    // day.
    const int changed = Db::change(QStringLiteral("update huida set pcontent=? where cid=? and cdate=?"),
                                   {text, guideId, date});
    if (changed == 0)
        Db::exec(QStringLiteral("insert into huida(cdate,cid,pcontent) values(?,?,?)"),
                 {date, guideId, text});
    t.commit();
    return true;
}

RecordEdits::Result saveTypedAnswer(qint64 guideId, const QDate& day, const QString& shown,
                                    const QString& text)
{
    // The checks and the write share one transaction, so the answer compared is the one replaced.
    // saveAnswer opens a Transaction of its own inside this one, so Db::Transaction must keep
    // allowing that.
    Db::Transaction t;
    RecordEdits::Result result = RecordEdits::Result::Done;
    // Tested before the answer because deletePrompt leaves answers behind: the comparison alone
    // would still match for a deleted guide.
    if (!guide(guideId))
        result = RecordEdits::Result::Gone;
    else if (answer(guideId, day) != shown)
        result = RecordEdits::Result::ChangedSinceShown;
    else
        saveAnswer(guideId, day, text);
    // Reached after a refusal too, when nothing was written and the commit merely ends the
    // transaction.
    t.commit();
    return result;
}

QList<DayAnswer> answersOfDay(const QDate& day)
{
    // The title is a subselect so that an answer whose guide is gone keeps its row, with a null
    // title. An update leaves the rowid alone, so a changed answer holds its place.
    QSqlQuery q = Db::exec(QStringLiteral("select (select t.title from tiwen t where t.id=h.cid), h.pcontent "
                                          "from huida h where h.cdate=? order by h.rowid"),
                           {Db::dateText(day)});
    QList<DayAnswer> result;
    while (Db::next(q))
        result.append({Db::text(q.value(0)), Db::text(q.value(1))});
    return result;
}

QList<Heading> headings()
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, title from tiwen where ctype=? order by id"), {Prompt::Heading});
    QList<Heading> result;
    while (Db::next(q))
        result.append({Db::integer(q.value(0)), Db::text(q.value(1))});
    return result;
}

qint64 addHeading(const QString& title)
{
    if (blank(title))
        return 0;
    // Headings have no guidance text, so content is stored as an empty string.
    return Db::insert(QStringLiteral("insert into tiwen(title,content,ctype) values(?,'',?)"),
                      {vbTrim(title), Prompt::Heading});
}

std::optional<Heading> heading(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select title from tiwen where id=? and ctype=?"), {id, Prompt::Heading});
    if (!Db::next(q))
        return std::nullopt;
    return Heading{id, Db::text(q.value(0))};
}

RecordEdits::Result saveHeading(qint64 id, const Heading& shown, const Heading& typed)
{
    return RecordEdits::save<Heading>(
        QStringLiteral("tiwen"), id, [id] { return heading(id); },
        [&](RecordEdits& edits, const Heading& stored) {
            edits.field(QStringLiteral("title"), shown.title, stored.title, vbTrim(typed.title));
        });
}

bool deletePrompt(qint64 id)
{
    // No kind is tested here, so the caller must pass the id of the prompt it means.
    return Db::change(QStringLiteral("delete from tiwen where id=?"), {id}) > 0;
}

QList<Dream> dreams()
{
    QSqlQuery q = Db::exec(QStringLiteral("select id, obtype, content from ganwu order by id"));
    QList<Dream> result;
    while (Db::next(q))
        result.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2))});
    return result;
}

qint64 addDream(const QString& title, const QString& file)
{
    return Db::insert(QStringLiteral("insert into ganwu(obtype,content) values(?,?)"), {vbTrim(title), file});
}

bool addDreamWithPicture(const QString& title, const QString& file,
                         const std::function<bool(const QString& path)>& writePicture)
{
    // The file must not exist yet, since both failure paths remove whatever lies at this path;
    // uniqueName supplies such a name.
    const QString path = QDir(DreamFiles::folder()).filePath(file);
    try {
        Db::Transaction tx;
        // The row is inserted before the picture is written but stays uncommitted until the write
        // succeeds, so no committed row points to a picture that failed.
        addDream(title, file);
        if (!writePicture(path)) {
            QFile::remove(path); // whatever part of it was written
            return false;
        }
        tx.commit();
    } catch (...) {
        // Also reached when writePicture itself throws. The transaction has already ended by then,
        // as it lives inside the try block; removing a file that was never written does nothing.
        QFile::remove(path);
        throw;
    }
    return true;
}

void deleteDream(qint64 id)
{
    Db::exec(QStringLiteral("delete from ganwu where id=?"), {id});
}

} // namespace JournalStore

namespace DreamFiles {

QString folder()
{
    return ProgramFolder::file(QStringLiteral("help"));
}

bool ensureFolder()
{
    return QDir().mkpath(folder());
}

QString uniqueName(const QString& folder, const QDateTime& at)
{
    // For 5 March 2024, 07:08:09 the base is 20240305070809. If that .bmp exists, n starts at 2
    // and the loop tries 20240305070809_2.bmp, then _3, until a name is free.
    const QString base = at.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = base + QStringLiteral(".bmp");
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = QStringLiteral("%1_%2.bmp").arg(base).arg(n);
    return name;
}

} // namespace DreamFiles
