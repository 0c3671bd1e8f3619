/*
 * Reads and writes notes (fangfa), their categories (fftype) and, with PlanStore, their links to
 * goals. A note stores its category's name, not its id, so renaming or deleting a category has to
 * change both tables in one transaction. Most writers check and write inside one Db::Transaction
 * and answer with a result code when they refuse. Saves carry the note as shown and as typed, so
 * that RecordEdits can compare both with what is stored now. Tree notes and day logs are ordinary
 * rows: the first split their content at a separator, the second are found by category and date.
 */
#include "knowledge/NoteStore.h"

#include "goals/PlanStore.h"
#include "knowledge/TreeNoteFormat.h"
#include "platform/Db.h"
#include "platform/Pages.h"
#include "platform/RecordEdits.h"
#include "platform/Seams.h"

namespace {

// readRows and unlinkedNotes take these columns by position, 0 to 3, so a change of order must be
// made in both.
const QString RowColumns = QStringLiteral("id, title, addtime, ltype");
// The notes of a category by its very name: the first term keeps fangfa_ltype (a NOCASE index) in
// use, the second drops a namesake in other case.
const QString OfCategory = QStringLiteral("ltype = ? and ltype = ? collate binary");

QList<NoteRow> readRows(QSqlQuery q)
{
    QList<NoteRow> rows;
    while (Db::next(q))
        rows.append(
            {Db::integer(q.value(0)), Db::text(q.value(1)), Db::date(q.value(2)), Db::text(q.value(3))});
    return rows;
}

} // namespace

QString NoteStore::dayLogCategory()
{
    return QStringLiteral("日志");
}

bool NoteStore::isDayLogCategory(const QString& name)
{
    return name.compare(dayLogCategory(), Qt::CaseInsensitive) == 0;
}

QStringList NoteStore::categoriesForNote(qint64 goalId)
{
    QStringList names = categories();
    // A note linked to a goal may not be filed as a day log; addNote refuses the same pair.
    if (goalId != 0)
        names.removeIf([](const QString& name) { return isDayLogCategory(name); });
    return names;
}

// ---- Categories ---------------------------------------------------------------------------------

QStringList NoteStore::categories()
{
    QStringList names;
    for (const NoteCategory& c : categoryRows())
        names << c.name;
    return names;
}

// Table order is id order, and the name lists above take it from here.
QList<NoteCategory> NoteStore::categoryRows()
{
    QSqlQuery q = Db::exec(QStringLiteral("select id, fftype from fftype order by id"));
    QList<NoteCategory> rows;
    while (Db::next(q))
        rows.append({Db::integer(q.value(0)), Db::text(q.value(1))});
    return rows;
}

// Compares as the column does, case aside; categoryNamedExactly below is the strict test.
bool NoteStore::categoryExists(const QString& name)
{
    return Db::scalar(QStringLiteral("select count(*) from fftype where fftype = ?"), {name}).toInt() > 0;
}

std::optional<QString> NoteStore::categoryName(qint64 id)
{
    // No row gives an invalid value and so nullopt, which callers take as the category being gone.
    const QVariant name = Db::scalar(QStringLiteral("select fftype from fftype where id = ?"), {id});
    return name.isValid() ? std::optional(Db::text(name)) : std::nullopt;
}

namespace {

bool categoryNamedExactly(const QString& name)
{
    return Db::scalar(QStringLiteral("select count(*) from fftype where fftype = ? collate binary"), {name})
               .toInt() > 0;
}

// The stored spelling of the category a typed name names, case aside (its very name first, should
// the table hold namesakes made by hand); nullopt when none does.
std::optional<QString> storedSpelling(const QString& typed)
{
    // The comparison in "order by" yields 1 for the very name and 0 otherwise, so desc puts an
    // exact match first and the id settles the rest. With 3 "abc" and 5 "ABC" stored, typing "ABC"
    // finds 5, while "Abc" matches neither exactly and finds 3.
    const QVariant name = Db::scalar(QStringLiteral("select fftype from fftype where fftype = ? "
                                                    "order by fftype = ? collate binary desc, id limit 1"),
                                     {typed, typed});
    return name.isValid() ? std::optional(Db::text(name)) : std::nullopt;
}

} // namespace

