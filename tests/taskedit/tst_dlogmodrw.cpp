// The modify-task dialog: opening by task id, every field loaded from the row, the bucket rules of
// the save, an untouched save, a task deleted while the dialog is open, and the refresh.

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "taskedit/Dlogmodrw.h"
#include "taskedit/TimingMemo.h"
#include "tasks/TaskStore.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

using namespace TaskEditSupport;

namespace {

// A task row described in a test table. Keys are renwu columns, with three of the test's own:
// "@role" a role of that name (the task's juese), "@goal" a goal of that title and role, in state
// "@goalState" (the task's mubiao), "@otherGoal" another open goal of the role.
qint64 addDescribedTask(QVariantMap columns)
{
    // Stays 0 unless "@role" is given, and the goals below are then attached to role 0. The role
    // has to be created first because both goals need its id. Each "@" key is read with take(),
    // which also removes it, so that addTask receives real column names and nothing else.
    qint64 role = 0;
    if (columns.contains(QStringLiteral("@role"))) {
        role = addRole(columns.take(QStringLiteral("@role")).toString());
        columns.insert(QStringLiteral("juese"), role);
    }
    if (columns.contains(QStringLiteral("@otherGoal")))
        addGoal(columns.take(QStringLiteral("@otherGoal")).toString(), role, 0);
    // Taken outside the "@goal" test so that the key leaves the map even when no goal is asked
    // for. A missing key yields an invalid QVariant, whose toInt() is 0, the same open state
    // "@otherGoal" gets.
    const int state = columns.take(QStringLiteral("@goalState")).toInt();
    if (columns.contains(QStringLiteral("@goal")))
        columns.insert(QStringLiteral("mubiao"),
                       addGoal(columns.take(QStringLiteral("@goal")).toString(), role, state));
    // Fills in a title for rows that have none, so a table row needs to name just the columns it
    // is about.
    if (!columns.contains(QStringLiteral("title")))
        columns.insert(QStringLiteral("title"), QStringLiteral("任务"));
    return addTask(columns);
}

// The user's steps on the first tab, separated by ";": "check2:1" / "check1:0" click the box when its
// tick differs, "day:yyyy-MM-dd" picks a day, "slider:n" moves the slider, "kind:每周" picks a
// recurrence, "value:x" types it, "myself", "other:name", "category:x", "title:x".
void act(Dlogmodrw* d, const QString& steps)
{
    // SkipEmptyParts turns "" into no steps at all, which the tables use for a save without a
    // change.
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The step name is the part before the first colon and the value is everything after it,
        // further colons included. "day:2026-12-24" gives "day" and "2026-12-24"; "myself" has no
        // colon and gives an empty value.
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString value = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("check2") || what == QLatin1String("check1")) {
            QCheckBox* box = what == QLatin1String("check2") ? d->Check2 : d->Check1;
            // click() acts like the user and emits clicked(), which setChecked() would not. It
            // does nothing on a disabled box, so the order of steps matters: an unscheduled task
            // has Check1 disabled, and "check2:0" must come before "check1:0".
            if (box->isChecked() != (value == QLatin1String("1")))
                box->click();
        } else if (what == QLatin1String("day")) {
            // A date set from code is accepted even while the picker is disabled, so this step
            // does not by itself show that the user could have picked the day. Tables for
            // unscheduled tasks therefore put "check2:0" first.
            d->DTPicker1->setDate(QDate::fromString(value, Qt::ISODate));
        } else if (what == QLatin1String("slider")) {
            d->Slider1->setValue(value.toInt());
        } else if (what == QLatin1String("kind")) {
            pickText(d->Combo3, value);
        } else if (what == QLatin1String("value")) {
            d->Combo2->setEditText(value);
        } else if (what == QLatin1String("myself")) {
            d->Option2[0]->click();
        } else if (what == QLatin1String("other")) {
            d->Option2[1]->click();
            d->Text4->setText(value);
        } else if (what == QLatin1String("category")) {
            d->Combo1->setEditText(value);
        } else if (what == QLatin1String("title")) {
            d->Text1->setText(value);
        } else {
            // QFAIL records the failure and returns from act() alone. The calling test carries on
            // with its save, so a mistyped step can be followed by further failures that it
            // caused.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

} // namespace

// QtTest runs each private slot as a test and repeats it for every row of the slot with the same
// name plus "_data". A test opens a dialog on a row it has just stored, works the controls, clicks
// OK and then reads the row back from the store. Expected values take 2026-12-13 as the current
// day.
class TestDlogmodrw : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Hands back a plain pointer that the caller does not own. Tests that look at the dialog after
    // a save or close keep it in a QPointer, because a finished dialog is deleted once deferred
    // deletes run.
    Dlogmodrw* openTask(qint64 id)
    {
        Dlogmodrw* d = Dlogmodrw::open(id);
        return d;
    }
    // Clicks the button rather than calling a save method, so validation, writing, signals and
    // closing all take the path a user triggers. A refused save leaves the dialog open.
    static void save(Dlogmodrw* d) { d->OKButton->click(); }

private slots:
    // Runs before each test and before each row of a data-driven test, so tasks, categories and
    // messages from one row do not carry over into the next.
    void init() { f = std::make_unique<Fixture>(); }
    // The order matters: windows are closed first, then their pending deletions are carried out,
    // and the fixture goes last. Otherwise a dialog could outlive the fixture it was opened under.
    void cleanup()
    {
        Windows::closeAll();
        runDeferredDeletes();
        f.reset();
    }

