// The quick add-task dialog of the tray menu: presets, the resulting row, the follow-up.

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "taskedit/KlogAddNew.h"
#include "taskedit/dlogaddrw.h"
#include "ui/AppState.h"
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

// Runs the quick add dialog from opening to the stored row and checks what saving sets off
// elsewhere. openDialog fetches the dialog from Windows, and the helper base keeps it as d, which
// save() and the checks then use. Three results are followed besides the row: the app state's
// TaskCardMode, the number of task cards opened and the tasksChanged signal. init resets the first
// two, so a value found after a save comes from that save.
class TestKlogAddNew : public QObject, DialogUnderTest<KlogAddNew>
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Counts the calls to Routes::openTaskCard, which init replaces, so no real card opens.
    int cards = 0;

    // Windows::get hands back the dialog that is still alive, so calling this twice shows the same
    // one; a new one needs the old one closed and its deferred delete run.
    KlogAddNew* openDialog() { return showDialog(Windows::get<KlogAddNew>()); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        cards = 0;
        // A known start: saving sets the mode to 2, and a refused save must leave it at 0.
        appState().TaskCardMode = 0;
        Routes::openTaskCard = [this](qint64) { ++cards; };
    }
    void cleanup()
    {
        Windows::closeAll();
        // Null and harmless when the dialog has already been deleted.
        delete d.data();
        f.reset();
    }

    // Typing only a title files the task in the inbox with every preset.
    void titleOnly()
    {
        // Two tasks without a goal, so the preset order number is their count, 2, which the row
        // later carries as xuhao.
        addTasks(0, 2);
        openDialog();
        QCOMPARE(d->windowTitle(), QStringLiteral("添加任务"));
        QVERIFY(!d->windowIcon().isNull());
        QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(d->Check3->text(), QStringLiteral("桌面显示"));
        QVERIFY(!d->Check3->isChecked());
        // Off until a day is planned and the reminder is switched on.
        QVERIFY(!d->Slider1->isEnabled());
        QCOMPARE(d->Text3->text(), QStringLiteral("2"));
        d->Text1->setText(QStringLiteral("想法"));
        save();
        QVERIFY(f->messages().texts().isEmpty());
        const QVariantMap row = newestTask();
        QCOMPARE(row["grop"].toInt(), 0);
        // No day and no time are stored as null, not as empty text.
        QVERIFY(row["today"].isNull());
        QVERIFY(row["intime"].isNull());
        QCOMPARE(row["type1"].toInt(), 0);
        QVERIFY(row["xunhuan"].isNull());
        QCOMPARE(row["weipai"].toString(), QStringLiteral("i"));
        QCOMPARE(row["rwtype"].toString(), QStringLiteral("其他"));
        QCOMPARE(row["zhongyao"].toInt(), 1);
        QCOMPARE(row["jinpo"].toInt(), 1);
        QCOMPARE(row["juese"].toInt(), 0);
        QCOMPARE(row["mubiao"].toInt(), 0);
        QCOMPARE(row["xuhao"].toInt(), 2);
        // Seven days after the fixture's day, 2026-12-13.
        QCOMPARE(row["lastday"].toString(), QStringLiteral("2026-12-20"));
        QCOMPARE(row["zhuangtai"].toInt(), 0);
        QCOMPARE(row["myday"].toInt(), 5);
        // The mode changes even though no card opens; that takes the desktop box.
        QCOMPARE(appState().TaskCardMode, qint16(2));
        QCOMPARE(cards, 0);
        // Depending on whether the queued delete has run, a saved dialog is either gone or hidden.
        QVERIFY(d.isNull() || !d->isVisible());
    }

    // The resulting row by the user's choices; later rules win.
    void result_data()
    {
        // The first five columns are the user's choices, the last three the row they must give.
        // Where choices meet, the table fixes which wins: desktop display puts the day at
        // 2026-12-13 even when 2026-12-20 was planned, and a delegate turns grop 5 into 4 but
        // keeps the desktop's day.
        QTest::addColumn<bool>("planDay");
        QTest::addColumn<int>("slider"); // -1: "非提醒任务" stays ticked
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("delegated");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("grop");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("intime");
        QTest::newRow("day planned") << true << -1 << false << false << 0 << 5 << "2026-12-20"
                                     << "";
        QTest::newRow("day and reminder") << true << 75 << false << false << 0 << 5 << "2026-12-20"
                                          << "12:30:00";
        // Position 144 reads 24:00:00 on the form. No clock time equals that, so the last minute
        // of the day is stored.
        QTest::newRow("reminder at 24:00") << true << 144 << false << false << 0 << 5 << "2026-12-20"
                                           << "23:59:00";
        QTest::newRow("desktop") << false << -1 << true << false << 0 << 5 << "2026-12-13"
                                 << "";
        QTest::newRow("desktop over a planned day") << true << 75 << true << false << 0 << 5 << "2026-12-13"
                                                    << "12:30:00";
        QTest::newRow("desktop, delegated") << false << -1 << true << true << 0 << 4 << "2026-12-13"
                                            << "";
        QTest::newRow("delegated") << false << -1 << false << true << 0 << 4 << ""
                                   << "";
        // A recurring task gets grop 5 without a day, whereas a plain task with only a title gets
        // 0.
        QTest::newRow("weekly, no day") << false << -1 << false << false << 3 << 5 << ""
                                        << "";
        QTest::newRow("weekly, day planned") << true << -1 << false << false << 3 << 5 << "2026-12-20"
                                             << "";
        // Daily tasks are put on the current day: the planned 2026-12-20 gives way here, and the
        // next row gets the same day with none planned.
        QTest::newRow("daily") << true << -1 << false << false << 4 << 5 << "2026-12-13"
                               << "";
        QTest::newRow("daily, no day") << false << -1 << false << false << 4 << 5 << "2026-12-13"
                                       << "";
    }
    void result()
    {
        QFETCH(bool, planDay);
        QFETCH(int, slider);
        QFETCH(bool, desktop);
        QFETCH(bool, delegated);
        QFETCH(int, kind);
        // The home window's rule belongs to the full dialog only.
        Routes::homeWindowVisible = [] { return true; };
        openDialog();
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        d->Text1->setText(QStringLiteral("任务"));
        if (planDay) {
            // The date field is disabled while no day is planned. Enabling it by hand lets the
            // date change itself untick Check2, without a click on that box.
            d->DTPicker1->setEnabled(true);
            d->DTPicker1->setDate(QDate(2026, 12, 20)); // the user's date plans the day
            QVERIFY(!d->Check2->isChecked());
        }
        // The rows with a slider position also plan a day; without one Check1 would be disabled
        // and the click lost.
        if (slider >= 0) {
            QTest::mouseClick(d->Check1, Qt::LeftButton);
            d->Slider1->setValue(slider);
        }
        if (desktop)
            QTest::mouseClick(d->Check3, Qt::LeftButton);
        if (delegated) {
            QTest::mouseClick(d->Option2[1], Qt::LeftButton);
            // The blanks around the name must not reach the row, which expects 王五.
            d->Text4->setText(QStringLiteral(" 王五 "));
        }
        pick(d->Combo3, kind);
        QCOMPARE(d->Check2->isChecked(), !planDay); // the kind leaves the day alone here
        // The weekday can be picked only now, because choosing the kind fills the value list.
        if (kind == 3)
            pickText(d->Combo2, QStringLiteral("周三"));
        save();
        // Put back before the row is checked, since a failing check leaves the test at once.
        Routes::homeWindowVisible = [] { return false; };
        QVERIFY(f->messages().texts().isEmpty());
        const QVariantMap row = newestTask();
        QTEST(row["grop"].toInt(), "grop");
        QFETCH(QString, today);
        QFETCH(QString, intime);
        // A null also reads as empty text, so the null test is needed to tell a missing day from
        // an empty string.
        QCOMPARE(row["today"].isNull(), today.isEmpty());
        QCOMPARE(row["today"].toString(), today);
        QCOMPARE(row["intime"].isNull(), intime.isEmpty());
        QCOMPARE(row["intime"].toString(), intime);
        QCOMPARE(row["weipai"].toString(), delegated ? QStringLiteral("王五") : QStringLiteral("i"));
        QCOMPARE(row["type1"].toInt(), kind);
        QCOMPARE(row["xunhuan"].toString(), kind == 3 ? QStringLiteral("周三") : QString());
        QCOMPARE(appState().TaskCardMode, qint16(2));
        QCOMPARE(cards, desktop ? 1 : 0);
        QCOMPARE(tasks.count(), 1); // today's reminder times are rebuilt
    }

    // The form's chain guards the save; the quick dialog sets no title limit.
    void validationAndTitleLength()
    {
        openDialog();
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        // Nothing has been typed, so the missing title is what stops the first save.
        save();
        QCOMPARE(f->messages().texts(), QStringList{"请输入任务名称！"});
        d->Text1->setText(QStringLiteral("x"));
        // Made of characters an order number may contain, yet not a number: the minus stands
        // inside.
        d->Text3->setText(QStringLiteral("1-2"));
        save();
        QCOMPARE(f->messages().last(), QStringLiteral("任务排序只能输入数字！"));
        // Neither refused save may leave a trace: no row, no signal, and the mode still as init
        // set it.
        QCOMPARE(taskCount(), 0);
        QCOMPARE(tasks.count(), 0);
        QCOMPARE(appState().TaskCardMode, qint16(0));
        // Eighty characters outside ASCII, so a limit counted in characters or in bytes would show
        // as a shortened title.
        const QString title(80, QChar(0x5b57));
        d->Text1->setText(title);
        d->Text3->setText(QStringLiteral("0"));
        save();
        // Still the two earlier messages, so the third save went through without one.
        QCOMPARE(f->messages().texts().size(), 2);
        QCOMPARE(newestTask()["title"].toString(), title);
    }

    // A new category goes in before the task; the next opening lists it after the older ones.
    void newCategory()
    {
        // Already in the table before the dialog opens, so the list must show it after the preset
        // 其他.
        Db::insert(QStringLiteral("insert into rwtype (rwtype) values ('工作')"));
        openDialog();
        QCOMPARE(entries(d->Combo1), (QStringList{"其他", "工作"}));
        d->Text1->setText(QStringLiteral("x"));
        // Typed, not picked, and with blanks that have to go before the category is stored.
        d->Combo1->setEditText(QStringLiteral(" 读书 "));
        save();
        QCOMPARE(newestTask()["rwtype"].toString(), QStringLiteral("读书"));
        // Removes the saved dialog for good, so that the next opening builds a new one and reads
        // the categories afresh.
        runDeferredDeletes();
        openDialog();
        QCOMPARE(entries(d->Combo1), (QStringList{"其他", "工作", "读书"}));
        // The new category is offered but not preselected.
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("其他"));
    }

    // One dialog: showing it again keeps what the user typed; the close box unloads it unsaved.
    void oneInstance()
    {
        KlogAddNew* first = openDialog();
        first->Text1->setText(QStringLiteral("半句"));
        QTest::mouseClick(first->Check3, Qt::LeftButton);
        KlogAddNew* second = openDialog();
        // The same object, so the text and the tick compared next were never loaded anew.
        QCOMPARE(second, first);
        QCOMPARE(second->Text1->text(), QStringLiteral("半句"));
        QVERIFY(second->Check3->isChecked());
        second->close();
        // Closing only queues the deletion; find() is asked after it has happened.
        runDeferredDeletes();
        QVERIFY(!Windows::find<KlogAddNew>());
        QCOMPARE(taskCount(), 0);
        // A new dialog starts from the presets: no text, and below no desktop tick.
        QCOMPARE(openDialog()->Text1->text(), QString());
        QVERIFY(!d->Check3->isChecked());
    }
};

QUORVEL_TEST(TestKlogAddNew)
#include "tst_klogaddnew.moc"
