/*
 * Drives the task window's lists, their shared menu and the edit and delete buttons against a
 * seeded renwu table, and checks the stored rows as well as the rows shown. A typical test seeds
 * with task(), opens the window through showOn(), fixes a task with openTaskMenu() and picks an
 * entry with choose(); some go on through a dialog, the wizard or a button. Seeding comes before
 * showOn() wherever a test points at a row. Several tests change the table behind the window's
 * back, so that it acts on a list that is out of date. The fixture, the window and the recorded
 * edit ids are members shared by the tests and renewed for each run.
 */
#include "FrmrwSeed.h"
#include "support/Fixture.h"
#include "support/SecretStoreDouble.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "platform/Db.h"
#include "tasks/DlogRicheng.h"
#include "tasks/Dlogweituo.h"
#include "tasks/FrmGTD.h"
#include "tasks/Frmrw.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskStore.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"
#include <QPushButton>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using FrmrwSeed::cols;
using FrmrwSeed::column;
using FrmrwSeed::rowOf;
using FrmrwSeed::task;

namespace {

// Object names of the menu's actions, as findChild looks them up. menuShowsEntriesOfTheList checks
// each one as shown or hidden, so an entry left out here goes unchecked there.
const QStringList kEntries{"daizhengli", "mashang", "richeng",  "weipai",       "dengdai",
                           "ZCankao",    "shanchu", "xiangdao", "AllDaizhengli"};

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each method, so rows
// seeded for one case do not reach the next. A slot ending in _data supplies the cases of the slot
// it is named after.
class TestListActions : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Declared after the fixture, so it is destroyed before it even without cleanup().
    std::unique_ptr<Frmrw> w;
    // Ids handed to Routes::editTask, in order; comparing the whole list also catches a request
    // made twice.
    QList<qint64> edited;

    // The window shown on `tab`, so its list has rows to point at.
    Frmrw* showOn(int tab)
    {
        w = std::make_unique<Frmrw>();
        w->show();
        w->SSTab1->setCurrentIndex(tab);
        // Lays the rows out now rather than when the event loop next runs, since pointAt() needs
        // their positions.
        w->tabList(tab)->doItemsLayout();
        return w.get();
    }

    // Centre of the task's row in viewport coordinates, where mouse events and openTaskMenu()
    // expect it. A task that is not listed gives (0, 0), which is still a real position and not a
    // mark for "no row".
    QPoint pointAt(QTreeWidget* list, qint64 id)
    {
        QTreeWidgetItem* item = rowOf(list, id);
        return item ? list->visualItemRect(item).center() : QPoint();
    }

    // Picks a menu entry by its action's object name. The menu has to be opened first if the entry
    // is to act on a task, for the task is fixed at that moment. A failed check in here leaves
    // only this helper, and the calling test runs on.
    void choose(const QString& entry)
    {
        QAction* action = w->zhenglicaidan->findChild<QAction*>(entry);
        // The menu's own children come first, then the whole window, for an action that has
        // another parent.
        if (!action)
            action = w->findChild<QAction*>(entry);
        QVERIFY2(action, qPrintable(entry));
        // The menu closes before its entry acts, so the task it was opened on must outlast the
        // hiding.
        w->zhenglicaidan->hide();
        action->trigger();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        // Role 7 belongs to the first case of menuMoves, where the inbox must show this name in
        // column 2; a task without a role shows 无 there.
        Db::exec(QStringLiteral("insert into juese (id, name) values (7, '工作者')"));
        edited.clear();
        // Stands in for the editor: a request to edit is recorded and no window opens.
        Routes::editTask = [this](qint64 id, QWidget*) { edited << id; };
    }
    void cleanup()
    {
        // The window goes first, then the dialogs and the wizard still open, and the fixture last,
        // so none of them outlives it.
        w.reset();
        Windows::closeAll();
        SecretStore::install(nullptr);
        f.reset();
    }

