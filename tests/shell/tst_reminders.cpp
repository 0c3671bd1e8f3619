#include "ShellHarness.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "journal/FrmToday.h"
#include "platform/Db.h"
#include "taskedit/Dlogmodrw.h"
#include "today/Frmts2.h"
#include "ui/RefreshHub.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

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

// A click on `window` at `at` through the window system, which drops input to a window a modal one
// blocks. True when the press reached the widget there.
bool takesClick(QWidget* window, const QPoint& at)
{
    QWidget* target = window->childAt(at);
    if (!target)
        return false;
    PressCounter counter;
    target->installEventFilter(&counter);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    target->removeEventFilter(&counter);
    return counter.presses == 1;
}

// The same in the middle of `control`.
bool takesClick(QWidget* control)
{
    QWidget* window = control->window();
    return window->childAt(control->mapTo(window, control->rect().center())) == control &&
           takesClick(window, control->mapTo(window, control->rect().center()));
}

Frmts2* shownCard()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* card = qobject_cast<Frmts2*>(top); card && card->isVisible())
            return card;
    }
    return nullptr;
}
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
        // It takes clicks at once, and blocks nothing: the box still waits for its answer.
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), box.get());
        QVERIFY(takesClick(w, w->rect().center()));
        QVERIFY(takesClick(box->findChild<QPushButton*>()));
    }

    // 修改任务 is open, modal, when a reminder fires: the card is answered at once, and while it
    // counts the dialog takes clicks and keys as before. A message box over the dialog when it fires
    // hands the card on to the dialog once it is answered.
    void reminderCardOverTheModifyDialog_data()
    {
        QTest::addColumn<bool>("boxOverDialog");
        QTest::newRow("over the dialog") << false;
        QTest::newRow("over a box over the dialog") << true;
    }
    void reminderCardOverTheModifyDialog()
    {
        QFETCH(bool, boxOverDialog);
        Wiring::bindAll(); // the real card
        const qint64 edited =
            Db::insert(QStringLiteral("insert into renwu (title, grop, today) values ('改', 5, ?)"),
                       {Db::dateValue(Today)});
        addTask(Today, QStringLiteral("09:00:03"));
        Dlogmodrw* dialog = Dlogmodrw::open(edited, true);
        QTRY_COMPARE(QApplication::activeModalWidget(), dialog);
        std::unique_ptr<QMessageBox> box;
        if (boxOverDialog) {
            box = buildMessageBox(MessageBoxKind::Information, QStringLiteral("保存成功"), nullptr);
            box->setWindowModality(Qt::ApplicationModal);
            box->show();
            QCOMPARE(QApplication::activeModalWidget(), box.get());
        }
        buildAt(QTime(9, 0));
        tickAt(QTime(9, 0, 3));
        Frmts2* card = shownCard();
        QVERIFY(card);
        QCOMPARE(card->windowModality(), Qt::NonModal);
        if (boxOverDialog) {
            QVERIFY(takesClick(card->Label3)); // the card is usable under the box as well
            box->hide();
            QCOMPARE(QApplication::activeModalWidget(), dialog);
        }

        // 开始 at once.
        QVERIFY(takesClick(card->Command1));
        QCOMPARE(card->Command1->text(), QStringLiteral("暂停"));
        card->tick();

        // While it counts, the dialog takes clicks and keys.
        auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(takesClick(title));
        dialog->activateWindow();
        title->setFocus();
        QTRY_VERIFY(title->hasFocus());
        title->selectAll();
        QTest::keyClick(dialog->windowHandle(), 'x');
        QCOMPARE(title->text(), QStringLiteral("x"));
        QCOMPARE(QApplication::activeModalWidget(), dialog);

        // The dialog closed, the card still counts and is answered.
        dialog->close();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(takesClick(card->Command1));
        QCOMPARE(card->Command1->text(), QStringLiteral("继续"));
        QCOMPARE(card->SpentSeconds, qint64(1));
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