CategoryChange NoteStore::addCategory(const QString& name)
{
    if (name.isEmpty())
        return CategoryChange::EmptyName;
    // The test ignores case: "Abc" is refused while "abc" exists. So the table gains no namesakes
    // through here.
    if (categoryExists(name))
        return CategoryChange::NameTaken;
    Db::insert(QStringLiteral("insert into fftype (fftype) values (?)"), {name});
    return CategoryChange::Done;
}

namespace {

// Category `id` as the user saw it, read inside the writing transaction: Done with its name in
// `stored`, or why nothing may be written.
CategoryChange categoryAsShown(qint64 id, const QString& shown, QString& stored)
{
    const std::optional<QString> name = NoteStore::categoryName(id);
    if (!name)
        return CategoryChange::Gone; // nothing else is written for a category that is not there
    stored = *name;
    // The id alone is not enough: if the user saw A and it has become B meanwhile, the request was
    // meant for A and is refused.
    if (stored != shown)
        return CategoryChange::ChangedSinceShown;
    return NoteStore::isDayLogCategory(stored) ? CategoryChange::FixedCategory : CategoryChange::Done;
}

} // namespace

CategoryChange NoteStore::renameCategory(qint64 id, const QString& shown, const QString& newName)
{
    if (newName.isEmpty())
        return CategoryChange::EmptyName;
    // The day log's name counts as taken even when the table has no such row, since saveDayLog
    // files its notes under it.
    if (isDayLogCategory(newName))
        return CategoryChange::NameTaken;
    if (isDayLogCategory(shown))
        return CategoryChange::FixedCategory;
    Db::Transaction t;
    QString oldName;
    CategoryChange check = categoryAsShown(id, shown, oldName);
    if (check == CategoryChange::Done && categoryExists(newName))
        check = CategoryChange::NameTaken;
    if (check != CategoryChange::Done) {
        t.commit(); // nothing written: a caller's own transaction goes on
        return check;
    }
    // The category and its notes must change together: were only the first statement to run, the
    // notes would still say the old name and belong to no listed category.
    Db::change(QStringLiteral("update fftype set fftype = ? where id = ?"), {newName, id});
    // OfCategory holds two placeholders, hence the old name twice after the new one. Its binary
    // half leaves the notes of a namesake in other case alone.
    Db::change(QStringLiteral("update fangfa set ltype = ? where ") + OfCategory,
               {newName, oldName, oldName});
    t.commit();
    return CategoryChange::Done;
}

CategoryChange NoteStore::deleteCategory(qint64 id, const QString& shown)
{
    if (isDayLogCategory(shown))
        return CategoryChange::FixedCategory;
    Db::Transaction t;
    QString name;
    const CategoryChange check = categoryAsShown(id, shown, name);
    if (check != CategoryChange::Done) {
        t.commit();
        return check;
    }
    // Deleting a category deletes its notes too. The name bound below was read in this
    // transaction, so it is the one the notes carry.
    Db::change(QStringLiteral("delete from fftype where id = ?"), {id});
    Db::change(QStringLiteral("delete from fangfa where ") + OfCategory, {name, name});
    t.commit();
    return CategoryChange::Done;
}

// ---- Notes --------------------------------------------------------------------------------------

QList<NoteRow> NoteStore::notesOfCategory(const QString& ltype)
{
    // addNote stores only the day, so notes of one day tie on addtime; the id then puts the one
    // added last on top.
    return readRows(Db::exec(QStringLiteral("select %1 from fangfa where %2 order by addtime desc, id desc")
                                 .arg(RowColumns, OfCategory),
                             {ltype, ltype}));
}

QList<NoteRow> NoteStore::search(const QString& keyword, const std::optional<QString>& ltype, bool inContent,
                                 bool exactCategory)
{
    // The bracket keeps title and content together. Without it "and" would bind tighter than "or",
    // and a title match would be returned from every category, whatever ltype says.
    QString sql = QStringLiteral("select %1 from fangfa where (%2")
                      .arg(RowColumns, Db::likeClause(QStringLiteral("title")));
    // Values are appended in the order their placeholders join the text: title, content, then the
    // category.
    QVariantList values{Db::likeContains(keyword)};
    if (inContent) {
        sql += QStringLiteral(" or ") + Db::likeClause(QStringLiteral("content"));
        values << Db::likeContains(keyword);
    }
    sql += QLatin1Char(')');
    // A picked category is matched by its very name, which takes two values; a typed one takes a
    // single value and ignores case.
    if (ltype && exactCategory) {
        sql += QStringLiteral(" and ") + OfCategory;
        values << *ltype << *ltype;
    } else if (ltype) {
        sql += QStringLiteral(" and ltype = ?"); // what the user typed, as searches match
        values << *ltype;
    }
    // Hits come in the order the notes were added, oldest first, unlike the list of a category.
    return readRows(Db::exec(sql + QStringLiteral(" order by id"), values));
}