    // An entry is hidden where it would move a task to the list it is already in. The schedule
    // hides two, because both 立刻执行 (mashang) and the date dialog (richeng) file into ListView3.
    void menuShowsEntriesOfTheList_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("inbox") << 0 << QStringList{"daizhengli"};
        QTest::newRow("schedule") << 1 << QStringList{"mashang", "richeng"};
        QTest::newRow("delegated") << 2 << QStringList{"weipai"};
        QTest::newRow("to-do") << 3 << QStringList{"dengdai"};
        QTest::newRow("reference") << 4 << QStringList{"ZCankao"};
        QTest::newRow("review") << 5 << QStringList{"daizhengli"}; // closed tasks do not go back unopened
    }
    void menuShowsEntriesOfTheList()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, hidden);
        // One seed per tab, in tab order, each with the grop and columns that put it on that tab's
        // list. That is why ids[tab] below is the row to point at.
        const QList<std::pair<int, QVariantMap>> seeds = {
            {0, {}},
            {5, cols({{"today", "2026-12-13"}})},
            {4, cols({{"weipai", "张三"}})},
            {6, {}},
            {3, {}},
            {7, cols({{"zhuangtai", 1}, {"today", "2026-12-13"}})},
        };
        QList<qint64> ids;
        for (const auto& s : seeds)
            ids << task(QStringLiteral("任务"), s.first, s.second);
        // First the schedule list's menu, which hides two entries; the next menu shows them again.
        Frmrw* win = showOn(1);
        QVERIFY(win->openTaskMenu(win->ListView3, pointAt(win->ListView3, ids[1])));
        win->SSTab1->setCurrentIndex(tab);
        QTreeWidget* list = win->tabList(tab);
        list->doItemsLayout();
        // With nothing selected beforehand, the selection checked below can only come from the
        // right click.
        list->clearSelection();
        // A real right press on the viewport, not a call of openTaskMenu(), so the way from the
        // mouse event to the menu is covered too.
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, pointAt(list, ids[tab]));
        QVERIFY(win->zhenglicaidan->isVisible());
        QCOMPARE(win->menuTaskId(), ids[tab]);
        QCOMPARE(list->currentItem(), rowOf(list, ids[tab]));
        QVERIFY(list->currentItem()->isSelected());
        // Checked both ways: the entries named in the case are hidden and the others visible,
        // including those the schedule's menu has just hidden.
        for (const QString& entry : kEntries)
            QCOMPARE(win->findChild<QAction*>(entry)->isVisible(), !hidden.contains(entry));
        QCOMPARE(win->zhenglicaidan->title(), QStringLiteral("待整理菜单"));
        QVERIFY(win->findChild<QAction*>("cha1")->isSeparator());
        win->zhenglicaidan->hide();
    }

    void noMenuWithoutARowOrRightButton()
    {
        // One task serves both halves of the test: grop 0 puts it in the inbox, type1 4 in the
        // recurring list.
        const qint64 id = task(QStringLiteral("收集"), 0, cols({{"type1", 4}}));
        Frmrw* win = showOn(0);
        // Five pixels above the bottom edge of the viewport, well below the single row.
        const QPoint below(20, win->ListView2->viewport()->height() - 5);
        QTest::mousePress(win->ListView2->viewport(), Qt::RightButton, {}, below);
        QVERIFY(!win->zhenglicaidan->isVisible());
        QTest::mousePress(win->ListView2->viewport(), Qt::LeftButton, {}, pointAt(win->ListView2, id));
        QVERIFY(!win->zhenglicaidan->isVisible());
        // 0 stands for no task; neither press above may have fixed one.
        QCOMPARE(win->menuTaskId(), 0);
        // Entries chosen with no row fixed do nothing.
        choose("shanchu");
        // The task is still stored, so the delete entry found nothing to act on.
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), 1);
        // The recurring list has no menu.
        win->SSTab1->setCurrentIndex(6);
        win->ListView1->doItemsLayout();
        QTest::mousePress(win->ListView1->viewport(), Qt::RightButton, {}, pointAt(win->ListView1, id));
        QVERIFY(!win->zhenglicaidan->isVisible());
        // Asked directly at a row's position, the call also refuses this list, so the refusal does
        // not hang on the mouse handling alone.
        QVERIFY(!win->openTaskMenu(win->ListView1, pointAt(win->ListView1, id)));
    }

    // Each case names the tab and grop a task starts from, the entry chosen, the columns expected
    // in the table afterwards and the list it joins. Columns missing from "written" are not
    // checked.
    void menuMoves_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("grop");
        QTest::addColumn<QVariantMap>("seed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QVariantMap>("written"); // empty: the row is deleted
        QTest::addColumn<QString>("target");      // list the row joins
        QTest::addColumn<QString>("second");      // its column 2 there

        // In "written" an empty variant means that the column must be NULL afterwards; an empty
        // string would not do.
        const QVariant null;
        // The day and the time are dropped on the way back to the inbox, while the role stays and
        // gives column 2 its text.
        QTest::newRow("转待整理 from the schedule")
            << 1 << 5 << cols({{"today", "2026-12-20"}, {"intime", "08:00:00"}, {"juese", 7}}) << "daizhengli"
            << cols({{"grop", 0}, {"today", null}, {"intime", null}, {"weipai", "I"}, {"zhuangtai", 0}})
            << "ListView2"
            << "工作者";
        QTest::newRow("转待整理 from the delegated list")
            << 2 << 4 << cols({{"weipai", "张三"}, {"today", "2026-12-20"}}) << "daizhengli"
            << cols({{"grop", 0}, {"today", null}, {"weipai", "I"}}) << "ListView2"
            << "无";
        // The task had no day, so 2026-12-13 comes from the entry itself. It is the same day the
        // date dialog offers in scheduleDialogMovesTheMenuTask.
        QTest::newRow("立刻执行 from the inbox")
            << 0 << 0 << QVariantMap() << "mashang"
            << cols({{"grop", 2}, {"today", "2026-12-13"}, {"weipai", "I"}, {"zhuangtai", 0}}) << "ListView3"
            << "2026-12-13";
        // The old day 2026-12-10 gives way to 2026-12-13, but the time and the done status 1 stay,
        // although grop goes from 7 to 2.
        QTest::newRow("立刻执行 keeps a done task done")
            << 5 << 7 << cols({{"zhuangtai", 1}, {"today", "2026-12-10"}, {"intime", "10:00:00"}})
            << "mashang"
            << cols({{"grop", 2}, {"today", "2026-12-13"}, {"zhuangtai", 1}, {"intime", "10:00:00"}})
            << "ListView3"
            << "2026-12-13";
        // The day is written as for other tasks, yet column 2 shows 循环任务 in its place because the
        // task recurs.
        QTest::newRow("立刻执行 on a recurring task")
            << 0 << 0 << cols({{"type1", 3}, {"xunhuan", "周一"}}) << "mashang"
            << cols({{"grop", 2}, {"today", "2026-12-13"}}) << "ListView3"
            << "循环任务";
        // The to-do list shows the category in column 2, so 学习 is expected although the task has a
        // role as well.
        QTest::newRow("转待办 from the schedule")
            << 1 << 5 << cols({{"today", "2026-12-20"}, {"rwtype", "学习"}, {"juese", 7}}) << "dengdai"
            << cols({{"grop", 6}, {"today", null}, {"weipai", "I"}}) << "ListView5"
            << "学习";
        // The reference list shows the deadline in column 2, and the move must keep it; the next
        // case has none and expects an empty cell.
        QTest::newRow("转参考 from the to-do list")
            << 3 << 6 << cols({{"lastday", "2027-01-05"}}) << "ZCankao"
            << cols({{"grop", 3}, {"weipai", "I"}, {"lastday", "2027-01-05"}}) << "ListView6"
            << "2027-01-05";
        QTest::newRow("转参考 without a deadline")
            << 0 << 0 << QVariantMap() << "ZCankao" << cols({{"grop", 3}}) << "ListView6"
            << "";
        // An empty "written" makes this a deletion, so the target list and its column are left
        // empty and not looked at.
        QTest::newRow("删除任务 from the reference list")
            << 4 << 3 << QVariantMap() << "shanchu" << QVariantMap() << ""
            << "";
        QTest::newRow("删除任务 from the review")
            << 5 << 7 << cols({{"zhuangtai", 2}, {"today", "2026-12-12"}}) << "shanchu" << QVariantMap() << ""
            << "";
    }
    void menuMoves()
    {
        QFETCH(int, tab);
        QFETCH(int, grop);
        QFETCH(QVariantMap, seed);
        QFETCH(QString, entry);
        QFETCH(QVariantMap, written);
        QFETCH(QString, target);
        QFETCH(QString, second);

        // Only the task to be moved gets zhongyao 1 and jinpo 0; the icon colour checked at the
        // end belongs to this pair.
        QVariantMap first = seed;
        first.insert(QStringLiteral("zhongyao"), 1);
        first.insert(QStringLiteral("jinpo"), 0);
        const qint64 id = task(QStringLiteral("要移动的"), grop, first);
        // A neighbour from the same seed. It must stay in the source list and keep its grop, which
        // shows that the entry acted on one task only.
        const qint64 other = task(QStringLiteral("留下的"), grop, seed);
        Frmrw* win = showOn(tab);
        QTreeWidget* source = win->tabList(tab);
        QVERIFY(win->openTaskMenu(source, pointAt(source, id)));
        // Selecting another row after the menu opened does not change its task.
        source->setCurrentItem(rowOf(source, other));
        // Attached after seeding and opening, so it counts only what the entry announces: exactly
        // one change for one move.
        QSignalSpy announced(&hub(), &RefreshHub::tasksChanged);
        choose(entry);

        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(announced.count(), 1);
        QVERIFY(!rowOf(source, id));
        QVERIFY(rowOf(source, other));
        // A deleted task has no columns to compare and no list to be found in, so the case ends
        // here.
        if (written.isEmpty()) {
            QCOMPARE(Db::scalar("select count(*) from renwu where id=?", {id}).toInt(), 0);
            return;
        }
        // Values are compared as text, so that numbers, dates and names share one check: a stored
        // 0 and an expected 0 both read "0". NULL is tested apart, since as text it would equal an
        // empty string.
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            const QVariant value = column(id, it.key());
            if (it.value().isNull())
                QVERIFY2(value.isNull(), qPrintable(it.key()));
            else
                QCOMPARE(value.toString(), it.value().toString());
        }
        QCOMPARE(column(other, "grop").toInt(), grop); // the other row is untouched
        auto* list = win->findChild<QTreeWidget*>(target);
        QTreeWidgetItem* moved = rowOf(list, id);
        QVERIFY(moved);
        QCOMPARE(moved->text(1), QStringLiteral("要移动的"));
        QCOMPARE(moved->text(2), second);
        // The row must bring its priority icon along to the new list; one pixel inside the picture
        // is enough to tell yellow.
        QCOMPARE(QColor(moved->icon(1).pixmap(17, 17).toImage().pixel(12, 4)), QColor(255, 255, 0));
    }

    // A task finished, given up or deleted elsewhere after the list showed it open: each move or
    // delete from the menu (and its dialogs, and the delete button) writes nothing, says what became of the
    // task and lets its row go.
    void movesOfATaskClosedElsewhere_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("grop");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("elsewhere"); // Occurrence: Done, GivenUp or Gone (deleted)
        // Title, tab, grop and entry. Command3 is the delete button and not a menu entry, so the
        // test clicks it instead of calling choose().
        const QList<std::tuple<const char*, int, int, const char*>> moves{
            {"转待整理 from the schedule", 1, 5, "daizhengli"},
            {"立刻执行 from the inbox", 0, 0, "mashang"},
            {"转待办 from the schedule", 1, 5, "dengdai"},
            {"转参考 from the to-do list", 3, 6, "ZCankao"},
            {"转日程表..", 2, 4, "richeng"},
            {"委托他人..", 3, 6, "weipai"},
            {"删除任务 from the menu", 3, 6, "shanchu"},
            {"删除任务 (button)", 1, 5, "Command3"},
        };
        const QList<std::pair<const char*, Occurrence>> changes{
            {"finished", Occurrence::Done}, {"given up", Occurrence::GivenUp}, {"deleted", Occurrence::Gone}};
        // Each of the eight moves meets each of the three changes, which makes 24 cases. newRow()
        // copies the name, so the temporary string may go.
        for (const auto& [name, tab, grop, entry] : moves)
            for (const auto& [change, found] : changes)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), change)))
                    << tab << grop << entry << int(found);
    }
    void movesOfATaskClosedElsewhere()
    {
        QFETCH(int, tab);
        QFETCH(int, grop);
        QFETCH(QString, entry);
        QFETCH(int, elsewhere);
        const auto found = Occurrence(elsewhere);
        // The to-do list shows only tasks without a day.
        const QVariant day = grop == TaskCodes::Todo ? QVariant() : QVariant(QStringLiteral("2026-12-20"));
        const qint64 id = task(QStringLiteral("要移动的"), grop, cols({{"today", day}, {"weipai", "张三"}}));
        // Same columns as the first task but left open, so it must still be listed once the source
        // list has been read again.
        const qint64 other = task(QStringLiteral("留下的"), grop, cols({{"today", day}, {"weipai", "张三"}}));
        Frmrw* win = showOn(tab);
        QTreeWidget* source = win->tabList(tab);
        QVERIFY(win->openTaskMenu(source, pointAt(source, id)));
        // These two entries only open a dialog; the write comes with its Command1. The change
        // elsewhere is made between the two, so the dialog confirms a task that was open when it
        // appeared.
        const bool viaDialog = entry == "richeng" || entry == "weipai";
        if (viaDialog)
            choose(entry); // the dialog opens on the task still open
        // The cast gives both branches a common type; the two dialog classes are unrelated
        // pointers to the conditional operator otherwise.
        TaskMoveDialog* dialog = entry == "richeng"
                                     ? static_cast<TaskMoveDialog*>(Windows::find<DlogRicheng>())
                                 : entry == "weipai" ? Windows::find<Dlogweituo>()
                                                     : nullptr;
        // Differs from the delegate already stored, so a write that got through would show up in
        // the snapshot.
        if (dialog && entry == "weipai")
            static_cast<Dlogweituo*>(dialog)->Text2->setText(QStringLiteral("王五"));

        // Elsewhere, unannounced (another tool's write not noticed yet).
        if (found == Occurrence::Gone)
            QVERIFY(Seed::remove(QStringLiteral("renwu"), id));
        else
            QVERIFY(TaskStore::closeTask(id, found == Occurrence::Done ? TaskCodes::Done : TaskCodes::GivenUp)
                        .closed());
        // Taken after the change made elsewhere and before the window acts, so any difference
        // later is the window's own doing. The spy below starts at the same point for the same
        // reason.
        const QString stored = Seed::snapshot({"renwu"});
        QSignalSpy announced(&hub(), &RefreshHub::tasksChanged);
        // The dialog and the menu use the task fixed earlier. The button goes by the list's
        // selected row, which opening the menu has set.
        if (dialog)
            dialog->Command1->click();
        else if (entry == "Command3")
            QTest::mouseClick(win->Command3, Qt::LeftButton);
        else
            choose(entry);

        // Exactly one message, worded by what happened to the task: finished, given up or no
        // longer there.
        QCOMPARE(f->messages().texts(), QStringList{found == Occurrence::Done ? "该任务已经完成！"
                                                    : found == Occurrence::GivenUp ? "该任务已经放弃！"
                                                                                   : "该任务已经不存在！"});
        QCOMPARE(Seed::snapshot({"renwu"}), stored);
        QCOMPARE(announced.count(), 0);
        if (dialog)
            QVERIFY(!dialog->isVisible());
        // The task may not have slipped into another open list either. The review list is not
        // among them, as a closed task belongs there.
        for (QTreeWidget* list :
             {win->ListView2, win->ListView3, win->ListView4, win->ListView5, win->ListView6})
            QVERIFY(list == source || !rowOf(list, id));
        QVERIFY(rowOf(source, other));
        QVERIFY(!rowOf(source, id)); // the list was read again
    }

    // A task the 回顾 list shows closed, reopened or deleted elsewhere since: 删除任务 (menu and button)
    // writes nothing and says what became of it. Given up instead of finished, it is closed still and
    // goes.
    void deleteOfATaskShownClosed_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("elsewhere"); // on the task, by its id
        QTest::addColumn<QString>("message");   // empty: deleted
        // Both ways of deleting go through the same three changes, six cases in all.
        for (const char* entry : {"shanchu", "Command3"}) {
            // Reopening sets the status to 0 and moves the task to grop 5, so it no longer belongs
            // in the review.
            QTest::addRow("%s, reopened", entry)
                << entry << "update renwu set zhuangtai = 0, grop = 5 where id = ?"
                << "该任务已经转未完成！";
            QTest::addRow("%s, deleted", entry) << entry << "delete from renwu where id = ?"
                                                << "该任务已经不存在！";
            // Status 1 becomes 2, which is still closed, so the deletion goes ahead without a
            // message.
            QTest::addRow("%s, given up instead", entry)
                << entry << "update renwu set zhuangtai = 2 where id = ?"
                << "";
        }
    }
    void deleteOfATaskShownClosed()
    {
        QFETCH(QString, entry);
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        const QVariantMap closed = cols({{"zhuangtai", 1}, {"today", "2026-12-12"}});
        const qint64 id = task(QStringLiteral("要删除的"), 7, closed);
        const qint64 other = task(QStringLiteral("留下的"), 7, closed);
        Frmrw* win = showOn(5);
        QTreeWidget* list = win->tabList(5);
        // The menu fixes its task when it opens; the button needs only a current row, which
        // setCurrentItem() also selects.
        if (entry == QLatin1String("shanchu"))
            QVERIFY(win->openTaskMenu(list, pointAt(list, id)));
        else
            list->setCurrentItem(rowOf(list, id));
        Db::exec(elsewhere, {id}); // unannounced
        // Holds the table as the other writer left it. Where a message is expected, the refused
        // deletion must leave it exactly so.
        const QString stored = Seed::snapshot({"renwu"});
        if (entry == QLatin1String("Command3"))
            QTest::mouseClick(win->Command3, Qt::LeftButton);
        else
            choose(entry);

        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty())
            QCOMPARE(Db::scalar("select count(*) from renwu where id=?", {id}).toInt(), 0);
        else
            QCOMPARE(Seed::snapshot({"renwu"}), stored);
        // The row goes in all three cases, whether the task was deleted here, deleted elsewhere or
        // reopened.
        QVERIFY(!rowOf(list, id));
        QVERIFY(rowOf(list, other));
    }

    void longListShowsRowsAsItScrolls()
    {
        // 450 to-do tasks: a page of 200 is shown, the rest comes as the list scrolls; a move or
        // "全部转待整理" still reaches the rows not shown yet.
        Db::exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<450) "
                                "insert into renwu (title, grop, weipai) select 'T'||i, 6, 'i' from n"));
        Frmrw* win = showOn(3);
        QTreeWidget* list = win->ListView5;
        QCOMPARE(list->topLevelItemCount(), 200);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("T1"));
        // Reaching the end of the scroll bar fetches one more page: 200 + 200 = 400 rows, with
        // T400 at index 399. The last 50 are still to come.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCOMPARE(list->topLevelItemCount(), 400);
        QCOMPARE(list->topLevelItem(399)->text(1), QStringLiteral("T400"));
        // Task 440 lies beyond the 400 rows shown, so the remaining 50 have to be fetched before
        // its row can move: 450 - 1 = 449 rows stay.
        win->moveTaskRow(440, list, win->ListView2);
        QCOMPARE(list->topLevelItemCount(), 449);
        QVERIFY(rowOf(win->ListView2, 440));
        QVERIFY(win->openTaskMenu(list, pointAt(list, 1)));
        choose("AllDaizhengli");
        // 449 is the number of rows left in the list. Only the row of task 440 was moved between
        // the lists, its stored grop was not, so it is not counted.
        QCOMPARE(Db::scalar("select count(*) from renwu where grop=0").toInt(), 449);
    }

    // Three tasks are seeded per case, and "moved" is how many of them the entry itself must bring
    // to the inbox. With one finished or deleted elsewhere, 3 - 1 = 2 remain to be moved.
    void allToInbox_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("narrowTo"); // title filter applied to the list first
        QTest::addColumn<int>("moved");
        QTest::addColumn<QString>("elsewhere"); // what another writer does to 乙 (shown open) meanwhile
        QTest::newRow("delegated list") << 2 << "" << 3 << "";
        QTest::newRow("narrowed delegated list") << 2 << "甲" << 1 << "";
        QTest::newRow("review: closed tasks are not reopened") << 5 << "" << 0 << "";
        QTest::newRow("inbox: nothing to do") << 0 << "" << 0 << "";
        QTest::newRow("one finished elsewhere stays finished") << 2 << "" << 2 << "finish";
        QTest::newRow("one deleted elsewhere") << 2 << "" << 2 << "delete";
    }
    void allToInbox()
    {
        QFETCH(int, tab);
        QFETCH(QString, narrowTo);
        QFETCH(int, moved);
        QFETCH(QString, elsewhere);
        const int grop = tab == 2 ? 4 : tab == 5 ? 7 : 0;
        // Columns for a wanted status. On tab 2 it is stored as it is, so 甲 is done and the other
        // two are open. On tab 5 a 0 becomes 2 and a 1 stays 1, which keeps all three closed. The
        // inbox needs no extra columns.
        auto extra = [&](int status) {
            return tab == 2   ? cols({{"weipai", "张三"}, {"today", "2026-12-20"}, {"zhuangtai", status}})
                   : tab == 5 ? cols({{"zhuangtai", status == 0 ? 2 : 1}, {"today", "2026-12-12"}})
                              : QVariantMap();
        };
        const QList<qint64> ids{task(QStringLiteral("甲"), grop, extra(1)),
                                task(QStringLiteral("乙"), grop, extra(0)),
                                task(QStringLiteral("丙"), grop, extra(0))};
        Frmrw* win = showOn(tab);
        if (!narrowTo.isEmpty()) {
            // Check3 is the box that applies the filter to tab 2, the only tab narrowed here.
            win->Check1->setChecked(false);
            win->Check3->setChecked(true);
            win->Text1->setText(narrowTo);
            win->SearchRW();
            // The search has refilled the list, so its rows need a new layout before one can be
            // pointed at.
            win->tabList(tab)->doItemsLayout();
        }
        QTreeWidget* list = win->tabList(tab);
        QVERIFY(win->openTaskMenu(list, pointAt(list, ids[0])));
        // The entry is disabled on the review alone; in the inbox it can be chosen but changes
        // nothing.
        QCOMPARE(win->AllDaizhengli->isEnabled(), tab != 5);
        if (elsewhere == "finish")
            Db::exec(QStringLiteral("update renwu set zhuangtai = 1, grop = 7 where id = ?"), {ids[1]});
        else if (elsewhere == "delete")
            Db::exec(QStringLiteral("delete from renwu where id = ?"), {ids[1]});
        // From here on, only messages caused by the entry count.
        f->messages().clear();
        choose("AllDaizhengli");
        if (!elsewhere.isEmpty()) {
            QCOMPARE(
                f->messages().texts(),
                QStringList{QStringLiteral("有1个任务在显示之后已经完成、放弃或删除，没有转入待整理！")});
            // A task finished elsewhere must still have status 1, so it was not reopened. A
            // deleted one must count 0, so it was not written back.
            QCOMPARE(
                Db::scalar("select count(*) from renwu where id = ? and zhuangtai = 1", {ids[1]}).toInt(),
                elsewhere == "finish" ? 1 : 0);
            QVERIFY(!rowOf(win->ListView2, ids[1]));
            QVERIFY(rowOf(win->ListView2, ids[0]) && rowOf(win->ListView2, ids[2]));
            return;
        }
        QVERIFY(f->messages().texts().isEmpty());
        // A moved task has to meet all four conditions at once; a changed grop with the old day or
        // status left behind would not be counted.
        const int inInbox =
            Db::scalar(
                "select count(*) from renwu where grop=0 and zhuangtai=0 and weipai='i' and today is null")
                .toInt();
        // In the inbox case nothing moves, but the three seeded tasks are there already and meet
        // the conditions.
        QCOMPARE(inInbox, tab == 0 ? 3 : moved);
        if (tab != 0 && tab != 5) {
            // The source list is empty even in the narrowed case: only 甲 was shown and it has
            // left. The other two stay in the table with grop 4, as the count of 1 above confirms.
            QCOMPARE(list->topLevelItemCount(), 0);
            QCOMPARE(win->ListView2->topLevelItemCount(), moved);
            QVERIFY(rowOf(win->ListView2, ids[0])); // done before, open again now
        } else {
            QCOMPARE(list->topLevelItemCount(), 3);
        }
    }

    void movesLeaveOtherListsAsShown()
    {
        const qint64 a = task(QStringLiteral("甲"), 0);
        task(QStringLiteral("乙"), 0);
        Frmrw* win = showOn(0);
        win->Text1->setText(QStringLiteral("甲"));
        win->SearchRW();
        win->ListView2->doItemsLayout();
        QCOMPARE(win->ListView2->topLevelItemCount(), 1);
        // Another window's change refills the shown list, narrowed as it is; the window's own move
        // does not refill it.
        QVERIFY(win->openTaskMenu(win->ListView2, pointAt(win->ListView2, a)));
        choose("mashang");
        // 0 rows and not 1: 乙 is still in the inbox, but the move must not bring it into the
        // narrowed list.
        QCOMPARE(win->ListView2->topLevelItemCount(), 0);
        QCOMPARE(win->ListView3->topLevelItemCount(), 1);
        // Its title contains 甲 and so passes the filter, while 乙 does not. One row after the
        // refill therefore shows that the narrowing was applied again.
        const qint64 added = task(QStringLiteral("甲二"), 0);
        emit hub().tasksChanged();
        QCOMPARE(win->ListView2->topLevelItemCount(), 1);
        QVERIFY(rowOf(win->ListView2, added));
    }

    // A dialog or the wizard changes a task of a narrowed list scrolled down: the moved row leaves,
    // the narrowing, the place and the highlight stay, and 全部转待整理 takes only the rows shown.
    void dialogMovesKeepTheNarrowing_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("delegate") << 1 << "weipai" << true;
        QTest::newRow("schedule") << 3 << "richeng" << true;
        QTest::newRow("wizard files") << 0 << "file" << true;
        QTest::newRow("wizard edits") << 0 << "edit" << false;
    }
    void dialogMovesKeepTheNarrowing()
    {
        QFETCH(int, tab);
        QFETCH(QString, action);
        QFETCH(bool, leaves);
        // The grop whose tasks each tab lists, indexed by tab.
        const int grop = QList<int>{0, 5, 4, 6}.at(tab);
        QList<qint64> narrowed;
        // Sixty tasks that match the filter "12", mixed with sixty that do not. The second kind
        // ends in a Chinese character instead of a number, since 其他12 would match as well.
        for (int i = 1; i <= 60; ++i) {
            const QVariantMap day = grop == 5 ? cols({{"today", "2026-12-13"}}) : QVariantMap();
            const qint64 id = task(QStringLiteral("任务12-%1").arg(i, 2, 10, QLatin1Char('0')), grop, day);
            task(QStringLiteral("其他") + QChar(0x4E00 + i), grop, day);
            narrowed << id;
        }
        Frmrw* win = showOn(tab);
        for (QCheckBox* box : {win->Check1, win->Check2, win->Check3, win->Check4, win->Check5, win->Check6})
            box->setChecked(false);
        // Each tab has its own filter box, and tab 3 uses Check6. The others are unticked above,
        // so only the list under test is narrowed.
        QList<QCheckBox*>{win->Check1, win->Check2, win->Check3, win->Check6}.at(tab)->setChecked(true);
        win->Text1->setText(QStringLiteral("12"));
        win->Command6->click();
        QTreeWidget* list = win->tabList(tab);
        QCOMPARE(list->topLevelItemCount(), 60);
        // The 41st of the sixty, 任务12-41, far enough down that the list has to scroll to it.
        const qint64 id = narrowed[40];
        list->scrollToItem(rowOf(list, id), QAbstractItemView::PositionAtCenter);
        const int place = list->verticalScrollBar()->value();
        // At position 0 the later check that the place was kept would prove nothing.
        QVERIFY(place > 0);
        // The title that must be highlighted afterwards: the row below if this one leaves,
        // otherwise the row itself. The text is kept because the item may be replaced when the
        // list is refilled.
        const QString stays = (leaves ? list->itemBelow(rowOf(list, id)) : rowOf(list, id))->text(1);
        QVERIFY(win->openTaskMenu(list, pointAt(list, id)));
        if (action == "weipai") {
            choose("weipai");
            auto* dialog = Windows::find<Dlogweituo>();
            dialog->Text2->setText(QStringLiteral("王五"));
            dialog->Command1->click();
        } else if (action == "richeng") {
            choose("richeng");
            Windows::find<DlogRicheng>()->Command1->click();
        } else {
            choose("xiangdao");
            auto* wizard = Windows::find<FrmGTD>();
            // Option 2 files the task with the first button alone. Option 0 leads to a second
            // step, where the details are entered and Command2 confirms.
            wizard->Option1[action == "file" ? 2 : 0]->setChecked(true);
            wizard->Command1->click();
            if (action == "edit") {
                wizard->RichTextBox1->setPlainText(QStringLiteral("细节"));
                wizard->Command2->click();
            }
        }
        QCOMPARE(list->topLevelItemCount(), leaves ? 59 : 60);
        QCOMPARE(bool(rowOf(list, id)), !leaves);
        // The count alone could hide a swap, so each row left is checked against the filter.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            QVERIFY(list->topLevelItem(i)->text(1).contains(QStringLiteral("12")));
        QCOMPARE(list->verticalScrollBar()->value(), place);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(1), stays);

        if (tab == 0)
            return; // every task of the inbox is there already
        QVERIFY(win->openTaskMenu(list, pointAt(list, narrowed[0])));
        choose("AllDaizhengli");
        // 120 tasks were seeded. The dialog moved one, this entry takes the 59 still shown, and
        // the 60 that the filter hides keep their grop.
        QCOMPARE(Db::scalar("select count(*) from renwu where grop=0").toInt(), 59);
        QCOMPARE(Db::scalar("select count(*) from renwu where grop=?", {grop}).toInt(), 60);
    }

    void failedWriteChangesNoList()
    {
        const qint64 id = task(QStringLiteral("甲"), 0);
        // Makes every update of renwu fail inside the database, while reading the lists still
        // works.
        Db::exec("create trigger no_update before update on renwu begin select raise(abort, 'locked'); end");
        Frmrw* win = showOn(0);
        QVERIFY(win->openTaskMenu(win->ListView2, pointAt(win->ListView2, id)));
        choose("dengdai");
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().startsWith(QStringLiteral("数据库操作没有完成")));
        // The row stays where it was and the to-do list stays empty: the lists may change only
        // after the write has succeeded.
        QVERIFY(rowOf(win->ListView2, id));
        QCOMPARE(win->ListView5->topLevelItemCount(), 0);
    }

    void scheduleDialogMovesTheMenuTask()
    {
        const qint64 id = task(QStringLiteral("甲"), 4, cols({{"weipai", "张三"}, {"intime", "09:30:00"}}));
        const qint64 other = task(QStringLiteral("乙"), 4, cols({{"weipai", "李四"}}));
        Frmrw* win = showOn(2);
        QVERIFY(win->openTaskMenu(win->ListView4, pointAt(win->ListView4, id)));
        choose("richeng");
        auto* dialog = Windows::find<DlogRicheng>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->taskId(), id);
        QCOMPARE(dialog->DTP1->date(), QDate(2026, 12, 13));
        // The dialog must keep the task it was opened for, whatever row is selected in the window
        // behind it.
        win->ListView4->setCurrentItem(rowOf(win->ListView4, other));
        dialog->DTP1->setDate(QDate(2026, 12, 16));
        dialog->Command1_Click();
        QCOMPARE(column(id, "grop").toInt(), 5);
        QCOMPARE(column(id, "today").toString(), QStringLiteral("2026-12-16"));
        QCOMPARE(column(id, "weipai").toString(), QStringLiteral("张三")); // kept
        QCOMPARE(column(other, "grop").toInt(), 4);
        // The schedule shows the day in column 2, so the list must carry the date chosen in the
        // dialog and not the 13th it first offered.
        QCOMPARE(rowOf(win->ListView3, id)->text(2), QStringLiteral("2026-12-16"));
        QVERIFY(!rowOf(win->ListView4, id));
        QVERIFY(rowOf(win->ListView4, other));
    }

    void delegateDialogMovesTheMenuTask()
    {
        const qint64 id = task(QStringLiteral("甲"), 6);
        Frmrw* win = showOn(3);
        QVERIFY(win->openTaskMenu(win->ListView5, pointAt(win->ListView5, id)));
        choose("weipai");
        auto* dialog = Windows::find<Dlogweituo>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->taskId(), id);
        // The spaces around the name must be gone both in the table and in the list.
        dialog->Text2->setText(QStringLiteral("  王五 "));
        dialog->Command1_Click();
        QCOMPARE(column(id, "grop").toInt(), 4);
        QCOMPARE(column(id, "weipai").toString(), QStringLiteral("王五"));
        QCOMPARE(rowOf(win->ListView4, id)->text(2), QStringLiteral("王五"));
        QVERIFY(!rowOf(win->ListView5, id));
    }

    void wizardFilesTheMenuTask()
    {
        // This task sits in the inbox while the menu is opened on another list. The wizard must
        // take the menu's task and leave this one alone.
        const qint64 inbox = task(QStringLiteral("收集"), 0);
        const qint64 reference = task(QStringLiteral("资料"), 3);
        Frmrw* win = showOn(4);
        QVERIFY(rowOf(win->ListView2, inbox));
        QVERIFY(win->openTaskMenu(win->ListView6, pointAt(win->ListView6, reference)));
        choose("xiangdao");
        auto* wizard = Windows::find<FrmGTD>();
        QVERIFY(wizard && wizard->isVisible());
        QCOMPARE(wizard->taskId(), reference);
        wizard->Option1[1]->setChecked(true); // rubbish: deleted
        wizard->Command1_Click();
        QCOMPARE(Db::scalar("select count(*) from renwu where id=?", {reference}).toInt(), 0);
        QCOMPARE(Db::scalar("select count(*) from renwu where id=?", {inbox}).toInt(), 1);
        QVERIFY(!rowOf(win->ListView6, reference));
    }

    // An empty message means that the button acts on the current row; otherwise the list is empty
    // and the message is all that happens.
    void buttonsOnTheCurrentTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit on the recurring tab") << 6 << true << "Command2"
                                                   << "";
        QTest::newRow("edit, empty recurring tab") << 6 << false << "Command2"
                                                   << "没有可供编辑的任务！";
        QTest::newRow("edit on the inbox") << 0 << true << "Command2"
                                           << "";
        QTest::newRow("delete on the recurring tab") << 6 << true << "Command3"
                                                     << "";
        QTest::newRow("delete on the review") << 5 << true << "Command3"
                                              << "";
        QTest::newRow("delete, empty to-do tab") << 3 << false << "Command3"
                                                 << "没有可供删除的任务！";
    }
    void buttonsOnTheCurrentTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, rows);
        QFETCH(QString, button);
        QFETCH(QString, message);
        qint64 first = 0;
        qint64 second = 0;
        if (rows) {
            // Columns and grop that put both tasks on the tab under test. Tab 3 appears only
            // without rows, so it needs no values of its own.
            const QVariantMap c = tab == 6   ? cols({{"type1", 4}})
                                  : tab == 5 ? cols({{"zhuangtai", 1}, {"today", "2026-12-13"}})
                                             : QVariantMap();
            const int grop = tab == 5 ? 7 : tab == 6 ? 5 : 0;
            first = task(QStringLiteral("甲"), grop, c);
            second = task(QStringLiteral("乙"), grop, c);
        }
        Frmrw* win = showOn(tab);
        QTreeWidget* list = win->tabList(tab);
        // The second row is made current, so a button that simply took the first one would fail
        // the checks below.
        if (rows)
            list->setCurrentItem(rowOf(list, second));
        QTest::mouseClick(win->findChild<QPushButton*>(button), Qt::LeftButton);
        if (!message.isEmpty()) {
            QCOMPARE(f->messages().texts(), QStringList{message});
            QVERIFY(edited.isEmpty());
            return;
        }
        QVERIFY(f->messages().shown.isEmpty()); // deleting asks nothing
        if (button == QLatin1String("Command2")) {
            QCOMPARE(edited, QList<qint64>{second});
        } else {
            QCOMPARE(Db::scalar("select count(*) from renwu where id=?", {second}).toInt(), 0);
            QVERIFY(!rowOf(list, second));
            QVERIFY(rowOf(list, first));
            // With the selection gone, the button does nothing.
            list->clearSelection();
            QTest::mouseClick(win->Command3, Qt::LeftButton);
            QCOMPARE(Db::scalar("select count(*) from renwu where id=?", {first}).toInt(), 1);
        }
    }

    void doubleClickEdits()
    {
        const qint64 id = task(QStringLiteral("甲"), 5, cols({{"type1", 4}, {"today", "2026-12-13"}}));
        Frmrw* win = showOn(6);
        const QPoint at = pointAt(win->ListView1, id);
        // The view accepts a double click only on the row that was pressed before it, so a press
        // and release at the same point come first.
        QTest::mousePress(win->ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(win->ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(win->ListView1->viewport(), Qt::LeftButton, {}, at);
        // One double click asks for the editor once, with the id of the row hit.
        QCOMPARE(edited, QList<qint64>{id});
    }
};

QUORVEL_TEST(TestListActions)
#include "tst_listactions.moc"
