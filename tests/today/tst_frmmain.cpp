/*
 * Drives the home window and the motto editor as a user would and compares what is shown, what is
 * stored and what is said. A test seeds tasks, opens the window, acts through its buttons, menus,
 * tabs or calendar, then checks the list rows, the table columns and the recorded messages. The
 * fixture's clock stands on 2026-12-13 unless a test moves it, and the expected dates and calendar
 * cells are built on that day. Seeding and queued answers have to come before the window opens,
 * because opening already rolls tasks, fills the lists and may ask a question.
 */
#include "TodaySeed.h"
#include "support/FileDialogDriver.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "shell/ReminderService.h"
#include "tasks/TaskStore.h"
#include "today/DlogGeYan.h"
#include "today/Frmmain.h"
#include "today/UserControl1.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using TodaySeed::column;
using TodaySeed::task;

namespace {

// Reads column 1 of the rows in the order they are shown, so a comparison with the result checks
// the sorting as well as the contents.
QStringList titles(QTreeWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        t << list->topLevelItem(i)->text(1);
    return t;
}

// Makes the row with this title the current one. Without a match the current row stays as it was,
// and of several equal titles the last one wins, so tests that use it give their tasks different
// titles.
void select(QTreeWidget* list, const QString& title)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(1) == title)
            list->setCurrentItem(list->topLevelItem(i));
    }
}

} // namespace

