/*
 * Drives the Frmjs window through its lists, buttons and context menus and compares the rows
 * shown, the message texts and the stored values. Goals are seeded before the window opens,
 * because its lists show what was stored when they were filled. The tests about changes made
 * elsewhere use that gap: they run SQL behind the open window, then act on a row that is out of
 * date. Setup and teardown around each run give it newly seeded roles and close its windows. The
 * expected dates and tabs take 2026-12-13 as today.
 */
#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "goals/Dlogmb.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "goals/GoalIcons.h"
#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "ui/ReportRows.h"
#include "ui/Site.h"
#include "ui/Windows.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using GoalSeed::rows;

// Qt Test runs the private slots as tests and pairs a slot named x_data with the test x, which
// then runs once per data row. init and cleanup surround each of those runs. Helpers such as open
// and choose stay outside the slots section, or they would be taken for tests.
class TestFrmjs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Ids of the two roles, set again by init for each run. Tests also address the roles by list
    // position: row 0 is 全部主题, row 1 is work and row 2 is home.
    qint64 work = 0, home = 0;

    // Call this after seeding. What a test writes with Db::exec afterwards is not in the rows the
    // window already shows, and the tests of outside changes depend on that.
    Frmjs* open()
    {
        Frmjs* w = Windows::get<Frmjs>();
        w->show();
        return w;
    }

    // Right-clicks the row of `list` holding `id` and picks `entry` of the menu that opens.
    void choose(Frmjs* w, QTreeWidget* list, int row, const char* entry)
    {
        // Forces the layout now, so the rectangle read next fits the current rows even if the list
        // was refilled a moment ago. The row argument is a zero-based position in the list, not a
        // database id.
        list->doItemsLayout();
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        QVERIFY(list == w->ListView6 ? w->openLongMenu(at) : w->openGoalMenu(list, at));
        // Actions are looked up by object name among the window's children, so entry has to be the
        // name of an existing action. Triggering it runs its handler directly, without a mouse
        // click on the menu.
        w->findChild<QAction*>(QLatin1String(entry))->trigger();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        work = GoalSeed::role("工作");
        home = GoalSeed::role("家庭");
    }
    void cleanup()
    {
        // The windows close while the fixture still exists; it is released last. Swapping the
        // steps would leave open windows without it.
        GoalSeed::closeWindows();
        Windows::closeAll();
        f.reset();
    }

    // A key move through the roles filters the goals as a click does, and 添加 preselects that role.
    void keyboardChoosesTheRole()
    {
        using namespace ListInput;
        GoalSeed::goal("周报", work, "2026-12-13", "2026-12-19");
        GoalSeed::goal("家务", home, "2026-12-13", "2026-12-19");
        Frmjs* w = open();
        // Puts the current row at the top, so the first Down key lands on 工作 and the second on 家庭.
        click(w->ListView1, QStringLiteral("全部主题"));
        QCOMPARE(rows(w->ListView3).size(), 2);
        key(w->ListView1, Qt::Key_Down);
        QCOMPARE(highlighted(w->ListView1), QStringList{"工作"});
        QCOMPARE(rows(w->ListView3), QStringList{"周报|2026-12-19|0%"});
        key(w->ListView1, Qt::Key_Down);
        QCOMPARE(rows(w->ListView3), QStringList{"家务|2026-12-19|0%"});
        w->Command3->click();
        // find, unlike a call that creates the dialog, shows whether the button opened it; the
        // check that follows depends on this.
        auto* dialog = Windows::find<Dlogmb>();
        QVERIFY(dialog);
        QCOMPARE(dialog->form->Cbo1->currentData().toLongLong(), home);
        dialog->close();
    }

    void fillsEveryTabFromTheFile()
    {
        // The seven goals cover each tab. 周报 starts today and 过期 has started, so both are on tab 0
        // although 过期 is past its end. 下周 starts on 12-14 and goes to tab 1, 待定 has no dates and
        // goes to tab 2, and those with state 1 or 2 belong to tab 3.
        GoalSeed::goal("周报", work, "2026-12-13", "2026-12-19", 0, 30);
        GoalSeed::goal("过期", home, "2026-11-01", "2026-12-01", 0, 0);
        GoalSeed::goal("下周", work, "2026-12-14", "2026-12-20", 0, 50);
        GoalSeed::goal("待定", home, "", "", 0, 10);
        GoalSeed::goal("完成", work, "2026-12-01", "2026-12-05", 1, 100, "2026-12-06");
        GoalSeed::goal("完成无日期", work, "", "", 1, 100, "2026-12-10");
        GoalSeed::goal("上月放弃", work, "2026-11-01", "2026-11-05", 2, 40, "2026-11-06");
        Frmjs* w = open();
        QCOMPARE(rows(w->ListView1), (QStringList{"全部主题", "工作", "家庭"}));
        // Column 0 holds the id, which rows() leaves out; the title is in column 1. The id 0
        // stands for 全部主题, so that row is selected when the window opens.
        QCOMPARE(w->ListView1->selectedItems().value(0)->text(0), QStringLiteral("0"));
        // The review range starts as the first of the current month up to today, here 2026-12-01
        // to 2026-12-13.
        QCOMPARE(w->DTP1->date(), QDate(2026, 12, 1));
        QCOMPARE(w->DTP2->date(), QDate(2026, 12, 13));
        QVERIFY(!w->Picture1->isVisible());
        QCOMPARE(rows(w->ListView3), (QStringList{"过期|2026-12-01|0%", "周报|2026-12-19|30%"}));
        // QIcon has no equality operator, so the cache keys are compared. They match only if
        // GoalIcons hands out copies of the same icon on each call.
        QCOMPARE(w->ListView3->topLevelItem(0)->icon(1).cacheKey(), GoalIcons::triangle().cacheKey());

        w->SSTab1->setCurrentIndex(1);
        QCOMPARE(rows(w->ListView4), QStringList{"下周|2026-12-20|50%"});
        w->SSTab1->setCurrentIndex(2);
        QCOMPARE(rows(w->ListView5), QStringList{"待定||10%"});
        w->SSTab1->setCurrentIndex(3);
        // The range is matched against the finishing date, not the end date: 完成无日期 has no end date
        // but finished on 12-10, so it is listed. 上月放弃 finished on 11-06, before 12-01, and is
        // left out. A missing end date reads 未记录时间 here, while the 待定 row on tab 2 shows an empty
        // cell.
        QCOMPARE(rows(w->ListView2), (QStringList{"完成无日期|未记录时间|100%", "完成|2026-12-05|100%"}));
        QCOMPARE(w->ListView2->topLevelItem(0)->icon(1).cacheKey(), GoalIcons::tick().cacheKey());

        // A role narrows the current tab only; the pickers alone change nothing until "重置".
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(2));
        w->ListView1_ItemClick();
        QVERIFY(w->ListView2->topLevelItemCount() == 0);
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(1)); // lists that role's goals
        // Two rows at this point, 完成无日期 and 完成. Moving the start to 11-01 must leave them alone
        // until Command11 is clicked, which then brings in 上月放弃 as the third.
        const int listed = w->ListView2->topLevelItemCount();
        w->DTP1->setDate(QDate(2026, 11, 1));
        QCOMPARE(w->ListView2->topLevelItemCount(), listed);
        w->Command11->click();
        QCOMPARE(rows(w->ListView2).size(), 3);
        // Coming back to tab 0 applies the role chosen on tab 3: 过期 belongs to 家庭, so only 周报 is
        // left.
        w->SSTab1->setCurrentIndex(0);
        QCOMPARE(rows(w->ListView3), QStringList{"周报|2026-12-19|30%"});
    }

    // The slider has one step per 10 percent, and halves go to the even step: 25 gives 2.5 and
    // lands on 2, while 35 gives 3.5 and lands on 4. Ordinary rounding up would put 25 on 3.
    void progressPanel_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("slider");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("25") << 25 << 2;
        QTest::newRow("35") << 35 << 4;
        QTest::newRow("100") << 100 << 10;
    }
    void progressPanel()
    {
        QFETCH(int, stored);
        QFETCH(int, slider);
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19", 0, stored);
        Frmjs* w = open();
        choose(w, w->ListView3, 0, "progress");
        QVERIFY(w->Picture1->isVisible());
        // The label shows the stored value itself, such as 25%, even where the slider can only
        // stand at 2.
        QCOMPARE(w->Label1->text(), QStringLiteral("完成度：%1%").arg(stored));
        QCOMPARE(w->Slider1->value(), slider);
        // QSlider signals only a real change. No data row starts at 7, so this step updates the
        // label to 7 * 10 = 70% in each run.
        w->Slider1->setValue(7);
        QCOMPARE(w->Label1->text(), QStringLiteral("完成度：70%"));
        w->Command10->click();
        QVERIFY(!w->Picture1->isVisible());
        QCOMPARE(PlanStore::goal(goal)->progress, 70);
        QCOMPARE(w->ListView3->topLevelItem(0)->text(3), QStringLiteral("70%"));
    }

    // The panel stays open across tabs; the save acts on the row selected then.
    void progressFollowsTheSelectionAtSave()
    {
        GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19", 0, 30);
        // A finished goal without an end date; its finishing date 12-06 lies within the review
        // range, so it is the one row on tab 3.
        const qint64 ended = GoalSeed::goal("完成", work, "", "", 1, 100, "2026-12-06");
        Frmjs* w = open();
        choose(w, w->ListView3, 0, "progress");
        w->SSTab1->setCurrentIndex(3);
        // The panel was opened for 周报 at 30 percent, so the slider stands at 3 and moving it to 0
        // is a real change. The save then writes 0 to 完成, the row selected on the tab now in
        // front.
        w->Slider1->setValue(0);
        w->Command10->click();
        QCOMPARE(PlanStore::goal(ended)->progress, 0);
        QCOMPARE(w->ListView2->topLevelItem(0)->text(3), QStringLiteral("0%"));
        w->Picture1->show();
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QVERIFY(!w->Picture1->isVisible());
    }

    void stateMenus()
    {
        // 甲 ends a day before 乙, which keeps them at rows 0 and 1 of tab 0. The menu choices below
        // count on these positions.
        const qint64 done = GoalSeed::goal("甲", work, "2026-12-01", "2026-12-19", 0, 30);
        const qint64 dropped = GoalSeed::goal("乙", work, "2026-12-01", "2026-12-20", 0, 30);
        Frmjs* w = open();
        choose(w, w->ListView3, 0, "wancheng");
        choose(w, w->ListView3, 1, "fangqi");
        choose(w, w->ListView3, 1, "dengdai"); // no action
        // Completing sets the progress to 100, while giving up leaves it at 30. Both rows stay on
        // tab 0 after their state has changed, with a new icon.
        QCOMPARE(rows(w->ListView3), (QStringList{"甲|2026-12-19|100%", "乙|2026-12-20|30%"}));
        QCOMPARE(w->ListView3->topLevelItem(0)->icon(1).cacheKey(), GoalIcons::tick().cacheKey());
        QCOMPARE(w->ListView3->topLevelItem(1)->icon(1).cacheKey(), GoalIcons::cross().cacheKey());
        QCOMPARE(PlanStore::goal(done)->zhuangtai, 1);
        QCOMPARE(PlanStore::goal(dropped)->zhuangtai, 2);
        QCOMPARE(PlanStore::goal(dropped)->progress, 30);
        // The row stays with its new state, which the next choice starts from.
        choose(w, w->ListView3, 0, "fangqi");
        QCOMPARE(PlanStore::goal(done)->zhuangtai, 2);
        choose(w, w->ListView3, 0, "wancheng");
        QCOMPARE(PlanStore::goal(done)->zhuangtai, 1);
        QVERIFY(f->messages().shown.isEmpty());

        // No menu over empty space or for the left button.
        QVERIFY(!w->openGoalMenu(w->ListView3, QPoint(5, w->ListView3->viewport()->height() - 2)));

        // Filling the review tab lists both ended goals, 甲 in row 0. Reopening 甲 takes it off this
        // tab, so one row is left.
        w->SSTab1->setCurrentIndex(3);
        QCOMPARE(w->ListView2->topLevelItemCount(), 2);
        choose(w, w->ListView2, 0, "weijieshu");
        QCOMPARE(f->messages().last(), QStringLiteral("已转变状态为未完成，请修改目标的执行和截止日期！"));
        QCOMPARE(w->ListView2->topLevelItemCount(), 1);
        const Goal reopened = *PlanStore::goal(done);
        // Reopening resets the state alone. Progress stays at 100 and the finishing date stays at
        // today, 2026-12-13, as the menu choices on tab 0 had set them.
        QCOMPARE(reopened.zhuangtai, 0);
        QCOMPARE(reopened.progress, 100);
        QCOMPARE(reopened.wcdate, QDate(2026, 12, 13));
        Dlogmodmb* editor = Dlogmodmb::open(done); // the editor the reopening showed
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->goalId(), done);
    }

    void longTermList()
    {
        // Must agree with the day the window counts from, as the expected texts hold fixed dates:
        // 30 days back is 2026-11-13 and 5 days ahead is 2026-12-18.
        const QDate today(2026, 12, 13);
        PlanStore::addLongGoal("轻", today.addDays(-30), today.addDays(5), 2);
        const qint64 late = PlanStore::addLongGoal("过期", today.addDays(-30), today.addDays(-1), 8);
        PlanStore::addLongGoal("到期", today.addDays(-30), today, 8);
        const qint64 done = PlanStore::addLongGoal("完成", today.addDays(-30), today.addDays(-3), 5);
        // The state the goal is expected to have comes before the new one. A goal that was just
        // added is still waiting, so the change applies.
        PlanStore::setLongGoalState(done, PlanCodes::LongWaiting, PlanCodes::LongDone);
        Frmjs* w = open();
        // Higher weights come first: 8, 8, 5, 2. A goal ending today still runs with 0 days left;
        // it turns to 拖延 only once its end has passed, as 过期 did by 1 day. A finished goal keeps
        // 完成 but still counts the days since its end, 3 here.
        QCOMPARE(rows(w->ListView6), (QStringList{"过期|8|2026-11-13|2026-12-12|拖延|超出：1天",
                                                  "到期|8|2026-11-13|2026-12-13|执行|还剩：0天",
                                                  "完成|5|2026-11-13|2026-12-10|完成|超出：3天",
                                                  "轻|2|2026-11-13|2026-12-18|执行|还剩：5天"}));
        QCOMPARE(w->ListView6->topLevelItem(0)->foreground(1).color(), QColor(255, 0, 0));
        QCOMPARE(w->ListView6->topLevelItem(2)->foreground(6).color(), QColor(36, 88, 33));

        choose(w, w->ListView6, 2, "c_dengdai"); // waiting again, past its end: overdue
        QCOMPARE(w->ListView6->topLevelItem(2)->text(5), QStringLiteral("拖延"));
        // Giving up sets wczt to 2 and turns the row from red to grey. It keeps its place at the
        // top, which the deletion below relies on.
        choose(w, w->ListView6, 0, "c_fangqi");
        QCOMPARE(PlanStore::longGoal(late)->wczt, 2);
        QCOMPARE(w->ListView6->topLevelItem(0)->foreground(1).color(), QColor(115, 115, 115));

        w->ListView6->setCurrentItem(w->ListView6->topLevelItem(0));
        w->Command9->click();
        QVERIFY(!PlanStore::longGoal(late));
        QCOMPARE(w->ListView6->topLevelItemCount(), 3);
        QVERIFY(f->messages().shown.isEmpty()); // no question before it
    }

    // Every message of the window, from an empty or fitting state.
    void messages_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("expected");
        auto row = [](const char* name, const char* action, int tab, const QStringList& expected) {
            QTest::newRow(name) << QString::fromLatin1(action) << tab << expected;
        };
        row("edit all roles", "editRole", 0, {"全部主题是默认的，不能修改这个项目！"});
        row("double-click all roles", "dblRole", 0, {"这个主题是默认的，不可以编辑！"});
        row("delete all roles", "deleteRole", 0, {"该主题属于默认，无法删除！"});
        row("edit goal tab 0", "editGoal", 0, {"没有可修改的已开始目标！"});
        row("edit goal tab 1", "editGoal", 1, {"没有可修改的未开始目标！"});
        row("edit goal tab 2", "editGoal", 2, {"没有可修改的待安排目标！"});
        row("edit goal tab 3", "editGoal", 3, {"没有可修改的已修改目标！"});
        const QString ask = QStringLiteral("删除目标后，该目标下的任务也会全部被删除，确定删除吗？");
        // The question is asked before the window looks for a selected goal, so an empty tab
        // produces two messages, in this order. No answer is queued in the test, and the deletion
        // still goes on to the second one.
        row("delete goal tab 0", "deleteGoal", 0, {ask, "没有需要删除的本周目标！"});
        row("delete goal tab 1", "deleteGoal", 1, {ask, "没有需要删除的下周目标！"});
        row("delete goal tab 2", "deleteGoal", 2, {ask, "没有需要删除的待定目标！"});
        row("delete goal tab 3", "deleteGoal", 3, {ask, "没有需要删除的回顾目标！"});
        row("progress on empty tab", "progress", 0, {"没有可选择修改进度的目标！"});
        // The panel has not been opened in this case. click() works on a hidden button as long as
        // it is enabled, so the save can still be reached.
        row("save progress on empty tab", "saveProgress", 1, {"没有可更新进度的目标！"});
        row("modify long-term", "modifyLong", 0, {"没有可修改的长期目标！"});
        row("delete long-term", "deleteLong", 0, {"没有可删除的长期目标！"});
    }
    void messages()
    {
        QFETCH(QString, action);
        QFETCH(int, tab);
        QFETCH(QStringList, expected);
        // Only the two roles exist here, so the goal lists are empty and 全部主题 is the selected
        // role. That is the state each expected message belongs to.
        Frmjs* w = open();
        w->SSTab1->setCurrentIndex(tab);
        if (action == "editRole")
            w->Command6->click();
        else if (action == "dblRole")
            w->roleDoubleClicked();
        else if (action == "deleteRole")
            w->Command2->click();
        else if (action == "editGoal")
            w->Command4->click();
        else if (action == "deleteGoal")
            w->Command5->click();
        else if (action == "progress")
            w->openProgressPanel();
        else if (action == "saveProgress")
            w->Command10->click();
        else if (action == "modifyLong")
            w->Command8->click();
        else if (action == "deleteLong")
            w->Command9->click();
        // Compares the whole sequence, so an extra or repeated message fails as well as a wrong
        // one.
        QCOMPARE(f->messages().texts(), expected);
    }

    // A role, goal or long-term goal the other program deleted after the window listed it: the
    // window's write finds it gone, writes nothing, says so, and the row leaves its list.
    void writesForWhatWentMeanwhile_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("listed"); // the list the row was in, afterwards
        const QString goal = "该目标已经不存在！", longGoal = "该长期目标已经不存在！";
        QTest::newRow("删除 role") << "deleteRole"
                                   << "该角色已经不存在！"
                                   << "全部主题,家庭";
        QTest::newRow("删除 goal") << "deleteGoal" << goal << "家务";
        QTest::newRow("目标完成") << "wancheng" << goal << "家务";
        QTest::newRow("目标放弃") << "fangqi" << goal << "家务";
        QTest::newRow("更新进度") << "progress" << goal << "家务";
        QTest::newRow("删除 long-term") << "deleteLong" << longGoal << "读书";
        QTest::newRow("长期目标完成") << "c_wancheng" << longGoal << "读书";
    }
    void writesForWhatWentMeanwhile()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        QFETCH(QString, listed);
        // Each list gets a pair: one entry that will vanish and one that must survive. The
        // survivors show that only the missing row leaves the list.
        GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        GoalSeed::goal("家务", home, "2026-12-01", "2026-12-20");
        PlanStore::addLongGoal("跑步", QDate(2026, 1, 1), QDate(2027, 1, 1), 8);
        PlanStore::addLongGoal("读书", QDate(2026, 1, 1), QDate(2027, 1, 1), 5);
        Frmjs* w = open();
        ListInput::click(w->ListView1, QStringLiteral("工作"));
        ListInput::click(w->ListView1, QStringLiteral("全部主题"));
        ListInput::click(w->ListView3, QStringLiteral("周报"));
        ListInput::click(w->ListView6, QStringLiteral("跑步"));
        // The role has to be clicked while it still exists. Clicking one that is already gone
        // brings up the message by itself, before any deletion is tried.
        if (action == "deleteRole") {
            ListInput::click(w->ListView1, QStringLiteral("工作"));
            Db::exec("delete from juese where id = ?", {work});
        }
        // Both deletes run for each action, so the counts at the end are the same for all data
        // rows.
        Db::exec("delete from mubiao where title = '周报'");
        Db::exec("delete from lmubiao where title = '跑步'");
        // Used by the deletions that ask first; the other actions leave it unused.
        f->messages().answers << MessageBox::Yes;
        if (action == "deleteRole")
            QTest::mouseClick(w->Command2, Qt::LeftButton);
        else if (action == "deleteGoal")
            QTest::mouseClick(w->Command5, Qt::LeftButton);
        else if (action == "progress") {
            choose(w, w->ListView3, 0, "progress");
            QTest::mouseClick(w->Command10, Qt::LeftButton);
        } else if (action == "deleteLong")
            QTest::mouseClick(w->Command9, Qt::LeftButton);
        else if (action == "c_wancheng")
            choose(w, w->ListView6, 0, "c_wancheng");
        else
            choose(w, w->ListView3, 0, action.toLatin1().constData());
        // Looks at the last message only, since a deletion that asks has shown its question before
        // it.
        QCOMPARE(f->messages().last(), message);
        // Among the action names, "ong" occurs only in deleteLong, and c_ marks the long-term menu
        // entries. Both mean ListView6; a new action name has to fit this choice.
        QTreeWidget* list = action == "deleteRole"                              ? w->ListView1
                            : action.contains("ong") || action.startsWith("c_") ? w->ListView6
                                                                                : w->ListView3;
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names << list->topLevelItem(i)->text(1);
        QCOMPARE(names.join(','), listed);
        QCOMPARE(Db::scalar("select count(*) from mubiao").toInt(), 1);
        // Yields 读书0: one long-term goal is left and its state is still 0, so the refused write
        // changed nothing else.
        QCOMPARE(Db::scalar("select group_concat(title || wczt) from lmubiao").toString(),
                 QStringLiteral("读书0"));
    }

    // The other program changed a goal's state or progress after the window listed it: the write
    // finds it not as its row showed, writes nothing, says what it found, and the list shows it.
    void writesForWhatChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        // For example "1 100|2|0": 周报 has state 1 and progress 100, 旧 has state 2 and 跑步 has state
        // 0.
        QTest::addColumn<QString>("stored"); // 周报's state and progress, 旧's state, 跑步's state
        QTest::addColumn<QString>("listed"); // the list the action was on, afterwards
        const QString goal = "update mubiao set %1 where title = '周报'";
        const QString changed = "该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！";
        auto row = [](const char* name, const char* action, const QString& elsewhere, const QString& message,
                      const char* stored, const char* listed) {
            QTest::newRow(name) << QString::fromLatin1(action) << elsewhere << message << QString(stored)
                                << QString(listed);
        };
        // An empty last column means that the list ends up with no rows: 周报 is no longer running
        // and leaves tab 0, where it was the only entry.
        row("目标完成, given up", "wancheng", goal.arg("zhuangtai = 2, wcdate = '2026-12-12'"),
            "该目标已经放弃！", "2 30|2|0", "");
        row("目标放弃, done", "fangqi", goal.arg("zhuangtai = 1, progress = 100"), "该目标已经完成！",
            "1 100|2|0", "");
        row("删除 goal, done", "deleteGoal", goal.arg("zhuangtai = 1, progress = 100"), "该目标已经完成！",
            "1 100|2|0", "");
        // The window showed 30 percent, the stored value became 60 and the save would write 50.
        // The 60 must survive and appear in the row.
        row("更新进度, set", "progress", goal.arg("progress = 60"), changed.arg("目标"), "0 60|2|0",
            "周报 60%");
        row("转未结束, reopened", "weijieshu", "update mubiao set zhuangtai = 0 where title = '旧'",
            "该目标已经转未结束！", "0 30|0|0", "");
        // No where clause is needed, as 跑步 is the only long-term goal this test seeds.
        row("长期目标放弃, done", "c_fangqi", "update lmubiao set wczt = 1", "该长期目标已经完成！",
            "0 30|2|1", "跑步 完成");
        row("等待完成, given up", "c_dengdai", "update lmubiao set wczt = 2", "该长期目标已经放弃！",
            "0 30|2|2", "跑步 放弃");
        row("删除 long-term, given up", "deleteLong", "update lmubiao set wczt = 2", "该长期目标已经放弃！",
            "0 30|2|2", "跑步 放弃");
        row("删除 role, renamed", "deleteRole", "update juese set name = '职场' where name = '工作'",
            changed.arg("角色"), "0 30|2|0", "全部主题,职场,家庭");
    }
    void writesForWhatChangedMeanwhile()
    {
        QFETCH(QString, action);
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19", 0, 30);
        GoalSeed::goal("旧", work, "2026-11-01", "2026-11-30", 2, 0, "2026-12-10");
        PlanStore::addLongGoal("跑步", QDate(2026, 1, 1), QDate(2027, 1, 1), 8);
        Frmjs* w = open();
        // This comes before the outside change because switching tabs fills the list. Done later,
        // it would read the new state and the row would no longer be out of date. The role is
        // clicked early for the same reason.
        if (action == "weijieshu")
            w->SSTab1->setCurrentIndex(3);
        if (action == "deleteRole")
            ListInput::click(w->ListView1, QStringLiteral("工作"));
        Db::exec(elsewhere);
        f->messages().answers << MessageBox::Yes; // the deletes' question
        if (action == "deleteRole")
            QTest::mouseClick(w->Command2, Qt::LeftButton);
        else if (action == "deleteGoal")
            QTest::mouseClick(w->Command5, Qt::LeftButton);
        else if (action == "deleteLong")
            QTest::mouseClick(w->Command9, Qt::LeftButton);
        else if (action == "progress") {
            choose(w, w->ListView3, 0, "progress");
            // Neither the 30 on display nor the 60 stored by the outside change, so a wrongly
            // accepted save would show up as 50.
            w->Slider1->setValue(5);
            QTest::mouseClick(w->Command10, Qt::LeftButton);
        } else if (action.startsWith("c_"))
            choose(w, w->ListView6, 0, action.toLatin1().constData());
        else
            choose(w, action == "weijieshu" ? w->ListView2 : w->ListView3, 0, action.toLatin1().constData());
        QCOMPARE(f->messages().last(), message);
        // Joins the values into one string. In SQL, || with a null gives null, so a row deleted by
        // mistake would spoil the whole result; the comparison therefore also proves that the
        // goals still exist.
        QCOMPARE(
            Db::scalar(
                "select (select zhuangtai || ' ' || progress from mubiao where title = '周报') || '|' || "
                "(select zhuangtai from mubiao where title = '旧') || '|' || "
                "(select wczt from lmubiao)")
                .toString(),
            stored);
        const bool longGoal = action.startsWith("c_") || action == "deleteLong";
        QTreeWidget* list = longGoal                 ? w->ListView6
                            : action == "weijieshu"  ? w->ListView2
                            : action == "deleteRole" ? w->ListView1
                                                     : w->ListView3;
        QStringList rowsNow;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = list->topLevelItem(i);
            // Roles are compared by name alone. Long-term rows add the state text from column 5,
            // and goal rows add the progress from column 3.
            rowsNow << (list == w->ListView1 ? r->text(1) : r->text(1) + ' ' + r->text(longGoal ? 5 : 3));
        }
        QCOMPARE(rowsNow.join(','), listed);
    }

    void deleteRoleAsksThenCascades()
    {
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        const qint64 task = GoalSeed::task("写", work, goal);
        GoalSeed::goal("完成", work, "", "", 1, 100, "2026-12-06");
        Frmjs* w = open();
        w->SSTab1->setCurrentIndex(3);
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(1));
        // Only one answer is queued. The first click uses it and must leave the role; the second
        // click finds no answer waiting and goes through as a yes.
        f->messages().answers << MessageBox::No;
        w->Command2->click();
        QVERIFY(PlanStore::role(work));
        w->Command2->click();
        QCOMPARE(f->messages().last(),
                 QStringLiteral("删除该角色（主题）后，其下面的目标和任务也都将被删除，确定删除吗？"));
        QVERIFY(!PlanStore::role(work));
        QVERIFY(!PlanStore::goal(goal));
        QVERIFY(!Db::scalar("select 1 from renwu where id = ?", {task}).isValid());
        QCOMPARE(rows(w->ListView1), (QStringList{"全部主题", "家庭"}));
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
    }

    // A deleted role's goals leave every list that shows them, also lists filled for another role
    // before and the week plan, which lets go of what it held of them.
    void roleDeletionTakesItsGoalsOut()
    {
        using namespace ListInput;
        GoalSeed::goal("周报", work, "2026-12-13", "2026-12-19");
        GoalSeed::goal("家务", home, "2026-12-13", "2026-12-19");
        GoalSeed::goal("下周", work, "2026-12-21", "2026-12-27");
        // The plan window opens first and selects 周报, so it already holds that goal when the role
        // is deleted from the other window.
        Frmmb* plan = Windows::get<Frmmb>();
        plan->show();
        click(plan->ListView1, QStringLiteral("周报"));
        // Without these nonzero values, the zeros checked at the end would prove nothing.
        QVERIFY(plan->planGoal(0) != 0 && plan->taskGoal() != 0);
        Frmjs* w = open();
        // ListView3 is filled for all roles here and is not on the current tab when 工作 is picked
        // and deleted. The deletion has to update it as well as the visible ListView4.
        QCOMPARE(rows(w->ListView3).size(), 2); // every role's goals
        w->SSTab1->setCurrentIndex(1);
        click(w->ListView1, QStringLiteral("工作"));
        QCOMPARE(rows(w->ListView4), QStringList{"下周|2026-12-27|0%"});
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(rows(w->ListView3), QStringList{"家务|2026-12-19|0%"});
        QCOMPARE(rows(w->ListView4), QStringList());
        QCOMPARE(rows(plan->ListView1), QStringList{"家务|2026-12-19"});
        // The plan does not move its selection on to 家务; it ends with no row highlighted and both
        // goal ids at 0.
        QCOMPARE(ListInput::highlighted(plan->ListView1), QStringList());
        QCOMPARE(plan->planGoal(0), 0);
        QCOMPARE(plan->taskGoal(), 0);
    }

    // A role the other program deleted, clicked: the window says so, the role leaves the list and the
    // goals of every role are listed, as under 全部主题.
    void clickOnARoleDeletedElsewhere()
    {
        using namespace ListInput;
        GoalSeed::goal("周报", work, "2026-12-13", "2026-12-19");
        GoalSeed::goal("家务", home, "2026-12-13", "2026-12-19");
        Frmjs* w = open();
        // Kept from before the outside deletion. It includes 周报, which stays listed in the end
        // because the plain SQL below takes out the role and not its goals.
        const QStringList every = rows(w->ListView3);
        // Narrows the list to 家庭 first, so that the return to the full list after the failed click
        // is a visible change.
        click(w->ListView1, QStringLiteral("家庭"));
        QCOMPARE(rows(w->ListView3), QStringList{"家务|2026-12-19|0%"});
        Db::exec("delete from juese where id = ?", {work});
        click(w->ListView1, QStringLiteral("工作"));
        QCOMPARE(f->messages().texts(), QStringList{"该角色已经不存在！"});
        QCOMPARE(rows(w->ListView1), (QStringList{"全部主题", "家庭"}));
        QCOMPARE(ReportRows::selectedId(w->ListView1), 0);
        QCOMPARE(rows(w->ListView3), every);
    }

    void deleteGoalRemovesItsRow()
    {
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        // The task belongs to 家庭 while its goal belongs to 工作, so it can only be removed through
        // its goal.
        GoalSeed::task("写", home, goal);
        Frmjs* w = open();
        f->messages().answers << MessageBox::No;
        // Nothing was selected by the test: the button acts on the row the window selected when it
        // filled the tab. The queued No stops the first click, and the second, with no answer
        // queued, deletes.
        w->Command5->click();
        QVERIFY(PlanStore::goal(goal));
        w->Command5->click();
        QVERIFY(!PlanStore::goal(goal));
        QCOMPARE(w->ListView3->topLevelItemCount(), 0);
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), 0);
    }

    void opensEditorsForTheirRows()
    {
        const qint64 goal = GoalSeed::goal("周报", home, "2026-12-01", "2026-12-19");
        Frmjs* w = open();
        w->Command4->click();
        Dlogmodmb* editor = Dlogmodmb::open(goal);
        QCOMPARE(editor->windowTitle(), QStringLiteral("目标：周报"));
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(2));
        w->Command6->click();
        Dlogmodjs* roleEditor = Dlogmodjs::open(home);
        QCOMPARE(roleEditor->Text1->text(), QStringLiteral("家庭"));
        w->openHelp();
        // The fixture records the opened addresses, and comparing the whole list shows that
        // exactly one page was requested.
        QCOMPARE(f->desktop().opened, QList<QUrl>{Site::pageUrl(QStringLiteral("/shuoming/4.asp"))});
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, as the
// next line does. Without it the class has no meta-object and the program does not link.
QUORVEL_TEST(TestFrmjs)
#include "tst_frmjs.moc"