std::optional<Note> NoteStore::loadNote(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, title, content, addtime, ltype from fangfa where id = ?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return Note{Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2)), Db::date(q.value(3)),
                Db::text(q.value(4))};
}

namespace {

// The category a new note is filed under, read inside the adding transaction: the pick's present
// name, the stored spelling of a typed one, or a typed new name (`made`); nullopt when it is gone.
// An empty name is no category (a box that offered none).
std::optional<QString> categoryForNote(const NoteCategoryChoice& choice, bool makeCategory, bool& made)
{
    made = false;
    // A pick goes by id alone, so a rename since the box was filled is followed and a deletion
    // gives nullopt.
    if (choice.id != 0)
        return NoteStore::categoryName(choice.id);
    if (choice.name.isEmpty())
        return QString(); // a box that offered none: filed under none, as shown
    // Returns the table's spelling, not the typed one: "abc" typed for a stored "ABC" files the
    // note under "ABC". Kept as typed, the note would fail the binary half of OfCategory and be
    // missing from the category's list.
    if (std::optional<QString> stored = storedSpelling(choice.name))
        return stored;
    if (!makeCategory)
        return std::nullopt;
    // Only marks the category as new; addNote inserts it once its other checks have passed.
    made = true;
    return choice.name;
}

} // namespace

NoteAdded NoteStore::addNote(const QString& title, const QString& content, const NoteCategoryChoice& category,
                             qint64 goalId, bool makeCategory)
{
    Db::Transaction t;
    NoteAdded added;
    const std::optional<QString> ltype = categoryForNote(category, makeCategory, added.categoryMade);
    // The first reason that applies is the one reported: a missing goal comes before a missing
    // category. The last test may read *ltype because the one before it has ruled out nullopt.
    if (goalId != 0 && !PlanStore::goalExists(goalId))
        added.result = NoteAdd::GoalGone;
    else if (!ltype)
        added.result = NoteAdd::CategoryGone;
    else if (goalId != 0 && isDayLogCategory(*ltype))
        added.result = NoteAdd::DayLogCategory;
    if (added.result != NoteAdd::Added) {
        // categoryForNote may have set this already, for example for a new name typed while the
        // goal was being deleted; no category is made then.
        added.categoryMade = false;
        t.commit(); // nothing written: a caller's own transaction goes on
        return added;
    }
    added.ltype = *ltype;
    // Category, note and goal link are written in this one transaction, so a new category does not
    // appear without the note it was made for.
    if (added.categoryMade)
        Db::insert(QStringLiteral("insert into fftype (fftype) values (?)"), {added.ltype});
    added.id =
        Db::insert(QStringLiteral("insert into fangfa (title, content, addtime, ltype) values (?, ?, ?, ?)"),
                   {title, content, Db::dateValue(Clock::today()), added.ltype});
    if (goalId != 0)
        PlanStore::linkNote(goalId, added.id);
    t.commit();
    return added;
}

qint64 NoteStore::addNote(const QString& title, const QString& content, const QString& ltype, qint64 goalId,
                          bool makeCategory)
{
    // Id 0 makes the name count as typed, so case is ignored. Only the note's id comes back; a
    // caller that needs the reason for a refusal, or the spelling used, calls the other addNote.
    return addNote(title, content, NoteCategoryChoice{0, ltype}, goalId, makeCategory).id;
}