class TestFrmmain : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Messages raised while the window opens are already recorded when this returns. The window
    // belongs to Windows, so a test does not delete it; cleanup closes it with the rest.
    Frmmain* home()
    {
        Frmmain* w = Windows::get<Frmmain>();
        w->show();
        return w;
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The order matters: windows close while the fixture they were opened under still exists,
        // then the reminder service, one instance shared by all tests, drops what it holds from
        // this test, and the fixture goes last.
        Windows::closeAll();
        ReminderService::instance().forget();
        f.reset();
    }

    void pastTaskOffer_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void pastTaskOffer()
    {
        QFETCH(bool, yes);
        // Dated the day before the fixture's today and still open, which is what brings up the
        // question on opening. The answer is queued before home() because the question comes
        // during that call.
        const qint64 id = task({{"title", "昨天的"}, {"today", "2026-12-12"}});
        f->messages().answers << (yes ? MessageBox::Yes : MessageBox::No);
        Frmmain* w = home();
        QCOMPARE(f->messages().texts(), QStringList{"您以前有未完成日程表任务，是否放置到今天？"});
        QCOMPARE(column(id, "today").toString(),
                 yes ? QStringLiteral("2026-12-13") : QStringLiteral("2026-12-12"));
        QCOMPARE(titles(w->ListView1), yes ? QStringList{"昨天的"} : QStringList{});
        // After No the task keeps its old day and shows up once Check1 is clicked, so the box
        // brings in open tasks of past days. After Yes it is dated today and must still be listed
        // just once.
        w->Check1->click();
        QCOMPARE(titles(w->ListView1), QStringList{"昨天的"});
    }

    void loadRollsRecurringTasksAndFillsTheSchedule()
    {
        // A daily task closed on 1 November. Opening the window reopens it for today, so it
        // appears in the schedule and is counted in the calendar although its stored day was weeks
        // ago.
        task({{"title", "每日"}, {"type1", 4}, {"today", "2026-11-01"}, {"zhuangtai", 1}, {"grop", 7}});
        task({{"title", "提醒"}, {"intime", "10:00:00"}, {"myday", 1}});
        Frmmain* w = home();
        QVERIFY(f->messages().texts().isEmpty()); // done tasks of past days are not offered
        // The task with myday 1 comes first although it was seeded second.
        QCOMPARE(titles(w->ListView1), (QStringList{"提醒", "每日"}));
        QCOMPARE(w->ListView1->topLevelItem(0)->text(2), QStringLiteral("10:00:00"));
        QCOMPARE(w->ListView1->topLevelItem(1)->text(2), QStringLiteral("无须提醒"));
        QCOMPARE(w->ListView1->currentItem(), w->ListView1->topLevelItem(0));
        // Cells count from 0 and the 1st sits in cell 1, so day d is in cell 1 + (d - 1) and the
        // 13th in cell 13. The count of 2 shows that the daily task was really moved to today.
        QCOMPARE(w->MonthView1->GetRwNum(1 + 12), QStringLiteral("2")); // December 2026 starts on Tuesday
    }

    // Every change on each tab: the rows left in the tab's list and the task's columns afterwards.
    void stateChanges_data()
    {
        // `tab` is the index of the tab in SSTab1 and also of the seed in `buckets` of the test
        // below, so the two orders have to agree.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("rows");
        // Holds just the columns worth checking for the operation. The key "deleted" is no column:
        // it asks that the task's row be gone from the table.
        QTest::addColumn<QVariantMap>("expected");
        using M = QVariantMap;
        const QVariant none = TodaySeed::none();
        QTest::newRow("schedule complete")
            << 0 << "wancheng" << QStringList{"别的"} << M{{"zhuangtai", 1}, {"grop", 7}};
        QTest::newRow("schedule give up")
            << 0 << "fangqi" << QStringList{"别的"} << M{{"zhuangtai", 2}, {"grop", 7}};
        QTest::newRow("schedule quadrant keeps row")
            << 0 << "diyi" << QStringList{"目标", "别的"} << M{{"zhongyao", 1}, {"jinpo", 1}};
        QTest::newRow("schedule key task 2") << 0 << "STwo" << QStringList{"目标", "别的"} << M{{"myday", 2}};
        // Leaving the schedule clears the day and sets myday to 5, the value of a task without a
        // key mark. The same entry, ZhuanRenwu, works the other way round on the to-do tab, where
        // it gives the task today's date and grop 5.
        QTest::newRow("schedule to to-do")
            << 0 << "ZhuanRenwu" << QStringList{"别的"} << M{{"grop", 6}, {"today", none}, {"myday", 5}};
        QTest::newRow("schedule delete") << 0 << "delete" << QStringList{"别的"} << M{{"deleted", true}};
        QTest::newRow("to-do to today")
            << 1 << "ZhuanRenwu" << QStringList{"别的"} << M{{"grop", 5}, {"today", "2026-12-13"}};
        QTest::newRow("to-do key task moves to today")
            << 1 << "SOne" << QStringList{"别的"} << M{{"grop", 5}, {"myday", 1}, {"today", "2026-12-13"}};
        // A to-do has no day of its own, so closing it also dates it today; without that date it
        // would be missing from the calendar and from the day's closed tasks.
        QTest::newRow("to-do complete") << 1 << "wancheng" << QStringList{"别的"}
                                        << M{{"zhuangtai", 1}, {"grop", 7}, {"today", "2026-12-13"}};
        QTest::newRow("to-do give up") << 1 << "fangqi" << QStringList{"别的"}
                                       << M{{"zhuangtai", 2}, {"grop", 7}, {"today", "2026-12-13"}};
        QTest::newRow("delegated complete") << 2 << "wancheng" << QStringList{"别的"} << M{{"zhuangtai", 1}};
        QTest::newRow("closed to schedule") << 3 << "richengbiao" << QStringList{"别的"}
                                            << M{{"zhuangtai", 0}, {"grop", 5}, {"today", "2026-12-13"}};
        QTest::newRow("closed to to-do")
            << 3 << "daiban" << QStringList{"别的"} << M{{"zhuangtai", 0}, {"grop", 6}, {"today", none}};
    }
    void stateChanges()
    {
        QFETCH(int, tab);
        QFETCH(QString, op);
        QFETCH(QStringList, rows);
        QFETCH(QVariantMap, expected);
        const QVariant none = TodaySeed::none();
        // One seed for each tab, in tab order. The empty map takes the defaults of task(), an open
        // task of today, which belongs on the schedule. Target and neighbour get the same seed, so
        // both start in the same list and the neighbour shows that the operation touched one row.
        const QVariantMap buckets[] = {{},
                                       {{"grop", 6}, {"today", none}},
                                       {{"grop", 4}, {"weipai", "张三"}},
                                       {{"grop", 7}, {"zhuangtai", 1}}};
        QVariantMap target = buckets[tab];
        target["title"] = "目标";
        QVariantMap other = buckets[tab];
        other["title"] = "别的";
        const qint64 id = task(target);
        task(other);
        task({{"title", "要事"}, {"grop", 3}, {"myday", 1}}); // keeps its mark unless the target takes it
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(tab);
        QTreeWidget* list = w->listOf(tab);
        select(list, "目标");
        // Set up after the window is open, so signals sent during loading are not counted. The
        // operation itself has to announce the change exactly once: with none, other windows would
        // go stale, and more would make them reload for nothing.
        QSignalSpy announced(&hub(), &RefreshHub::tasksChanged);
        if (op == "delete") {
            w->Command2_Click();
        } else {
            QMenu* menu = w->prepareMenu(list, list->currentItem());
            QVERIFY(menu);
            auto* action = menu->findChild<QAction*>(op);
            if (!action) // the quadrant and key task items sit in submenus
                action = w->findChild<QAction*>(op);
            QVERIFY(action);
            action->trigger();
        }
        QCOMPARE(titles(list), rows);
        QCOMPARE(announced.count(), 1);
        // A task that no longer exists gives an invalid value for its id, which is how a deletion
        // is told from a column that is merely empty.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key() == "deleted")
                QVERIFY(!column(id, "id").isValid());
            else
                QCOMPARE(column(id, it.key()), it.value());
        }
        if (op == "wancheng" || op == "fangqi") { // a task closes on today: the calendar counts it at once
            // The expected number is counted from the table, since it differs by tab. For "to-do
            // complete" the target, now dated today, and 要事 make 2, while the other to-do has no
            // day and is left out. A day without tasks shows an empty text and not 0.
            const int today = Db::scalar("select count(*) from renwu where today = '2026-12-13'").toInt();
            QCOMPARE(w->MonthView1->GetRwNum(1 + 12), today == 0 ? QString() : QString::number(today));
        }
    }

    // The task finished, given up or deleted elsewhere after the list showed it (one shown closed:
    // reopened or deleted): a move writes nothing, says what became of the task, and the list lets it
    // go. A menu entry acts on the task its menu was opened on, also when the list followed the change
    // while the menu was up.
    void movesOfATaskChangedElsewhere_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("elsewhere"); // Occurrence: Done, GivenUp or Gone (deleted)
        QTest::addColumn<bool>("noticed");  // the list followed the change before the entry was chosen
        const QList<std::pair<const char*, Occurrence>> changes{
            {"finished", Occurrence::Done}, {"given up", Occurrence::GivenUp}, {"deleted", Occurrence::Gone}};
        // The loops build the rows by combination: 3 changes × 2 × 3 moves give 18 here. Of the 7
        // writes below, 4 are menu entries run both ways and 3 are buttons run once, so 3 × (4 × 2
        // + 3) gives 33 more.
        for (const auto& [change, found] : changes) {
            for (const bool noticed : {false, true}) {
                const QString when = noticed ? QStringLiteral(", noticed") : QString();
                QTest::newRow(qPrintable(QStringLiteral("schedule to to-do, %1%2").arg(change, when)))
                    << 0 << "ZhuanRenwu" << int(found) << noticed;
                QTest::newRow(qPrintable(QStringLiteral("to-do to today, %1%2").arg(change, when)))
                    << 1 << "ZhuanRenwu" << int(found) << noticed;
                QTest::newRow(qPrintable(QStringLiteral("schedule 任务完成, %1%2").arg(change, when)))
                    << 0 << "wancheng" << int(found) << noticed;
            }
        }
        for (const auto& [change, found] : changes) {
            const QList<std::tuple<const char*, int, const char*>> writes{
                {"schedule 删除", 0, "Command2"},  {"to-do 删除", 1, "Command2"},
                {"delegated 删除", 2, "Command2"}, {"schedule 第四象限", 0, "Disi"},
                {"delegated 第一象限", 2, "diyi"}, {"schedule 第一要事", 0, "SOne"},
                {"to-do 第二要事", 1, "STwo"}};
            for (const auto& [name, tab, op] : writes) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), change)))
                    << tab << op << int(found) << false;
                // QByteArray compares the text of `op`; comparing the two char pointers directly
                // would compare addresses.
                if (QByteArray(op) != "Command2") // a button acts on the highlight, gone with the row
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1, %2, noticed").arg(QString::fromUtf8(name), change)))
                        << tab << op << int(found) << true;
            }
        }
        for (const bool noticed : {false, true}) {
            const char* when = noticed ? ", noticed" : "";
            // addRow formats in the manner of printf, so `when` is a plain C string here and not a
            // QString as in the loops above.
            QTest::addRow("closed to schedule, deleted%s", when)
                << 3 << "richengbiao" << int(Occurrence::Gone) << noticed;
            QTest::addRow("closed to to-do, deleted%s", when)
                << 3 << "daiban" << int(Occurrence::Gone) << noticed;
        }
        QTest::newRow("closed to schedule, reopened") << 3 << "richengbiao" << int(Occurrence::Open) << false;
        QTest::newRow("closed to to-do, reopened") << 3 << "daiban" << int(Occurrence::Open) << false;
        QTest::newRow("closed 删除, reopened") << 3 << "Command2" << int(Occurrence::Open) << false;
        QTest::newRow("closed 删除, deleted") << 3 << "Command2" << int(Occurrence::Gone) << false;
    }
    void movesOfATaskChangedElsewhere()
    {
        QFETCH(int, tab);
        QFETCH(QString, op);
        QFETCH(int, elsewhere);
        const auto found = Occurrence(elsewhere);
        const QVariant none = TodaySeed::none();
        const QVariantMap buckets[] = {{},
                                       {{"grop", 6}, {"today", none}},
                                       {{"grop", 4}, {"weipai", "张三"}},
                                       {{"grop", 7}, {"zhuangtai", 1}, {"today", "2026-12-13"}}};
        QVariantMap target = buckets[tab];
        target["title"] = "目标";
        QVariantMap other = buckets[tab];
        other["title"] = "别的";
        const qint64 id = task(target);
        task(other);
        task({{"title", "要事"}, {"grop", 3}, {"myday", 1}}); // keeps its mark unless the target takes it
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(tab);
        QTreeWidget* list = w->listOf(tab);
        select(list, "目标");
        // Has to be prepared before the change is made. Once the list has followed the change, the
        // target has no row left on which a menu could be opened.
        QMenu* menu = w->prepareMenu(list, list->currentItem());

        // Elsewhere, unannounced (another tool's write not noticed yet).
        if (found == Occurrence::Gone)
            QVERIFY(Seed::remove(QStringLiteral("renwu"), id));
        else if (found == Occurrence::Open)
            Db::exec("update renwu set zhuangtai = 0, grop = 5 where id = ?", {id});
        else
            QVERIFY(TaskStore::closeTask(id, found == Occurrence::Done ? TaskCodes::Done : TaskCodes::GivenUp)
                        .closed());
        QFETCH(bool, noticed);
        if (noticed) {
            w->followTasks();
            QCOMPARE(titles(list), QStringList{"别的"});
            // An id of 0 means that no row is highlighted. The highlight must not slip to 别的, or
            // the next press of a button would act on a task the user never chose.
            QCOMPARE(ReportRows::selectedId(list), 0);
        }
        // Taken after the outside change and before the user's move. Comparing the whole table
        // afterwards shows that the refused move wrote nothing, neither to the target nor to the
        // other two tasks.
        const QString stored = Seed::snapshot({"renwu"});
        // The op names a button or a menu entry, and the lookup decides which: Command2 is found
        // as a button and clicked, the other names are looked up as actions in the menu prepared
        // above.
        if (auto* button = w->findChild<QPushButton*>(op)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            auto* action = menu->findChild<QAction*>(op);
            QVERIFY(action);
            QVERIFY(action->isEnabled());
            action->trigger();
        }

        QCOMPARE(f->messages().texts(), QStringList{found == Occurrence::Done ? "该任务已经完成！"
                                                    : found == Occurrence::GivenUp ? "该任务已经放弃！"
                                                    : found == Occurrence::Open ? "该任务已经转未完成！"
                                                                                : "该任务已经不存在！"});
        QCOMPARE(Seed::snapshot({"renwu"}), stored);
        QCOMPARE(titles(list), QStringList{"别的"});
        if (noticed) // the list let the task go before: it highlights no other one after
            QCOMPARE(ReportRows::selectedId(list), 0);
    }

    // The same action objects serve more than one list, so prepareMenu has to set their state anew
    // for the list it is given. A delegated task can neither become a key task nor be moved with
    // ZhuanRenwu.
    void menuStatesFollowTheList()
    {
        task({{"title", "d"}, {"grop", 4}, {"weipai", "张三"}});
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(2);
        w->prepareMenu(w->ListView6, w->ListView6->topLevelItem(0));
        QVERIFY(!w->Yaoshi->isEnabled());
        QVERIFY(!w->ZhuanRenwu->isEnabled());
        QVERIFY(!w->prepareMenu(w->ListView6, nullptr)); // empty space opens nothing
        w->prepareMenu(w->ListView4, nullptr);
        QVERIFY(!w->Yaoshi->isEnabled());
    }

    // A right-click makes its row the highlighted one; after Esc the next arrow key moves on from
    // there, and 删除任务 deletes the task it moved to.
    void keyAfterRightClickActsOnTheHighlightedTask()
    {
        for (int i = 1; i <= 5; ++i)
            task({{"title", QStringLiteral("H%1").arg(i)}, {"grop", 6}, {"xuhao", i}});
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        QTreeWidget* list = w->ListView4;
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The press below aims at the rectangle of the H3 row, which is right only once the window
        // is exposed and its rows are laid out.
        list->doItemsLayout();
        QTest::mousePress(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(ListInput::row(list, QStringLiteral("H3"))).center());
        // The press returns while the menu is up, so the menu opens without waiting for a choice
        // and the test can go on to send Esc to it.
        QVERIFY(w->zhuangtai->isVisible());
        QTest::keyClick(w->zhuangtai, Qt::Key_Escape);
        QVERIFY(!w->zhuangtai->isVisible());
        ListInput::key(list, Qt::Key_Down);
        QCOMPARE(ListInput::highlighted(list), QStringList{"H4"});
        // The five tasks are to-dos but were seeded with today's date by default, and the calendar
        // counts by date, so the cell of the 13th shows 5.
        QCOMPARE(w->MonthView1->GetRwNum(1 + 12), QStringLiteral("5"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(titles(list), (QStringList{"H1", "H2", "H3", "H5"}));
        QCOMPARE(w->MonthView1->GetRwNum(1 + 12), QStringLiteral("4")); // the day's count follows
        QCOMPARE(Db::scalar("select count(*) from renwu where title = 'H4'").toInt(), 0);
        // The total is checked besides the title: it proves that H4 went and that no other task
        // went with it.
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), 4);
    }

    void keyTaskToToDoAsksFirst()
    {
        // The key mark, myday 1, is what makes the move ask. The click handlers work on the
        // current row, and the window has made this one current on opening.
        const qint64 id = task({{"title", "要事"}, {"myday", 1}});
        Frmmain* w = home();
        f->messages().answers << MessageBox::No;
        w->ZhuanRenwu_Click();
        QCOMPARE(column(id, "grop").toInt(), 5);
        QVERIFY(f->messages().last().startsWith("这个任务在今天最重要的三件事情里面"));
        // No answer is queued this time, and the question then counts as answered with Yes. The
        // move goes through and takes the key mark away, so myday turns from 1 to 5.
        w->ZhuanRenwu_Click(); // Yes
        QCOMPARE(column(id, "myday").toInt(), 5);
        QCOMPARE(column(id, "grop").toInt(), 6);
    }

    // A deleted or completed task no longer has a reminder today.
    void reminderTimesFollowStateChanges()
    {
        task({{"title", "a"}, {"intime", "10:00:00"}});
        task({{"title", "b"}, {"intime", "11:00:00"}});
        // The last rebuild the test asks for itself. After it the times have to follow from the
        // window's own changes: completing a drops 10:00 and leaves 11:00, deleting b leaves
        // nothing.
        ReminderService::instance().rebuild();
        Frmmain* w = home();
        select(w->ListView1, "a");
        w->wancheng();
        QCOMPARE(ReminderService::instance().times(), QList<QTime>{QTime(11, 0)});
        select(w->ListView1, "b");
        w->Command2_Click();
        QVERIFY(ReminderService::instance().times().isEmpty());
    }

    // A new day while the program runs: due recurring tasks come back, without a question, before
    // the day's reminder times are read.
    void newDayRollsRecurringTasksBeforeReminders()
    {
        // Closed today, so its 08:00 is no reminder yet. The home window is never opened in this
        // test: the tick alone has to notice the new date, reopen the task and read the times.
        // Reading them before the reopening would miss 08:00 for the whole day.
        const qint64 id = task({{"type1", 4}, {"intime", "08:00:00"}, {"zhuangtai", 1}, {"grop", 7}});
        ReminderService::instance().rebuild();
        QVERIFY(ReminderService::instance().times().isEmpty());
        f->setNow(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1)));
        QSignalSpy announced(&hub(), &RefreshHub::tasksChanged);
        ReminderService::instance().reminderTick();
        QCOMPARE(column(id, "today").toString(), QStringLiteral("2026-12-14"));
        QCOMPARE(column(id, "zhuangtai").toInt(), 0);
        QCOMPARE(ReminderService::instance().times(), QList<QTime>{QTime(8, 0)});
        QVERIFY(announced.count() >= 1);
        QVERIFY(f->messages().texts().isEmpty());
    }

    void modifyAndDeleteMessages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("modify");
        QTest::newRow("0") << 0 << "没有可以修改的日程安排任务！";
        QTest::newRow("1") << 1 << "没有可以修改的待定任务！";
        QTest::newRow("2") << 2 << "没有可以修改的委托任务！";
        QTest::newRow("3") << 3 << "没有可以修改的回顾任务！";
        QTest::newRow("4") << 4 << "您没有选择可供修改的任务！";
    }
    void modifyAndDeleteMessages()
    {
        QFETCH(int, tab);
        QFETCH(QString, modify);
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(tab);
        f->messages().clear();
        w->Command4_Click();
        w->Command2_Click();
        // With nothing to act on, modifying gives a message on each tab, but deleting speaks up
        // just on the day log tab. On the four list tabs it stays silent, so a single message is
        // expected there.
        QStringList expected{modify};
        if (tab == 4)
            expected << "您没有选择可删除的任务！";
        QCOMPARE(f->messages().texts(), expected);
    }

    void exportWritesTheShownTitles()
    {
        task({{"title", "甲"}, {"wangluo", "x"}});
        task({{"title", "乙"}});
        Frmmain* w = home();
        QStringList answers{f->file("out.txt"), QString()};
        // The path question is a replaceable function, so the export runs without a dialog. Each
        // call takes the next prepared answer; the list holds two, one for each click on Command9.
        Frmmain::askExportPath() = [&answers](QWidget*) { return answers.takeFirst(); };
        w->Command9_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("保存完毕！"));
        f->messages().clear();
        w->Command9_Click(); // cancelled: nothing written, nothing said
        QVERIFY(f->messages().texts().isEmpty());
        QFile file(f->file("out.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each title stands on its own line behind the mark, with a carriage return and line feed
        // at the end. 甲 gets an @ because its wangluo is filled; 乙 has none.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("■  @甲\r\n■  乙\r\n"));

        w->SSTab1->setCurrentIndex(1);
        w->Command11_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可导出的日程表任务！"));
    }

    // The to-do export adds to the file chosen: an existing one brings no question and keeps its lines.
    void todoExportAppendsWithoutAsking()
    {
        task({{"title", "买菜"}, {"grop", 6}});
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        const QString path = f->file(QStringLiteral("todo.txt"));
        {
            // The inner block closes the file, which writes the old line out before the export
            // opens the same path.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("旧的一行\r\n");
        }
        FileDialogs::install(nullptr);
        FileDialogDriver driver([&](QFileDialog* d) {
            FileDialogDriver::typeAndAccept(d, path);
            // A dialog that is still open after the accept is dismissed, so a refused path ends in
            // a failed check and not in a test that waits for ever.
            if (d->isVisible())
                d->reject();
        });
        w->Command11_Click();
        QCOMPARE(driver.questions, QStringList());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("旧的一行\r\n■  买菜\r\n"));
        QCOMPARE(f->messages().last(), QStringLiteral("保存完毕！"));
    }

    // A long list shows a page, the next when scrolled to its end; a row taken out of the list makes
    // the next page skip nothing; the export writes every row, shown or not.
    void longListsShowPages()
    {
        // The numbers are padded to three digits, t000 to t449, and xuhao fixes the order, so a
        // row's position tells which task must stand there. 450 rows make two pages of 200 and a
        // last one of 50.
        for (int i = 0; i < 450; ++i)
            task({{"title", QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0'))},
                  {"grop", 6},
                  {"xuhao", i}});
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        QTreeWidget* list = w->ListView4;
        QCOMPARE(list->topLevelItemCount(), 200);
        // Completing t000 takes it out of the list and leaves 199 rows, t001 to t199, with no page
        // read to fill the gap.
        w->wancheng(); // the first row
        QCOMPARE(list->topLevelItemCount(), 199);
        QCOMPARE(list->verticalScrollBar()->value(), 0); // the list stays at its top
        QCOMPARE(list->currentItem()->text(1), QStringLiteral("t001"));
        list->doItemsLayout(); // laid out now: a page read on the way would show
        QCOMPARE(list->topLevelItemCount(), 199);
        list->scrollToBottom();
        // 199 rows and a page of 200 make 399. The wait is needed because the page may arrive
        // through the event loop, after the scroll call has returned.
        QTRY_COMPARE(list->topLevelItemCount(), 399);
        list->doItemsLayout();
        QCOMPARE(list->topLevelItemCount(), 399); // one page per scroll
        // The first row of the second page. Reading on from a fixed offset of 200 would start at
        // t201, because t000 has left the to-dos and the others have moved up by one, and t200
        // would never be shown.
        QCOMPARE(list->topLevelItem(199)->text(1), QStringLiteral("t200"));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("t002"));

        f->fileDialogs().paths << f->file("todo.txt");
        w->Command11_Click();
        // The export first brings in the remaining 50 rows, 399 + 50 = 449, and then writes one
        // line for each: the 450 seeded tasks less the completed one.
        QCOMPARE(list->topLevelItemCount(), 449);
        QFile file(f->file("todo.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("\r\n"), 449);
    }

    void dayClickRenamesTabsAndShowsTheDay()
    {
        task({{"title", "明天"}, {"today", "2026-12-14"}});
        Frmmain* w = home();
        // Another tab is in front when the day is clicked. The schedule behind it must still be
        // filled for the new day and both day tabs renamed, while the user stays on the tab he was
        // on.
        w->SSTab1->setCurrentIndex(3);
        w->MonthView1->cellClicked(1 + 13); // 14 December
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("2026-12-14任务"));
        QCOMPARE(w->SSTab1->tabText(4), QStringLiteral("2026-12-14日志"));
        QCOMPARE(w->currentTab(), 3);
        QCOMPARE(titles(w->ListView1), QStringList{"明天"});
        // A click on today's own cell brings back the 今日 names in place of the date.
        w->MonthView1->cellClicked(1 + 12);
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("今日任务"));
        QCOMPARE(w->SSTab1->tabText(4), QStringLiteral("今日日志"));
    }

    void monthChangeRecounts()
    {
        task({{"today", "2027-01-05"}});
        // A task given up counts towards its day like an open one, so 5 January shows 2.
        task({{"today", "2027-01-05"}, {"zhuangtai", 2}});
        Frmmain* w = home();
        // The two steps together take the calendar from December 2026 to January 2027.
        w->MonthView1->Combo1->setCurrentIndex(0);
        w->MonthView1->Command1_Click(); // January 2027 starts on Friday
        QCOMPARE(w->MonthView1->Ri(4), QStringLiteral("1"));
        // The 1st is in cell 4, so 5 January is in cell 4 + 4 = 8 and 13 January in cell 16.
        // Paging to another month recounts the cells but leaves the chosen day alone, so Value()
        // is still 13 December.
        QCOMPARE(w->MonthView1->GetRwNum(4 + 4), QStringLiteral("2"));
        QCOMPARE(w->MonthView1->GetRwNum(4 + 12), QString()); // 13 January: nothing
        QCOMPARE(w->MonthView1->Value(), QDate(2026, 12, 13));
    }

    void dayLogLoadSaveAndKeepTyping()
    {
        Frmmain* w = home();
        w->SSTab1->setCurrentIndex(4);
        // The button's text tells whether the day has a stored log: 记录 when there is none, 修改 once
        // one is saved. An empty log is refused with a message.
        QCOMPARE(w->Command5->text(), QStringLiteral("记录"));
        w->Command5_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入当天日志"));
        w->RichTextBox1->setPlainText(" 今天 ");
        w->Command5_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("添加日志成功！"));
        QCOMPARE(w->Command5->text(), QStringLiteral("修改"));
        w->RichTextBox1->setPlainText("改了");
        // Leaving the tab and coming back on the same day must not read the stored text again, or
        // the unsaved 改了 would be replaced by the log saved before.
        w->SSTab1->setCurrentIndex(0);
        w->SSTab1->setCurrentIndex(4);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("改了")); // same day: kept
        w->Command5_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("修改日志成功！"));
        QCOMPARE(Db::scalar("select content from fangfa where ltype = '日志'").toString(),
                 QStringLiteral("改了"));

        // With its table gone the save has to fail. The user must get one message, and it may not
        // be one of the success texts.
        Db::exec("drop table fangfa");
        f->messages().clear();
        w->Command5_Click();
        QCOMPARE(f->messages().texts().size(), 1);
        QVERIFY(!f->messages().last().contains("成功"));
    }

    void growthPlanStartAndRestart()
    {
        Frmmain* w = home();
        QCOMPARE(w->Label2->text(), QStringLiteral("361"));
        QCOMPARE(w->Command7->text(), QStringLiteral("开始成长计划"));
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        // The first start has nothing to lose, so it runs without a question. A restart would
        // overwrite the start date and therefore asks.
        w->Command7_Click();
        QVERIFY(f->messages().texts().isEmpty());
        QCOMPARE(w->Command7->text(), QStringLiteral("重新开始"));
        QVERIFY(!w->RichTextBox3->toPlainText().isEmpty()); // the delivered motto of day 0
        QVERIFY(w->ListView2->topLevelItemCount() > 0);
        // Moves the start to a date other than today, so that a restart done in spite of No would
        // show as a changed ksdate.
        Db::change("update chengzhang set ksdate = '2026-12-01'");
        f->messages().answers << MessageBox::No;
        w->Command7_Click();
        QCOMPARE(f->messages().shown.size(), 1);
        QCOMPARE(Db::scalar("select ksdate from chengzhang").toString(), QStringLiteral("2026-12-01"));
    }

    // The editor's checks in order; the order must be a whole number of the integer range.
    void mottoEditorChecks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank title") << "   "
                                     << "x"
                                     << "1"
                                     << "请输入格言标题！";
        // The order is empty here as well, yet the message is about the content: the checks stop
        // at the first failure and go title, content, order.
        QTest::newRow("blank content") << "t"
                                       << "   "
                                       << ""
                                       << "请输入格言内容！";
        QTest::newRow("no order") << "t"
                                  << "x"
                                  << "  "
                                  << "请输入排序！";
        QTest::newRow("letters") << "t"
                                 << "x"
                                 << "abc"
                                 << "排序一定要是一个数字！";
        QTest::newRow("fraction") << "t"
                                  << "x"
                                  << "1.5"
                                  << "排序一定要是一个数字！";
        // A valid number, but 10000000000 is beyond the largest 32-bit integer, 2147483647, so it
        // gets the same refusal as letters.
        QTest::newRow("too big") << "t"
                                 << "x"
                                 << "1e10"
                                 << "排序一定要是一个数字！";
        // The quotes check that the text reaches the table unharmed. The title and the order lose
        // their outer spaces, while the content keeps its own.
        QTest::newRow("saved") << " it's \"q\" "
                               << " a'b "
                               << " 99999 "
                               << "保存成功！";
    }
    void mottoEditorChecks()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, order);
        QFETCH(QString, message);
        // Created directly and not through Windows, so the test owns the editor and deletes it
        // itself.
        auto* editor = new DlogGeYan;
        const DlogGeYan::Page& p = editor->pages[0];
        p.title->setText(title);
        p.content->setPlainText(content);
        p.order->setText(order);
        editor->save(0);
        QCOMPARE(f->messages().last(), message);
        if (message == "保存成功！") {
            // The table may hold delivered mottos too, so the new one is found by its order,
            // 99999.
            QSqlQuery q = Db::exec("select title, content, paixu from xiangdao where paixu = 99999");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("it's \"q\""));
            QCOMPARE(q.value(1).toString(), QStringLiteral(" a'b "));
            QVERIFY(p.title->text().isEmpty());
        }
        delete editor;
    }

    // A motto deleted elsewhere is not reported as modified.
    void mottoModifiedAfterItWasDeleted()
    {
        auto* editor = new DlogGeYan;
        editor->show();
        const DlogGeYan::Page& p = editor->pages[0];
        p.title->setText(QStringLiteral("格言"));
        p.content->setPlainText(QStringLiteral("内容"));
        p.order->setText(QStringLiteral("7"));
        editor->save(0);
        QTreeWidgetItem* row = p.list->topLevelItem(0);
        // Looks for the new motto by title, as its place in the list depends on the other entries.
        // The row carries the database id in its user data, which the deletion below uses.
        for (int i = 0; i < p.list->topLevelItemCount(); ++i)
            if (p.list->topLevelItem(i)->text(1) == QStringLiteral("格言"))
                row = p.list->topLevelItem(i);
        // A real click picks the row, so the editor still holds the motto as the one to modify
        // when its record disappears underneath.
        QTest::mouseClick(p.list->viewport(), Qt::LeftButton, {}, p.list->visualItemRect(row).center());
        Db::exec("delete from xiangdao where id = ?", {row->data(0, Qt::UserRole)});
        p.title->setText(QStringLiteral("改过的格言"));
        p.order->setText(QStringLiteral("7"));
        p.content->setPlainText(QStringLiteral("内容"));
        QTest::mouseClick(p.modify, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("该条目已经不存在！"));
        // The change must not bring the deleted motto back as a new row either.
        QCOMPARE(Db::scalar("select count(*) from xiangdao where title = '改过的格言'").toInt(), 0);
        delete editor;
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated .moc included after the class
// definition, or the link fails for lack of its meta-object.
QUORVEL_TEST(TestFrmmain)
#include "tst_frmmain.moc"
