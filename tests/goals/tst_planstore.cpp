/*
 * Checks the planning store and its rules against a real database: cascading deletes, goal lists,
 * saves that refuse to overwrite newer data, task order, long goals, notes and links. Store tests
 * seed rows through the small helpers or the store itself, call one or more store operations, then
 * compare returned values or the stored rows. Tests of pure rules pass a day explicitly and use no
 * rows. Table-driven tests come in pairs, where the function ending in _data fills the columns
 * that the other fetches by name. Many expectations contain literal row ids, so the order in which
 * rows are seeded matters.
 */
#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "tasks/TaskPlanStore.h"

#include <QSqlRecord>
#include <QTest>

namespace {

// The rows of `table` as "id:columns" joined by spaces, in id order.
QString rowsOf(const QString& table, const QString& key, const QString& columns)
{
    // `columns` may name several columns in one string, so the cells are counted from the result
    // record and not from the arguments. A row with id 2 and columns 1, 0, 30 and an empty day
    // becomes "2:1:0:30:", the last colon marking the empty cell.
    QStringList out;
    // rowid breaks ties where the key repeats. In news2mubiao one note can be linked to two goals,
    // and "1:1 1:3" comes out in a fixed order only because of it.
    QSqlQuery q =
        Db::exec(QStringLiteral("select %1, %2 from %3 order by %1, rowid").arg(key, columns, table));
    while (q.next()) {
        // Starts afresh for each row; declared outside the loop, it would carry the cells of
        // earlier rows along.
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << Db::text(q.value(i));
        out << cells.join(':');
    }
    return out.join(' ');
}

// One string for all the tables a role or goal delete may touch, so a single comparison catches
// both a row left behind and a row removed too many. Adding a table or column here means changing
// every expected string in cascades_data too.
QString snapshot()
{
    return QStringList{
        QStringLiteral("juese ") + rowsOf("juese", "id", "name"),
        QStringLiteral("juesenote ") + rowsOf("juesenote", "id", "juese"),
        QStringLiteral("mubiao ") + rowsOf("mubiao", "id", "juese, zhuangtai, progress, wcdate"),
        QStringLiteral("renwu ") + rowsOf("renwu", "id", "juese, mubiao"),
        QStringLiteral("remubiao ") + rowsOf("remubiao", "id", "mubiao"),
        QStringLiteral("file2mubiao ") + rowsOf("file2mubiao", "id", "mubiaoid"),
        QStringLiteral("news2mubiao ") + rowsOf("news2mubiao", "newsid", "mubiaoid"),
        QStringLiteral("fangfa ") + rowsOf("fangfa", "id", "title"),
    }
        .join(QStringLiteral(" | "));
}

// Seeds a task directly, without going through the store, so role and goal need not exist as rows.
// An invalid QVariant as xuhao seeds a task without a number, which differs from the default 0.
// The deadline is set by a second statement because the seeding call takes none.
qint64 addTask(qint64 role, qint64 goal, const QVariant& xuhao = 0, const QString& lastday = {})
{
    const qint64 id = GoalSeed::task(QStringLiteral("任务"), role, goal, xuhao);
    Db::exec(QStringLiteral("update renwu set lastday = ? where id = ?"), {GoalSeed::day(lastday), id});
    return id;
}

// Every goal seeded here starts with progress 30. That value is neither 0 nor 100, so the cascade
// test can tell a progress that was kept from one that was reset or completed. `state` is 0 for
// open, 1 for done and 2 for given up; `wc` is the closing day.
qint64 addGoalRow(const QString& title, qint64 role, const QString& ks, const QString& js, int state = 0,
                  const QString& wc = {})
{
    return GoalSeed::goal(title, role, ks, js, state, 30, wc);
}

// Keeps the list's order, so comparing with it checks sorting as well as membership.
QStringList titles(const QList<Goal>& goals)
{
    QStringList out;
    for (const Goal& g : goals)
        out << g.title;
    return out;
}

} // namespace

