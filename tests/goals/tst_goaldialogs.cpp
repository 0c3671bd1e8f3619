/*
 * Drives the goal, role, long-term goal and mission dialogs through their own widgets and checks
 * three things after each action: the messages shown, the rows stored in the database and what the
 * open windows display. Tests seed rows first, open a window on them, often change or delete the
 * same rows behind that window's back, and then press a button. Direct SQL stands for a change no
 * window was told about, while deletions through the roles window or PlanStore go by the program's
 * own path. Later checks rest on the message log, which grows through a test, and on the fixture's
 * clock, which stands at 2026-12-13 unless a test moves it.
 */
#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"
#include "ui/ReportRows.h"

#include "goals/DlogAddLMB.h"
#include "goals/DlogModLMB.h"
#include "goals/DlogSM.h"
#include "goals/Dlogmb.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmaddjuese.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "ui/RefreshHub.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using GoalSeed::rows;

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// once per data row where a slot of the same name ending in _data exists. The helpers sit above
// that section, so they are not run as tests. One object serves all the tests, so a member keeps
// its value between them unless init() resets it.
class TestGoalDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // The add-goal dialog takes its presets from this window's tab and highlighted role, so a test
    // that depends on them calls this, and picks the role, before it opens that dialog. Tab 0 is
    // the default; tab 2 is the pending list, where a new goal starts without dates.
    Frmjs* showGoals(int tab = 0)
    {
        Frmjs* w = Windows::get<Frmjs>();
        w->show();
        w->SSTab1->setCurrentIndex(tab);
        return w;
    }

    // Set the clock and the state of the roles window before calling this: the tests read the
    // role, the chosen option and both dates straight after the dialog is shown, with no further
    // step to fill them.
    Dlogmb* addGoalDialog()
    {
        Dlogmb* d = Windows::get<Dlogmb>();
        d->show();
        return d;
    }

    // The messages shown since the last call.
    QStringList said()
    {
        // texts() returns the whole log of the test, so the part already handed out is cut off by
        // position. With three messages logged and m_seen at 2, mid(2) gives the third alone and
        // m_seen becomes 3. Calling this without using the result throws away what was said so
        // far.
        const QStringList all = f->messages().texts();
        const QStringList fresh = all.mid(m_seen);
        m_seen = all.size();
        return fresh;
    }
    // Index into the message log of the first message not yet returned by said(). It belongs to
    // one fixture's log, which is why init() puts it back to 0 with each new fixture; a value left
    // over from an earlier test would hide the first messages of the next.
    qsizetype m_seen = 0;

    // Types at the end of a box, as the user does after clicking into it.
    static void typeAtEnd(QWidget* box, const QString& text)
    {
        // The cursor goes to the end first so that the typed text follows what the box already
        // shows: 周计划 typed into a box holding 原 gives 原周计划, the form the expected values are
        // written in. The box must be a QPlainTextEdit or a QLineEdit, since the second cast is
        // not checked.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
            edit->moveCursor(QTextCursor::End);
        else
            qobject_cast<QLineEdit*>(box)->end(false);
        for (const QChar c : text) // keyClicks takes ASCII only
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // 角色目标 deletes the row reading `name` of `list` with `button`, its question answered 是.
    void deleteInRolesWindow(QTreeWidget* Frmjs::*list, const QString& name, QPushButton* Frmjs::*button)
    {
        // The list and the button arrive as pointers to members because the window is only looked
        // up here. showGoals() also puts that window back on its first tab, so a caller that had
        // chosen another tab must choose it again afterwards.
        Frmjs* w = showGoals();
        ListInput::click(w->*list, name);
        // Queued before the click, because the click itself raises the question and needs the
        // answer at once.
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(w->*button, Qt::LeftButton);
        // Takes the question out of the way, so the caller's next said() returns just what the
        // dialog under test reports.
        said(); // the question
    }

private slots:
    void init()
    {
        // A new fixture for each test keeps rows, messages and a clock moved by setNow() from
        // reaching the next one.
        f = std::make_unique<Fixture>();
        m_seen = 0;
    }
    void cleanup()
    {
        // The windows are closed while the fixture they were opened under still exists; resetting
        // it first would leave them open with the test's environment already gone.
        GoalSeed::closeWindows();
        Windows::closeAll();
        f.reset();
    }

    // ---- Add-goal dialog ---------------------------------------------------------------------------

    void addGoalChecks()
    {
        // The name is checked before the role. Three spaces count as no name, so the first click
        // stops there; 周报 with spaces around it passes, and the second click stops at the role
        // because none was seeded. Both refusals leave the dialog open and the table empty.
        Dlogmb* d = addGoalDialog();
        d->form->Text1->setText(QStringLiteral("   "));
        d->Command1->click();
        d->form->Text1->setText(QStringLiteral(" 周报 "));
        d->Command1->click(); // no role exists
        QCOMPARE(f->messages().texts(), (QStringList{"请输入目标名称！", "请选择与目标相关的主题！"}));
        QVERIFY(d->isVisible());
        QCOMPARE(Db::scalar("select count(*) from mubiao").toInt(), 0);
    }

    void addGoalPresetsFromTheRolesWindow()
    {
        GoalSeed::role("工作");
        const qint64 home = GoalSeed::role("家庭");
        Frmjs* w = showGoals(2);
        // Row 0 of the role list is the entry for all roles, so row 2 is the second seeded role,
        // 家庭. The highlight has to be set before the dialog opens for the role box to start on it.
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(2));
        Dlogmb* d = addGoalDialog();
        QCOMPARE(d->form->Cbo1->currentText(), QStringLiteral("家庭"));
        QVERIFY(d->form->Option1_2->isChecked());
        QVERIFY(!d->form->DTPicker1->isEnabled() && !d->form->DTPicker2->isEnabled());
        d->form->Text1->setText(QStringLiteral(" 装修 "));
        d->form->Rtb1->setPlainText(QStringLiteral("it's \"done\""));
        d->Command1->click();
        QVERIFY(!d->isVisible());
        const Goal g = PlanStore::goals(GoalList::Pending).first();
        // The spaces around the name are stored as typed, although a name of nothing but spaces is
        // refused. The quotes in the description likewise come back unchanged.
        QCOMPARE(g.title, QStringLiteral(" 装修 "));
        QCOMPARE(g.content, QStringLiteral("it's \"done\""));
        QCOMPARE(g.juese, home);
        QCOMPARE(rows(w->ListView5), QStringList{" 装修 ||0%"});
    }

    // Opened on the pending tab and switched to "执行目标", both pickers offer today.
    void addGoalFromThePendingTabOffersToday()
    {
        GoalSeed::role("工作");
        showGoals(2);
        // Coming from the pending tab, the dialog starts on the option without dates and its
        // pickers are disabled. Choosing the first option enables them with today in both, whereas
        // a dialog opened from tab 0 offers a later end date, as addGoalDatesOnAWednesday()
        // checks.
        Dlogmb* d = addGoalDialog();
        QVERIFY(d->form->Option1_2->isChecked());
        QTest::mouseClick(d->form->Option1_0, Qt::LeftButton);
        QVERIFY(d->form->DTPicker1->isEnabled() && d->form->DTPicker2->isEnabled());
        QCOMPARE(d->form->DTPicker1->date(), Clock::today());
        QCOMPARE(d->form->DTPicker2->date(), Clock::today());
        d->form->Text1->setText(QStringLiteral("周报"));
        d->Command1->click();
        // With a start date of today the goal already counts as started, so it is looked for in
        // that list and not among the goals still to come.
        const Goal g = PlanStore::goals(GoalList::Started).first();
        QCOMPARE(g.ksdate, Clock::today());
        QCOMPARE(g.jsdate, Clock::today());
    }

    void addGoalDatesOnAWednesday()
    {
        // The clock is moved before the dialog opens, as its dates are worked out from the current
        // day. 2026-12-16 is a Wednesday, which makes the offered end date differ visibly from
        // both today and the end of the current week.
        f->setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        GoalSeed::role("工作");
        Frmjs* w = showGoals(0); // "全部主题": the first role
        Q_UNUSED(w);
        Dlogmb* d = addGoalDialog();
        QCOMPARE(d->form->Cbo1->currentText(), QStringLiteral("工作"));
        QVERIFY(d->form->Option1_0->isChecked());
        QCOMPARE(d->form->DTPicker1->date(), QDate(2026, 12, 16));
        // The end offered is the Sunday of the following week: the week of Wednesday the 16th ends
        // on Sunday the 20th, and seven days more give the 27th.
        QCOMPARE(d->form->DTPicker2->date(), QDate(2026, 12, 27));
        // Going to the option without dates and back only disables and enables the pickers; the
        // end date must still be the 27th afterwards and not fall back to today.
        d->form->Option1_2->click();
        QVERIFY(!d->form->DTPicker1->isEnabled());
        d->form->Option1_0->click();
        QVERIFY(d->form->DTPicker2->isEnabled());
        QCOMPARE(d->form->DTPicker2->date(), QDate(2026, 12, 27));
    }

    // ---- Goal editor -------------------------------------------------------------------------------

    void editorOnAGoalWithoutRole()
    {
        GoalSeed::role("工作");
        // Role 0 means no role and the empty strings mean no dates. A progress of 40 is seeded
        // because the form check below changes only the title: the save has to leave progress,
        // role and missing dates as they were.
        const qint64 goal = GoalSeed::goal("无主", 0, "", "", 0, 40);
        Dlogmodmb* d = Dlogmodmb::open(goal);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("目标：无主"));
        QVERIFY(d->form->Option1_2->isChecked());
        QVERIFY(!d->form->DTPicker1->isEnabled());
        QCOMPARE(d->form->Cbo1->itemText(0), QStringLiteral("无角色"));
        // The box holds the entry for no role at index 0 plus the one seeded role. Without that
        // first entry a goal of role 0 would have nothing to select, and a save could not keep it
        // without a role.
        QCOMPARE(d->form->Cbo1->count(), 2);
        d->form->Text1->setText(QStringLiteral("改名"));
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("更新成功！"));
        const Goal g = *PlanStore::goal(goal);
        QCOMPARE(g.title, QStringLiteral("改名"));
        QCOMPARE(g.juese, 0);
        QVERIFY(!g.ksdate.isValid() && !g.jsdate.isValid());
        QCOMPARE(g.progress, 40);
        // The caption keeps the name the goal had when the window opened, even after the rename is
        // stored.
        QCOMPARE(d->windowTitle(), QStringLiteral("目标：无主"));
        // A second open() for the same goal hands back the window already open, so two editors
        // can't hold different unsaved text for one goal.
        QCOMPARE(Dlogmodmb::open(goal), d); // one window per goal
    }

    void editorOnADeletedGoal()
    {
        const qint64 goal = GoalSeed::goal("甲", 0, "", "");
        // With one goal in the table, the next id has no row. open() then reports the missing goal
        // and returns null, so callers must test the result before using it.
        QVERIFY(!Dlogmodmb::open(goal + 1));
        QCOMPARE(f->messages().last(), QStringLiteral("该目标已经不存在！"));
        Dlogmodmb* d = Dlogmodmb::open(goal);
        // The goal goes while its editor is open with the old values. The save that follows must
        // report this and must not bring the row back, hence the count of 0 at the end.
        PlanStore::deleteGoal(goal, PlanCodes::GoalOpen);
        d->form->Text1->setText(QStringLiteral("乙"));
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("该目标已经不存在！"));
        QCOMPARE(Db::scalar("select count(*) from mubiao").toInt(), 0);
    }

    // 一周规划 and the goal editor open on one goal, each saving through its own button: a save writes
    // what was typed in its window and only that, never over what the other saved since it showed the
    // goal; a box not typed in shows what the other saved.
    void editorAndWeekPlanOnOneGoal_data()
    {
        // Each step is a word, a space and the rest. The words plan, title and description type
        // the rest into that box; save presses the button of the window named by the rest.
        // Messages are listed in the order of the steps, over both windows together.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored");      // title|description
        QTest::addColumn<QString>("editorShows"); // 目标名称|目标描述
        QTest::addColumn<QString>("planShows");
        const QString ok = "保存修改成功！", updated = "更新成功！";
        const QString refused = "该目标在显示之后已经被修改，这次修改没有保存，请核对后再修改！";
        const QString kept = Ui::typedTextKeptText(); // what was typed is on the clipboard
        // Content starts as 原, so typing 周计划 in the week plan stores 原周计划. The editor's
        // description box was not typed in, so it takes over the new text, and its own save then
        // writes the title alone: 周报 becomes 周报新.
        QTest::newRow("plan saved, then the title")
            << QStringList{"plan 周计划", "save plan", "title 新", "save editor"} << QStringList{ok, updated}
            << "周报新|原周计划"
            << "周报新|原周计划"
            << "原周计划";
        // The same two edits as above, both typed before either save and saved in the other order.
        // Title and description are separate fields, so neither save is refused and the end state
        // is the same.
        QTest::newRow("title saved, then the plan")
            << QStringList{"title 新", "plan 周计划", "save editor", "save plan"} << QStringList{updated, ok}
            << "周报新|原周计划"
            << "周报新|原周计划"
            << "原周计划";
        // The refused box shows the stored text; the title typed with it is saved by the next 修改.
        QTest::newRow("description typed while the plan was saved")
            << QStringList{"description 描述", "title 新",    "plan 周计划",
                           "save plan",        "save editor", "save editor"}
            << QStringList{ok, refused, kept, updated} << "周报新|原周计划"
            << "周报新|原周计划"
            << "原周计划";
        // The editor stores 原描述 first. The week plan still holds 原周计划, typed over the old 原, so
        // its save is refused, its box changes to 原描述 and the goal keeps the editor's text.
        QTest::newRow("plan typed while the description was saved")
            << QStringList{"plan 周计划", "description 描述", "save editor", "save plan"}
            << QStringList{updated, refused, kept} << "周报|原描述"
            << "周报|原描述"
            << "原描述";
        // A save with nothing typed still reports success, in both windows, and leaves the goal as
        // it was.
        QTest::newRow("nothing typed")
            << QStringList{"save plan", "save editor"} << QStringList{ok, updated} << "周报|原"
            << "周报|原"
            << "原";
    }
    void editorAndWeekPlanOnOneGoal()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        QFETCH(QString, editorShows);
        QFETCH(QString, planShows);
        const qint64 role = GoalSeed::role("工作");
        const qint64 goal = GoalSeed::goal("周报", role, "2026-12-01", "2026-12-19");
        // Set before either window opens, so both start from the same text and later differences
        // come from the steps alone.
        Db::exec("update mubiao set content = '原' where id = ?", {goal});
        Frmmb* plan = Windows::get<Frmmb>();
        plan->show();
        QCOMPARE(plan->planGoal(0), goal);
        Dlogmodmb* editor = Dlogmodmb::open(goal);
        for (const QString& step : steps) {
            // The text is everything after the first space, so it may hold spaces itself. For
            // "save plan" the word is save, which matches none of the typing branches, and the
            // rest picks the button.
            const QString what = step.section(' ', 0, 0), text = step.section(' ', 1);
            if (what == "plan")
                typeAtEnd(plan->RichTextBox1, text);
            else if (what == "title")
                typeAtEnd(editor->form->Text1, text);
            else if (what == "description")
                typeAtEnd(editor->form->Rtb1, text);
            else
                QTest::mouseClick(text == "plan" ? plan->Command3 : editor->Command1, Qt::LeftButton);
        }
        QCOMPARE(said(), messages);
        const Goal g = *PlanStore::goal(goal);
        QCOMPARE(g.title + "|" + g.content, stored);
        QCOMPARE(editor->form->Text1->text() + "|" + editor->form->Rtb1->toPlainText(), editorShows);
        QCOMPARE(plan->RichTextBox1->toPlainText(), planShows);
        QCOMPARE(g.ksdate, QDate(2026, 12, 1)); // the fields nobody typed in stay
        QCOMPARE(g.juese, role);
    }

    // The editor's 相关主题 changed and 修改: the goal's tasks, open and done, go to the new role with
    // it, so the role editor lists them there and no longer under the old role; task windows hear of it.
    void goalMovedToAnotherRoleTakesItsTasks()
    {
        const qint64 home = GoalSeed::role("家庭");
        const qint64 work = GoalSeed::role("工作");
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        const qint64 open = GoalSeed::task("写", work, goal);
        const qint64 done = GoalSeed::task("交", work, goal);
        Db::exec("update renwu set zhuangtai = 1 where id = ?", {done});
        // A task of the old role that belongs to no goal. It shows that tasks follow the goal they
        // belong to and are not moved merely because they share its old role.
        const qint64 stays = GoalSeed::task("别的", work, 0);
        int announced = 0;
        // The listener is the context of the connection, so the connection ends when it is
        // destroyed. It is declared after the counter and thus destroyed before it, so the lambda
        // can't run with a reference to a counter that is gone.
        QObject listener;
        connect(&hub(), &RefreshHub::tasksChanged, &listener, [&announced] { ++announced; });

        Dlogmodmb* editor = Dlogmodmb::open(goal);
        QComboBox* box = editor->form->Cbo1;
        box->setCurrentIndex(box->findText("家庭"));
        QTest::mouseClick(editor->Command1, Qt::LeftButton);
        QCOMPARE(said(), QStringList{"更新成功！"});
        // One signal for the whole save, although two tasks changed role: listeners refill once
        // and not once per task.
        QCOMPARE(announced, 1);
        QCOMPARE(PlanStore::goal(goal)->juese, home);
        for (const qint64 task : {open, done})
            QCOMPARE(Seed::column("renwu", task, "juese").toLongLong(), home);
        QCOMPARE(Seed::column("renwu", stays, "juese").toLongLong(), work);

        // Checks both sides of the move: the new role lists the open and the done task, the old
        // role keeps only the one without a goal. Just the title, the first part of each row, is
        // compared.
        for (const auto& [role, listed] :
             {std::pair(home, QStringList{"写", "交"}), std::pair(work, QStringList{"别的"})}) {
            Dlogmodjs* d = Dlogmodjs::open(role);
            d->FillRoleTasks();
            QStringList titles;
            for (const QString& row : rows(d->ListView2))
                titles << row.section('|', 0, 0);
            QCOMPARE(titles, listed);
            d->close();
        }
    }

    // A goal added, or moved by the editor, to a role 角色目标 deleted since the role box was filled is
    // refused; the dialog stays with what was typed.
    void goalForADeletedRole_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::newRow("添加目标") << false;
        QTest::newRow("编辑行动目标") << true;
    }
    void goalForADeletedRole()
    {
        QFETCH(bool, editor);
        const qint64 work = GoalSeed::role("工作");
        GoalSeed::role("家庭");
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        QDialog* d = nullptr;
        GoalForm* form = nullptr;
        // Both dialogs contain the same GoalForm, so from here on the test needs only the form and
        // a QDialog pointer. The editor already has a title; the add dialog needs one typed, or
        // its name check would stop the save before the role is looked at.
        if (editor) {
            auto* e = Dlogmodmb::open(goal);
            d = e;
            form = e->form;
        } else {
            auto* add = addGoalDialog();
            d = add;
            form = add->form;
            typeAtEnd(form->Text1, QStringLiteral("新目标"));
        }
        // 家庭 is chosen while it still exists. The dialog then holds a role that the next line
        // deletes, which is the case the save has to catch.
        form->Cbo1->setCurrentIndex(form->Cbo1->findText(QStringLiteral("家庭")));
        deleteInRolesWindow(&Frmjs::ListView1, QStringLiteral("家庭"), &Frmjs::Command2);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(said(), QStringList{"该角色已经不存在！"});
        // Title and role id of all goals in one string; with role id 1 it must read 周报1. A second
        // entry would mean the new goal was added, another number that the existing goal was
        // moved.
        QCOMPARE(Db::scalar("select group_concat(title || juese) from mubiao").toString(),
                 QStringLiteral("周报%1").arg(work));
        QVERIFY(d->isVisible());
    }

    void editorOrderNumber_data()
    {
        QTest::addColumn<bool>("withTasks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gone"); // what the other program deleted after the list was filled
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("listed");
        // Rows read title, a middle column that is empty here, and order number. A refused number
        // leaves this list exactly as it was.
        const QStringList both{"一||1", "二||2"};
        QTest::newRow("no tasks") << false << "3"
                                  << ""
                                  << "没有可排序的任务！" << QStringList();
        QTest::newRow("empty") << true << "  "
                               << ""
                               << "请输入任务的排序号！" << both;
        QTest::newRow("fraction") << true << "1.5"
                                  << ""
                                  << "序号一定要是一个数字！" << both;
        QTest::newRow("letters") << true << "a"
                                 << ""
                                 << "序号一定要是一个数字！" << both;
        // Spaces around the number are ignored. Task 一 goes from 1 to 3 and so sorts after 二,
        // which keeps its 2: setting one number does not renumber the other tasks, unlike a drop
        // in the week plan.
        QTest::newRow("whole number") << true << " 3 "
                                      << ""
                                      << "" << QStringList{"二||2", "一||3"};
        QTest::newRow("task gone") << true << "3"
                                   << "task"
                                   << "该任务已经不存在！" << QStringList{"二||2"};
        QTest::newRow("goal gone") << true << "3"
                                   << "goal"
                                   << "该目标已经不存在！" << QStringList();
    }
    void editorOrderNumber()
    {
        QFETCH(bool, withTasks);
        QFETCH(QString, text);
        QFETCH(QString, gone);
        QFETCH(QString, message);
        QFETCH(QStringList, listed);
        const qint64 goal = GoalSeed::goal("甲", 0, "", "");
        if (withTasks) {
            GoalSeed::task("一", 0, goal, 1);
            GoalSeed::task("二", 0, goal, 2);
        }
        Dlogmodmb* d = Dlogmodmb::open(goal);
        d->SSTab1->setCurrentIndex(1);
        // The task is picked before anything is deleted, so the window acts on a row it still
        // shows. In the cases where the task or goal went, the same click must also refresh the
        // list, as the expected rows show.
        d->ListView1->setCurrentItem(d->ListView1->topLevelItem(0));
        if (gone == "task")
            Db::exec("delete from renwu where title = '一'");
        else if (gone == "goal")
            PlanStore::deleteGoal(goal, PlanCodes::GoalOpen);
        d->Text2->setText(text);
        d->Command6->click();
        QCOMPARE(f->messages().last(), message);
        QCOMPARE(rows(d->ListView1), listed);
    }

    void editorNotes()
    {
        const qint64 goal = GoalSeed::goal("甲", 0, "", "");
        // Dated well before the fixture's day, so the note added below sorts above it: the list
        // and goalNotes() run from newest to oldest, which is why last() means this note further
        // down.
        Db::exec("insert into remubiao (content, djdate, mubiao) values ('旧', '2026-01-01', ?)", {goal});
        Dlogmodmb* d = Dlogmodmb::open(goal);
        d->SSTab1->setCurrentIndex(2);
        d->Command3->click();
        const QString quoted = QStringLiteral("it's \"要\" 50%");
        d->RichTextBox1->setPlainText(quoted);
        d->Command3->click();
        QCOMPARE(rows(d->ListView2), (QStringList{quoted + "|2026-12-13", "旧|2026-01-01"}));
        QVERIFY(d->RichTextBox1->toPlainText().isEmpty());
        d->ListView2->setCurrentItem(d->ListView2->topLevelItem(1));
        d->ListView2_ItemClick();
        QCOMPARE(d->RichTextBox1->toPlainText(), QStringLiteral("旧"));
        d->RichTextBox1->setPlainText(QStringLiteral("新'"));
        d->Command4->click();
        QCOMPARE(PlanStore::goalNotes(goal).last().content, QStringLiteral("新'"));
        // Changing a note's text keeps its original date; otherwise it would also move up in the
        // list.
        QCOMPARE(PlanStore::goalNotes(goal).last().djdate, QDate(2026, 1, 1));
        // A delete empties the box and leaves no note highlighted: the next acts only on one picked.
        d->Command5->click();
        QCOMPARE(ReportRows::selectedId(d->ListView2), 0);
        d->Command5->click();
        QCOMPARE(rows(d->ListView2).size(), 1);
        d->ListView2->setCurrentItem(d->ListView2->topLevelItem(0));
        d->Command5->click();
        d->Command5->click();
        d->Command4->click();
        // The complete log, in order. Adding a note and deleting one say nothing when they
        // succeed, while a change does. 删除 is clicked twice with no note highlighted, once with a
        // note left in the list and once with none, and only one message comes of it.
        QCOMPARE(f->messages().texts(),
                 (QStringList{"笔记内容不能为空！", "修改成功！", "没有可以删除的目标笔记！",
                              "没有可以修改的目标笔记！"}));
        QVERIFY(PlanStore::goalNotes(goal).isEmpty());
    }

    // The goal editor's notes when the note or its goal went meanwhile (the goal deleted in 角色目标,
    // which takes its notes; the note deleted by the other program): 修改 and 删除 write nothing, a click on
    // it loads nothing; each says so, and the note leaves the list and the box.
    void editorNoteGone_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("goal, 修改") << "goal"
                                    << "修改"
                                    << "该目标已经不存在！";
        QTest::newRow("goal, 删除") << "goal"
                                    << "删除"
                                    << "该目标已经不存在！";
        QTest::newRow("note, 修改") << "note"
                                    << "修改"
                                    << "该条目已经不存在！";
        QTest::newRow("note, 删除") << "note"
                                    << "删除"
                                    << "该条目已经不存在！";
        QTest::newRow("goal, click") << "goal"
                                     << "click"
                                     << "该目标已经不存在！";
        QTest::newRow("note, click") << "note"
                                     << "click"
                                     << "该条目已经不存在！";
    }
    void editorNoteGone()
    {
        QFETCH(QString, gone);
        QFETCH(QString, button);
        QFETCH(QString, message);
        const qint64 goal = GoalSeed::goal("周报", GoalSeed::role("工作"), "2026-12-01", "2026-12-19");
        // Two notes, so that the case of a deleted note can show that the other one survives in
        // the table and in the list.
        const qint64 n1 =
            Seed::row("remubiao", {{"content", "N1"}, {"djdate", "2026-12-01"}, {"mubiao", goal}});
        Seed::row("remubiao", {{"content", "N2"}, {"djdate", "2026-12-02"}, {"mubiao", goal}});
        Dlogmodmb* e = Dlogmodmb::open(goal);
        e->SSTab1->setCurrentIndex(2);
        ListInput::click(e->ListView2, QStringLiteral("N1"));
        QCOMPARE(e->RichTextBox1->toPlainText(), QStringLiteral("N1"));
        if (gone == "goal")
            deleteInRolesWindow(&Frmjs::ListView3, QStringLiteral("周报"), &Frmjs::Command5);
        else
            Db::exec("delete from remubiao where id = ?", {n1});
        // Typed after the deletion, so the box holds N1改 while its note no longer exists. For a
        // save this text is moved to the clipboard; for a delete or a click it is dropped with the
        // note.
        typeAtEnd(e->RichTextBox1, QStringLiteral("改"));
        if (button == "click")
            ListInput::click(e->ListView2, QStringLiteral("N1"));
        else
            QTest::mouseClick(button == "修改" ? e->Command4 : e->Command5, Qt::LeftButton);
        // Only a save leaves the text typed without a box: it is on the clipboard.
        if (button == "修改") {
            QCOMPARE(said(), (QStringList{message, Ui::typedTextKeptText()}));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("N1改"));
        } else {
            QCOMPARE(said(), QStringList{message});
        }
        // When the goal went, its notes went with it; group_concat over no rows is NULL, which
        // reads as an empty string here.
        QCOMPARE(Db::scalar("select group_concat(content) from remubiao").toString(),
                 gone == "goal" ? QString() : QStringLiteral("N2"));
        QCOMPARE(rows(e->ListView2), gone == "goal" ? QStringList() : QStringList{"N2|2026-12-02"});
        QCOMPARE(ReportRows::selectedId(e->ListView2), 0);
        QCOMPARE(e->RichTextBox1->toPlainText(), QString());
    }

    // A goal note or a role's entry changed by the other program while its box shows it: 修改 of a text
    // typed over it is refused and the box and the row show the stored text; typed again, it is written.
    void notesTypedOverAChangeElsewhere_data()
    {
        QTest::addColumn<bool>("goalNote");
        QTest::newRow("目标笔记") << true;
        QTest::newRow("执行记录") << false;
    }
    void notesTypedOverAChangeElsewhere()
    {
        QFETCH(bool, goalNote);
        const qint64 role = GoalSeed::role("工作");
        const qint64 goal = GoalSeed::goal("周报", role, "2026-12-01", "2026-12-19");
        QTreeWidget* list = nullptr;
        QPlainTextEdit* box = nullptr;
        QPushButton* modify = nullptr;
        QString table;
        qint64 note = 0;
        // Both editors follow the same rule for their notes, so this part only picks the list,
        // box, button and table, and everything after it is shared. The journal entry is added
        // through its window, and its id is read back as the only row of the table.
        if (goalNote) {
            note = Seed::row("remubiao", {{"content", "N1"}, {"djdate", "2026-12-01"}, {"mubiao", goal}});
            Dlogmodmb* e = Dlogmodmb::open(goal);
            e->SSTab1->setCurrentIndex(2);
            list = e->ListView2, box = e->RichTextBox1, modify = e->Command4, table = "remubiao";
        } else {
            Dlogmodjs* d = Dlogmodjs::open(role);
            d->SSTab1->setCurrentIndex(3);
            d->RichTextBox1->setPlainText(QStringLiteral("N1"));
            d->Command4->click();
            note = Db::scalar("select id from juesenote").toLongLong();
            list = d->ListView3, box = d->RichTextBox1, modify = d->Command5, table = "juesenote";
        }
        // A table name can't be bound as a parameter in SQL, so it is put into the text, while the
        // id stays bound.
        const QString content = QStringLiteral("select content from %1 where id = ?").arg(table);
        ListInput::click(list, QStringLiteral("N1"));
        // Written straight to the table, so the window is not told and still shows N1. The text
        // typed next is therefore based on an outdated one: N1改 against a stored 别处.
        Db::exec(QStringLiteral("update %1 set content = '别处' where id = ?").arg(table), {note});
        typeAtEnd(box, QStringLiteral("改"));
        QTest::mouseClick(modify, Qt::LeftButton);
        QCOMPARE(said().value(0).contains(QStringLiteral("在显示之后已经被修改")), true);
        QCOMPARE(Db::scalar(content, {note}).toString(), QStringLiteral("别处"));
        QCOMPARE(box->toPlainText(), QStringLiteral("别处"));
        QCOMPARE(rows(list).value(0).section('|', 0, 0), QStringLiteral("别处"));
        // The refusal replaced the box's text with 别处, so this second edit starts from what is
        // stored. That is why the same button now succeeds and writes 别处改.
        typeAtEnd(box, QStringLiteral("改"));
        QTest::mouseClick(modify, Qt::LeftButton);
        QCOMPARE(Db::scalar(content, {note}).toString(), QStringLiteral("别处改"));
        // The first said() took the refusal away, leaving only the second save: a goal note
        // reports success, a journal entry is saved silently.
        QCOMPARE(said(), goalNote ? QStringList{"修改成功！"} : QStringList());
    }

    // ---- Role dialogs ------------------------------------------------------------------------------

    void addRole()
    {
        GoalSeed::role("工作");
        Frmjs* w = showGoals();
        Frmaddjuese* d = Windows::get<Frmaddjuese>();
        d->show();
        // The first click, with an empty name, stops at the name. With two spaces entered the
        // second click gets as far as the missing description. The log is compared after both, so
        // the order of the checks matters.
        d->Command1->click();
        d->Text1->setText(QStringLiteral("  "));
        d->Command1->click();
        QCOMPARE(f->messages().texts(), (QStringList{"请输入角色名称！", "请输入角色描述！"}));
        auto* composer = Windows::get<DlogMbEdit>();
        // An answer of two lines still makes a name of one line.
        composer->RichTextBox1->setPlainText(QStringLiteral("父亲"));
        composer->RichTextBox1->moveCursor(QTextCursor::End);
        QTest::keyClick(composer->RichTextBox1, Qt::Key_Return);
        composer->RichTextBox1->insertPlainText(QStringLiteral("丈夫"));
        composer->RichTextBox2->setPlainText(QStringLiteral("为什么"));
        composer->RichTextBox3->setPlainText(QStringLiteral("怎么做"));
        // The composer writes into the open add-role dialog. Its first box becomes the name, with
        // the line break turned into a space, and the other two become the description, separated
        // by an empty line.
        composer->Command1->click();
        QCOMPARE(d->Text1->text(), QStringLiteral("父亲 丈夫"));
        QCOMPARE(d->Rtb1->toPlainText(), QStringLiteral("为什么\n\n怎么做"));
        d->Command1->click();
        QCOMPARE(rows(w->ListView1), (QStringList{"全部主题", "工作", "父亲 丈夫"}));
        QCOMPARE(PlanStore::roles().last().name, QStringLiteral("父亲 丈夫"));

        Windows::get<DlogMbEdit>()->Command1->click(); // the add-role dialog has closed
        QCOMPARE(f->messages().last(), QStringLiteral("没有寻找到添加目标窗口！"));
    }

    void roleEditor()
    {
        const qint64 role = GoalSeed::role("工作");
        // Three goals around the default range: one inside it, marked done and still listed, one
        // months after it and one without dates. The last two stay out of the first list.
        GoalSeed::goal("近", role, "2026-12-01", "2026-12-20", 1);
        GoalSeed::goal("远", role, "2027-06-01", "2027-06-20");
        GoalSeed::goal("待定", role, "", "");
        Db::exec("insert into renwu (title, juese, lastday, zhuangtai) values ('有期', ?, '2026-12-01', 0)",
                 {role});
        Db::exec("insert into renwu (title, juese, zhuangtai) values ('无期', ?, 1)", {role});
        Db::exec("insert into renwu (title, juese, lastday) values ('太远', ?, '2027-03-01')", {role});
        Frmjs* w = showGoals();
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(1));
        w->Command6->click();
        Dlogmodjs* d = Dlogmodjs::open(role);
        // The default range runs from 180 days before the fixture's 2026-12-13 to 16 days after
        // it. The task due 2027-03-01 falls outside and is left out, while the task without a due
        // date is listed.
        QCOMPARE(d->DTPicker1->date(), QDate(2026, 6, 16));
        QCOMPARE(d->DTPicker2->date(), QDate(2026, 12, 29));
        QCOMPARE(rows(d->ListView1), QStringList{"近|2026-12-01|2026-12-20"});
        QCOMPARE(rows(d->ListView2), (QStringList{"有期|未安排|2026-12-01", "无期|未安排|"}));
        // The box takes effect when the list is filled again by the button; one more of the three
        // goals is then listed.
        d->Check1->setChecked(true);
        d->Command2->click();
        QCOMPARE(rows(d->ListView1).size(), 2);

        // Journal: quotes stored as typed.
        d->Command4->click();
        d->Command5->click(); // no entry yet: nothing
        d->Command6->click();
        const QString quoted = QStringLiteral("他说\"好\"，it's");
        d->RichTextBox1->setPlainText(quoted);
        d->Command4->click();
        QCOMPARE(rows(d->ListView3), QStringList{quoted + "|2026-12-13"});
        QCOMPARE(Db::scalar("select content from juesenote").toString(), quoted);
        d->RichTextBox1->setPlainText(QStringLiteral(" "));
        d->Command5->click();
        QCOMPARE(f->messages().texts(), (QStringList{"请输入记录内容！", "请输入记录内容！"}));
        d->Command6->click(); // the added entry is not highlighted: nothing to delete
        QCOMPARE(Db::scalar("select count(*) from juesenote").toInt(), 1);
        d->ListView3->setCurrentItem(d->ListView3->topLevelItem(0));
        QCOMPARE(d->RichTextBox1->toPlainText(), quoted);
        d->Command6->click();
        QVERIFY(d->RichTextBox1->toPlainText().isEmpty());
        QCOMPARE(Db::scalar("select count(*) from juesenote").toInt(), 0);

        d->Text1->clear();
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入角色名称！"));
        d->Text1->setText(QStringLiteral("事业"));
        d->Command1->click();
        QCOMPARE(PlanStore::role(role)->name, QStringLiteral("事业"));
        // The roles window, open all along, shows the new name in the row of the role without
        // being reopened.
        QCOMPARE(w->ListView1->topLevelItem(1)->text(1), QStringLiteral("事业"));
    }

    // 修改行动主题 open on role R4 when 角色目标 deletes R4 (its journal goes with it), or on an entry the
    // other program deleted: nothing is written for the role or the entry, a click on the entry loads
    // nothing into the box, the window says so, and the entries that went leave the list.
    void roleEditorOnAGoneRole_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString role = "该角色已经不存在！", entry = "该条目已经不存在！";
        // Which message appears depends only on what went, not on the button. 保存 adds an entry and
        // needs no existing one, so it has a case for the gone role but none for a gone entry.
        QTest::newRow("role, 保存") << "role"
                                    << "保存" << role;
        QTest::newRow("role, 修改") << "role"
                                    << "修改" << role;
        QTest::newRow("role, 删除") << "role"
                                    << "删除" << role;
        QTest::newRow("role, 修改角色") << "role"
                                        << "修改角色" << role;
        QTest::newRow("entry, 修改") << "entry"
                                     << "修改" << entry;
        QTest::newRow("entry, 删除") << "entry"
                                     << "删除" << entry;
        QTest::newRow("role, click") << "role"
                                     << "click" << role;
        QTest::newRow("entry, click") << "entry"
                                      << "click" << entry;
    }
    void roleEditorOnAGoneRole()
    {
        QFETCH(QString, gone);
        QFETCH(QString, button);
        QFETCH(QString, message);
        // A second role that stays, so the names compared at the end show that only R4 was
        // removed.
        GoalSeed::role("工作");
        const qint64 role = GoalSeed::role("R4");
        Frmjs* w = showGoals();
        ListInput::click(w->ListView1, QStringLiteral("R4"));
        QTest::mouseClick(w->Command6, Qt::LeftButton); // 编辑
        Dlogmodjs* d = Dlogmodjs::open(role);
        d->SSTab1->setCurrentIndex(3);
        typeAtEnd(d->RichTextBox1, QStringLiteral("E1"));
        QTest::mouseClick(d->Command4, Qt::LeftButton);
        ListInput::click(d->ListView3, QStringLiteral("E1"));
        // Deleting the role goes through the roles window, which takes the journal along; deleting
        // the entry is plain SQL. Either way the journal is empty from here on, and no button may
        // put a row back.
        if (gone == "role")
            deleteInRolesWindow(&Frmjs::ListView1, QStringLiteral("R4"), &Frmjs::Command2);
        else
            Db::exec("delete from juesenote");
        if (button == "修改角色") {
            d->SSTab1->setCurrentIndex(0);
            typeAtEnd(d->Text1, QStringLiteral("改"));
            QTest::mouseClick(d->Command1, Qt::LeftButton);
        } else if (button == "click") {
            typeAtEnd(d->RichTextBox1, QStringLiteral("改"));
            // The entry is already the highlighted one, and clicking it again must still look it
            // up, report that it is gone, clear the typed text from the box and leave no row
            // selected.
            ListInput::click(d->ListView3, QStringLiteral("E1"));
            QCOMPARE(d->RichTextBox1->toPlainText(), QString());
            QCOMPARE(ReportRows::selectedId(d->ListView3), 0);
        } else {
            typeAtEnd(d->RichTextBox1, QStringLiteral("改"));
            QTest::mouseClick(button == "保存"   ? d->Command4
                              : button == "修改" ? d->Command5
                                                 : d->Command6,
                              Qt::LeftButton);
        }
        // A save leaves the entry's text typed without a box: it is on the clipboard.
        if (button == "保存" || button == "修改") {
            QCOMPARE(said(), (QStringList{message, Ui::typedTextKeptText()}));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("E1改"));
        } else {
            QCOMPARE(said(), QStringList{message});
        }
        // Zero in all cases, including 保存 for the gone role: an entry written then would belong to
        // a role that no longer exists.
        QCOMPARE(Db::scalar("select count(*) from juesenote").toInt(), 0);
        QCOMPARE(Db::scalar("select group_concat(name) from juese").toString(),
                 gone == "role" ? QStringLiteral("工作") : QStringLiteral("工作,R4"));
        QCOMPARE(rows(d->ListView3), QStringList());
        // Unlike a successful save of the role, none of these outcomes closes the window.
        QVERIFY(d->isVisible());
    }

    // 修改角色 writes the boxes typed in: a description typed over one changed elsewhere since the dialog
    // showed it is refused and the stored one shown; a name typed then goes in beside it.
    void roleSaveWritesOnlyWhatWasTyped()
    {
        const qint64 role = GoalSeed::role("工作");
        Dlogmodjs* d = Dlogmodjs::open(role);
        Db::exec("update juese set content = '别处' where id = ?", {role});
        typeAtEnd(d->Rtb1, QStringLiteral("改"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(said(), (QStringList{"该角色在显示之后已经被修改，这次修改没有保存，请核对后再修改！",
                                      Ui::typedTextKeptText()}));
        QCOMPARE(d->Rtb1->toPlainText(), QStringLiteral("别处"));
        QVERIFY(d->isVisible());
        // Changed once more, so the description box, not typed in since the refusal, still shows
        // 别处. Saving the name must leave 又改 in place; writing back every box would overwrite it
        // with the outdated text.
        Db::exec("update juese set content = '又改' where id = ?", {role});
        typeAtEnd(d->Text1, QStringLiteral("二"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(said(), QStringList());
        QCOMPARE(PlanStore::role(role)->name, QStringLiteral("工作二"));
        QCOMPARE(PlanStore::role(role)->content, QStringLiteral("又改"));
        QVERIFY(!d->isVisible());
    }

    // ---- Long-term dialogs and the mission dialog --------------------------------------------------

    void longTermDialogs()
    {
        Frmjs* w = showGoals();
        auto* add = new DlogAddLMB;
        add->show();
        add->Text1->setText(QStringLiteral("读书'"));
        add->DTP2->setDate(QDate(2027, 12, 31));
        add->Text2->setText(QStringLiteral("10.5"));
        add->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("添加成功！"));
        // The weight entered as 10.5 is accepted and kept as 10. The days left count from
        // 2026-12-13: 18 days to the end of that year plus 365 days of 2027 make 383.
        QCOMPARE(rows(w->ListView6), QStringList{"读书'|10|2026-12-13|2027-12-31|执行|还剩：383天"});

        const qint64 id = PlanStore::longGoals().first().id;
        // Marked done before the editor opens, so the save further down shows that changing the
        // weight leaves the state alone: wczt stays 1 and the list reads 完成.
        PlanStore::setLongGoalState(id, PlanCodes::LongWaiting, PlanCodes::LongDone);
        DlogModLMB* mod = DlogModLMB::open(id);
        QCOMPARE(mod->Text2->text(), QStringLiteral("10"));
        // 11 is above the upper limit of 10. The refusal leaves the dialog open, and the same
        // dialog then saves 3.
        mod->Text2->setText(QStringLiteral("11"));
        mod->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("权重必须是0-10之间的数字！"));
        QVERIFY(mod->isVisible());
        mod->Text2->setText(QStringLiteral("3"));
        mod->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("修改完成！"));
        QCOMPARE(PlanStore::longGoal(id)->quanzhong, 3);
        QCOMPARE(PlanStore::longGoal(id)->wczt, 1);
        QCOMPARE(w->ListView6->topLevelItem(0)->text(5), QStringLiteral("完成"));

        // Closing without a save refreshes the list as well.
        Db::exec("update lmubiao set title = '外部'");
        // The title was changed by SQL, which tells no window, so the new title can reach the list
        // only through the refresh that closing this dialog sets off.
        auto* again = new DlogAddLMB;
        again->show();
        again->close();
        QCOMPARE(w->ListView6->topLevelItem(0)->text(1), QStringLiteral("外部"));
    }

    void missionDialog()
    {
        // The constructor's flag chooses between two kinds of entry in one table: false adds a
        // mission and stores drmid 0, true adds a motto and stores drmid 1. The labels follow the
        // same flag.
        auto* mission = new DlogSM(false);
        mission->show();
        QCOMPARE(mission->windowTitle(), QStringLiteral("添加使命"));
        mission->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入使命描述！"));
        mission->Text1->setText(QStringLiteral("做'人"));
        mission->Command1->click();
        auto* motto = new DlogSM(true);
        QCOMPARE(motto->Label1->text(), QStringLiteral("添加警句"));
        motto->Text1->setText(QStringLiteral("警"));
        motto->Command1->click();
        // Each entry is its title followed by its drmid, so the string shows that the quote was
        // stored as typed, that the refused empty entry left no row and that each dialog used its
        // own kind.
        QCOMPARE(Db::scalar("select group_concat(title || drmid, ',') from mengxiang").toString(),
                 QStringLiteral("做'人0,警1"));
    }
};

// The class carries Q_OBJECT but is defined in a .cpp, so the moc output has to be included here,
// after the full class definition; without it the meta-object code for the slots would be missing
// at link time.
QUORVEL_TEST(TestGoalDialogs)
#include "tst_goaldialogs.moc"
