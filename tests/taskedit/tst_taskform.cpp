// The task form's rules, driven through the real add dialogs (and a bare form for the modify rules).

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "taskedit/KlogAddNew.h"
#include "taskedit/TaskForm.h"
#include "taskedit/dlogaddrw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace TaskEditSupport;

namespace {
// The form of one of the two add dialogs, shown and loaded.
struct Dialog
{
    // Guarded, because several tests delete the window themselves and cleanup deletes it again; by
    // then this reads null.
    QPointer<QDialog> window;
    // Points into the window and does not own the form, so it dangles once the window is deleted.
    // Call c() only between open() and that delete.
    TaskForm* form = nullptr;
    const TaskForm::Controls& c() const { return form->controls(); }
};

// Creates each dialog with new, not through Windows, so every call starts from a freshly loaded
// form. Showing it comes before handing out the form, because the tests expect the loaded state.
// Any name other than dlogaddrw gives the quick dialog, so a misspelt one would not be noticed.
Dialog open(const QString& which)
{
    Dialog d;
    if (which == QLatin1String("dlogaddrw")) {
        auto* w = new dlogaddrw;
        w->show();
        d.window = w;
        d.form = &w->form();
    } else {
        auto* w = new KlogAddNew;
        w->show();
        d.window = w;
        d.form = &w->form();
    }
    return d;
}

// The time box shows by its background whether it can be used; white goes with enabled, and the
// state test compares the two.
bool timeBoxWhite(const QLineEdit* box)
{
    return box->palette().color(QPalette::Base) == QColor(255, 255, 255);
}
} // namespace