namespace {

// One save of note `id` in its transaction: a category chosen here that is gone writes nothing.
template <typename R>
NoteSave saveFields(qint64 id, const R& shown, const R& typed, const std::function<std::optional<R>()>& read,
                    const std::function<void(RecordEdits&, const R&)>& fields)
{
    Db::Transaction t;
    // Checked only when the category was changed here: a note whose category has gone can still
    // have its text saved. The test is exact because the typed name is stored as it is.
    if (typed.ltype != shown.ltype && !categoryNamedExactly(typed.ltype)) {
        t.commit();
        return NoteSave::CategoryGone;
    }
    // `read` and `fields` run within this transaction, so the comparison and the write see the
    // same stored note.
    const RecordEdits::Result result = RecordEdits::save<R>(QStringLiteral("fangfa"), id, read, fields);
    t.commit();
    switch (result) {
    case RecordEdits::Result::Done:
        return NoteSave::Done;
    case RecordEdits::Result::ChangedSinceShown:
        return NoteSave::ChangedSinceShown;
    case RecordEdits::Result::Gone:
        break;
    }
    return NoteSave::Gone;
}

} // namespace

NoteSave NoteStore::saveNote(qint64 id, const Note& shown, const Note& typed)
{
    return saveFields<Note>(
        id, shown, typed, [id] { return loadNote(id); },
        [&](RecordEdits& edits, const Note& stored) {
            // Each field goes in three states, as shown, as stored now and as typed, which tells a
            // change made here from one made elsewhere. The date is not among them and stays as it
            // was.
            edits.field(QStringLiteral("title"), shown.title, stored.title, typed.title);
            edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
            edits.field(QStringLiteral("ltype"), shown.ltype, stored.ltype, typed.ltype);
        });
}

NoteSave NoteStore::saveTreeNote(qint64 id, const TreeNoteFields& shown, const TreeNoteFields& typed)
{
    // The stored note is split by the same function as the shown one, so their parts can be
    // compared.
    const auto read = [id]() -> std::optional<TreeNoteFields> {
        const std::optional<Note> note = loadNote(id);
        return note ? std::optional(treeNoteFields(*note)) : std::nullopt;
    };
    return saveFields<TreeNoteFields>(
        id, shown, typed, read, [&](RecordEdits& edits, const TreeNoteFields& stored) {
            edits.field(QStringLiteral("title"), shown.title, stored.title, typed.title);
            edits.field(QStringLiteral("ltype"), shown.ltype, stored.ltype, typed.ltype);
            // Outline and note share the content: the one left alone is kept as stored now.
            const bool outline = typed.outline != shown.outline;
            const bool note = typed.note != shown.note;
            // Only a part edited here can clash. If the outline goes from O1 to O2 here while the
            // note went from N1 to N2 elsewhere, moved is false and O2 is joined with N2. If both
            // sides changed the outline, moved is true. Stored content that fails the tree-note
            // test counts as moved whatever was edited.
            const bool moved = !stored.clean || (outline && stored.outline != shown.outline) ||
                               (note && stored.note != shown.note);
            edits.field(
                outline || note, moved, {QStringLiteral("content")},
                {TreeNote::join(outline ? typed.outline : stored.outline, note ? typed.note : stored.note)});
        });
}

TreeNoteFields NoteStore::treeNoteFields(const Note& note)
{
    const QString separator = QStringLiteral("&&&");
    // The first separator decides: "a&&&b&&&c" gives the outline "a" and the note "b&&&c". Content
    // without one becomes all outline with an empty note, and `clean` tells whether it has the
    // form of a tree note.
    const qsizetype at = note.content.indexOf(separator);
    TreeNoteFields f;
    f.title = note.title;
    f.ltype = note.ltype;
    f.outline = at < 0 ? note.content : note.content.left(at);
    f.note = at < 0 ? QString() : note.content.mid(at + separator.size());
    f.clean = TreeNote::isTreeNoteContent(note.content);
    return f;
}

void NoteStore::deleteNote(qint64 id)
{
    // An id that is already gone matches no row, so deleting twice does no harm.
    Db::change(QStringLiteral("delete from fangfa where id = ?"), {id});
}

// ---- A goal's notes ------------------------------------------------------------------------------

bool NoteStore::linkNotes(qint64 goalId, const QList<qint64>& noteIds)
{
    Db::Transaction t;
    // Tested in the same transaction as the links, so a goal deleted meanwhile gets none.
    if (!PlanStore::goalExists(goalId)) {
        t.commit();
        return false;
    }
    for (qint64 id : noteIds)
        PlanStore::linkNote(goalId, id);
    t.commit();
    return true;
}