    // Keys of "expect" name a control, optionally with a prefix: "enabled:" asks for its enabled
    // state and "entries:" for its list joined with "|". Ticks and enabled states are "1" or "0".
    // A row lists just the controls it cares about.
    void load_data()
    {
        QTest::addColumn<QVariantMap>("task");
        QTest::addColumn<QVariantMap>("expect");
        // A task without a day: Check2 is ticked, which disables the day picker, Check1 and the
        // slider. The category "工作" is shown as text although the list contains just "其他", so a
        // category missing from the list must not be lost on loading.
        QTest::newRow("inbox task") << columns({{"grop", 0}, {"rwtype", "工作"}})
                                    << columns({{"Check2", "1"},
                                                {"Check1", "1"},
                                                {"enabled:DTPicker1", "0"},
                                                {"enabled:Check1", "0"},
                                                {"enabled:Slider1", "0"},
                                                {"DTPicker1", "2026-12-13"},
                                                {"DTPicker2", "2026-12-20"},
                                                {"Text2", ""},
                                                {"Combo3", "不循环"},
                                                {"Combo2", "无须输入"},
                                                {"enabled:Combo2", "0"},
                                                {"Combo1", "工作"},
                                                {"entries:Combo1", "其他"},
                                                {"Option2_0", "1"},
                                                {"Option1_4", "1"},
                                                {"Text3", "0"}});
        // With a day but no reminder, the time box shows 23:00:00 while Check1 stays ticked. That
        // time is for display: the yearly row of unchangedSave has a day and no reminder, and its
        // empty intime must survive the save.
        QTest::newRow("day without reminder")
            << columns({{"grop", 5}, {"today", "2026-12-20"}, {"lastday", "2027-01-05"}})
            << columns({{"Check2", "0"},
                        {"DTPicker1", "2026-12-20"},
                        {"enabled:DTPicker1", "1"},
                        {"Check1", "1"},
                        {"enabled:Check1", "1"},
                        {"Text2", "23:00:00"},
                        {"enabled:Slider1", "0"},
                        {"DTPicker2", "2027-01-05"}});
        // The box shows hours and minutes without seconds. The slider position is not plain
        // minutes divided by ten: 09:30 is expected at 58, 12:00 in the next row at 72.
        QTest::newRow("09:30 reminder")
            << columns({{"grop", 5}, {"today", "2026-12-13"}, {"intime", "09:30:00"}})
            << columns({{"Check2", "0"},
                        {"Check1", "0"},
                        {"Text2", "09:30"},
                        {"Slider1", "58"},
                        {"enabled:Slider1", "1"},
                        {"enabled:Command1", "1"}});
        QTest::newRow("12:00 reminder")
            << columns({{"grop", 5}, {"today", "2026-12-13"}, {"intime", "12:00:00"}})
            << columns({{"Text2", "12:00"}, {"Slider1", "72"}});
        // 08:05 lies between two ten-minute slider steps. The slider goes to 49, but the text must
        // keep the exact stored time instead of one worked out from the slider.
        QTest::newRow("weekly task with a day")
            << columns({{"grop", 5},
                        {"type1", 3},
                        {"xunhuan", "周三"},
                        {"today", "2026-12-16"},
                        {"intime", "08:05:00"}})
            << columns({{"Combo3", "每周"},
                        {"Combo2", "周三"},
                        {"enabled:Combo2", "1"},
                        {"entries:Combo2", "周一|周二|周三|周四|周五|周六|周日"},
                        {"Check2", "0"},
                        {"DTPicker1", "2026-12-16"},
                        {"Check1", "0"},
                        {"Text2", "08:05"},
                        {"Slider1", "49"}});
        // Bucket 5 alone does not make a task dated: with no stored day, Check2 is ticked and the
        // picker disabled, while the weekday is still shown.
        QTest::newRow("weekly task without a day")
            << columns({{"grop", 5}, {"type1", 3}, {"xunhuan", "周五"}})
            << columns({{"Combo2", "周五"}, {"Check2", "1"}, {"Check1", "1"}, {"enabled:DTPicker1", "0"}});
        // The stored setting remains visible but disabled when type1 is 0. The placeholder "无须输入"
        // seen in the inbox row is for a task with no setting at all.
        QTest::newRow("old setting of a task that no longer recurs")
            << columns({{"grop", 0}, {"type1", 0}, {"xunhuan", "周二"}})
            << columns({{"Combo3", "不循环"}, {"Combo2", "周二"}, {"enabled:Combo2", "0"}});
        QTest::newRow("delegated") << columns({{"grop", 4}, {"weipai", "张三"}})
                                   << columns({{"Option2_1", "1"}, {"Text4", "张三"}});
        // A delegate mark of "i" counts as the user's own just as "I" does, so it must not turn up
        // as a person's name in Text4.
        QTest::newRow("lower-case mark")
            << columns({{"grop", 6}, {"weipai", "i"}}) << columns({{"Option2_0", "1"}, {"Text4", ""}});
        // An explicit NULL gives an empty box, whereas the inbox row, which leaves xuhao out,
        // expects "0".
        QTest::newRow("order number never written")
            << columns({{"grop", 0}, {"xuhao", QVariant()}}) << columns({{"Text3", ""}});
        // zhongyao 0 with jinpo 1 selects Option1_3, while 0 with 0 belongs to Option1_4. The
        // spaces around the title must be shown untrimmed.
        QTest::newRow("quadrant and texts") << columns({{"grop", 0},
                                                        {"zhongyao", 0},
                                                        {"jinpo", 1},
                                                        {"title", " 标题 "},
                                                        {"content", "第一行\n第二行"},
                                                        {"xuhao", 7}})
                                            << columns({{"Option1_3", "1"},
                                                        {"Option1_1", "0"},
                                                        {"Text1", " 标题 "},
                                                        {"RichTextBox1", "第一行\n第二行"},
                                                        {"Text3", "7"}});
        // Id 999 matches no role or goal. A placeholder entry stands in for each, so the dialog
        // does not show "无" for a task that still carries an id.
        QTest::newRow("deleted goal and role") << columns({{"grop", 0}, {"juese", 999}, {"mubiao", 999}})
                                               << columns({{"Combo5", "（已不存在）"},
                                                           {"Combo4", "（已不存在）"},
                                                           {"entries:Combo4", "无|（已不存在）"}});
        // The task's own goal is listed although it is done. The role's open goal "新目标" is
        // expected to be absent from the list.
        QTest::newRow("done goal of its role") << columns({{"grop", 0},
                                                           {"@role", "家庭"},
                                                           {"@goal", "旧目标"},
                                                           {"@goalState", 1},
                                                           {"@otherGoal", "新目标"}})
                                               << columns({{"Combo5", "家庭"},
                                                           {"entries:Combo5", "无|家庭"},
                                                           {"Combo4", "旧目标"},
                                                           {"entries:Combo4", "无|旧目标"}});
        // 3725 = 1 x 3600 + 2 x 60 + 5, hence 01, 02 and 05 in the three boxes.
        QTest::newRow("3725 s spent")
            << columns(
                   {{"grop", 5}, {"paytime", 3725}, {"startday", "2026-12-01"}, {"starttime", "08:30:00"}})
            << columns({{"Text7", "01"},
                        {"Text8", "02"},
                        {"Text9", "05"},
                        {"Text5", "2026-12-01"},
                        {"Text6", "08:30:00"}});
        QTest::newRow("never timed")
            << columns({{"grop", 5}, {"paytime", QVariant()}})
            << columns({{"Text7", "00"}, {"Text8", "00"}, {"Text9", "00"}, {"Text5", ""}, {"Text6", ""}});
        // 360125 seconds are 100 hours, 2 minutes and 5 seconds. Two digits are a minimum width
        // for the hours, and they neither wrap at 24 nor get cut.
        QTest::newRow("100 hours and more shown whole")
            << columns({{"grop", 5}, {"paytime", 100 * 3600 + 125}})
            << columns({{"Text7", "100"}, {"Text8", "02"}, {"Text9", "05"}});
    }
    void load()
    {
        QFETCH(QVariantMap, task);
        QFETCH(QVariantMap, expect);
        const qint64 id = addDescribedTask(task);
        Dlogmodrw* d = openTask(id);
        QVERIFY(d->isVisible());
        QCOMPARE(d->TaskIdText, QString::number(id));
        QVERIFY(d->taskLoaded());
        // Goes through the expected entries and leaves other controls unchecked. The message names
        // the key, since one row can cover more than a dozen controls.
        for (auto it = expect.begin(); it != expect.end(); ++it)
            QVERIFY2(controlState(d, it.key()) == it.value().toString(),
                     qPrintable(QStringLiteral("%1: %2 instead of %3")
                                    .arg(it.key(), controlState(d, it.key()), it.value().toString())));
    }

