// The task card's edit dialog: opened by task id, one dialog per task, its own load, save and refresh.

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "taskedit/DlogModrw2.h"
#include "taskedit/TimingMemo.h"
#include "tasks/TaskStore.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

using namespace TaskEditSupport;

// Checks what an edit dialog shows, writes and reports for a task held in the store. Rows go into
// a fresh fixture, the open helper brings up the dialog for an id, the tests work its controls,
// and the results are read back from the row, the caught messages and the tasksChanged signal. A
// dialog may delete itself after saving or closing, so the opened list holds guarded pointers and
// cleanup takes down what is left. Where a test looks for the deletion itself, it has to run the
// deferred deletes first.
class TestDlogModrw2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Guarded pointers, since a saved dialog is gone once deferred deletes run; its entry then
    // reads null and deleting it in cleanup does nothing.
    QList<QPointer<DlogModrw2>> opened;

    // The tests open dialogs through here so that cleanup knows them. Opening the same task twice
    // lists one dialog twice, which is harmless: after the first delete the second entry is null
    // too.
    DlogModrw2* open(qint64 id)
    {
        DlogModrw2* d = DlogModrw2::open(id);
        opened << d;
        return d;
    }

    static qint64 weeklyTask()
    {
        return addTask(columns({{"title", "周会"},
                                {"grop", 5},
                                {"type1", 3},
                                {"xunhuan", "周三"},
                                {"today", "2026-12-16"},
                                {"intime", "08:05:00"},
                                {"rwtype", "其他"},
                                {"lastday", "2026-12-31"},
                                {"weipai", "I"},
                                {"paytime", 3725}}));
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    // The fixture goes last, so that dialogs, other windows and pending deletions are finished
    // while what it set up still exists.
    void cleanup()
    {
        for (const QPointer<DlogModrw2>& d : opened)
            delete d.data();
        opened.clear();
        Windows::closeAll();
        runDeferredDeletes();
        f.reset();
    }

    void openedById()
    {
        const qint64 id = weeklyTask();
        DlogModrw2* d = open(id);
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("编辑任务"));
        QCOMPARE(d->TaskIdText, QString::number(id));
        // Differing minimum and maximum sizes mean the user can resize the window.
        QVERIFY(d->minimumSize() != d->maximumSize());
        QVERIFY(d->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(d->windowModality(), Qt::NonModal);
        QCOMPARE(d->SSTab1->tabText(1), QStringLiteral("任务计时"));
        QCOMPARE(d->OKButton->text(), QStringLiteral("修改任务"));
        // A label reading 12:00 may exist, but it must not be visible.
        for (QLabel* l : d->findChildren<QLabel*>())
            QVERIFY2(!(l->text() == QLatin1String("12:00") && l->isVisible()), "no scale under the slider");
        // Loaded: the recurring task keeps its day and reminder.
        QCOMPARE(controlState(d, QStringLiteral("Combo3")), QStringLiteral("每周"));
        QCOMPARE(controlState(d, QStringLiteral("Combo2")), QStringLiteral("周三"));
        // Unticked, because the task has a day; a ticked Check2 stands for no planned day.
        QCOMPARE(controlState(d, QStringLiteral("Check2")), QStringLiteral("0"));
        QCOMPARE(controlState(d, QStringLiteral("DTPicker1")), QStringLiteral("2026-12-16"));
        QCOMPARE(controlState(d, QStringLiteral("Text2")), QStringLiteral("08:05"));
        // One slider step is ten minutes, so 08:05 lies between 48 (08:00) and 49 (08:10). The
        // slider shows 49 while the box above keeps the exact 08:05.
        QCOMPARE(controlState(d, QStringLiteral("Slider1")), QStringLiteral("49"));
        // 3725 seconds split into 01 hours here and 05 seconds in Text9.
        QCOMPARE(controlState(d, QStringLiteral("Text7")), QStringLiteral("01"));
        QCOMPARE(controlState(d, QStringLiteral("Text9")), QStringLiteral("05"));
        QCOMPARE(controlState(d, QStringLiteral("entries:Combo3")),
                 QStringLiteral("不循环|每年|每月|每周|每日"));
        QCOMPARE(controlState(d, QStringLiteral("entries:Combo1")), QStringLiteral("其他"));

        // A second load on the same dialog lists the kinds and categories once.
        d->FillBaseInfo();
        QCOMPARE(d->Combo3->count(), 5);
        QCOMPARE(d->Combo1->count(), 1);

        // Saved as it was, the row stays as it was.
        const QVariantMap before = taskRow(id);
        // Taken before the click, because the raw pointer must not be used once the dialog has
        // been deleted.
        QPointer<DlogModrw2> guard = d;
        d->OKButton->click();
        QVERIFY(f->messages().texts().isEmpty());
        QCOMPARE(taskRow(id), before);
        // The deletion is only queued by the save, so the guard turns null after this call.
        runDeferredDeletes();
        QVERIFY(guard.isNull());
    }

    // One dialog per task: the same task brings its dialog forward, another task gets its own.
    void onePerTask()
    {
        const qint64 a = weeklyTask();
        const qint64 b = addTask(columns({{"title", "乙"}, {"grop", 0}}));
        DlogModrw2* first = open(a);
        // Unsaved text shows whether the second open loads the row again: a reload would put 周会
        // back and lose the user's half-made change.
        first->Text1->setText(QStringLiteral("改了一半"));
        QCOMPARE(open(a), first);
        QCOMPARE(first->Text1->text(), QStringLiteral("改了一半"));
        DlogModrw2* second = open(b);
        QVERIFY(second != first);
        QVERIFY(first->isVisible() && second->isVisible());
        QCOMPARE(second->Text1->text(), QStringLiteral("乙"));
        QCOMPARE(DlogModrw2::findOpen(b), second);
        second->close();
        // A closed dialog must stop counting as open at once, before deferred deletes run;
        // otherwise the next open would hand out the one being closed.
        QVERIFY(!DlogModrw2::findOpen(b));
        QVERIFY(open(b) != second);
    }

    void saveAndRefresh()
    {
        const qint64 id = addTask(columns(
            {{"title", "旧"}, {"grop", 5}, {"today", "2026-12-14"}, {"rwtype", "其他"}, {"weipai", "i"}}));
        // Set up before the dialog opens, so the count of one below also proves that loading sends
        // no signal.
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        QPointer<DlogModrw2> d = open(id);
        // No title limit in this dialog.
        d->Text1->setText(QString(60, QLatin1Char('a')));
        // The task has a day, so the box starts unticked and this click drops the day. On saving,
        // grop therefore goes from 5 to 0 and today becomes null.
        d->Check2->click();
        d->OKButton->click();
        QVERIFY(f->messages().texts().isEmpty());
        QCOMPARE(tasks.count(), 1);
        QVERIFY(!d->isVisible());
        const QVariantMap row = taskRow(id);
        QCOMPARE(row["title"].toString(), QString(60, QLatin1Char('a')));
        QCOMPARE(row["grop"].toInt(), 0);
        QVERIFY(row["today"].isNull());
        QCOMPARE(row["weipai"].toString(), QStringLiteral("i")); // the delegate was not changed
    }

    void taskDeletedWhileOpen()
    {
        const qint64 id = weeklyTask();
        QSignalSpy tasks(&hub(), &RefreshHub::tasksChanged);
        DlogModrw2* d = open(id);
        // Removed behind the dialog's back: nothing tells it, so it has to find out when it saves.
        Seed::remove(QStringLiteral("renwu"), id);
        d->OKButton->click();
        QCOMPARE(f->messages().texts(), QStringList{TimingMemo::taskGoneText()});
        // A failed save keeps the dialog open, does not insert the row again and announces no
        // change.
        QVERIFY(d->isVisible());
        QCOMPARE(taskCount(), 0);
        QCOMPARE(tasks.count(), 0);
        // The timing tab of this dialog says the same.
        f->messages().clear();
        // The messages were cleared first, so the comparison proves that this button gives the
        // notice itself.
        d->Command3->click();
        QCOMPARE(f->messages().texts(), QStringList{TimingMemo::taskGoneText()});
    }

    // An id that is no number or matches no row leaves the form as it was before the load.
    void noTask()
    {
        // The fixture holds no tasks here, so 777 matches nothing. The dialog still opens, with
        // empty lists and taskLoaded() false.
        DlogModrw2* d = open(777);
        QVERIFY(!d->taskLoaded());
        QCOMPARE(d->Combo3->count(), 0);
        QCOMPARE(d->Combo2->currentText(), QString());
        QCOMPARE(d->DTPicker1->date(), QDate(2026, 12, 13));
        QCOMPARE(d->ListView1->topLevelItemCount(), 0);
    }

    // Pictures of the three tabs, written when QUORVEL_SHOTS names a folder.
    void grabTabs()
    {
        const qint64 id = weeklyTask();
        // Gives the dialog's memo list something to show in the picture.
        addMemoRow(id, QStringLiteral("改到周三上午"), QStringLiteral("2026-12-09"));
        DlogModrw2* d = open(id);
        grabEachTab(d, d->SSTab1, QStringLiteral("DlogModrw2"));
    }
};

QUORVEL_TEST(TestDlogModrw2)
#include "tst_dlogmodrw2.moc"