bool NoteStore::unlinkNotes(qint64 goalId, const QList<qint64>& noteIds)
{
    Db::Transaction t;
    if (!PlanStore::goalExists(goalId))
        return false;
    for (qint64 id : noteIds)
        PlanStore::unlinkNote(goalId, id);
    t.commit();
    return true;
}

QList<NoteRow> NoteStore::unlinkedNotes(qint64 goalId, const std::optional<QString>& ltype,
                                        const QString& titlePart, int limit, const PageKey& after)
{
    // Read backwards along fangfa_addtime (fangfa_ltype within a category), so a page stops early.
    const PageOrder order({QStringLiteral("addtime"), QStringLiteral("id")}, true);
    // "is not null": one empty link would otherwise make "not in" false for every note.
    QString sql = QStringLiteral("select %1%2 from fangfa where id not in (select newsid from news2mubiao "
                                 "where mubiaoid = ? and newsid is not null)")
                      .arg(RowColumns, order.keyColumns());
    QVariantList values{goalId};
    // Without ltype the notes of all categories are offered, and an empty titlePart sets no
    // condition.
    if (ltype) {
        sql += QStringLiteral(" and ") + OfCategory;
        values << *ltype << *ltype;
    }
    if (!titlePart.isEmpty()) {
        sql += QStringLiteral(" and ") + Db::likeClause(QStringLiteral("title"));
        values << Db::likeContains(titlePart);
    }
    // Comes after every filter, as it is handed the values collected so far and closes the
    // statement with the paging.
    sql += order.page(after, limit, values);
    QSqlQuery q = Db::exec(sql, values);
    QList<NoteRow> rows;
    while (Db::next(q)) {
        // The key columns were selected after the four of RowColumns, so they start at index 4.
        // Each row carries its key, from which the next page can go on.
        rows.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::date(q.value(2)),
                     Db::text(q.value(3)), order.keyOf(q, 4)});
    }
    return rows;
}

// ---- The day log --------------------------------------------------------------------------------

std::optional<Note> NoteStore::dayLog(const QDate& day)
{
    // The range runs from the day up to but not including the next, so an addtime with a time of
    // day is found too. Should a day have several logs, the one with the lowest id is taken.
    const QVariant id =
        Db::scalar(QStringLiteral("select id from fangfa where %1 and addtime >= ? and "
                                  "addtime < ? order by id limit 1")
                       .arg(OfCategory),
                   {dayLogCategory(), dayLogCategory(), Db::dateValue(day), Db::dateValue(day.addDays(1))});
    return id.isValid() ? loadNote(id.toLongLong()) : std::nullopt;
}

DayLogSave NoteStore::saveDayLog(const QDate& day, const Note& shown, const Note& typed)
{
    Db::Transaction t;
    // Stands only when the insert below runs; every other path overwrites it.
    DayLogSave answer = DayLogSave::Added;
    // Id 0 means the user was shown an empty box for the day. The test for a log is made inside
    // the transaction, so that a day does not get a second one.
    if (shown.id == 0) {
        if (dayLog(day))
            answer = DayLogSave::ChangedSinceShown; // written elsewhere since the empty box was shown
        else
            Db::insert(
                QStringLiteral("insert into fangfa (title, content, addtime, ltype) values (?, ?, ?, ?)"),
                {Db::dateText(day) + dayLogCategory(), typed.content, Db::dateValue(day), dayLogCategory()});
    } else {
        // A stored log is saved by its id and only its content is handed over: title, category and
        // day stay as stored, and typed values for them are ignored.
        const RecordEdits::Result result = RecordEdits::save<Note>(
            QStringLiteral("fangfa"), shown.id, [&] { return loadNote(shown.id); },
            [&](RecordEdits& edits, const Note& stored) {
                edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
            });
        answer = result == RecordEdits::Result::Done                ? DayLogSave::Done
                 : result == RecordEdits::Result::ChangedSinceShown ? DayLogSave::ChangedSinceShown
                                                                    : DayLogSave::Gone;
    }
    // Reached after a refusal too, when nothing was written and the commit merely ends the
    // transaction.
    t.commit();
    return answer;
}