// Qt Test runs init and cleanup around every test function and, for table-driven ones, around
// every data row. Tests therefore share no rows, and the literal ids in them count from 1 each
// time.
class TestPlanStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    // Destroys the fixture before the next init builds another. Without this, make_unique would
    // construct the new one while the old one was still alive, as the assignment releases the old
    // object last.
    void cleanup() { f.reset(); }

    // Two roles, three goals (1, 2 of role 1; 3 of role 2), tasks of both roles, notes and links of
    // goals 1 and 3, one knowledge note; then one action and every row left.
    void cascades_data()
    {
        // The action is a plain word that cascades() maps to a store call. A misspelt word would
        // match no branch and leave the seeded rows unchanged.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        // Links and notes expected after a mere change of state: nothing attached to a goal is
        // removed by closing or reopening it.
        const QString keep =
            QStringLiteral("remubiao 1:1 2:3 | file2mubiao 1:1 2:3 | news2mubiao 1:1 1:3 | fangfa 1:笔记");
        // Tasks go by their own role here: 1 and 4 belong to role 1 and disappear, while task 2
        // belongs to role 2 and stays, still naming the deleted goal 1. The shared knowledge note
        // stays as well; only its link to goal 1 is removed.
        QTest::newRow("role delete") << "deleteRole"
                                     << "juese 2:乙 | juesenote 2:2 | mubiao 3:2:0:30: | renwu 2:2:1 3:2:3 | "
                                        "remubiao 2:3 | file2mubiao 2:3 | news2mubiao 1:3 | fangfa 1:笔记";
        // Tasks go by their goal here, whatever their role: 1 and 2 both name goal 1 and
        // disappear, though task 2 is role 2's. Task 4 has no goal and stays, which is the reverse
        // of the role delete.
        QTest::newRow("goal delete")
            << "deleteGoal"
            << "juese 1:甲 2:乙 | juesenote 1:1 2:2 | mubiao 2:1:0:30: 3:2:0:30: | "
               "renwu 3:2:3 4:1:0 | remubiao 2:3 | file2mubiao 2:3 | news2mubiao 1:3 | "
               "fangfa 1:笔记";
        // %1 stands for the row of goal 2, the only row that differs between the three state
        // changes. Its cells are id, role, state, progress and closing day.
        const QString state =
            QStringLiteral("juese 1:甲 2:乙 | juesenote 1:1 2:2 | mubiao 1:1:0:30: %1 3:2:0:30: | "
                           "renwu 1:1:1 2:2:1 3:2:3 4:1:0 | ") +
            keep;
        // Marking done raises progress from 30 to 100 and stores the fixture's day as the closing
        // day.
        QTest::newRow("done") << "done" << state.arg("2:1:1:100:2026-12-13");
        QTest::newRow("given up keeps progress") << "givenUp" << state.arg("2:1:2:30:2026-12-13");
        QTest::newRow("reopen keeps progress and day") << "reopen" << state.arg("2:1:0:100:2026-12-13");
    }
    // Seeding order fixes the ids that the expected strings name: roles 1 and 2, goals 1 to 3,
    // tasks 1 to 4. Inserting a row in between would shift them and break every case.
    void cascades()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        const qint64 a = PlanStore::addRole(QStringLiteral("甲"), QStringLiteral("使命"));
        const qint64 b = PlanStore::addRole(QStringLiteral("乙"), QStringLiteral("使命"));
        const qint64 g1 = addGoalRow("一", a, "2026-12-01", "2026-12-20");
        const qint64 g2 = addGoalRow("二", a, "2026-12-01", "2026-12-20");
        const qint64 g3 = addGoalRow("三", b, "", "");
        addTask(a, g1);
        addTask(b, g1); // another role's task naming goal 1
        addTask(b, g3);
        // A task of role 1 without a goal; it separates deleting by role from deleting by goal.
        addTask(a, 0);
        PlanStore::addRoleNote(a, QStringLiteral("记"));
        PlanStore::addRoleNote(b, QStringLiteral("记"));
        PlanStore::addGoalNote(g1, QStringLiteral("n"));
        PlanStore::addGoalNote(g3, QStringLiteral("n"));
        PlanStore::linkFile(g1, QStringLiteral("/tmp/a.txt"));
        PlanStore::linkFile(g3, QStringLiteral("/tmp/a.txt"));
        // One knowledge note linked to two goals, to show that a delete removes the link of the
        // deleted goal and neither the note nor the other goal's link.
        const qint64 note = Seed::row("fangfa", {{"title", "笔记"}, {"addtime", "2026-01-01"}});
        PlanStore::linkNote(g1, note);
        PlanStore::linkNote(g3, note);

        if (action == "deleteRole")
            PlanStore::deleteRole(a, QStringLiteral("甲"));
        else if (action == "deleteGoal")
            PlanStore::deleteGoal(g1, PlanCodes::GoalOpen);
        else if (action == "done")
            PlanStore::markDone(g2, PlanCodes::GoalOpen);
        else if (action == "givenUp")
            PlanStore::markGivenUp(g2, PlanCodes::GoalOpen);
        else if (action == "reopen") {
            // Closing first gives reopen something to keep: progress is then 100 and the closing
            // day is set, and the expected row "2:1:0:100:2026-12-13" shows that only the state
            // returns to 0.
            PlanStore::markDone(g2, PlanCodes::GoalOpen);
            PlanStore::reopen(g2);
        }
        QCOMPARE(snapshot(), expected);
    }

    // A cascade is all or nothing. The delete is made to fail on the task table, and the error
    // must reach the caller with every table as it was, including any from which rows had already
    // been removed.
    void failedCascadeLeavesEverything()
    {
        const qint64 role = PlanStore::addRole(QStringLiteral("甲"), QString());
        const qint64 goal = addGoalRow("一", role, "", "");
        // The task is essential: the trigger fires per deleted renwu row, so without one neither
        // delete would fail.
        addTask(role, goal);
        PlanStore::addGoalNote(goal, QStringLiteral("n"));
        const QString before = snapshot();
        // raise(abort) undoes only the failing statement. Rows deleted by earlier statements come
        // back only if the store wraps the whole cascade in a transaction and rolls it back, which
        // the final snapshot checks.
        Db::exec(QStringLiteral("create temp trigger refuse before delete on renwu "
                                "begin select raise(abort, 'refused'); end"));
        QVERIFY_THROWS_EXCEPTION(DbError, PlanStore::deleteRole(role, QStringLiteral("甲")));
        QVERIFY_THROWS_EXCEPTION(DbError, PlanStore::deleteGoal(goal, PlanCodes::GoalOpen));
        QCOMPARE(snapshot(), before);
    }

    // The fixture's day is Sunday 2026-12-13.
    void goalLists_data()
    {
        // The enum travels as an int and is cast back in goalLists(). Role 0 means no filter by
        // role: such lists hold goals of both roles and also the goal without one.
        QTest::addColumn<int>("list");
        QTest::addColumn<qint64>("role");
        QTest::addColumn<QStringList>("expected");
        // The deadlines are 2026-12-01, 12-19 and 12-31, in that order. A goal starting on the day
        // itself already counts as started, and one past its deadline remains in the list until it
        // is closed.
        QTest::newRow("started, overdue too, by deadline")
            << int(GoalList::Started) << qint64(0) << QStringList{"过期", "今天开始", "乙的"};
        QTest::newRow("started of role 2") << int(GoalList::Started) << qint64(2) << QStringList{"乙的"};
        QTest::newRow("not started") << int(GoalList::NotStarted) << qint64(0) << QStringList{"明天开始"};
        // "只有截止" has a deadline but no start, so it is absent here and appears in the next case,
        // which looks at the start day alone.
        QTest::newRow("pending needs both days empty")
            << int(GoalList::Pending) << qint64(0) << QStringList{"待定", "无角色"};
        QTest::newRow("week plan pending: no start day")
            << int(GoalList::PlanPending) << qint64(0) << QStringList{"待定", "只有截止", "无角色"};
        // The closing day decides, not the planned days: 12-10 comes before 12-02, and "上月完成",
        // closed on 11-30, falls one day before the period. Done and given up goals are both
        // included.
        QTest::newRow("ended in period, latest first")
            << int(GoalList::Ended) << qint64(0) << QStringList{"放弃", "完成无日期"};
    }
    void goalLists()
    {
        QFETCH(int, list);
        QFETCH(qint64, role);
        QFETCH(QStringList, expected);
        // The two roles get ids 1 and 2, which the goals below and the role filter use as
        // literals.
        PlanStore::addRole(QStringLiteral("甲"), QString());
        PlanStore::addRole(QStringLiteral("乙"), QString());
        addGoalRow("今天开始", 1, "2026-12-13", "2026-12-19");
        addGoalRow("明天开始", 1, "2026-12-14", "2026-12-15");
        addGoalRow("过期", 1, "2026-11-01", "2026-12-01");
        addGoalRow("乙的", 2, "2026-12-01", "2026-12-31");
        addGoalRow("待定", 1, "", "");
        addGoalRow("只有截止", 1, "", "2026-12-31");
        // Has no planned days but is closed, so it must not turn up among the pending goals.
        addGoalRow("完成无日期", 1, "", "", 1, "2026-12-02");
        addGoalRow("放弃", 2, "2026-12-01", "2026-12-31", 2, "2026-12-10");
        addGoalRow("上月完成", 1, "2026-11-01", "2026-11-02", 1, "2026-11-30");
        addGoalRow("无角色", 0, "", "");
        // The period runs from the first of the month to the fixture's day.
        const QList<Goal> goals =
            PlanStore::goals(GoalList(list), role, QDate(2026, 12, 1), QDate(2026, 12, 13));
        QCOMPARE(titles(goals), expected);
    }

    void goalReadsAndWrites()
    {
        const qint64 role = PlanStore::addRole(QStringLiteral("工作"), QString());
        // The title holds spaces at both ends, a quote and the LIKE wildcards, and the content
        // both kinds of quote. They must come back unchanged, so text may be neither trimmed nor
        // pasted into SQL.
        GoalFields f{QStringLiteral(" it's 50%_ "),
                     QStringLiteral("描述\"'"),
                     false,
                     QDate(2026, 12, 1),
                     QDate(2026, 12, 5),
                     role};
        const qint64 id = PlanStore::addGoal(f);
        std::optional<Goal> g = PlanStore::goal(id);
        QCOMPARE(g->title, f.title);
        QCOMPARE(g->content, f.content);
        QCOMPARE(g->roleName, QStringLiteral("工作"));
        QCOMPARE(g->zhuangtai, 0);
        QCOMPARE(g->progress, 0);
        QVERIFY(!g->pending());

        // Closing the goal first gives it a state and progress that the following save could
        // wrongly overwrite.
        PlanStore::markDone(id, PlanCodes::GoalOpen);
        GoalFields typed = f;
        // Only the flag is set; both dates are still filled in `typed`. The flag wins, and the
        // save clears the stored start and end.
        typed.pending = true;
        typed.juese = 0;
        QCOMPARE(PlanStore::saveGoal(id, f, typed), PlanWrite::Done);
        g = PlanStore::goal(id);
        QVERIFY(!g->ksdate.isValid() && !g->jsdate.isValid());
        QCOMPARE(g->roleName, QString());
        QCOMPARE(g->zhuangtai, 1); // state, progress and closing day are not the editor's
        QCOMPARE(g->progress, 100);

        // The week plan's save replaces each straight single quote by a typographic one, so a'b''c
        // is stored as a’b’’c, unlike the goal editor's save, which keeps quotes as typed. The
        // next save must therefore pass the stored form as the text shown; passing the typed form
        // would count as a change made elsewhere.
        QCOMPARE(PlanStore::savePlan(id, f.content, QStringLiteral("a'b''c")), PlanWrite::Done);
        QCOMPARE(PlanStore::goal(id)->content, QStringLiteral("a’b’’c"));
        QCOMPARE(PlanStore::savePlan(id, QStringLiteral("a’b’’c"), QStringLiteral("无引号")),
                 PlanWrite::Done);
        QCOMPARE(PlanStore::goal(id)->content, QStringLiteral("无引号"));

        // A delete refers to the state shown: done, it is no longer the open goal a list showed.
        QCOMPARE(PlanStore::deleteGoal(id, PlanCodes::GoalOpen).result, PlanWrite::ChangedSinceShown);
        QCOMPARE(PlanStore::deleteGoal(id, PlanCodes::GoalDone).result, PlanWrite::Done);
        QVERIFY(!PlanStore::goal(id));
        // From here the goal no longer exists, and every write has to report Gone, not
        // ChangedSinceShown, which is kept for a row that exists but differs.
        QCOMPARE(PlanStore::deleteGoal(id, PlanCodes::GoalDone).result, PlanWrite::Gone);
        QCOMPARE(PlanStore::saveGoal(id, typed, f), PlanWrite::Gone);
        QCOMPARE(PlanStore::saveGoal(id, f, f), PlanWrite::Gone); // nothing typed: still not "saved"
        QCOMPARE(PlanStore::savePlan(id, QStringLiteral("无引号"), QStringLiteral("x")), PlanWrite::Gone);
        QCOMPARE(PlanStore::markDone(id, PlanCodes::GoalOpen).result, PlanWrite::Gone);
        QCOMPARE(PlanStore::setProgress(id, 0, 50), PlanWrite::Gone);
        QCOMPARE(PlanStore::reopen(id).result, PlanWrite::Gone);
    }

    // A save writes the fields typed and only those; a field typed that was changed elsewhere since it
    // was shown refuses the whole save.
    void saveGoalWritesWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typed");     // the fields typed in the editor
        QTest::addColumn<QString>("elsewhere"); // the fields changed in the store since shown
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored"); // title|content|ksdate|jsdate|juese afterwards
        // The result is held as an int so that the table needs no meta type for the enum.
        const int done = int(PlanWrite::Done), moved = int(PlanWrite::ChangedSinceShown);
        QTest::newRow("nothing") << ""
                                 << "" << done << "甲|描述|2026-12-01|2026-12-05|R1";
        QTest::newRow("title") << "title"
                               << "" << done << "乙|描述|2026-12-01|2026-12-05|R1";
        QTest::newRow("title, plan elsewhere") << "title"
                                               << "content" << done << "乙|别处|2026-12-01|2026-12-05|R1";
        QTest::newRow("days and role, title elsewhere") << "days role"
                                                        << "title" << done << "别处|描述|||R2";
        // The title alone could have been saved, yet it stays "甲": one conflicting field stops the
        // others too, so no half-saved goal results.
        QTest::newRow("plan typed and changed elsewhere")
            << "title content"
            << "content" << moved << "甲|别处|2026-12-01|2026-12-05|R1";
        QTest::newRow("days typed and changed elsewhere")
            << "days"
            << "days" << moved << "甲|描述|2026-12-02|2026-12-09|R1";
        QTest::newRow("role typed and changed elsewhere")
            << "role"
            << "role" << moved << "甲|描述|2026-12-01|2026-12-05|R2";
    }
    // Plays two writers: `shown` is what the editor loaded, direct SQL stands for the other
    // writer, and `edits` is what the editor sends. The store can tell typed fields only by
    // comparing `shown` with `edits`, so both must start out equal.
    void saveGoalWritesWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, elsewhere);
        QFETCH(int, result);
        QFETCH(QString, stored);
        const qint64 r1 = PlanStore::addRole(QStringLiteral("R1"), QString());
        const qint64 r2 = PlanStore::addRole(QStringLiteral("R2"), QString());
        const GoalFields shown{QStringLiteral("甲"), QStringLiteral("描述"), false,
                               QDate(2026, 12, 1),   QDate(2026, 12, 5),     r1};
        const qint64 id = PlanStore::addGoal(shown);
        if (elsewhere.contains("title"))
            Db::exec("update mubiao set title = '别处' where id = ?", {id});
        if (elsewhere.contains("content"))
            Db::exec("update mubiao set content = '别处' where id = ?", {id});
        if (elsewhere.contains("days"))
            Db::exec("update mubiao set ksdate = '2026-12-02', jsdate = '2026-12-09' where id = ?", {id});
        if (elsewhere.contains("role"))
            Db::exec("update mubiao set juese = ? where id = ?", {r2, id});
        GoalFields edits = shown;
        if (typed.contains("title"))
            edits.title = QStringLiteral("乙");
        if (typed.contains("content"))
            edits.content = QStringLiteral("新描述");
        // Typing days means ticking pending, which empties both of them; the stored text then has
        // nothing between the bars, as in "别处|描述|||R2".
        if (typed.contains("days"))
            edits.pending = true;
        if (typed.contains("role"))
            edits.juese = r2;
        QCOMPARE(int(PlanStore::saveGoal(id, shown, edits)), result);
        // In SQL, joining NULL to text gives NULL, so the days need ifnull or a pending goal would
        // blank the whole string. There is no where clause because this test creates a single
        // goal. In the inner select, id is the role's and juese the goal's column.
        const QString now =
            Db::scalar("select title || '|' || content || '|' || ifnull(ksdate, '') || '|' || "
                       "ifnull(jsdate, '') || '|' || (select name from juese where id = juese) from mubiao")
                .toString();
        QCOMPARE(now, stored);
    }

    // The week plan's save: written when typed, refused over a plan saved elsewhere since shown.
    void savePlanKeepsAPlanSavedElsewhere()
    {
        // The content is set by SQL behind the store's back, so that an empty text shown is out of
        // date.
        const qint64 id = addGoalRow("一", 1, "", "");
        Db::exec("update mubiao set content = '编辑器' where id = ?", {id});
        QCOMPARE(PlanStore::savePlan(id, QString(), QStringLiteral("周计划")), PlanWrite::ChangedSinceShown);
        // The text shown is just as outdated here, but equal texts mean nothing was typed. That is
        // reported as Done, and the other plan stays in place.
        QCOMPARE(PlanStore::savePlan(id, QString(), QString()), PlanWrite::Done); // nothing typed
        QCOMPARE(PlanStore::goal(id)->content, QStringLiteral("编辑器"));
        QCOMPARE(PlanStore::savePlan(id, QStringLiteral("编辑器"), QStringLiteral("周计划")),
                 PlanWrite::Done);
        QCOMPARE(PlanStore::goal(id)->content, QStringLiteral("周计划"));
    }

    void roleEditorReads()
    {
        // Only this role is created. `role + 1` serves as an owner without a row, first to check
        // filtering and later to provoke ParentGone.
        const qint64 role = PlanStore::addRole(QStringLiteral("甲"), QString());
        addGoalRow("近", role, "2026-12-01", "2026-12-20");
        addGoalRow("远", role, "2027-06-01", "2027-06-20");
        addGoalRow("待定", role, "", "");
        addGoalRow("别人的", role + 1, "2026-12-01", "2026-12-20");
        const QDate from(2026, 6, 16), to(2026, 12, 29);
        // The last argument adds goals without days. "远" lies wholly after the period and is left
        // out either way.
        QCOMPARE(titles(PlanStore::goalsOfRole(role, from, to, false)), QStringList{"近"});
        QCOMPARE(titles(PlanStore::goalsOfRole(role, from, to, true)), (QStringList{"近", "待定"}));

        const qint64 inRange = addTask(role, 0, 0, "2026-12-01");
        // A task without a deadline is always of interest to the role editor, so it is listed
        // although no date places it in the period; the one due in March 2027 is not.
        const qint64 noDeadline = addTask(role, 0, 0);
        addTask(role, 0, 0, "2027-03-01");
        addTask(role + 1, 0, 0);
        QList<qint64> ids;
        for (const PlanTask& t : TaskPlanStore::tasksOfRole(role, from, to))
            ids << t.id;
        QCOMPARE(ids, (QList<qint64>{inRange, noDeadline}));

        // The journal stores text as typed, quotes included.
        const QString text = QStringLiteral("他说\"好\"，it's");
        const qint64 note = PlanStore::addRoleNote(role, text);
        QCOMPARE(Db::scalar("select content from juesenote where id = ?", {note}).toString(), text);
        QCOMPARE(Db::scalar("select djdate from juesenote where id = ?", {note}).toString(),
                 QStringLiteral("2026-12-13"));
        QCOMPARE(PlanStore::updateRoleNote(role, note, text, QStringLiteral("改")), PlanWrite::Done);
        QCOMPARE(Db::scalar("select content from juesenote where id = ?", {note}).toString(),
                 QStringLiteral("改"));
        // Typed over a change made since it was shown: refused, nothing written.
        QCOMPARE(PlanStore::updateRoleNote(role, note, text, QStringLiteral("再改")),
                 PlanWrite::ChangedSinceShown);
        QCOMPARE(PlanStore::roleNote(role, note)->content, QStringLiteral("改"));
        // The note exists and the text shown is right, but the role given does not, and that is
        // reported ahead of anything about the note.
        QCOMPARE(PlanStore::updateRoleNote(role + 1, note, QStringLiteral("改"), QStringLiteral("别的")),
                 PlanWrite::ParentGone);
        QCOMPARE(PlanStore::deleteRoleNote(role, note), PlanWrite::Done);
        QVERIFY(!Db::scalar("select 1 from juesenote where id = ?", {note}).isValid());
        QCOMPARE(PlanStore::updateRoleNote(role, note, QStringLiteral("改"), QStringLiteral("又")),
                 PlanWrite::Gone);
        QCOMPARE(PlanStore::deleteRoleNote(role, note), PlanWrite::Gone);
        // Adding returns the new id, so 0 signals that the role has no row. The count below
        // confirms that nothing was inserted.
        QCOMPARE(PlanStore::addRoleNote(role + 1, text), 0);
        QCOMPARE(Db::scalar("select count(*) from juesenote").toInt(), 0);
    }

    void tasksOfGoalInOrder()
    {
        // Seeded as 3, none, 1 so that neither insertion order nor its reverse gives the expected
        // result. A task without a number comes first, then 1, then 3. Goal 5 has no row of its
        // own; the lookup goes by the number stored in the task.
        const qint64 c = addTask(1, 5, 3);
        const qint64 a = addTask(1, 5, QVariant());
        const qint64 b = addTask(1, 5, 1);
        addTask(1, 6, 0);
        const QList<PlanTask> tasks = TaskPlanStore::tasksOfGoal(5);
        QCOMPARE(tasks.size(), 3);
        QCOMPARE(tasks.at(0).id, a);
        QVERIFY(!tasks.at(0).xuhao);
        QCOMPARE(tasks.at(1).id, b);
        QCOMPARE(tasks.at(2).id, c);
        QCOMPARE(*tasks.at(2).xuhao, 3);
    }

    void longGoalsByWeightThenEnd()
    {
        // Heavier goals come first, and equal weights are ordered by the earlier end. Both goals
        // of weight 8 precede the one of weight 3, although the latter ends before either of them.
        const qint64 light =
            PlanStore::addLongGoal(QStringLiteral("轻"), QDate(2026, 1, 1), QDate(2026, 2, 1), 3);
        const qint64 late =
            PlanStore::addLongGoal(QStringLiteral("晚"), QDate(2026, 1, 1), QDate(2027, 5, 1), 8);
        const qint64 early =
            PlanStore::addLongGoal(QStringLiteral("早"), QDate(2026, 1, 1), QDate(2026, 5, 1), 8);
        QList<qint64> ids;
        for (const LongGoal& g : PlanStore::longGoals())
            ids << g.id;
        QCOMPARE(ids, (QList<qint64>{early, late, light}));
        QCOMPARE(PlanStore::longGoal(light)->wczt, 0); // the column's default

        // Takes the state shown and then the new one. `shown` is read only afterwards, so the save
        // below compares with the current row.
        PlanStore::setLongGoalState(light, PlanCodes::LongWaiting, PlanCodes::LongDone);
        const LongGoal shown = *PlanStore::longGoal(light);
        // The edited copy carries LongWaiting on purpose while the row is done; the save must
        // ignore that field.
        QCOMPARE(PlanStore::saveLongGoal(light, shown,
                                         LongGoal{light, QStringLiteral("改'"), QDate(2026, 1, 2),
                                                  QDate(2026, 3, 1), 10, PlanCodes::LongWaiting}),
                 RecordEdits::Result::Done);
        const LongGoal g = *PlanStore::longGoal(light);
        QCOMPARE(g.title, QStringLiteral("改'"));
        QCOMPARE(g.ksdate, QDate(2026, 1, 2));
        QCOMPARE(g.quanzhong, 10);
        QCOMPARE(g.wczt, 1); // a change keeps the state
        QCOMPARE(Db::scalar("select jsdate from lmubiao where id = ?", {light}).toString(),
                 QStringLiteral("2026-03-01"));
        // The delete names the state shown, which is now done.
        PlanStore::deleteLongGoal(light, PlanCodes::LongDone);
        QVERIFY(!PlanStore::longGoal(light));
    }

    void longStateAndCountdown_data()
    {
        QTest::addColumn<int>("wczt");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("countdown");
        const QDate today(2026, 12, 13);
        // State 3 is never stored: it is worked out for a waiting goal whose end lies before the
        // day given. The end day itself still counts as waiting, with 0 days left.
        QTest::newRow("waiting, end yesterday") << 0 << today.addDays(-1) << 3 << "超出：1天";
        QTest::newRow("waiting, end today") << 0 << today << 0 << "还剩：0天";
        QTest::newRow("waiting, ahead") << 0 << today.addDays(12) << 0 << "还剩：12天";
        // A closed goal keeps its own state however late it is, but the countdown text looks only
        // at the dates and still counts the days past the end.
        QTest::newRow("done, past") << 1 << today.addDays(-3) << 1 << "超出：3天";
        QTest::newRow("given up, past") << 2 << today.addDays(-3) << 2 << "超出：3天";
        QTest::newRow("no end day") << 0 << QDate() << 0 << "";
    }
    void longStateAndCountdown()
    {
        QFETCH(int, wczt);
        QFETCH(QDate, end);
        QFETCH(int, shown);
        QFETCH(QString, countdown);
        LongGoal g;
        g.wczt = wczt;
        g.jsdate = end;
        QCOMPARE(PlanRules::longStateShown(g, QDate(2026, 12, 13)), shown);
        QCOMPARE(PlanRules::countdownText(end, QDate(2026, 12, 13)), countdown);
    }

    void longGoalChecks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("days"); // end minus start
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("stored");
        // Left empty: an empty message means the input was accepted.
        const QString ok;
        QTest::newRow("empty title") << "" << 1 << "5"
                                     << "请输入目标标题！" << 0;
        QTest::newRow("70 characters") << QString(70, QChar(0x4e00)) << 1 << "5" << ok << 5;
        QTest::newRow("71 characters") << QString(71, QChar(0x4e00)) << 1 << "5"
                                       << "您输入的目标标题太长！" << 0;
        // The end must be at least one day after the start, so equal days are refused with the
        // same message as reversed ones.
        QTest::newRow("same day") << "t" << 0 << "5"
                                  << "结束日期不能在开始日期之前！" << 0;
        QTest::newRow("end before start") << "t" << -1 << "5"
                                          << "结束日期不能在开始日期之前！" << 0;
        QTest::newRow("empty weight") << "t" << 1 << ""
                                      << "权重必须输入数字！" << 0;
        QTest::newRow("letters") << "t" << 1 << "五"
                                 << "权重必须输入数字！" << 0;
        // The weight is rounded before its range is checked, with halves going to the even
        // neighbour. So 10.5 becomes 10 and passes, 10.6 becomes 11 and fails, and -0.4 becomes 0
        // and passes.
        QTest::newRow("10.5 to even 10") << "t" << 1 << "10.5" << ok << 10;
        QTest::newRow("10.6 is 11") << "t" << 1 << "10.6"
                                    << "权重必须是0-10之间的数字！" << 0;
        QTest::newRow("-0.4 is 0") << "t" << 1 << "-0.4" << ok << 0;
        QTest::newRow("-1") << "t" << 1 << "-1"
                            << "权重必须是0-10之间的数字！" << 0;
        // Too large for an integer but still a number, so it must get the range message and not
        // the one for text that is no number.
        QTest::newRow("huge") << "t" << 1 << "99999999999999999999"
                              << "权重必须是0-10之间的数字！" << 0;
        QTest::newRow("spaces around") << "t" << 1 << " 7 " << ok << 7;
    }
    void longGoalChecks()
    {
        QFETCH(QString, title);
        QFETCH(int, days);
        QFETCH(QString, weight);
        QFETCH(QString, message);
        QFETCH(int, stored);
        const QDate start(2026, 12, 13);
        const PlanRules::LongGoalCheck c =
            PlanRules::checkLongGoal(title, start, start.addDays(days), weight);
        QCOMPARE(c.message, message);
        // The weight has meaning only for accepted input; the 0 in the refused rows is a filler
        // and is not compared.
        if (message.isEmpty())
            QCOMPARE(c.weight, stored);
    }

    void progressSteps_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("steps");
        QTest::newRow("0") << 0 << 0;
        // 25 percent is 2.5 steps and goes down to 2, while 35 percent is 3.5 steps and goes up to
        // 4. Plain rounding up of halves would give 3 in the first case.
        QTest::newRow("25 halves to even") << 25 << 2;
        QTest::newRow("35 halves to even") << 35 << 4;
        QTest::newRow("100") << 100 << 10;
    }
    void progressSteps()
    {
        QFETCH(int, percent);
        QFETCH(int, steps);
        QCOMPARE(PlanRules::progressSteps(percent), steps);
    }

    // A drop numbers every task of the goal 1..n in the new order, whatever numbers they held (none
    // first, then by number, then as added), and leaves other goals' tasks alone. `numbers` are those
    // of tasks 1..4; `from` and `onto` are places in the goal's order; `expected` the tasks in order.
    void dropTask_data()
    {
        QTest::addColumn<QVariantList>("numbers");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QString>("expected");
        const QVariantList ordered{1, 2, 3, 4};
        // Dropping upwards puts the task in the place of the target and shifts the target and
        // those between down by one.
        QTest::newRow("third onto first") << ordered << 2 << 0 << "3 1 2 4";
        QTest::newRow("up by one") << ordered << 1 << 0 << "2 1 3 4";
        QTest::newRow("onto itself") << ordered << 1 << 1 << "1 2 3 4";
        // The first task dropped onto the last is a case of its own: the two trade places and the
        // middle stays. A plain move would have given 2 3 4 1.
        QTest::newRow("first onto last swaps") << ordered << 0 << 3 << "4 2 3 1";
        QTest::newRow("down, not last: moves there") << ordered << 0 << 2 << "2 3 1 4";
        QTest::newRow("never ordered") << QVariantList{0, 0, 0, 0} << 3 << 1 << "1 4 2 3";
        // Tasks 1 and 4 have no number and lead, then 2 and 3 share the 7, so the order before is
        // 1 4 2 3. First onto last swaps 1 and 3, giving 3 4 2 1.
        QTest::newRow("no numbers and a repeat, onto last")
            << QVariantList{QVariant(), 7, 7, QVariant()} << 0 << 3 << "3 4 2 1";
        // By number the order before is 2 4 3 1. Place 1 is task 4, which moves down to place 2,
        // giving 2 3 4 1.
        QTest::newRow("numbers far apart, down") << QVariantList{40, 10, 30, 20} << 1 << 2 << "2 3 4 1";
    }
    void dropTask()
    {
        QFETCH(QVariantList, numbers);
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QString, expected);
        const qint64 role = PlanStore::addRole(QStringLiteral("甲"), QString());
        const qint64 goal = addGoalRow("一", role, "2026-12-01", "2026-12-20");
        const qint64 other = addGoalRow("二", role, "2026-12-01", "2026-12-20");
        // Holds number 2 in another goal, a value that renumbering would disturb if it were not
        // limited to one goal.
        const qint64 otherTask = addTask(role, other, 2);
        QList<qint64> ids;
        for (const QVariant& n : numbers)
            ids << addTask(role, goal, n);
        // Tasks 1..4 (as added) in the goal's order.
        auto order = [&] {
            QStringList out;
            // SQLite sorts NULL before any number in ascending order, which yields the rule that
            // tasks without a number come first; id settles equal numbers. Each id is then turned
            // into its 1-based place in `ids`.
            QSqlQuery q = Db::exec("select id from renwu where mubiao = ? order by xuhao, id", {goal});
            while (q.next())
                out << QString::number(ids.indexOf(q.value(0).toLongLong()) + 1);
            return out;
        };
        // Must be read before the drop: `from` and `onto` count places in this order, not in the
        // order of adding. With the numbers 40, 10, 30, 20, place 1 is task 4, found at ids.at(3).
        const QStringList before = order();
        const qint64 moved = ids.at(before.at(from).toInt() - 1);
        const std::optional<int> place =
            PlanStore::dropTask(goal, moved, ids.at(before.at(onto).toInt() - 1));
        QCOMPARE(order().join(' '), expected);
        // The returned place is the 0-based position after the drop, so a caller can select the
        // moved row again.
        QCOMPARE(place, std::optional<int>(int(order().indexOf(before.at(from)))));
        // Whatever gaps or repeats were there before, the numbers are now exactly 1 to 4. The
        // inner select does the sorting, so that the numbers are joined in ascending order.
        QCOMPARE(Db::scalar("select group_concat(xuhao, ' ') from (select xuhao from renwu where mubiao = ? "
                            "order by xuhao)",
                            {goal})
                     .toString(),
                 QStringLiteral("1 2 3 4"));
        QCOMPARE(Db::scalar("select xuhao from renwu where id = ?", {otherTask}).toInt(), 2);
        // A task of another goal has no place in this one: nothing is written.
        QVERIFY(!PlanStore::dropTask(goal, moved, otherTask));
        QCOMPARE(order().join(' '), expected);
    }

    void nextWeekSunday()
    {
        // Weeks run from Monday to Sunday. Sunday the 13th closes its own week, so the answer is
        // the 20th, while one day later it is already the 27th.
        QCOMPARE(PlanRules::nextWeekSunday(QDate(2026, 12, 14)), QDate(2026, 12, 27)); // Monday + 13
        QCOMPARE(PlanRules::nextWeekSunday(QDate(2026, 12, 16)), QDate(2026, 12, 27)); // Wednesday + 11
        QCOMPARE(PlanRules::nextWeekSunday(QDate(2026, 12, 13)), QDate(2026, 12, 20)); // Sunday + 7
    }

    void notesAndLinks()
    {
        const qint64 goal = addGoalRow("一", 1, "", "");
        // An older note, inserted by SQL because the store dates a new note with the current day.
        // The fresh one must be listed ahead of it.
        Db::exec(
            QStringLiteral("insert into remubiao (content, djdate, mubiao) values ('旧', '2026-01-01', ?)"),
            {goal});
        const qint64 fresh = PlanStore::addGoalNote(goal, QStringLiteral("新'%"));
        QCOMPARE(PlanStore::goalNotes(goal).first().id, fresh);
        QCOMPARE(PlanStore::goalNotes(goal).first().content, QStringLiteral("新'%"));
        QCOMPARE(PlanStore::updateGoalNote(goal, fresh, QStringLiteral("新'%"), QStringLiteral("改")),
                 PlanWrite::Done);
        // Repeats the text shown in the previous call, which that call has just replaced, so the
        // second edit is refused.
        QCOMPARE(PlanStore::updateGoalNote(goal, fresh, QStringLiteral("新'%"), QStringLiteral("再改")),
                 PlanWrite::ChangedSinceShown);
        QCOMPARE(PlanStore::goalNotes(goal).first().djdate, QDate(2026, 12, 13));

        // Letter case makes another path; another goal keeps its link to the same file.
        PlanStore::linkFile(goal, QStringLiteral("/d/A'b.txt"));
        PlanStore::linkFile(goal, QStringLiteral("/d/a'b.txt"));
        const qint64 other = addGoalRow("二", 1, "", "");
        PlanStore::linkFile(other, QStringLiteral("/d/A'b.txt"));
        QCOMPARE(PlanStore::unlinkFile(goal, QStringLiteral("/d/A'b.txt")), PlanWrite::Done);
        QCOMPARE(PlanStore::unlinkFile(goal, QStringLiteral("/d/A'b.txt")), PlanWrite::Gone);
        QCOMPARE(PlanStore::fileLinks(goal).size(), 1);
        QCOMPARE(PlanStore::fileLinks(goal).first().fileurl, QStringLiteral("/d/a'b.txt"));
        QCOMPARE(PlanStore::fileLinks(other).size(), 1);
        // Nothing is written for a goal that is gone.
        QCOMPARE(PlanStore::linkFile(other + 100, QStringLiteral("/d/x")), 0);
        QCOMPARE(PlanStore::addGoalNote(other + 100, QStringLiteral("x")), 0);
        QCOMPARE(PlanStore::linkNote(other + 100, 1), PlanWrite::ParentGone);
        QCOMPARE(PlanStore::unlinkFile(other + 100, QStringLiteral("/d/x")), PlanWrite::ParentGone);
        // The goal exists but the note belongs to another one, so the answer is Gone and not
        // ParentGone. The note's text is checked below to be untouched.
        QCOMPARE(PlanStore::updateGoalNote(other, fresh, QStringLiteral("改"), QStringLiteral("x")),
                 PlanWrite::Gone); // not its note
        QCOMPARE(PlanStore::updateGoalNote(other + 100, fresh, QStringLiteral("改"), QStringLiteral("x")),
                 PlanWrite::ParentGone);
        QCOMPARE(PlanStore::goalNotes(goal).first().content, QStringLiteral("改"));

        const qint64 kept =
            Seed::row("fangfa", {{"title", "甲"}, {"ltype", "类"}, {"addtime", "2026-02-01"}});
        const qint64 gone =
            Seed::row("fangfa", {{"title", "乙"}, {"ltype", "类"}, {"addtime", "2026-01-01"}});
        // Linking the same note twice leaves one row, so the count is 2 and not 3.
        PlanStore::linkNote(goal, kept);
        PlanStore::linkNote(goal, kept);
        PlanStore::linkNote(goal, gone);
        QCOMPARE(Db::scalar("select count(*) from news2mubiao").toInt(), 2);
        // Removes the note itself but not through the store, to show that linkedNotes lists only
        // links whose note still exists.
        Db::exec(QStringLiteral("delete from fangfa where id = ?"), {gone});
        QCOMPARE(PlanStore::linkedNotes(goal).size(), 1);
        // Unlinking ends the connection and nothing else; the knowledge note remains in fangfa.
        PlanStore::unlinkNote(goal, kept);
        QVERIFY(PlanStore::linkedNotes(goal).isEmpty());
        QVERIFY(Db::scalar("select 1 from fangfa where id = ?", {kept}).isValid());
    }

    void missionAndMotto()
    {
        // Both kinds share the table mengxiang and are told apart by drmid, which is 0 when the
        // second argument is false and 1 when it is true.
        PlanStore::addMission(QStringLiteral("做'好人"), false);
        PlanStore::addMission(QStringLiteral("警"), true);
        QCOMPARE(rowsOf("mengxiang", "rowid", "title, drmid"), QStringLiteral("1:做'好人:0 2:警:1"));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the generated meta-object code would not be compiled in and linking would fail.
QUORVEL_TEST(TestPlanStore)
#include "tst_planstore.moc"