    // The birthday reminders write no delegate: such a task is the user's own.
    void birthdayTaskIsTheUsersOwn()
    {
        const qint64 id = TaskStore::addBirthdayTask(QStringLiteral("三天后是张三的生日"));
        Dlogmodrw* d = openTask(id);
        QVERIFY(d->Option2[0]->isChecked());
        QCOMPARE(d->Text4->text(), QString());
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("其他"));
        // Changes the title so that the save has something to write while delegate, bucket and day
        // are left alone. The empty weipai must then stay empty and not become "I", even though
        // the dialog shows the task as the user's own.
        d->Text1->setText(QStringLiteral("三天后是张三的生日！"));
        save(d);
        QVERIFY(f->messages().texts().isEmpty());
        const QVariantMap row = taskRow(id);
        QCOMPARE(row["title"].toString(), QStringLiteral("三天后是张三的生日！"));
        QVERIFY(row["weipai"].toString().isEmpty()); // the delegate was not changed
        QCOMPARE(row["grop"].toInt(), 5);
        QCOMPARE(row["today"].toString(), QStringLiteral("2026-12-13"));
    }

    void dialogShape()
    {
        Dlogmodrw* d = openTask(addTask(columns({{"title", "x"}, {"grop", 0}})));
        QCOMPARE(d->windowTitle(), QStringLiteral("修改任务"));
        QCOMPARE(d->SSTab1->count(), 3);
        QCOMPARE(d->SSTab1->tabText(0), QStringLiteral("编辑任务"));
        QCOMPARE(d->SSTab1->tabText(1), QStringLiteral("任务计时"));
        QCOMPARE(d->SSTab1->tabText(2), QStringLiteral("执行备忘"));
        QCOMPARE(d->Check2->text(), QStringLiteral("暂时不安排"));
        QCOMPARE(d->Check1->text(), QStringLiteral("不需要提醒"));
        QCOMPARE(d->Check3->text(), QStringLiteral("立即执行"));
        QCOMPARE(d->OKButton->text(), QStringLiteral("修改任务"));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        // Looks for the slider's "12:00" label by its text. isVisible() also needs its parents to
        // be shown, so this fails if the label sits on a tab that is not the current one.
        bool scale = false;
        for (QLabel* l : d->findChildren<QLabel*>())
            scale = scale || (l->text() == QLatin1String("12:00") && l->isVisible());
        QVERIFY(scale);
    }

    // The bucket, day, time, recurrence and delegate an edited task is saved with.
    void saveBuckets_data()
    {
        QTest::addColumn<QVariantMap>("task");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QVariantMap>("expect"); // stored columns, "NULL" for empty
        // Shared starting point for rows that change a dated task with a reminder belonging to the
        // user.
        const QVariantMap scheduled =
            columns({{"grop", 5}, {"today", "2026-12-20"}, {"intime", "10:00:00"}, {"weipai", "I"}});
        // Ticking Check2 drops the reminder along with the day, and without a day a bucket 5 task
        // falls back to 0. The rows after it show that buckets 6, 3 and 2 are kept in the same
        // situation.
        QTest::newRow("scheduled, no day: inbox")
            << scheduled << "check2:1"
            << columns({{"grop", 0}, {"today", "NULL"}, {"intime", "NULL"}, {"weipai", "I"}});
        QTest::newRow("to-do without a day stays")
            << columns({{"grop", 6}, {"weipai", "I"}}) << ""
            << columns({{"grop", 6}, {"today", "NULL"}, {"intime", "NULL"}});
        QTest::newRow("reference without a day stays")
            << columns({{"grop", 3}}) << "" << columns({{"grop", 3}, {"today", "NULL"}});
        QTest::newRow("do-now, no day: stays do-now")
            << columns({{"grop", 2}, {"today", "2026-12-13"}}) << "check2:1"
            << columns({{"grop", 2}, {"today", "NULL"}, {"intime", "NULL"}});
        // Taking a task back writes "I" in either case, but the bucket depends on the day: without
        // one it stays 4, and with one, as in the next row, it becomes 5.
        QTest::newRow("taken back from a delegate without a day: stays delegated, the user's")
            << columns({{"grop", 4}, {"weipai", "张三"}}) << "myself"
            << columns({{"grop", 4}, {"weipai", "I"}, {"today", "NULL"}});
        QTest::newRow("taken back from a delegate with a day: schedule")
            << columns({{"grop", 4}, {"weipai", "张三"}, {"today", "2026-12-15"}}) << "myself"
            << columns({{"grop", 5}, {"weipai", "I"}, {"today", "2026-12-15"}});
        QTest::newRow("delegated stays delegated")
            << columns({{"grop", 4}, {"weipai", "张三"}}) << "" << columns({{"grop", 4}, {"weipai", "张三"}});
        // Check1 is still ticked after the day is set, so the task is saved with a day and an
        // empty time.
        QTest::newRow("inbox given a day")
            << columns({{"grop", 0}}) << "check2:0;day:2026-12-24"
            << columns({{"grop", 5}, {"today", "2026-12-24"}, {"intime", "NULL"}});
        // No day is picked here, so the picker's loaded default, 2026-12-13, is saved. Slider
        // position 87 is 87 x 10 = 870 minutes, which is 14:30.
        QTest::newRow("inbox given a day and a time")
            << columns({{"grop", 0}}) << "check2:0;check1:0;slider:87"
            << columns({{"grop", 5}, {"today", "2026-12-13"}, {"intime", "14:30:00"}});
        // 144 x 10 minutes would be 24:00, which is no valid time of day, so the last position has
        // to be saved as 23:59.
        QTest::newRow("last slider position")
            << columns({{"grop", 0}}) << "check2:0;check1:0;slider:144" << columns({{"intime", "23:59:00"}});
        // A delegate outranks a day: the bucket becomes 4 although day and time are kept. The
        // spaces typed around the name are trimmed.
        QTest::newRow("delegated with a day")
            << scheduled << "other:  李四 "
            << columns({{"grop", 4}, {"weipai", "李四"}, {"today", "2026-12-20"}, {"intime", "10:00:00"}});
        // Choosing a weekly recurrence clears the day and the reminder. The task still stays in
        // bucket 5, unlike the first row, because it now recurs.
        QTest::newRow("made weekly: no day")
            << scheduled << "kind:每周;value:周四"
            << columns(
                   {{"grop", 5}, {"type1", 3}, {"xunhuan", "周四"}, {"today", "NULL"}, {"intime", "NULL"}});
        // "check2:0" has to come after "kind" because choosing the kind removes the day. No
        // weekday is chosen, so the first entry, 周一, is saved, although 2026-12-17 is a Thursday:
        // day and weekday are not matched up.
        QTest::newRow("made weekly, day kept by the user")
            << scheduled << "kind:每周;check2:0;day:2026-12-17"
            << columns({{"grop", 5}, {"type1", 3}, {"xunhuan", "周一"}, {"today", "2026-12-17"}});
        // A daily task needs no setting, so the stored 周二 is left in place, and the task is given
        // the current day without the user picking one.
        QTest::newRow("daily: today, old setting kept")
            << columns({{"grop", 0}, {"xunhuan", "周二"}}) << "kind:每日"
            << columns({{"grop", 5}, {"type1", 4}, {"xunhuan", "周二"}, {"today", "2026-12-13"}});
        QTest::newRow("no longer recurring keeps the setting")
            << columns({{"grop", 5}, {"type1", 3}, {"xunhuan", "周三"}, {"today", "2026-12-16"}})
            << "kind:不循环"
            << columns({{"grop", 5}, {"type1", 0}, {"xunhuan", "周三"}, {"today", "2026-12-16"}});
        // type1 5 has no entry in the list, so the box cannot represent it. Saving a new day must
        // move the bucket from 6 to 5 without replacing the type or its setting by whatever the
        // box shows.
        QTest::newRow("kind the list does not know: kept")
            << columns({{"grop", 6}, {"type1", 5}, {"xunhuan", "周二"}}) << "check2:0;day:2026-12-24"
            << columns({{"grop", 5}, {"type1", 5}, {"xunhuan", "周二"}, {"today", "2026-12-24"}});
        // A new day moves the task from bucket 7 to 5, but zhuangtai stays 1: rescheduling does
        // not reopen it.
        QTest::newRow("closed task keeps its status")
            << columns({{"grop", 7}, {"zhuangtai", 1}, {"today", "2026-12-10"}}) << "day:2026-12-11"
            << columns({{"grop", 5}, {"zhuangtai", 1}, {"today", "2026-12-11"}});
        // The counterpart of the row above: when neither schedule nor delegate is touched, the
        // bucket rules must not run. Bucket 7 stays, and "i" is not rewritten as "I".
        QTest::newRow("title only: bucket and day as stored")
            << columns({{"grop", 7}, {"zhuangtai", 1}, {"today", "2026-12-10"}, {"weipai", "i"}})
            << "title:新"
            << columns({{"grop", 7},
                        {"zhuangtai", 1},
                        {"today", "2026-12-10"},
                        {"weipai", "i"},
                        {"title", "新"}});
    }
    void saveBuckets()
    {
        QFETCH(QVariantMap, task);
        QFETCH(QString, steps);
        QFETCH(QVariantMap, expect);
        // The table rows leave the category out; each task gets the same one here, so it plays no
        // part in the differences between rows.
        task.insert(QStringLiteral("rwtype"), QStringLiteral("其他"));
        const qint64 id = addDescribedTask(task);
        // A successful save hides the dialog at once and leaves its deletion for later, so
        // isVisible() can still be asked after the click.
        QPointer<Dlogmodrw> d = openTask(id);
        act(d, steps);
        save(d);
        QCOMPARE(f->messages().texts(), QStringList());
        QVERIFY(!d->isVisible());
        const QVariantMap row = taskRow(id);
        // Checks just the columns the row lists. stored() gives "NULL" for an empty column, which
        // lets the table express "no day" and "no time" as text.
        for (auto it = expect.begin(); it != expect.end(); ++it)
            QVERIFY2(stored(row[it.key()]) == it.value().toString(),
                     qPrintable(QStringLiteral("%1: %2 instead of %3")
                                    .arg(it.key(), stored(row[it.key()]), it.value().toString())));
    }

    // Opening a task and saving it without a change writes the row back exactly as it was.
    void unchangedSave_data()
    {
        QTest::addColumn<QVariantMap>("task");
        // Fills columns that a careless save could reset, such as the time spent, the start and
        // the order number, so that overwriting any of them shows up as a difference.
        const QVariantMap common = columns({{"title", "写报告"},
                                            {"rwtype", "工作"},
                                            {"lastday", "2026-12-31"},
                                            {"weipai", "I"},
                                            {"juese", 0},
                                            {"mubiao", 0},
                                            {"xuhao", 3},
                                            {"zhongyao", 1},
                                            {"jinpo", 0},
                                            {"paytime", 125},
                                            {"startday", "2026-12-01"},
                                            {"starttime", "08:00:00"}});
        // Returns a copy of the common columns with the extra ones added. insert() replaces an
        // existing key, so a row's own weipai wins over the common "I".
        auto with = [&](const QVariantMap& extra) {
            QVariantMap m = common;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        QTest::newRow("scheduled with a reminder")
            << with(columns({{"grop", 5}, {"today", "2026-12-20"}, {"intime", "09:30:00"}}));
        // The time box shows a time without its seconds, so saving the displayed text would lose
        // the 15. An untouched time has to keep its stored value.
        QTest::newRow("reminder with seconds")
            << with(columns({{"grop", 5}, {"today", "2026-12-20"}, {"intime", "09:30:15"}}));
        QTest::newRow("weekly with its day and reminder") << with(columns({{"grop", 5},
                                                                           {"type1", 3},
                                                                           {"xunhuan", "周三"},
                                                                           {"today", "2026-12-16"},
                                                                           {"intime", "07:00:00"}}));
        QTest::newRow("yearly with its day")
            << with(columns({{"grop", 5}, {"type1", 1}, {"xunhuan", "3月8日"}, {"today", "2027-03-08"}}));
        // Bucket 5 with a recurrence and no day must stay as it is; the save may neither invent a
        // day nor move the task to the inbox.
        QTest::newRow("monthly without a day")
            << with(columns({{"grop", 5}, {"type1", 2}, {"xunhuan", "15日"}}));
        // QPlainTextEdit returns line ends as "\n", so writing the editor's text back
        // unconditionally would change "\r\n" in a description nobody edited.
        QTest::newRow("to-do with a description")
            << with(columns({{"grop", 6}, {"content", "第一行\r\n第二行"}}));
        QTest::newRow("delegated with a day")
            << with(columns({{"grop", 4}, {"weipai", "张三"}, {"today", "2026-12-18"}}));
        QTest::newRow("inbox") << with(columns({{"grop", 0}}));
    }
    void unchangedSave()
    {
        QFETCH(QVariantMap, task);
        const qint64 id = addTask(task);
        // Read back from the store instead of using the table's map, so columns that addTask or
        // the database fills in are compared too.
        const QVariantMap before = taskRow(id);
        QPointer<Dlogmodrw> d = openTask(id);
        save(d);
        QCOMPARE(f->messages().texts(), QStringList());
        QVERIFY(!d->isVisible());
        const QVariantMap after = taskRow(id);
        // The separate isNull() comparison catches a NULL that turned into an empty string, which
        // stored() may show as the same text.
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(stored(after[it.key()]) == stored(it.value()) &&
                         after[it.key()].isNull() == it.value().isNull(),
                     qPrintable(QStringLiteral("%1: %2 instead of %3")
                                    .arg(it.key(), stored(after[it.key()]), stored(it.value()))));
    }

    void saveWritesFieldsAndRefreshes()
    {
        const qint64 id = addTask(columns({{"title", "旧"}, {"grop", 0}, {"rwtype", "其他"}}));
        // The spies are set up after the task is added, so they count what the dialog emits and
        // not the preparation.
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        QSignalSpy categories(&hub(), &RefreshHub::categoriesChanged);
        QPointer<Dlogmodrw> d = openTask(id);
        d->Text1->setText(QStringLiteral("  新标题 "));
        d->RichTextBox1->setPlainText(QStringLiteral("说明"));
        // Selects the quadrant that is stored as zhongyao 0 and jinpo 0.
        d->Option1[4]->click();
        d->Text3->setText(QStringLiteral("-4"));
        d->Combo1->setEditText(QStringLiteral(" 学习 "));
        d->DTPicker2->setDate(QDate(2027, 2, 1));
        save(d);
        // One save must announce the tasks once. Categories are announced as well because "学习" is
        // new.
        QCOMPARE(tasks.count(), 1);
        QCOMPARE(categories.count(), 1);
        // The dialog is merely hidden until this runs. Afterwards the QPointer must be null and
        // Windows must no longer find it.
        runDeferredDeletes();
        QVERIFY(d.isNull());
        QVERIFY(!Windows::find<Dlogmodrw>());
        const QVariantMap row = taskRow(id);
        // The title keeps its typed spaces, while the category below is stored trimmed: " 学习 "
        // becomes "学习".
        QCOMPARE(row["title"].toString(), QStringLiteral("  新标题 "));
        QCOMPARE(row["content"].toString(), QStringLiteral("说明"));
        QCOMPARE(row["zhongyao"].toInt(), 0);
        QCOMPARE(row["jinpo"].toInt(), 0);
        QCOMPARE(row["xuhao"].toInt(), -4);
        QCOMPARE(row["rwtype"].toString(), QStringLiteral("学习"));
        QCOMPARE(row["lastday"].toString(), QStringLiteral("2027-02-01"));
        QVERIFY(TaskStore::categoryNames().contains(QStringLiteral("学习")));

        // The same category again adds nothing.
        d = openTask(id);
        // The new category follows "其他", which holds index 0.
        QCOMPARE(d->Combo1->findText(QStringLiteral("学习")), 1);
        save(d);
        // The spy was never cleared, so a count still at 1 means the second save emitted no
        // category signal.
        QCOMPARE(categories.count(), 1);
        QCOMPARE(TaskStore::categoryNames().count(QStringLiteral("学习")), 1);
    }

    // The modify dialog runs the add dialog's chain, with its 50-character title limit.
    void validation()
    {
        const qint64 id = addTask(columns({{"title", "x"}, {"grop", 0}, {"rwtype", "其他"}}));
        QPointer<Dlogmodrw> d = openTask(id);
        // The limit counts characters, not bytes: this character is one QChar but three bytes in
        // UTF-8, so the 50 accepted below are 150 bytes.
        d->Text1->setText(QString(51, QChar(0x4e00)));
        save(d);
        QCOMPARE(f->messages().last(), QStringLiteral("任务标题名称不能超过50个字符！"));
        d->Text1->setText(QString(50, QChar(0x4e00)));

        // A task loaded without a day has no time in the box until the slider moves.
        act(d, QStringLiteral("check2:0;check1:0"));
        save(d);
        QCOMPARE(f->messages().last(),
                 QStringLiteral(
                     "您的时间安排选择了非提醒任务，却没有安排具体的时间，请拉动时间安排下方的滑动条安排具体"
                     "提醒时间！"));
        // The refused save has itself put 00:00:00 into the box. The next save therefore finds a
        // time and succeeds with nothing else changed, storing midnight as the reminder.
        QCOMPARE(d->Text2->text(), QStringLiteral("00:00:00"));
        QVERIFY(d->isVisible());
        // Two refused saves must have left the stored title alone, although the dialog already
        // holds a new one.
        QCOMPARE(taskRow(id)["title"].toString(), QStringLiteral("x"));
        save(d);
        QVERIFY(!d->isVisible());
        QCOMPARE(taskRow(id)["intime"].toString(), QStringLiteral("00:00:00"));
        QCOMPARE(taskRow(id)["grop"].toInt(), 5);
    }

    // The save has to notice that the row is gone before it writes anything at all, the category
    // list included.
    void taskDeletedWhileOpen()
    {
        const qint64 id =
            addTask(columns({{"title", "x"}, {"grop", 5}, {"today", "2026-12-14"}, {"rwtype", "其他"}}));
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        QPointer<Dlogmodrw> d = openTask(id);
        Seed::remove(QStringLiteral("renwu"), id);
        // Counted after the removal, so an equal count later proves that the save did not insert
        // the task again.
        const int before = taskCount();
        // A category that does not exist yet, to show that the missing task is detected before a
        // new category is stored.
        d->Combo1->setEditText(QStringLiteral("全新类别"));
        save(d);
        QCOMPARE(f->messages().texts(), QStringList{TimingMemo::taskGoneText()});
        // The dialog stays open after the message, so what the user typed is still there to copy.
        QVERIFY(d->isVisible());
        QCOMPARE(taskCount(), before);
        QVERIFY(!TaskStore::categoryExists(QStringLiteral("全新类别")));
        QCOMPARE(tasks.count(), 0);
    }

    // An id that matches no row leaves the design values; the save then writes nothing.
    void missingTask()
    {
        QPointer<Dlogmodrw> d = openTask(4242);
        QVERIFY(!d->taskLoaded());
        QCOMPARE(d->Text3->text(), QStringLiteral("0"));
        QCOMPARE(d->DTPicker1->date(), QDate(2026, 12, 13));
        // The recurrence list is filled while a task is loaded, so it is empty here, and the save
        // must cope with a box that has no entries.
        QCOMPARE(d->Combo3->count(), 0);
        d->Text1->setText(QStringLiteral("x"));
        d->Check2->click();
        save(d);
        QCOMPARE(f->messages().last(), TimingMemo::taskGoneText());
        // The table was empty from the start, so 0 shows that the save did not fall back to
        // creating a task.
        QCOMPARE(taskCount(), 0);
    }

    // The dialog exists once and keeps its task until it closes.
    void openedOnce()
    {
        const qint64 a = addTask(columns({{"title", "甲"}, {"grop", 0}}));
        const qint64 b = addTask(columns({{"title", "乙"}, {"grop", 0}}));
        QPointer<Dlogmodrw> d = Dlogmodrw::open(a, false);
        d->Text1->setText(QStringLiteral("甲改"));
        // The second call returns the existing dialog and ignores both its id and its modality
        // flag, so the unsaved title is not replaced by the other task.
        QCOMPARE(Dlogmodrw::open(b, true), d.data());
        QCOMPARE(d->TaskIdText, QString::number(a));
        QCOMPARE(d->Text1->text(), QStringLiteral("甲改"));
        QCOMPARE(d->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::topLevelWidgets().count(d.data()), 1);
        // close() hides the dialog while its deletion is still pending. The next open() must not
        // mistake this leftover for the open dialog, and neither must Windows::find below.
        d->close();
        // Opened again before the closed one is gone: a fresh dialog on the new task.
        Dlogmodrw* again = Dlogmodrw::open(b, true);
        QVERIFY(again->isVisible());
        QCOMPARE(again->Text1->text(), QStringLiteral("乙"));
        QCOMPARE(again->windowModality(), Qt::ApplicationModal);
        QCOMPARE(Windows::find<Dlogmodrw>(), again);
    }

    // Pictures of the three tabs, written when QUORVEL_SHOTS names a folder.
    void grabTabs()
    {
        const qint64 role = addRole(QStringLiteral("工作"));
        // Values are chosen so that the tabs have something to show: a dated reminder with a role
        // for the first, 3725 seconds and a start for the second, and the memo row added below for
        // the third.
        const qint64 id = addTask(columns({{"title", "整理季度报告"},
                                           {"content", "汇总三个部门的数据"},
                                           {"grop", 5},
                                           {"today", "2026-12-16"},
                                           {"intime", "14:30:00"},
                                           {"juese", role},
                                           {"rwtype", "工作"},
                                           {"paytime", 3725},
                                           {"startday", "2026-12-01"},
                                           {"starttime", "08:30:00"}}));
        addMemoRow(id, QStringLiteral("已联系财务部"), QStringLiteral("2026-12-10"));
        Dlogmodrw* d = openTask(id);
        grabEachTab(d, d->SSTab1, QStringLiteral("Dlogmodrw"));
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the generated .moc must be included after
// it; without that its slots have no meta-object and the program does not link.
QUORVEL_TEST(TestDlogmodrw)
#include "tst_dlogmodrw.moc"