// Checks the rules that tie the task form's controls together and the static functions that turn
// their text into stored values. Most rules have a data table whose rows run through both add
// dialogs, with a prefix in the row name telling which one failed; the modify rules run on a bare
// form built on a plain widget. Two things must come first in many tests: Check2 has to be clicked
// before Check1, which is disabled while no day is planned, and the clock has to be set before a
// dialog loads.
class TestTaskForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // The dialog of the running test. Tests that loop over both dialogs assign it again after
    // deleting the previous window.
    Dialog d;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Routes::homeWindowVisible = [] { return false; };
    }
    void cleanup()
    {
        // Also catches the window of a test that stopped at a failed check. The struct is emptied
        // next, so the form pointer does not outlive its window.
        delete d.window.data();
        d = Dialog();
        f.reset();
    }

    // The three states of the day and time controls, reached by the user's clicks.
    void scheduleAndReminderStates_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("pickerOn");
        QTest::addColumn<bool>("check1On");
        QTest::addColumn<bool>("check1Ticked");
        QTest::addColumn<bool>("timeOn");
        // The same expectations for both dialogs: in these states they must not differ.
        for (const QString& dialog : {QStringLiteral("dlogaddrw"), QStringLiteral("KlogAddNew")}) {
            const QByteArray tag = dialog.toLatin1() + ": ";
            // After loading, Check2 (no day) and Check1 (no reminder) are both ticked, so the
            // first click on either one unticks it.
            QTest::newRow(tag + "after load") << dialog << QStringList() << false << false << true << false;
            QTest::newRow(tag + "day planned")
                << dialog << QStringList{"Check2"} << true << true << true << false;
            QTest::newRow(tag + "day and reminder")
                << dialog << QStringList{"Check2", "Check1"} << true << true << false << true;
            // The second click on Check2 drops the day, which also ticks and disables Check1: a
            // reminder needs a day.
            QTest::newRow(tag + "no day again forces no reminder")
                << dialog << QStringList{"Check2", "Check1", "Check2"} << false << false << true << false;
            QTest::newRow(tag + "reminder off again")
                << dialog << QStringList{"Check2", "Check1", "Check1"} << true << true << true << false;
        }
    }
    void scheduleAndReminderStates()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, clicks);
        d = open(dialog);
        const QString before = d.c().Text2->text();
        // Real mouse clicks: one on a disabled box does nothing, so a wrong order in the list
        // would show in the result.
        for (const QString& name : clicks)
            QTest::mouseClick(d.window->findChild<QCheckBox*>(name), Qt::LeftButton);
        QTEST(d.c().DTPicker1->isEnabled(), "pickerOn");
        QTEST(d.c().Check1->isEnabled(), "check1On");
        QTEST(d.c().Check1->isChecked(), "check1Ticked");
        QFETCH(bool, timeOn);
        // The text box, slider and both minute buttons share one state; the casts give the list a
        // common type.
        for (QWidget* w : {(QWidget*)d.c().Text2, (QWidget*)d.c().Slider1, (QWidget*)d.c().Command1,
                           (QWidget*)d.c().Command2})
            QCOMPARE(w->isEnabled(), timeOn);
        QCOMPARE(timeBoxWhite(d.c().Text2), timeOn);
        QCOMPARE(d.c().Text2->text(), before); // the rules never touch the time text
    }

    // Choosing a recurrence kind refills the value box; the full dialog also drops the planned day.
    void recurrenceKinds_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("valueOn");
        QTest::addColumn<bool>("dayDropped");
        for (const QString& dialog : {QStringLiteral("dlogaddrw"), QStringLiteral("KlogAddNew")}) {
            // Dropping the planned day belongs to the full dialog; the quick one keeps it for all
            // kinds.
            const bool full = dialog == QLatin1String("dlogaddrw");
            const QByteArray tag = dialog.toLatin1() + ": ";
            // Kinds 0 and 4 take no value: the list is empty, the box is disabled and holds a
            // notice as its text.
            QTest::newRow(tag + "不循环") << dialog << 0 << 0 << "无须输入" << QString() << false << false;
            // A yearly date has no list either, but the box stays enabled with a sample date,
            // since the value is typed.
            QTest::newRow(tag + "每年") << dialog << 1 << 0 << "1月1日" << QString() << true << full;
            QTest::newRow(tag + "每月") << dialog << 2 << 31 << "1日"
                                        << "31日" << true << full;
            QTest::newRow(tag + "每周") << dialog << 3 << 7 << "周一"
                                        << "周日" << true << full;
            QTest::newRow(tag + "每日") << dialog << 4 << 0 << "无需输入" << QString() << false << false;
        }
    }
    void recurrenceKinds()
    {
        QFETCH(QString, dialog);
        QFETCH(int, kind);
        d = open(dialog);
        // A day and a reminder are both on before the kind changes, so there is something to drop.
        QTest::mouseClick(d.c().Check2, Qt::LeftButton); // a day planned first
        QTest::mouseClick(d.c().Check1, Qt::LeftButton);
        pick(d.c().Combo3, kind);
        QTEST(int(d.c().Combo2->count()), "count");
        QTEST(d.c().Combo2->currentText(), "text");
        QFETCH(QString, last);
        // Kinds without a list leave this column empty, and there is no last entry to look at.
        if (!last.isEmpty())
            QCOMPARE(d.c().Combo2->itemText(d.c().Combo2->count() - 1), last);
        QTEST(d.c().Combo2->isEnabled(), "valueOn");
        QFETCH(bool, dayDropped);
        // One flag settles four controls: a dropped day ticks Check2, disables the date field,
        // ticks Check1 and with it disables the slider. Otherwise all four stay as the two clicks
        // left them.
        QCOMPARE(d.c().Check2->isChecked(), dayDropped);
        QCOMPARE(d.c().DTPicker1->isEnabled(), !dayDropped);
        QCOMPARE(d.c().Check1->isChecked(), dayDropped);
        QCOMPARE(d.c().Slider1->isEnabled(), !dayDropped);
    }

    // Daily alone leaves a planned day in place, as the table above shows. After weekly has
    // dropped it, going on to daily must not bring it back, and the seven weekdays have to leave
    // the list.
    void dailyAfterWeeklyKeepsTheDayDropped()
    {
        d = open(QStringLiteral("dlogaddrw"));
        QTest::mouseClick(d.c().Check2, Qt::LeftButton);
        pick(d.c().Combo3, 3);
        pick(d.c().Combo3, 4);
        QCOMPARE(d.c().Combo2->count(), 0);
        QCOMPARE(d.c().Combo2->currentText(), QStringLiteral("无需输入"));
        QVERIFY(!d.c().Combo2->isEnabled());
        QVERIFY(d.c().Check2->isChecked());
    }

    // Only values with which a saved task can recur pass.
    void recurrenceCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("passes");
        // Builds the row name from kind and value. The literals are UTF-8 and have to be converted
        // as such, or the Chinese text would not match.
        auto row = [](const char* kind, const char* value, bool passes) {
            QTest::addRow("%s %s", kind, value)
                << QString::fromUtf8(kind) << QString::fromUtf8(value) << passes;
        };
        row("每年", "1月1日", true);
        row("每年", "3月8日", true);
        row("每年", "12月31日", true);
        // Accepted although it exists in leap years only; 2月30日 and 4月31日 exist in no year and
        // fail.
        row("每年", "2月29日", true);
        row("每年", "2月30日", false);
        row("每年", "4月31日", false);
        row("每年", "13月45日", false);
        row("每年", "0月1日", false);
        // Numbers must be written without leading zeros, here as with 01日 below.
        row("每年", "03月08日", false);
        row("每年", "三月八日", false);
        row("每年", "11", false);
        row("每年", "", false);
        // Too large for any integer type: the check must refuse it, not overflow into a valid
        // month.
        row("每年", "99999999999999999999月1日", false);
        row("每月", "1日", true);
        row("每月", "31日", true);
        row("每月", "32日", false);
        row("每月", "0日", false);
        row("每月", "日", false);
        row("每月", "15", false);
        row("每月", "01日", false);
        row("每月", "1.5日", false);
        row("每月", "-1日", false);
        row("每月", " 5日", false);
        // 65537 is 65536 + 1, so a number cut to 16 bits would come out as 1 and pass as the first
        // of the month.
        row("每月", "65537日", false);
        row("每月", "99999999999999999999日", false);
        row("每周", "周一", true);
        row("每周", "周三", true);
        row("每周", "周日", true);
        row("每周", "周八", false);
        row("每周", "星期三", false);
        row("每周", "周", false);
        row("每周", "", false);
        // One weekday at a time; a list of them is no value.
        row("每周", "周一，周二", false);
        row("不循环", "无须输入", true);
        // Kinds without a value pass whatever the box holds, so its notice text cannot block a
        // save.
        row("不循环", "anything", true);
        row("每日", "", true);
    }
    void recurrenceCheck()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QTEST(TaskForm::checkCycleValue(kind, value), "passes");
    }

    // The settled slider sets the time box and its tip; dragging only the tip.
    void slider_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("0") << 0 << "00:00"
                           << "00:00:00";
        QTest::newRow("72") << 72 << "12:00"
                            << "12:00:00";
        QTest::newRow("75") << 75 << "12:30"
                            << "12:30:00";
        QTest::newRow("87") << 87 << "14:30"
                            << "14:30:00";
        QTest::newRow("143") << 143 << "23:50"
                             << "23:50:00";
        // The end position alone shows seconds in the box. 24:00:00 is kept as its own text there,
        // because 00:00 would mean the start of the day.
        QTest::newRow("144") << 144 << "24:00:00"
                             << "24:00:00";
    }
    void slider()
    {
        QFETCH(int, position);
        for (const QString& dialog : {QStringLiteral("dlogaddrw"), QStringLiteral("KlogAddNew")}) {
            d = open(dialog);
            QTest::mouseClick(d.c().Check2, Qt::LeftButton);
            QTest::mouseClick(d.c().Check1, Qt::LeftButton);
            // A slider reports a value only when it changes, so it is first moved elsewhere: to 1
            // when the target is 0, otherwise to 0. Without this, a target equal to the loaded
            // position would test nothing.
            d.c().Slider1->setValue(position == 0 ? 1 : 0);
            d.c().Slider1->setValue(position);
            QTEST(d.c().Text2->text(), "text");
            QTEST(d.c().Slider1->toolTip(), "tip");
            // Makes room for the next round; the guarded pointer turns null, so cleanup does not
            // delete twice.
            delete d.window.data();
        }
    }

    void draggingSetsOnlyTheTip()
    {
        d = open(QStringLiteral("KlogAddNew"));
        QTest::mouseClick(d.c().Check2, Qt::LeftButton);
        QTest::mouseClick(d.c().Check1, Qt::LeftButton);
        QSlider* s = d.c().Slider1;
        // Holding the handle down makes the position changes below count as dragging, not as a
        // settled value.
        s->setSliderDown(true);
        s->setSliderPosition(87);
        QCOMPARE(s->toolTip(), QStringLiteral("14:30:00"));
        // Still the time from loading: the box waits until the handle is released.
        QCOMPARE(d.c().Text2->text(), QStringLiteral("09:00"));
        s->setSliderPosition(144);
        QCOMPARE(s->toolTip(), QStringLiteral("00:00:00")); // the end reads as midnight while dragging
        // Letting go settles the value at 144. Now the box is written, and the tip changes from
        // midnight to 24:00:00.
        s->setSliderDown(false);
        QCOMPARE(d.c().Text2->text(), QStringLiteral("24:00:00"));
        QCOMPARE(s->toolTip(), QStringLiteral("24:00:00"));
    }

    // The positions are listed as the load gives them. Rounding to the nearest ten minutes would
    // not meet them all: 00:07 expects 0 and 09:00 expects 55, though settling the slider on 54
    // would write 09:00. The last rows guard the upper end, where 23:53 and later give 144 and
    // nothing may go beyond.
    void loadPlacesTheSlider_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("position");
        QTest::newRow("14:35") << QTime(14, 35) << 88;
        QTest::newRow("00:00") << QTime(0, 0) << 0;
        QTest::newRow("00:07") << QTime(0, 7) << 0;
        QTest::newRow("09:00") << QTime(9, 0) << 55;
        QTest::newRow("12:00") << QTime(12, 0) << 72;
        QTest::newRow("23:52") << QTime(23, 52) << 143;
        QTest::newRow("23:53") << QTime(23, 53) << 144;
        QTest::newRow("23:59:59") << QTime(23, 59, 59) << 144;
    }
    void loadPlacesTheSlider()
    {
        QFETCH(QTime, now);
        // Must come before open(), because loading reads the clock.
        f->setNow(QDateTime(QDate(2026, 12, 13), now));
        d = open(QStringLiteral("dlogaddrw"));
        QTEST(d.c().Slider1->value(), "position");
        // The box keeps the current time itself, not the slider's rounded one.
        QCOMPARE(d.c().Text2->text(), now.toString(QStringLiteral("HH:mm")));
    }

    // "∧" and "∨" step one minute and wrap at midnight both ways; 24:00:00 is 24:00.
    void minuteButtons_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        QTest::newRow("14:30 up") << "14:30"
                                  << "Command1"
                                  << "14:31";
        QTest::newRow("23:59 up") << "23:59"
                                  << "Command1"
                                  << "00:00";
        QTest::newRow("08:00 down") << "08:00"
                                    << "Command2"
                                    << "07:59";
        QTest::newRow("00:00 down") << "00:00"
                                    << "Command2"
                                    << "23:59";
        // Counted as midnight: one minute on is 00:01, one minute back is 23:59.
        QTest::newRow("24:00:00 up") << "24:00:00"
                                     << "Command1"
                                     << "00:01";
        QTest::newRow("24:00:00 down") << "24:00:00"
                                       << "Command2"
                                       << "23:59";
        QTest::newRow("00:00:00 down") << "00:00:00"
                                       << "Command2"
                                       << "23:59";
        // The seconds are cut off before the step: 10:15:42 becomes 10:15, then 10:16.
        QTest::newRow("seconds dropped") << "10:15:42"
                                         << "Command1"
                                         << "10:16";
        // Text that is no time, here empty and next 25:00, is left alone, not replaced by a guess.
        QTest::newRow("empty stays") << ""
                                     << "Command1"
                                     << "";
        QTest::newRow("no time stays") << "25:00"
                                       << "Command2"
                                       << "25:00";
    }
    void minuteButtons()
    {
        QFETCH(QString, before);
        QFETCH(QString, button);
        d = open(QStringLiteral("KlogAddNew"));
        // The minute buttons are disabled until a day and a reminder are on, and a click on them
        // would be lost.
        QTest::mouseClick(d.c().Check2, Qt::LeftButton);
        QTest::mouseClick(d.c().Check1, Qt::LeftButton);
        d.c().Text2->setText(before);
        QTest::mouseClick(d.window->findChild<QPushButton*>(button), Qt::LeftButton);
        QTEST(d.c().Text2->text(), "after");
    }

    // What the text of the time box becomes on saving. 24:00:00 is the one text past 23:59 that is
    // accepted, as 23:59; 24:01 gives an invalid time, as does an empty box.
    void storedTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("stored");
        QTest::newRow("24:00:00 is the last minute") << "24:00:00" << QTime(23, 59);
        QTest::newRow("hours and minutes") << "14:30" << QTime(14, 30);
        QTest::newRow("after the reminder check") << "00:00:00" << QTime(0, 0);
        QTest::newRow("empty") << "" << QTime();
        QTest::newRow("24:01") << "24:01" << QTime();
    }
    void storedTime()
    {
        QFETCH(QString, text);
        QTEST(TaskForm::storedTime(text), "stored");
    }

    // The whole text must be a number that fits 32 signed bits. Both limits are tested, with the
    // first number above the upper one, and a failing text must leave the value at 0.
    void orderNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("0") << "0" << true << 0;
        QTest::newRow("negative") << "-12" << true << -12;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a subtraction because C++ reads the digits first and applies the minus
        // afterwards, and 2147483648 does not fit an int.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
        QTest::newRow("far beyond") << "99999999999999999999999" << false << 0;
        QTest::newRow("lone minus") << "-" << false << 0;
        QTest::newRow("minus inside") << "1-2" << false << 0;
        QTest::newRow("point") << "1.5" << false << 0;
        QTest::newRow("points") << ".." << false << 0;
        QTest::newRow("blank") << " 1" << false << 0;
        // Unicode counts this character as a digit too, so a check by character class would let it
        // pass; only 0 to 9 are allowed.
        QTest::newRow("full-width digit") << "１" << false << 0;
    }
    void orderNumber()
    {
        QFETCH(QString, text);
        qint32 value = 0;
        QTEST(TaskForm::orderNumber(text, &value), "ok");
        QTEST(int(value), "value");
    }

    // Roles offer their open goals; choosing a goal in the add dialogs sets the order number to its
    // count of tasks (every state).
    void roleAndGoalRules()
    {
        const qint64 r1 = addRole(QStringLiteral("学习"));
        const qint64 g1 = addGoal(QStringLiteral("英语"), r1, 0);
        addGoal(QStringLiteral("旧目标"), r1, 1);
        addGoal(QStringLiteral("无主"), 0, 0);
        addGoal(QStringLiteral("无主完成"), 0, 2);
        // Three open and two done tasks make the 5 expected for this goal; the two without a goal
        // make the 2 shown after loading.
        addTasks(g1, 3);
        addTasks(g1, 2, 1); // done ones count too
        addTasks(0, 2);
        for (const QString& dialog : {QStringLiteral("dlogaddrw"), QStringLiteral("KlogAddNew")}) {
            d = open(dialog);
            // The load lists every goal without a role, finished ones included.
            QCOMPARE(entries(d.c().Combo4), (QStringList{"无", "无主", "无主完成"}));
            QCOMPARE(d.c().Text3->text(), QStringLiteral("2"));
            pickText(d.c().Combo5, QStringLiteral("学习"));
            // Choosing a role swaps the list for that role's open goals, so 旧目标, which is
            // finished, stays out.
            QCOMPARE(entries(d.c().Combo4), (QStringList{"无", "英语"}));
            QCOMPARE(d.c().Combo4->currentIndex(), 0);
            pickText(d.c().Combo4, QStringLiteral("英语"));
            QCOMPARE(d.c().Text3->text(), QStringLiteral("5"));
            // Going back to no role is not the same as loading: the list is read again with open
            // goals only, so 无主完成 is gone. The goal falls back to 无, and the order number to 2.
            pick(d.c().Combo5, 0);
            QCOMPARE(entries(d.c().Combo4), (QStringList{"无", "无主"}));
            QCOMPARE(d.c().Text3->text(), QStringLiteral("2"));
            delete d.window.data();
        }
    }

    // The modify dialogs' rules: "无" as role offers no goal and a goal leaves the order number alone.
    void modifyRules()
    {
        const qint64 r1 = addRole(QStringLiteral("学习"));
        const qint64 g1 = addGoal(QStringLiteral("英语"), r1, 0);
        addGoal(QStringLiteral("无主"), 0, 0);
        addTasks(g1, 4);
        // Declared before the form, so it is destroyed after it; the form is given a pointer to
        // this widget.
        QWidget host;
        TaskForm::Controls c = TaskForm::create(&host);
        TaskForm form(c, TaskForm::modifyDialogRules(), &host);
        form.fillRoles({{r1, QStringLiteral("学习")}});
        // Index 0 is 无, so the only role passed in stands at 1.
        form.chooseRole(1);
        QCOMPARE(entries(c.Combo4), (QStringList{"无", "英语"}));
        // Differs from the goal's four tasks, so the add dialogs' rule would be seen to overwrite
        // it with 4.
        c.Text3->setText(QStringLiteral("7"));
        form.chooseGoal(1);
        QCOMPARE(c.Text3->text(), QStringLiteral("7"));
        form.chooseRole(0);
        QCOMPARE(entries(c.Combo4), QStringList{"无"});
        // A kind with a value drops the planned day here too; the slider follows while dragged.
        form.setCheck2(false);
        form.fillKinds();
        form.chooseKind(2);
        QVERIFY(c.Check2->isChecked());
        QVERIFY(c.Slider1->hasTracking());
    }

    // A date chosen by the user in the add dialogs plans the day; the modify dialogs have no such rule.
    void dateChangePlansTheDay()
    {
        d = open(QStringLiteral("KlogAddNew"));
        // No day is planned after loading, so the cleared tick further down comes from the date
        // change.
        QVERIFY(d.c().Check2->isChecked());
        d.c().DTPicker1->setDate(QDate(2026, 12, 20)); // the change as the picker reports a user's
        QVERIFY(!d.c().Check2->isChecked());
        QVERIFY(d.c().DTPicker1->isEnabled());
        QVERIFY(d.c().Check1->isEnabled());

        QWidget host;
        TaskForm::Controls c = TaskForm::create(&host);
        TaskForm form(c, TaskForm::modifyDialogRules(), &host);
        // Starts from the same state as the add dialog, no day planned; the same date change must
        // leave the tick in place here.
        form.setCheck2(true);
        c.DTPicker1->setDate(QDate(2026, 12, 20));
        QVERIFY(c.Check2->isChecked());
    }
};

QUORVEL_TEST(TestTaskForm)
#include "tst_taskform.moc"
