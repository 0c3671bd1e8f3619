/*
 * Exercises NoteStore's handling of categories, notes, goal links, tree notes and day logs against
 * a real database. Before each run the same small set of rows is seeded, a test then acts through
 * NoteStore, and the outcome is read back through NoteStore, PlanStore or plain SQL. The helpers
 * write and read rows directly, so a test can build states that the store itself would refuse, or
 * see rows that the store no longer returns. The save tests follow one pattern: load a copy as
 * shown, change the row behind its back, then save with both the shown and the typed copy.
 * Expected lists rely on the order in which the rows were seeded.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "goals/PlanStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Db.h"

#include <QTest>

// QTest::addColumn and QFETCH carry their values in QVariant-like storage, so an enum used as a
// column type has to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(CategoryChange)
Q_DECLARE_METATYPE(NoteSave)
Q_DECLARE_METATYPE(NoteAdd)

namespace {

// Inserts straight into the table and returns the value that callers use as the note's id. Going
// round NoteStore lets a test choose the day, and file a note under a category that has no
// category row. The day is plain text, so it can also hold a time, as in "2026-12-13 08:00:00".
qint64 addNoteOn(const QString& title, const QString& content, const QString& ltype, const QString& day)
{
    return Db::insert(
        QStringLiteral("insert into fangfa (title, content, addtime, ltype) values (?, ?, ?, ?)"),
        {title, content, day, ltype});
}

// Fills the content and nothing else: the title and day that dayLog() later checks therefore come
// from saveDayLog, not from the typed note.
Note typedLog(const char* content)
{
    Note n;
    n.content = QString::fromUtf8(content);
    return n;
}

// Writes the link row directly, without NoteStore::linkNotes and its check that the goal exists.
void link(qint64 note, qint64 goal)
{
    Db::insert(QStringLiteral("insert into news2mubiao (newsid, mubiaoid) values (?, ?)"), {note, goal});
}

// Counts link rows by note id alone, across all goals and without looking at the note, so it still
// finds links whose note has been deleted.
int links(qint64 note)
{
    return Db::scalar(QStringLiteral("select count(*) from news2mubiao where newsid = ?"), {note}).toInt();
}

// Keeps the order of the rows, so comparing its result checks the sorting as well as the
// selection.
template <typename Row> QStringList titles(const QList<Row>& rows)
{
    QStringList t;
    for (const Row& r : rows)
        t << r.title;
    return t;
}

// Compares names exactly, so "Work" and "WORK" are different categories here. Gives 0 when no row
// has the name.
qint64 categoryId(const QString& name)
{
    for (const NoteCategory& c : NoteStore::categoryRows()) {
        if (c.name == name)
            return c.id;
    }
    return 0;
}

// One entry per note, duplicates included, in id order and so in the order of insertion. The
// seeded notes give 读书, Work, Work; a deleted note shortens the list, a refiled one changes its
// entry in place.
QStringList ltypes()
{
    QStringList t;
    QSqlQuery q = Db::exec(QStringLiteral("select ltype from fangfa order by id"));
    while (q.next())
        t << Db::text(q.value(0));
    return t;
}

} // namespace

// QtTest calls the private slots as tests and pairs each one with the slot of the same name ending
// in _data, if there is one. No test depends on rows left by another, since init() seeds again
// before each test function and each data row.
class TestNoteStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // The days are deliberately out of step with the insertion order (1st, 10th, 5th), so a list
    // sorted by id cannot pass for one sorted by date.
    void init()
    {
        f = std::make_unique<Fixture>();
        // 日志 is not added here, yet the expected category lists begin with it: it is there before
        // the first addCategory call.
        NoteStore::addCategory(QStringLiteral("读书"));
        NoteStore::addCategory(QStringLiteral("Work"));
        addNoteOn(QStringLiteral("时间管理"), QStringLiteral("要事第一"), QStringLiteral("读书"),
                  "2026-12-01");
        // The percent sign here, and the quote and underscore in the next note, are what search()
        // looks for as plain text.
        addNoteOn(QStringLiteral("周报"), QStringLiteral("完成100%的任务"), QStringLiteral("Work"),
                  "2026-12-10");
        addNoteOn(QStringLiteral("O'Brien's plan"), QStringLiteral("a_b"), QStringLiteral("Work"),
                  "2026-12-05");
        // Goal 99 stays outside this range, so addLinksInOneStep() can use it as a goal that does
        // not exist.
        for (int goal = 1; goal <= 9; ++goal) // the goals the links below name
            Db::exec(QStringLiteral("insert or ignore into mubiao (id, title) values (?, '目标')"), {goal});
    }
    // Releases the fixture before the next init(). Without this, make_unique would build the new
    // fixture while the old one was still alive, because the assignment drops the old object last.
    void cleanup() { f.reset(); }

    // Each category change from the seeded categories 日志, 读书, Work; the categories and the
    // notes' categories afterwards.
    void categoryChanges_data()
    {
        // An add reads no oldName and a delete reads no newName; those cells are blank fillers.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<CategoryChange>("result");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("notes");
        // The untouched state, which each refused change must leave behind.
        const QStringList all{"日志", "读书", "Work"};
        const QStringList notes{"读书", "Work", "Work"};
        using C = CategoryChange;
        QTest::newRow("add") << "add"
                             << ""
                             << "生活" << C::Done << QStringList{"日志", "读书", "Work", "生活"} << notes;
        QTest::newRow("add empty") << "add"
                                   << ""
                                   << "" << C::EmptyName << all << notes;
        // Uniqueness ignores case: "WORK" collides with the stored "Work".
        QTest::newRow("add taken in other case") << "add"
                                                 << ""
                                                 << "WORK" << C::NameTaken << all << notes;
        QTest::newRow("add 日志") << "add"
                                  << ""
                                  << "日志" << C::NameTaken << all << notes;
        // The renamed category keeps its place in the list, and both Work notes follow it to the
        // new name.
        QTest::newRow("rename carries notes") << "rename"
                                              << "Work"
                                              << "工作" << C::Done << QStringList{"日志", "读书", "工作"}
                                              << QStringList{"读书", "工作", "工作"};
        QTest::newRow("rename keeps blanks") << "rename"
                                             << "读书"
                                             << " 书 " << C::Done << QStringList{"日志", " 书 ", "Work"}
                                             << QStringList{" 书 ", "Work", "Work"};
        QTest::newRow("rename to empty") << "rename"
                                         << "Work"
                                         << "" << C::EmptyName << all << notes;
        // Two refusals apply here, the name being taken and the category being fixed. The expected
        // NameTaken pins the order of the checks.
        QTest::newRow("rename to 日志 before the old name is looked at")
            << "rename"
            << "日志"
            << "日志" << C::NameTaken << all << notes;
        QTest::newRow("rename 日志") << "rename"
                                     << "日志"
                                     << "杂记" << C::FixedCategory << all << notes;
        // The category's own name counts as taken too, so a rename that changes nothing but the
        // case is refused.
        QTest::newRow("rename to itself") << "rename"
                                          << "Work"
                                          << "work" << C::NameTaken << all << notes;
        QTest::newRow("rename to another") << "rename"
                                           << "Work"
                                           << "读书" << C::NameTaken << all << notes;
        // Deleting the category deletes its notes as well: of the three seeded notes the single 读书
        // one is left.
        QTest::newRow("delete takes notes")
            << "delete"
            << "Work"
            << "" << C::Done << QStringList{"日志", "读书"} << QStringList{"读书"};
        QTest::newRow("delete 日志") << "delete"
                                     << "日志"
                                     << "" << C::FixedCategory << all << notes;
    }
    void categoryChanges()
    {
        QFETCH(QString, action);
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(CategoryChange, result);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, notes);
        // Each branch assigns it, anything but "add" and "rename" being treated as a delete.
        // Rename and delete get both the id and the name the category had when it was looked up.
        CategoryChange got;
        if (action == QLatin1String("add"))
            got = NoteStore::addCategory(newName);
        else if (action == QLatin1String("rename"))
            got = NoteStore::renameCategory(categoryId(oldName), oldName, newName);
        else
            got = NoteStore::deleteCategory(categoryId(oldName), oldName);
        QCOMPARE(got, result);
        QCOMPARE(NoteStore::categories(), categories);
        QCOMPARE(ltypes(), notes);
    }

    // A category's rename or delete reaches the notes of its very name only: notes filed by hand under
    // a namesake in other case stay as they are.
    void categoryChangesReachItsVeryName_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("notes");
        // In id order the notes start as 读书, Work, Work, WORK, work; the two exact matches become
        // Study and the last two stay.
        QTest::newRow("rename") << "rename" << QStringList{"读书", "Study", "Study", "WORK", "work"};
        QTest::newRow("delete") << "delete" << QStringList{"读书", "WORK", "work"};
    }
    void categoryChangesReachItsVeryName()
    {
        // Written by SQL because addCategory would refuse these spellings while Work exists. The
        // notes have a category text without a category row of their own.
        addNoteOn(QStringLiteral("大写"), QString(), QStringLiteral("WORK"), "2026-12-11");
        addNoteOn(QStringLiteral("小写"), QString(), QStringLiteral("work"), "2026-12-12");
        QFETCH(QString, action);
        const qint64 work = categoryId(QStringLiteral("Work"));
        const CategoryChange got = action == QLatin1String("rename")
                                       ? NoteStore::renameCategory(work, QStringLiteral("Work"), "Study")
                                       : NoteStore::deleteCategory(work, QStringLiteral("Work"));
        QCOMPARE(got, CategoryChange::Done);
        QFETCH(QStringList, notes);
        QCOMPARE(ltypes(), notes);
    }

    // A new note's category is decided inside its add: a pick by its id under its present name, or
    // refused when gone; a typed name takes the stored spelling, or is made only when asked to.
    void addNoteDecidesItsCategory_data()
    {
        // The elsewhere column holds SQL that runs between choosing the category and adding the
        // note. An empty filed column means that no note may be added.
        QTest::addColumn<QString>("choice"); // "pick" (Work's id) or the name typed
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("make");
        QTest::addColumn<NoteAdd>("result");
        QTest::addColumn<QString>("filed");
        QTest::addColumn<QStringList>("categories");
        // Two statements in one string; the test splits them at the semicolon and runs them one by
        // one.
        const QString replace = QStringLiteral("delete from fftype where fftype = 'Work';"
                                               "insert into fftype (fftype) values ('WORK')");
        const QStringList all{"日志", "读书", "Work"};
        QTest::newRow("pick") << "pick" << QString() << false << NoteAdd::Added << "Work" << all;
        // The pick still carries the old name "Work", but the id leads to the row now called Job,
        // and the note is filed there.
        QTest::newRow("pick renamed")
            << "pick" << QStringLiteral("update fftype set fftype = 'Job' where fftype = 'Work'") << false
            << NoteAdd::Added << "Job" << QStringList{"日志", "读书", "Job"};
        // Permission to make a category does not help a pick: it is refused, Work is not made
        // again and WORK is not taken in its place.
        QTest::newRow("pick replaced by a namesake in other case")
            << "pick" << replace << true << NoteAdd::CategoryGone << ""
            << QStringList{"日志", "读书", "WORK"};
        QTest::newRow("typed in other case")
            << "wORK" << QString() << true << NoteAdd::Added << "Work" << all;
        // With both Work and work stored, the exact spelling wins over the one that differs in
        // case.
        QTest::newRow("typed, namesakes by hand")
            << "work" << QStringLiteral("insert into fftype (fftype) values ('work')") << true
            << NoteAdd::Added << "work" << QStringList{"日志", "读书", "Work", "work"};
        QTest::newRow("typed new") << "Job" << QString() << true << NoteAdd::Added << "Job"
                                   << QStringList{"日志", "读书", "Work", "Job"};
        QTest::newRow("typed new, not to be made")
            << "Job" << QString() << false << NoteAdd::CategoryGone << "" << all;
    }
    void addNoteDecidesItsCategory()
    {
        QFETCH(QString, choice);
        QFETCH(QString, elsewhere);
        QFETCH(bool, make);
        // The id is looked up before the elsewhere statements run, which is what makes the pick
        // out of date. An id of 0 marks a typed name.
        const NoteCategoryChoice chosen = choice == QLatin1String("pick")
                                              ? NoteCategoryChoice{categoryId(QStringLiteral("Work")), "Work"}
                                              : NoteCategoryChoice{0, choice};
        // An empty string yields no parts, so rows without a change elsewhere execute nothing.
        for (const QString& statement : elsewhere.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Db::exec(statement);
        // Counted after the statements have run, so the difference checked below comes from
        // addNote alone.
        const int before = Db::scalar(QStringLiteral("select count(*) from fangfa")).toInt();
        const NoteAdded added =
            NoteStore::addNote(QStringLiteral("新"), QStringLiteral("c"), chosen, 0, make);
        QFETCH(NoteAdd, result);
        QFETCH(QString, filed);
        QCOMPARE(added.result, result);
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from fangfa")).toInt(),
                 before + (filed.isEmpty() ? 0 : 1));
        // loadNote returns an optional, so it is dereferenced only where a note is expected to
        // exist.
        if (!filed.isEmpty())
            QCOMPARE(NoteStore::loadNote(added.id)->ltype, filed);
        QFETCH(QStringList, categories);
        QCOMPARE(NoteStore::categories(), categories);
    }

    // A note's category changed to a namesake in other case of one that exists is no category.
    void saveRefusesACategoryOfAnotherCase()
    {
        // The seed holds a single 读书 note, so first() is well defined whatever the sorting.
        const qint64 id = NoteStore::notesOfCategory(QStringLiteral("读书")).first().id;
        const Note shown = *NoteStore::loadNote(id);
        Note typed = shown;
        typed.ltype = QStringLiteral("work");
        QCOMPARE(NoteStore::saveNote(id, shown, typed), NoteSave::CategoryGone);
        typed.ltype = QStringLiteral("Work");
        QCOMPARE(NoteStore::saveNote(id, shown, typed), NoteSave::Done);
        QCOMPARE(NoteStore::loadNote(id)->ltype, QStringLiteral("Work"));
    }

    // The link row outlives the note that went with its category, while linkedNotes no longer
    // lists that note for the goal. One check looks at the table and the other at what the store
    // returns.
    void deletingKeepsGoalLinks()
    {
        const qint64 note = NoteStore::notesOfCategory(QStringLiteral("Work")).first().id;
        link(note, 4);
        NoteStore::deleteCategory(categoryId(QStringLiteral("Work")), QStringLiteral("Work"));
        QCOMPARE(links(note), 1);
        QVERIFY(PlanStore::linkedNotes(4).isEmpty());
    }

    // 月报 and 周报 share the 10th, and the one inserted later comes first; the plan of the 5th
    // follows. So the order is day descending, then the newer note.
    void notesOfCategoryNewestFirst()
    {
        addNoteOn(QStringLiteral("月报"), QString(), QStringLiteral("Work"), "2026-12-10");
        QCOMPARE(titles(NoteStore::notesOfCategory(QStringLiteral("Work"))),
                 (QStringList{"月报", "周报", "O'Brien's plan"}));
        QVERIFY(NoteStore::notesOfCategory(QStringLiteral("work")).isEmpty()); // its very name only
        const NoteRow first = NoteStore::notesOfCategory(QStringLiteral("Work")).first();
        QCOMPARE(first.addtime, QDate(2026, 12, 10));
        QCOMPARE(first.ltype, QStringLiteral("Work"));
    }

    // What is typed matches itself: "%" and "_" are no wildcards, a quote is plain text.
    void search_data()
    {
        // With inContent the keyword may match the title or the content, otherwise the title
        // alone.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("category"); // empty: all categories
        QTest::addColumn<bool>("inContent");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("title") << "周"
                               << "" << false << QStringList{"周报"};
        QTest::newRow("title ignores case") << "o'brien"
                                            << "" << false << QStringList{"O'Brien's plan"};
        QTest::newRow("quote") << "'"
                               << "" << false << QStringList{"O'Brien's plan"};
        // 周报 has its percent sign in the content, so a title search finds nothing; as a wildcard
        // it would match all the notes.
        QTest::newRow("percent in title only") << "%"
                                               << "" << false << QStringList();
        QTest::newRow("percent in content") << "100%"
                                            << "" << true << QStringList{"周报"};
        // Matches "a_b" literally. Taken as a wildcard for one character it would find the other
        // notes too.
        QTest::newRow("underscore") << "_"
                                    << "" << true << QStringList{"O'Brien's plan"};
        QTest::newRow("content") << "要事"
                                 << "" << true << QStringList{"时间管理"};
        QTest::newRow("content within a category") << "要事"
                                                   << "Work" << true << QStringList();
        // The plan note has an "a" in both title and content but is filed under Work. The category
        // condition must bind the title match and the content match together; if it bound just one
        // of them, the note would slip in through the other.
        QTest::newRow("category holds both alternatives") << "a"
                                                          << "读书" << true << QStringList();
        // A trimmed keyword would be empty. Kept as typed, the blank matches the one seeded title
        // that contains a blank.
        QTest::newRow("blank keyword as typed") << " "
                                                << "" << false << QStringList{"O'Brien's plan"};
        QTest::newRow("unknown category") << "周"
                                          << "没有" << false << QStringList();
    }
    void search()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, category);
        QFETCH(bool, inContent);
        QFETCH(QStringList, found);
        // The store tells "all categories" from a named one by nullopt, so the table's empty
        // string has to be translated first.
        const std::optional<QString> ltype = category.isEmpty() ? std::nullopt : std::optional(category);
        QCOMPARE(titles(NoteStore::search(keyword, ltype, inContent)), found);
    }

    // This form of addNote takes the category as a name and returns the new note's id, or 0 when
    // it adds nothing. A goal as last argument gets the link made in the same call.
    void addLinksInOneStep()
    {
        const qint64 plain = NoteStore::addNote(QStringLiteral(" 标题 "), QStringLiteral("正文"), "读书");
        QCOMPARE(links(plain), 0);
        const qint64 linked = NoteStore::addNote(QStringLiteral("它's"), QStringLiteral("x"), "读书", 9);
        QVERIFY(linked > plain);
        QCOMPARE(titles(PlanStore::linkedNotes(9)), QStringList{"它's"});
        // Nothing for a goal that is gone, and a goal's note never in the day log's category.
        const int notes = Db::scalar(QStringLiteral("select count(*) from fangfa")).toInt();
        // Both refusals are checked by the row count below as well as by the 0, since a note left
        // behind without its link would otherwise go unseen.
        QCOMPARE(NoteStore::addNote(QStringLiteral("t"), QStringLiteral("c"), "读书", 99), 0);
        QCOMPARE(NoteStore::addNote(QStringLiteral("t"), QStringLiteral("c"), "日志", 9), 0);
        QVERIFY(!NoteStore::linkNotes(99, {plain}));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from fangfa")).toInt(), notes);
        QCOMPARE(links(plain), 0);

        const std::optional<Note> note = NoteStore::loadNote(plain);
        QVERIFY(note);
        // The blanks around the title survive the round trip.
        QCOMPARE(note->title, QStringLiteral(" 标题 "));
        // No day was passed in, so addNote supplied it. The raw column is read as well, to show
        // that the text is stored as a bare date without a time.
        QCOMPARE(note->addtime, QDate(2026, 12, 13));
        QCOMPARE(Db::scalar(QStringLiteral("select addtime from fangfa where id = ?"), {plain}).toString(),
                 QStringLiteral("2026-12-13"));
    }

    // A failing insert leaves neither the note nor a link behind.
    void failedAddWritesNothing()
    {
        // The trigger makes the link insert fail inside addNote. The title "t" occurs in no seeded
        // note, so a count of 0 shows that the note insert did not survive the failed link.
        Db::exec(QStringLiteral("create trigger no_links before insert on news2mubiao begin "
                                "select raise(abort, 'refused'); end"));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 NoteStore::addNote(QStringLiteral("t"), QStringLiteral("c"), "读书", 3));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from fangfa where title = 't'")).toInt(), 0);
    }

    // Saving changes title, content and category but leaves the day at 1 December. Once the note
    // is deleted, a save reports Gone, and its link row remains.
    void updateAndDelete()
    {
        const qint64 id = NoteStore::notesOfCategory(QStringLiteral("读书")).first().id;
        link(id, 2);
        const Note shown = *NoteStore::loadNote(id);
        Note typed = shown;
        typed.title = QStringLiteral("It's");
        typed.content = QStringLiteral("新");
        typed.ltype = QStringLiteral("Work");
        QCOMPARE(NoteStore::saveNote(id, shown, typed), NoteSave::Done);
        const Note note = *NoteStore::loadNote(id);
        QCOMPARE(note.title, QStringLiteral("It's"));
        QCOMPARE(note.content, QStringLiteral("新"));
        QCOMPARE(note.ltype, QStringLiteral("Work"));
        QCOMPARE(note.addtime, QDate(2026, 12, 1));
        NoteStore::deleteNote(id);
        QVERIFY(!NoteStore::loadNote(id));
        QCOMPARE(NoteStore::saveNote(id, note, shown), NoteSave::Gone);
        QCOMPARE(links(id), 1);
    }

    // A tree note's outline and note text share its content: each is written as typed or kept as
    // stored now, and one typed that also moved refuses the save.
    void treeNoteParts_data()
    {
        QTest::addColumn<QString>("typedOutline");
        QTest::addColumn<QString>("typedNote");
        QTest::addColumn<QString>("storedNow");
        QTest::addColumn<NoteSave>("result");
        QTest::addColumn<QString>("content");
        // "&&&" separates the two parts: the outline stands before it, the note text after it.
        const QString shown = QStringLiteral("#T0#计划&&&旧笔记");
        // The note text alone was typed, so the result joins the outline as stored now with the
        // new text.
        QTest::newRow("note typed, outline moved")
            << "#T0#计划"
            << "新笔记"
            << "#T0#计划||T0#NT01#别处&&&旧笔记" << NoteSave::Done << "#T0#计划||T0#NT01#别处&&&新笔记";
        // The mirror case: the typed outline is joined with the note text written elsewhere.
        QTest::newRow("outline typed, note moved")
            << "#T0#√计划"
            << "旧笔记"
            << "#T0#计划&&&别处笔记" << NoteSave::Done << "#T0#√计划&&&别处笔记";
        // The same part was changed on both sides, so the save is refused and the stored text
        // stays.
        QTest::newRow("note typed and moved")
            << "#T0#计划"
            << "新笔记"
            << "#T0#计划&&&别处笔记" << NoteSave::ChangedSinceShown << "#T0#计划&&&别处笔记";
        // Without the separator there is no note part left to write into, so typed text is refused
        // rather than put over the plain content.
        QTest::newRow("no tree note any more") << "#T0#计划"
                                               << "新笔记"
                                               << "plain text" << NoteSave::ChangedSinceShown << "plain text";
        // Typed equals shown in both parts, so there is nothing to conflict with and the moved
        // content stays as it is.
        QTest::newRow("nothing typed") << "#T0#计划"
                                       << "旧笔记"
                                       << "plain text" << NoteSave::Done << "plain text";
    }
    void treeNoteParts()
    {
        QFETCH(QString, typedOutline);
        QFETCH(QString, typedNote);
        QFETCH(QString, storedNow);
        QFETCH(NoteSave, result);
        QFETCH(QString, content);
        const qint64 id = addNoteOn(QStringLiteral("大纲"), QStringLiteral("#T0#计划&&&旧笔记"),
                                    QStringLiteral("读书"), "2026-12-01");
        // The order matters: the shown copy is read before the update below, so it is already
        // stale when the save compares it.
        const TreeNoteFields shown = NoteStore::treeNoteFields(*NoteStore::loadNote(id));
        Db::change(QStringLiteral("update fangfa set content = ?, title = '别处' where id = ?"),
                   {storedNow, id});
        // Starting from the shown copy makes any field not set here count as untouched. That is
        // why the title written elsewhere must still be there after the save.
        TreeNoteFields typed = shown;
        typed.outline = typedOutline;
        typed.note = typedNote;
        QCOMPARE(NoteStore::saveTreeNote(id, shown, typed), result);
        QCOMPARE(NoteStore::loadNote(id)->content, content);
        QCOMPARE(NoteStore::loadNote(id)->title, QStringLiteral("别处"));
    }

    // The note linked to goals 5 and 6 is 周报, the newest in Work. It drops out of the list for
    // goal 5 but stays available to goal 7, as links to other goals do not count.
    void unlinkedNotes()
    {
        const QList<NoteRow> work = NoteStore::notesOfCategory(QStringLiteral("Work"));
        link(work.first().id, 5);
        link(work.first().id, 6);
        // A link row with a null note id. In SQL, "not in" over a list that contains null is never
        // true, so a query written that way would return no notes at all.
        Db::exec(QStringLiteral("insert into news2mubiao (newsid, mubiaoid) values (null, 5)"));
        QCOMPARE(titles(NoteStore::unlinkedNotes(5, std::nullopt, QString())),
                 (QStringList{"O'Brien's plan", "时间管理"}));
        QCOMPARE(titles(NoteStore::unlinkedNotes(7, QStringLiteral("Work"), QString())),
                 (QStringList{"周报", "O'Brien's plan"}));
        // The keyword ignores case here too: 'b finds the 'B in O'Brien.
        QCOMPARE(titles(NoteStore::unlinkedNotes(7, std::nullopt, QStringLiteral("'b"))),
                 QStringList{"O'Brien's plan"});
        QVERIFY(NoteStore::unlinkedNotes(7, std::nullopt, QStringLiteral("%")).isEmpty());
    }

    // Each note linked once however often it is named; unlinking keeps the notes and other goals'
    // links; a failure part way leaves no link behind.
    void linkAndUnlinkNotes()
    {
        // Newest first, so a is 周报 and b is the plan note.
        const QList<NoteRow> work = NoteStore::notesOfCategory(QStringLiteral("Work"));
        const qint64 a = work.at(0).id;
        const qint64 b = work.at(1).id;
        NoteStore::linkNotes(3, {a, b, a});
        NoteStore::linkNotes(3, {b});
        NoteStore::linkNotes(4, {a});
        // Note a has one link to goal 3, despite being named twice in that call, and one to goal
        // 4. Note b has one, although goal 3 was linked to it in two calls.
        QCOMPARE(links(a), 2);
        QCOMPARE(links(b), 1);
        NoteStore::unlinkNotes(3, {a, b});
        QVERIFY(PlanStore::linkedNotes(3).isEmpty());
        QCOMPARE(PlanStore::linkedNotes(4).size(), 1);
        QCOMPARE(titles(NoteStore::unlinkedNotes(3, QStringLiteral("Work"), QString())), titles(work));
        QVERIFY(NoteStore::loadNote(a) && NoteStore::loadNote(b));

        // Refuses links for b alone, so a, which is named first, can be inserted before the
        // failure and has to be undone. The id is put into the text because SQLite allows no bound
        // parameters inside a trigger.
        Db::exec(QStringLiteral("create trigger no_second before insert on news2mubiao "
                                "when new.newsid = %1 begin select raise(abort, 'refused'); end")
                     .arg(b));
        QVERIFY_THROWS_EXCEPTION(DbError, NoteStore::linkNotes(5, {a, b}));
        QVERIFY(PlanStore::linkedNotes(5).isEmpty());
    }

    // An empty Note as the shown copy says that the day had no log when it was displayed. The
    // first save then adds one, and later saves pass the log that was read back and update that
    // row.
    void dayLog()
    {
        const QDate day(2026, 12, 12);
        QVERIFY(!NoteStore::dayLog(day));
        QCOMPARE(NoteStore::saveDayLog(day, Note(), typedLog("第一稿")), DayLogSave::Added);
        const Note first = *NoteStore::dayLog(day);
        QCOMPARE(NoteStore::saveDayLog(day, first, typedLog("第二稿")), DayLogSave::Done);
        const Note log = *NoteStore::dayLog(day);
        // The store builds the title from the day followed by 日志.
        QCOMPARE(log.title, QStringLiteral("2026-12-12日志"));
        QCOMPARE(log.content, QStringLiteral("第二稿"));
        QCOMPARE(log.addtime, day);
        // A second log row of the day is not the one read.
        addNoteOn(QStringLiteral("又一篇"), QStringLiteral("later"), QStringLiteral("日志"), "2026-12-12");
        QCOMPARE(NoteStore::dayLog(day)->id, log.id);
        QVERIFY(!NoteStore::dayLog(day.addDays(1)));
        // One row from the two saves and one inserted by hand: the second save updated the log
        // instead of adding another.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from fangfa where ltype = '日志'")).toInt(), 2);
    }

    // A log note written elsewhere with a time of day is that day's log; read and save take the
    // first of two.
    void dayLogWithATimeOfDay()
    {
        // The row with a time has the lower id and is the one found, so the lookup goes by
        // calendar day and not by equality with the stored text.
        const qint64 first = addNoteOn(QStringLiteral("a"), QStringLiteral("one"), QStringLiteral("日志"),
                                       "2026-12-13 08:00:00");
        addNoteOn(QStringLiteral("b"), QStringLiteral("two"), QStringLiteral("日志"), "2026-12-13");
        // Same day but another category, so it must not be taken for the log.
        addNoteOn(QStringLiteral("c"), QStringLiteral("other"), QStringLiteral("随笔"), "2026-12-13");
        QCOMPARE(NoteStore::dayLog(QDate(2026, 12, 13))->id, first);
        const Note shown = *NoteStore::dayLog(QDate(2026, 12, 13));
        QCOMPARE(NoteStore::saveDayLog(QDate(2026, 12, 13), shown, typedLog("new")), DayLogSave::Done);
        // Read back through dayLog, which again picks the first row, so the save went to the row
        // that was shown.
        QCOMPARE(NoteStore::dayLog(QDate(2026, 12, 13))->content, QStringLiteral("new"));
    }

    // A log saved from the home page writes over nothing saved elsewhere since it was shown: a log
    // written meanwhile (in 修改知识, or added for an empty day) refuses the save; one deleted meanwhile
    // is said gone; nothing is written either way.
    void dayLogSavedElsewhereSinceShown()
    {
        const QDate day(2026, 12, 12);
        NoteStore::saveDayLog(day, Note(), typedLog("早上"));
        const Note shown = *NoteStore::dayLog(day);
        // Changes the row behind the shown copy, as another window would.
        Db::exec(QStringLiteral("update fangfa set content = '别处' where id = ?"), {shown.id});
        QCOMPARE(NoteStore::saveDayLog(day, shown, typedLog("晚上")), DayLogSave::ChangedSinceShown);
        QCOMPARE(NoteStore::dayLog(day)->content, QStringLiteral("别处"));
        // Here the shown copy is empty although a log exists by now. The count of 1 below proves
        // that no second log was added beside it.
        QCOMPARE(NoteStore::saveDayLog(day, Note(), typedLog("晚上")), DayLogSave::ChangedSinceShown);
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from fangfa where ltype = '日志'")).toInt(), 1);
        NoteStore::deleteNote(shown.id);
        // The shown copy names a log that no longer exists, so the answer is Gone and no fresh log
        // is made from the typed text.
        QCOMPARE(NoteStore::saveDayLog(day, shown, typedLog("晚上")), DayLogSave::Gone);
        QVERIFY(!NoteStore::dayLog(day));
    }
};

// Q_OBJECT is used in a source file here, so the moc file named after that source has to be
// included after the class; without it the class's meta-object code would be missing at link time.
QUORVEL_TEST(TestNoteStore)
#include "tst_notestore.moc"
