// The full add-task dialog: openers' presets, the validation chain, the bucket of the new row,
// the saved columns and the refresh.

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "goals/PlanStore.h"
#include "taskedit/dlogaddrw.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace TaskEditSupport;

// Stands for the goal editor: counts the tasks announced as added from a goal's editor.
class GoalEditorDouble : public QObject
{
    Q_OBJECT
public:
    // The double itself is the connection's context object, so Qt drops the connection when a
    // test's local instance goes out of scope and a later save cannot call into a dead object.
    GoalEditorDouble()
    {
        connect(&hub(), &RefreshHub::goalsChanged, this, [this](const GoalChange& change) {
            // Other kinds pass by uncounted, such as the GoalChange::Saved that weekPlanPreset()
            // emits.
            if (change.kind == GoalChange::Tasks) {
                ++fills;
                // Holds the goal of the latest announcement, so it tells the whole story only when
                // fills is 1.
                goal = change.goal;
            }
        });
    }
    int fills = 0;
    qint64 goal = 0;
};

// Tests shape the opener's situation through homeVisible, homeTab and plan, then call
// openDialog(). Tests that need another opening sequence, such as a preset after show() or the
// shared instance from Windows, assign d themselves.
class TestDlogaddrw : public QObject, DialogUnderTest<dlogaddrw>
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    bool homeVisible = false;
    // Tab 0 stands for today's schedule in homeScheduleTabPlansToday(); the default 1 keeps the
    // day unplanned even when homeVisible is true.
    int homeTab = 1;
    // openDialog() copies this into the dialog. A test that wants a week plan preset must fill it
    // before that call.
    dlogaddrw::WeekPlanGoal plan;

    dlogaddrw* openDialog()
    {
        // weekPlan has to be set before the dialog is shown, because the lists and presets are
        // expected to be ready as soon as it is visible.
        auto* dialog = new dlogaddrw;
        dialog->weekPlan = plan;
        return showDialog(dialog);
    }

