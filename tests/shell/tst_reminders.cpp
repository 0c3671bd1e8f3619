#include "ShellHarness.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "journal/FrmToday.h"
#include "platform/Db.h"
#include "today/Frmts2.h"
#include "ui/RefreshHub.h"

#include <QMessageBox>

namespace {
const QDate Today(2026, 12, 13);

void addTask(const QDate& day, const QString& time, int status = 0)
{
    Db::insert(
        QStringLiteral("insert into renwu (title, grop, today, intime, zhuangtai) values ('t', 5, ?, ?, ?)"),
        {Db::dateValue(day), time.isEmpty() ? QVariant() : QVariant(time), status});
}
// Counts the mouse presses that reach a widget.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};
} // namespace

class TestReminders : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    ReminderService& service() { return ReminderService::instance(); }
    // One timer tick at the given time of day (today unless a date is given).
    void tickAt(const QTime& t, const QDate& day = Today)
    {
        h->fixture.setNow(QDateTime(day, t));
        service().reminderTick();
    }
    void buildAt(const QTime& t, const QDate& day = Today)
    {
        h->fixture.setNow(QDateTime(day, t));
        service().rebuild();
    }
    int sounds() { return h->fixture.sound().played.size(); }

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void firesAtItsSecondOnly()
    {
        addTask(Today, QStringLiteral("14:05:00"));
        buildAt(QTime(4, 0));
        tickAt(QTime(4, 5)); // no part of 14:05:00 matches 04:05:00
        tickAt(QTime(14, 4, 59));
        QCOMPARE(h->cards, 0);
        QCOMPARE(appState().TaskCardMode, qint16(0));
        tickAt(QTime(14, 5));
        QCOMPARE(h->cards, 1);
        QCOMPARE(appState().TaskCardMode, qint16(1));
        QCOMPARE(h->fixture.sound().played, QStringList{h->fixture.file(QStringLiteral("5.wav"))});
        tickAt(QTime(14, 5, 1));
        tickAt(QTime(14, 6));
        QCOMPARE(h->cards, 1);
        QCOMPARE(sounds(), 1);
    }

    void lateTickCatchesUpOnce()
    {
        addTask(Today, QStringLiteral("14:05:00"));
        addTask(Today, QStringLiteral("14:05:02"));
        buildAt(QTime(14, 0));
        tickAt(QTime(14, 4, 58));
        tickAt(QTime(14, 5, 3)); // both skipped seconds come due in this tick: one card, one sound
        QCOMPARE(h->cards, 1);
        QCOMPARE(sounds(), 1);
        tickAt(QTime(14, 5, 4));
        tickAt(QTime(14, 10));
        QCOMPARE(h->cards, 1);
    }

    void sharedTimeOneCardOneSound()
    {
        addTask(Today, QStringLiteral("10:30:00"));
        addTask(Today, QStringLiteral("10:30:00"));
        buildAt(QTime(9, 0));
        QCOMPARE(service().times(), QList<QTime>{QTime(10, 30)});
        tickAt(QTime(10, 29, 59));
        tickAt(QTime(10, 30));
        QCOMPARE(h->cards, 1);
        QCOMPARE(sounds(), 1);
    }

    void onlyTodaysOpenTasksFire()
    {
        addTask(Today.addDays(1), QStringLiteral("09:00:05"));  // tomorrow
        addTask(Today.addDays(-1), QStringLiteral("09:00:05")); // yesterday
        addTask(Today, QStringLiteral("09:00:05"), 1);          // done
        addTask(Today, QStringLiteral("09:00:05"), 2);          // given up
        addTask(Today, QString());                              // no reminder time
        buildAt(QTime(9, 0));
        QVERIFY(service().times().isEmpty());
        for (int s = 1; s <= 10; ++s)
            tickAt(QTime(9, 0, s));
        QCOMPARE(h->cards, 0);
        QCOMPARE(sounds(), 0);
    }

    void openingDoesNotReplayTheMorning()
    {
        addTask(Today, QStringLiteral("08:30:00"));
        addTask(Today, QStringLiteral("09:00:00")); // the very second of opening still counts
        buildAt(QTime(9, 0));
        tickAt(QTime(9, 0));
        QCOMPARE(h->cards, 1);
        tickAt(QTime(9, 0, 1));
        QCOMPARE(h->cards, 1);
    }

    void midnightRebuildsTheList()
    {
        const QDate tomorrow = Today.addDays(1);
        addTask(Today, QStringLiteral("00:00:01")); // today's, already past at midnight
        addTask(tomorrow, QStringLiteral("00:00:00"));
        addTask(tomorrow, QStringLiteral("00:00:05"));
        buildAt(QTime(23, 59, 50));
        tickAt(QTime(23, 59, 58));
        QCOMPARE(h->cards, 0);
        // A late first tick of the new day: the list is the new day's, its skipped second comes due.
        tickAt(QTime(0, 0, 2), tomorrow);
        QCOMPARE(service().day(), tomorrow);
        QCOMPARE(service().times(), (QList<QTime>{QTime(0, 0), QTime(0, 0, 5)}));
        QCOMPARE(h->cards, 1);
        tickAt(QTime(0, 0, 3), tomorrow);
        QCOMPARE(h->cards, 1);
        tickAt(QTime(0, 0, 5), tomorrow);
        QCOMPARE(h->cards, 2);
    }

    void changedTasksRebuildTheList()
    {
        buildAt(QTime(9, 0));
        addTask(Today, QStringLiteral("09:00:10"));
        tickAt(QTime(9, 0, 5));
        emit hub().tasksChanged();
        QCOMPARE(service().times(), QList<QTime>{QTime(9, 0, 10)});
        tickAt(QTime(9, 0, 10));
        QCOMPARE(h->cards, 1);

        // A fired time stays fired for the day, whatever is rebuilt or however the clock moves.
        h->fixture.setNow(QDateTime(Today, QTime(9, 0, 8)));
        emit hub().tasksChanged();
        tickAt(QTime(9, 0, 8));
        tickAt(QTime(9, 0, 10));
        tickAt(QTime(9, 0, 11));
        QCOMPARE(h->cards, 1);
        QCOMPARE(sounds(), 1);
    }

    void firesWithoutACardWindow()
    {
        Routes::reminderCard = nullptr;
        addTask(Today, QStringLiteral("09:00:03"));
        buildAt(QTime(9, 0));
        tickAt(QTime(9, 0, 3));
        QCOMPARE(appState().TaskCardMode, qint16(1));
        QCOMPARE(sounds(), 1);
    }

    void timerWindowsCanBeUsedUnderAModalBox_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::newRow("reminder card") << false;
        QTest::newRow("journal pop-up") << true;
    }
    void timerWindowsCanBeUsedUnderAModalBox()
    {
        QFETCH(bool, journal);
        Wiring::bindAll(); // the real card and journal
        // A box the user has not answered yet, such as the settings page's refusal.
        const std::unique_ptr<QMessageBox> box =
            buildMessageBox(MessageBoxKind::Information, QStringLiteral("密码不能为空！"), nullptr);
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        QCOMPARE(QApplication::activeModalWidget(), box.get());

        QWidget* w = nullptr;
        if (journal) {
            appState().PopupMinutes = 1;
            appState().PopupCounter = 61;
            service().journalTick();
            w = Windows::find<FrmToday>();
        } else {
            addTask(Today, QStringLiteral("09:00:03"));
            buildAt(QTime(9, 0));
            tickAt(QTime(9, 0, 3));
            QCOMPARE(sounds(), 1);
            for (QWidget* top : QApplication::topLevelWidgets())
                w = qobject_cast<Frmts2*>(top) ? top : w;
        }
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        // A click comes through the window system, which drops input to a window a modal one blocks.
        const QPoint middle = w->rect().center();
        QWidget* target = w->childAt(middle);
        QVERIFY(target);
        PressCounter counter;
        target->installEventFilter(&counter);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, middle);
        QCOMPARE(counter.presses, 1);
        target->removeEventFilter(&counter);
    }

    void journalPopup_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("shows");
        QTest::addColumn<int>("counter");
        QTest::newRow("off") << 0 << false << 500 << 0 << 0;
        QTest::newRow("negative is off") << -3 << false << 500 << 0 << 0;
        QTest::newRow("1 min: not yet at 61") << 1 << false << 61 << 0 << 61;
        QTest::newRow("1 min: on the 62nd tick") << 1 << false << 62 << 1 << 0;
        QTest::newRow("1 min: again on the 124th") << 1 << false << 124 << 2 << 0;
        QTest::newRow("1 min: 125 ticks") << 1 << false << 125 << 2 << 1;
        QTest::newRow("2 min: on the 122nd tick") << 2 << false << 122 << 1 << 0;
        QTest::newRow("visible journal: count starts again") << 1 << true << 62 << 0 << 0;
    }
    void journalPopup()
    {
        QFETCH(int, minutes);
        QFETCH(bool, visible);
        QFETCH(int, ticks);
        QFETCH(int, shows);
        QFETCH(int, counter);
        appState().PopupMinutes = minutes;
        h->journalShown = visible;
        for (int i = 0; i < ticks; ++i)
            service().journalTick();
        QCOMPARE(h->journals, shows);
        QCOMPARE(appState().PopupCounter, counter);
    }
};

QUORVEL_TEST(TestReminders)
#include "tst_reminders.moc"