private slots:
    // Qt Test runs this before each test function and each data row, so nothing set by one row
    // reaches the next.
    void init()
    {
        f = std::make_unique<Fixture>();
        homeVisible = false;
        homeTab = 1;
        plan = dlogaddrw::WeekPlanGoal();
        // The lambdas read the fields when called, so a test can change homeVisible or homeTab
        // without installing the routes again.
        Routes::homeWindowVisible = [this] { return homeVisible; };
        Routes::homeWindowTab = [this] { return homeTab; };
        // contactPicker() installs a lambda that refers to its own local variable. Clearing the
        // route keeps a later test from calling it after that variable is gone.
        Routes::pickContact = nullptr;
    }
    // The order matters: the dialog goes first, then the remaining windows, and the fixture last,
    // so that it still exists while windows are torn down. Deleting a null pointer does nothing,
    // which covers tests whose dialog has already deleted itself.
    void cleanup()
    {
        delete d.data();
        Windows::closeAll();
        f.reset();
    }

    // The dates are relative to the fixture's day, 2026-12-13: the planned day defaults to that
    // day and the deadline to seven days later, 2026-12-20.
    void loadDefaults()
    {
        openDialog();
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("添加任务"));
        // Checked here means "no": with Check2 checked no day is planned, and with Check1 checked
        // no reminder time is set. Their inputs stay disabled until the box is cleared.
        QVERIFY(d->Check2->isChecked());
        QVERIFY(d->Check1->isChecked());
        QVERIFY(!d->DTPicker1->isEnabled());
        QCOMPARE(d->DTPicker1->date(), QDate(2026, 12, 13));
        QCOMPARE(d->DTPicker2->date(), QDate(2026, 12, 20));
        QCOMPARE(d->Text2->text(), QStringLiteral("09:00"));
        QVERIFY(d->Option1[1]->isChecked());
        QVERIFY(d->Option2[0]->isChecked());
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("不循环"));
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("无须输入"));
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("无"));
        QCOMPARE(d->Combo4->currentText(), QStringLiteral("无"));
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("其他"));
        QCOMPARE(entries(d->Combo1), QStringList{"其他"});
        QCOMPARE(d->Text3->text(), QStringLiteral("0"));
        QCOMPARE(d->OKButton->text(), QStringLiteral("添加任务"));
        QCOMPARE(d->Check3->text(), QStringLiteral("立即执行"));
    }

    // Over today's schedule the new task is planned for today by default.
    void homeScheduleTabPlansToday()
    {
        // Both conditions are needed. The "home shown" row of bucket() has the window visible but
        // keeps tab 1, and its task gets no day and lands in 6 instead of 5.
        homeVisible = true;
        homeTab = 0;
        openDialog();
        QVERIFY(!d->Check2->isChecked());
        QVERIFY(d->DTPicker1->isEnabled());
        QVERIFY(d->Check1->isChecked());
        // Planning a day does not bring a reminder with it: Check1 is still checked, so the slider
        // stays disabled and intime is saved as null.
        QVERIFY(!d->Slider1->isEnabled());
        d->Text1->setText(QStringLiteral("买菜"));
        save();
        const QVariantMap row = newestTask();
        QCOMPARE(row["grop"].toInt(), 5);
        QCOMPARE(row["today"].toString(), QStringLiteral("2026-12-13"));
        QVERIFY(row["intime"].isNull());
    }

    // Each input fails at its own check, in the chain's order, with its message and focus.
    void validation_data()
    {
        // Rows follow the chain: title present, title length, order present, delegate present,
        // order numeric, category present, recurrence value valid. Several rows also leave a later
        // input wrong, so a swapped pair of checks would show a different message.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("delegate"); // null: "我自己"
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString ok = QStringLiteral("任务");
        // A default-constructed QString is null, while "" is empty but not null. validation()
        // relies on that difference to tell "no delegate chosen" from a delegate left blank.
        const QString none;
        // Order and category are empty as well, yet the title's message has to be the single one
        // shown.
        QTest::newRow("no title") << ""
                                  << "" << none << "" << 0 << ""
                                  << "请输入任务名称！"
                                  << "";
        QTest::newRow("51 characters") << QString(51, QChar(0x4e00)) << "" << none << "" << 0 << ""
                                       << "任务标题名称不能超过50个字符！"
                                       << "";
        // The text is 53 characters long; without the two leading blanks it is 51, still over the
        // limit of 50. The other inputs are valid, so the length check alone can reject it.
        QTest::newRow("51 blanks-trimmed characters")
            << QStringLiteral("  ") + QString(51, QLatin1Char('a')) << "0" << none << "其他" << 0 << ""
            << "任务标题名称不能超过50个字符！"
            << "";
        QTest::newRow("empty order before delegate") << ok << ""
                                                     << " "
                                                     << "" << 0 << ""
                                                     << "请输入任务排序！"
                                                     << "Text3";
        // The order is checked twice, with the delegate in between: "x" passes the first check
        // because it is not empty, and its format is looked at after the delegate's name.
        QTest::newRow("blank delegate before number") << ok << "x"
                                                      << "   "
                                                      << "" << 0 << ""
                                                      << "请输入委派人姓名！"
                                                      << "Text4";
        // This row and the next two use characters that can occur in numbers, so a check that
        // merely filters characters would let them through.
        QTest::newRow("order 1-2") << ok << "1-2" << none << "" << 0 << ""
                                   << "任务排序只能输入数字！"
                                   << "Text3";
        QTest::newRow("order 1.5") << ok << "1.5" << none << "" << 0 << ""
                                   << "任务排序只能输入数字！"
                                   << "Text3";
        QTest::newRow("order -") << ok << "-" << none << "" << 0 << ""
                                 << "任务排序只能输入数字！"
                                 << "Text3";
        // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits. It must be
        // refused, not wrapped.
        QTest::newRow("order beyond 32 bits") << ok << "4294967296" << none << "" << 0 << ""
                                              << "任务排序只能输入数字！"
                                              << "Text3";
        QTest::newRow("blank category") << ok << "0" << none << "   " << 0 << ""
                                        << "请输入或选择一个任务类别！"
                                        << "Combo1";
        // The kind is the index in Combo3: 1 yearly, 2 monthly, 3 weekly, 4 daily, 0 none. 周八 has
        // the form of a weekday, but a week has no eighth day.
        QTest::newRow("weekly 周八") << ok << "0" << none << "其他" << 3 << "周八"
                                     << "循环任务所设置的值的格式错误！"
                                     << "";
        // 65536 is 2 to the power of 16 and would wrap to 0 in 16 bits; the value has to fail as a
        // day of the month without such a conversion.
        QTest::newRow("monthly beyond 16 bits") << ok << "0" << none << "其他" << 2 << "65536日"
                                                << "循环任务所设置的值的格式错误！"
                                                << "";
        // The form is right, but February has no 30th even in a leap year, so the check must know
        // the calendar.
        QTest::newRow("yearly 2月30日") << ok << "0" << none << "其他" << 1 << "2月30日"
                                        << "循环任务所设置的值的格式错误！"
                                        << "";
    }
    void validation()
    {
        QFETCH(QString, title);
        QFETCH(QString, order);
        QFETCH(QString, delegate);
        QFETCH(QString, category);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, focus);
        openDialog();
        // A widget reports hasFocus() only while its window is active, so the focus checks below
        // would fail in a dialog that is merely visible.
        QVERIFY(showActive(d));
        d->Text1->setText(title);
        d->Text3->setText(order);
        if (!delegate.isNull()) {
            QTest::mouseClick(d->Option2[1], Qt::LeftButton);
            d->Text4->setText(delegate);
        }
        d->Combo1->setEditText(category);
        // The kind comes before the value, because choosing a kind decides what Combo2 holds:
        // bucket() finds 周一 there after picking weekly without typing anything.
        pick(d->Combo3, kind);
        if (kind > 0)
            d->Combo2->setEditText(value);
        save();
        // A count of exactly one proves that the chain stops at the first failure.
        QCOMPARE(f->messages().texts().size(), 1);
        QTEST(f->messages().last(), "message");
        QCOMPARE(f->messages().shown.last().kind, RecordingMessageBox::Shown::Info);
        // An empty focus column matches none of the names, so for those rows all three boxes must
        // be without focus.
        for (const QString& name :
             {QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Combo1")})
            QCOMPARE(d->findChild<QWidget*>(name)->hasFocus(), name == focus);
        // A rejected save writes nothing and leaves the dialog open with the title as typed, so
        // the user can correct it.
        QCOMPARE(taskCount(), 0);
        QVERIFY(d->isVisible());
        QCOMPARE(d->Text1->text(), title);
    }

    // Fifty characters pass; blanks around the title do not count and are kept.
    void titleOfFiftyCharacters()
    {
        // 53 characters in all: two blanks, fifty counted ones and a trailing blank. The length
        // check trims, but the row must hold the untrimmed text.
        const QString title = QStringLiteral("  ") + QString(50, QChar(0x4e8b)) + QStringLiteral(" ");
        openDialog();
        d->Text1->setText(title);
        save();
        QVERIFY(f->messages().texts().isEmpty());
        QCOMPARE(newestTask()["title"].toString(), title);
        // The dialog may be hidden with its deletion still pending, or already gone; both count as
        // closed.
        QVERIFY(d.isNull() || !d->isVisible());
    }

    // The last check puts 00:00:00 into an empty time box; the second click saves that time.
    void emptyReminderTime()
    {
        openDialog();
        d->Text1->setText(QStringLiteral("晨跑"));
        // Both boxes start checked, so one click each clears them. A reminder is now wanted, which
        // makes the empty Text2 an error.
        QTest::mouseClick(d->Check2, Qt::LeftButton);
        QTest::mouseClick(d->Check1, Qt::LeftButton);
        d->Text2->clear();
        save();
        QCOMPARE(f->messages().last(),
                 QStringLiteral("您的时间安排选择了非提醒任务，却没有安排具体的时间，请拉动时间安"
                                "排下方的滑动条安排具体提醒时间！"));
        QCOMPARE(d->Text2->text(), QStringLiteral("00:00:00"));
        QCOMPARE(taskCount(), 0);
        // Nothing is typed between the two saves: the time filled in by the failed attempt is
        // enough, and the message count stays at 1.
        save();
        QCOMPARE(f->messages().texts().size(), 1);
        QCOMPARE(newestTask()["intime"].toString(), QStringLiteral("00:00:00"));
    }

    // The bucket of the new task, first matching case winning: delegated 4, recurring 5, day
    // planned 5, home window shown 6, else the inbox.
    void bucket_data()
    {
        QTest::addColumn<QString>("delegate");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("planDay");
        QTest::addColumn<bool>("home");
        QTest::addColumn<int>("grop");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("weipai");
        const QString me;
        QTest::newRow("nothing") << me << 0 << false << false << 0 << ""
                                 << "i";
        QTest::newRow("home shown") << me << 0 << false << true << 6 << ""
                                    << "i";
        QTest::newRow("day planned") << me << 0 << true << false << 5 << "2026-12-20"
                                     << "i";
        // The planned day wins over the shown home window: 5, not 6.
        QTest::newRow("day planned, home shown") << me << 0 << true << true << 5 << "2026-12-20"
                                                 << "i";
        // Recurrence alone gives 5 even though no day is planned, so today stays null.
        QTest::newRow("weekly, home shown") << me << 3 << false << true << 5 << ""
                                            << "i";
        QTest::newRow("weekly, day planned again") << me << 3 << true << false << 5 << "2026-12-20"
                                                   << "i";
        QTest::newRow("daily") << me << 4 << false << false << 5 << "2026-12-13"
                               << "i";
        // A daily task starts on the current day: the picked 2026-12-20 is replaced by 2026-12-13.
        QTest::newRow("daily, other day planned") << me << 4 << true << false << 5 << "2026-12-13"
                                                  << "i";
        // The blanks around the name are trimmed before it is stored in weipai, and delegation
        // wins over the shown home window.
        QTest::newRow("delegated") << " 张三 " << 0 << false << true << 4 << ""
                                   << "张三";
        // Delegation decides the bucket but does not discard the planned day, which is still
        // saved.
        QTest::newRow("delegated, day planned") << "张三" << 0 << true << false << 4 << "2026-12-20"
                                                << "张三";
        QTest::newRow("delegated, weekly") << "张三" << 3 << false << false << 4 << ""
                                           << "张三";
    }
    void bucket()
    {
        QFETCH(QString, delegate);
        QFETCH(int, kind);
        QFETCH(bool, planDay);
        QFETCH(bool, home);
        homeVisible = home;
        openDialog();
        d->Text1->setText(QStringLiteral("任务"));
        pick(d->Combo3, kind);
        if (planDay) {
            // A click toggles, so this plans a day only if Check2 is still checked after opening
            // and picking the kind. That holds because homeTab stays 1 here.
            QTest::mouseClick(d->Check2, Qt::LeftButton);
            d->DTPicker1->setDate(QDate(2026, 12, 20));
        }
        if (!delegate.isNull()) {
            QTest::mouseClick(d->Option2[1], Qt::LeftButton);
            d->Text4->setText(delegate);
        }
        save();
        QVERIFY(f->messages().texts().isEmpty());
        const QVariantMap row = newestTask();
        QTEST(row["grop"].toInt(), "grop");
        QFETCH(QString, today);
        // An empty expected value means a real null in the column, not an empty string.
        QCOMPARE(row["today"].isNull(), today.isEmpty());
        QCOMPARE(row["today"].toString(), today);
        QVERIFY(row["intime"].isNull());
        QTEST(row["weipai"].toString(), "weipai");
        QCOMPARE(row["type1"].toInt(), kind);
        // None and daily need no further value, so the column is null for them; weekly stores its
        // weekday.
        QCOMPARE(row["xunhuan"].isNull(), kind == 0 || kind == 4);
        // The test never touches Combo2, so this is the value the dialog offers by itself once
        // weekly is picked.
        if (kind == 3)
            QCOMPARE(row["xunhuan"].toString(), QStringLiteral("周一"));
        QCOMPARE(row["zhuangtai"].toInt(), 0);
        QCOMPARE(row["myday"].toInt(), 5);
    }

    // Every column as written, with values that a statement built from text would break on.
    void savedColumns()
    {
        const qint64 role = addRole(QStringLiteral("家庭"));
        const qint64 goal = addGoal(QStringLiteral("装修"), role, 0);
        openDialog();
        // The spies are created after opening, so that the counts further down cover the saves
        // alone.
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        QSignalSpy categories(&hub(), &RefreshHub::categoriesChanged);
        const QString title = QStringLiteral("it's a \"quote\"; drop table renwu; --");
        d->Text1->setText(title);
        d->RichTextBox1->setPlainText(QStringLiteral("第一行\n'第二行'"));
        QTest::mouseClick(d->Check2, Qt::LeftButton);
        QTest::mouseClick(d->Check1, Qt::LeftButton);
        d->DTPicker1->setDate(QDate(2027, 1, 5));
        // The slider moves in steps of ten minutes: 144 × 10 = 1440 minutes, shown as 24:00:00.
        // That is no valid time of day, so the row is expected to hold 23:59:00.
        d->Slider1->setValue(144);
        QCOMPARE(d->Text2->text(), QStringLiteral("24:00:00"));
        // The role is picked before the goal, since Combo4 offers the goals of the chosen role, as
        // goalEditorPreset() shows.
        pickText(d->Combo5, QStringLiteral("家庭"));
        pickText(d->Combo4, QStringLiteral("装修"));
        d->Text3->setText(QStringLiteral("-3"));
        QTest::mouseClick(d->Option1[3], Qt::LeftButton);
        d->Combo1->setEditText(QStringLiteral("  O'Brien ")); // blanks around, a quote inside
        d->DTPicker2->setDate(QDate(2027, 2, 1));
        save();
        QVERIFY(f->messages().texts().isEmpty());
        const QVariantMap row = newestTask();
        QCOMPARE(row["title"].toString(), title);
        QCOMPARE(row["content"].toString(), QStringLiteral("第一行\n'第二行'"));
        QCOMPARE(row["grop"].toInt(), 5);
        QCOMPARE(row["today"].toString(), QStringLiteral("2027-01-05"));
        QCOMPARE(row["intime"].toString(), QStringLiteral("23:59:00"));
        QCOMPARE(row["juese"].toLongLong(), role);
        QCOMPARE(row["mubiao"].toLongLong(), goal);
        QCOMPARE(row["xuhao"].toInt(), -3);
        // The one choice among the Option1 buttons is stored as two flags: index 3 gives zhongyao
        // 0 and jinpo 1.
        QCOMPARE(row["zhongyao"].toInt(), 0);
        QCOMPARE(row["jinpo"].toInt(), 1);
        // The category is trimmed before it is saved, unlike the title, which keeps its blanks.
        QCOMPARE(row["rwtype"].toString(), QStringLiteral("O'Brien"));
        QCOMPARE(row["lastday"].toString(), QStringLiteral("2027-02-01"));
        QCOMPARE(row["weipai"].toString(), QStringLiteral("i"));
        QCOMPARE(row["paytime"].toInt(), 0);
        QVERIFY(row["startday"].isNull());
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from rwtype where rwtype = ?"),
                            {QStringLiteral("O'Brien")})
                     .toInt(),
                 1);
        QCOMPARE(tasks.count(), 1);
        QCOMPARE(categories.count(), 1);
        QVERIFY(d.isNull() || !d->isVisible());

        // The same category again, in other case: nothing added, and the next dialog lists it last.
        runDeferredDeletes();
        openDialog();
        QCOMPARE(entries(d->Combo1), (QStringList{"其他", "O'Brien"}));
        d->Text1->setText(QStringLiteral("second"));
        d->Combo1->setEditText(QStringLiteral("o'brien"));
        save();
        // The second save matches the existing category regardless of case, so the table stays at
        // two rows and categoriesChanged is not sent again, while tasksChanged goes from 1 to 2.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from rwtype")).toInt(), 2);
        QCOMPARE(categories.count(), 1);
        QCOMPARE(tasks.count(), 2);
    }

    void failedValidationRefreshesNothing()
    {
        openDialog();
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        // The title is still empty, so the first check of the chain rejects the save.
        save();
        QCOMPARE(tasks.count(), 0);
        d->close(); // the close box adds nothing
        QCOMPARE(taskCount(), 0);
        QCOMPARE(tasks.count(), 0);
    }

    // The goal editor opens its own instance and presets the goal; the save refills its task list.
    void goalEditorPreset()
    {
        const qint64 r1 = addRole(QStringLiteral("学习"));
        const qint64 r2 = addRole(QStringLiteral("健康"));
        addGoal(QStringLiteral("阅读"), r1, 0);
        const qint64 g1 = addGoal(QStringLiteral("英语"), r1, 0);
        const qint64 done = addGoal(QStringLiteral("旧目标"), r1, 1);
        addGoal(QStringLiteral("跑步"), r2, 0);
        // The preset order is the number of tasks the goal already has. Both calls count, 4 + 1 =
        // 5, which puts the new task after them.
        addTasks(g1, 4);
        addTasks(g1, 1, 2);

        GoalEditorDouble editor;
        // openDialog() is not used because this opener works in its own order: CallerGoal, then
        // show(), then SelMubiao(), which selects from lists that must already be loaded.
        d = new dlogaddrw;
        d->CallerGoal = g1;
        d->show();
        d->SelMubiao(g1);
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("学习"));
        QCOMPARE(entries(d->Combo4), (QStringList{"无", "阅读", "英语"}));
        QCOMPARE(d->Combo4->currentText(), QStringLiteral("英语"));
        QCOMPARE(d->Text3->text(), QStringLiteral("5"));
        d->Text1->setText(QStringLiteral("背单词"));
        save();
        // CallerGoal makes the save announce a GoalChange::Tasks for that goal, exactly once.
        QCOMPARE(editor.fills, 1);
        QCOMPARE(editor.goal, g1);
        QCOMPARE(newestTask()["mubiao"].toLongLong(), g1);
        QCOMPARE(newestTask()["juese"].toLongLong(), r1);
        QCOMPARE(newestTask()["xuhao"].toInt(), 5);

        // A finished goal is not offered: the role is chosen, the goal stays "无".
        runDeferredDeletes();
        d = new dlogaddrw;
        d->CallerGoal = done;
        d->show();
        d->SelMubiao(done);
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("学习"));
        QCOMPARE(d->Combo4->currentText(), QStringLiteral("无"));
        // Ids that are no goal, however large, leave the choice alone.
        for (const qint64 id : {Q_INT64_C(99999999999), Q_INT64_C(40000), Q_INT64_C(0), Q_INT64_C(-1)})
            d->SelMubiao(id);
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("学习"));
        QCOMPARE(d->Combo4->currentText(), QStringLiteral("无"));
    }

    // Ids beyond 16 bits are found like any other.
    void largeIds()
    {
        // The rows are inserted directly to force the ids. 70000 does not fit in 16 bits, where it
        // would become 4464, and 5000000000 does not fit in 32 bits either, so ids must stay
        // qint64 all the way through.
        Db::exec(QStringLiteral("insert into juese (id, name) values (70000, '大角色')"));
        Db::exec(QStringLiteral(
            "insert into mubiao (id, title, juese, zhuangtai) values (5000000000, '大目标', 70000, 0)"));
        d = new dlogaddrw;
        d->show();
        d->SelMubiao(Q_INT64_C(5000000000));
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("大角色"));
        QCOMPARE(d->Combo4->currentText(), QStringLiteral("大目标"));
        d->Text1->setText(QStringLiteral("x"));
        save();
        QCOMPARE(newestTask()["juese"].toLongLong(), 70000);
        QCOMPARE(newestTask()["mubiao"].toLongLong(), Q_INT64_C(5000000000));
    }

    // A default instance announces no task of a goal editor.
    void defaultInstanceCallsNoCaller()
    {
        GoalEditorDouble editor;
        // CallerGoal is left unset here, so the task is saved but no goal editor is told about it.
        d = Windows::get<dlogaddrw>();
        d->show();
        d->Text1->setText(QStringLiteral("x"));
        save();
        QCOMPARE(editor.fills, 0);
        QCOMPARE(taskCount(), 1);
    }

    // Goal preset from the week plan: only that goal's role and that goal; no categories. A goal
    // moved to another role while the dialog is open takes the preset along.
    void weekPlanPreset_data()
    {
        QTest::addColumn<bool>("withRole");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("roleText");
        QTest::newRow("goal of a role") << true << false << "学习";
        QTest::newRow("goal without role") << false << false << "无角色";
        QTest::newRow("goal moved to another role meanwhile") << true << true << "健康";
    }
    void weekPlanPreset()
    {
        QFETCH(bool, withRole);
        QFETCH(bool, moved);
        const qint64 r1 = addRole(QStringLiteral("学习"));
        const qint64 r2 = addRole(QStringLiteral("健康"));
        const qint64 goal = addGoal(QStringLiteral("英语"), withRole ? r1 : 0, 0);
        addTasks(goal, 3);
        // The last value is the goal's id. This plan limits both lists to a single entry, so the
        // second role must not appear in Combo5.
        plan = {true, 2, goal};
        openDialog();
        QVERIFY(d->isVisible());
        if (moved) {
            // saveGoal() takes the fields as shown and as typed; the two copies differ in juese
            // alone, so just the role moves.
            const GoalFields shown = PlanRules::fieldsOf(*PlanStore::goal(goal));
            GoalFields typed = shown;
            typed.juese = r2;
            QCOMPARE(PlanStore::saveGoal(goal, shown, typed), PlanWrite::Done);
            // The dialog is already open, so this signal is what makes it replace 学习 with 健康.
            emit hub().goalsChanged({GoalChange::Saved, goal});
        }
        QFETCH(QString, roleText);
        QCOMPARE(entries(d->Combo5), QStringList{roleText});
        QCOMPARE(entries(d->Combo4), QStringList{"英语"});
        QCOMPARE(d->Text3->text(), QStringLiteral("3"));
        // The list has no entries, yet the editable box still carries 其他, and that text is what
        // gets saved.
        QCOMPARE(d->Combo1->count(), 0);
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("其他"));
        d->Text1->setText(QStringLiteral("x"));
        save();
        QCOMPARE(newestTask()["mubiao"].toLongLong(), goal);
        // A goal without a role is saved with juese 0. After the move the new role must be stored,
        // not the one valid when the dialog opened.
        QCOMPARE(newestTask()["juese"].toLongLong(), moved ? r2 : withRole ? r1 : 0);
        QCOMPARE(newestTask()["xuhao"].toInt(), 3);
        QCOMPARE(newestTask()["rwtype"].toString(), QStringLiteral("其他"));
    }

    void weekPlanWithoutGoals()
    {
        plan = {true, 0, 0};
        // The shared instance is used so that the end of the test can check that Windows has
        // forgotten it.
        d = Windows::get<dlogaddrw>();
        d->weekPlan = plan;
        d->show();
        QCOMPARE(f->messages().texts(), QStringList{"请先选择目标，再输入任务！"});
        QVERIFY(!d->isVisible());
        // show() has refused and left the dialog hidden; it disappears once deferred deletions
        // run. If Windows kept it, the next opener would be handed a dialog that is gone.
        runDeferredDeletes();
        QVERIFY(d.isNull());
        QVERIFY(!Windows::find<dlogaddrw>());
    }

    // A goal that is gone from the week plan (or nothing selected): the usual lists instead.
    void weekPlanGoalGone()
    {
        addRole(QStringLiteral("学习"));
        plan = {true, 1, 777};
        openDialog();
        QVERIFY(d->isVisible());
        QCOMPARE(entries(d->Combo5), (QStringList{"无", "学习"}));
        QCOMPARE(d->Combo5->currentIndex(), 0);
        QCOMPARE(d->Combo4->currentIndex(), 0);
    }

    // The tree-note editors show the default instance and then set the title; showing it again
    // brings it forward without loading again.
    void treeNoteOpener()
    {
        dlogaddrw* first = Windows::get<dlogaddrw>();
        first->show();
        first->Text1->setText(QStringLiteral("节点一"));
        // Loading sets the order to 0 when no goal is chosen, so the 9 surviving the second show()
        // proves that nothing was loaded again.
        first->Text3->setText(QStringLiteral("9"));
        dlogaddrw* again = Windows::get<dlogaddrw>();
        QCOMPARE(again, first);
        again->show();
        again->Text1->setText(QStringLiteral("节点二"));
        QCOMPARE(again->Text3->text(), QStringLiteral("9"));
        d = again;
        save();
        QCOMPARE(newestTask()["title"].toString(), QStringLiteral("节点二"));
        // Bucket 0 is the inbox: no delegate, recurrence, planned day or visible home window
        // applies.
        QCOMPARE(newestTask()["grop"].toInt(), 0);
        runDeferredDeletes();
        QVERIFY(!Windows::find<dlogaddrw>());
    }

    void contactPicker()
    {
        QLineEdit* target = nullptr;
        // The lambda fills the box before returning, so the name is in place as soon as the click
        // has been handled.
        Routes::pickContact = [&](QLineEdit* box) {
            target = box;
            box->setText(QStringLiteral("李四"));
        };
        openDialog();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        // The route receives the delegate box itself, not a copy of its text, and writes the name
        // straight into it.
        QCOMPARE(target, d->Text4);
        QCOMPARE(d->Text4->text(), QStringLiteral("李四"));
        QVERIFY(d->Option2[1]->isChecked()); // a picked name is the delegate
    }
};

// The moc include below is needed because both Q_OBJECT classes are declared in a .cpp file;
// without it their meta-object code would be missing at link time.
QUORVEL_TEST(TestDlogaddrw)
#include "tst_dlogaddrw.moc"
