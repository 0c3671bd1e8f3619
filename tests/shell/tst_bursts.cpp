/*
 * Drives real windows through scripted bursts and then looks at what was stored or shown. Each
 * data row joins a BurstCase with a key script: the test body calls open, waits until the button's
 * window is exposed, plays the script on the button and calls check. The two lambdas of a case
 * capture nothing, so check finds its window again through shown or reads the database. That works
 * because the window stays open until cleanup, which closes it before the fixture goes.
 */
#include "support/Burst.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"
#include "today/TodaySeed.h"

#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "tasks/Dlogmtime.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "ui/AppState.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

// Opens a window, readies it and returns the button pressed; `check` then reads the outcome.
struct BurstCase
{
    // The button belongs to the window just opened, so that window must outlive the burst.
    std::function<QPushButton*()> open;
    std::function<void()> check;
};
// Lets the struct travel as a test data column; it must stand outside the class and before the
// first use of the type.
Q_DECLARE_METATYPE(BurstCase)

// On the real windows a burst of clicks or Space presses on one button acts once, whatever its
// caption says; a button made for repeating acts on every click.
class TestBursts : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    using Case = BurstCase;

    // Gives the first visible top-level window of type T, or null when there is none, so callers
    // verify the result before using it.
    template <typename T> static T* shown()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                return t;
        }
        return nullptr;
    }

    static Case deleteTask()
    {
        return {[] {
                    TodaySeed::task({{"title", "T1"}});
                    TodaySeed::task({{"title", "T2"}});
                    auto* home = Windows::get<Frmmain>();
                    home->show();
                    ListInput::click(home->ListView1, QStringLiteral("T1"));
                    return home->Command2;
                },
                [] {
                    // Exactly T2 must be left: both titles would mean that nothing was deleted, an
                    // empty result that a later press deleted again. The pattern takes
                    // two-character titles starting with T, which leaves other tasks out.
                    QCOMPARE(
                        Db::scalar("select group_concat(title) from renwu where title like 'T_'").toString(),
                        QStringLiteral("T2"));
                }};
    }

    static Case addIncome()
    {
        return {
            [] {
                // Stored before the window is fetched, so that the account can be in Combo2;
                // findText would give -1 for a missing name and leave nothing selected.
                PostingStore::addAccount(Account{0, "cash", "现金", 0, QDate(2026, 12, 1), {}, {}}, nullptr);
                auto* money = Windows::get<Frmcw>();
                money->show();
                money->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
                money->Text5->setText(QStringLiteral("salary"));
                money->Text6->setText(QStringLiteral("7"));
                money->Combo2->setCurrentIndex(money->Combo2->findText(QStringLiteral("cash")));
                return money->Command4;
            },
            [] {
                QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 1);
                const qint64 cash = Db::scalar("select id from zhanghao where zhname = 'cash'").toLongLong();
                // One posting of 7 makes 700 cents; a second one would make 1400 and two rows in
                // shouzhi.
                QCOMPARE(PostingStore::loadAccount(cash)->cents, 700);
            }};
    }

    // The card's 开始 starts the timing; a second click would pause it.
    static Case startTiming()
    {
        return {[] {
                    appState().TaskCardMode = 2;
                    Frmts2* card = Frmts2::open(TodaySeed::task({{"title", "card"}}));
                    return card->Command1;
                },
                [] {
                    Frmts2* card = shown<Frmts2>();
                    QVERIFY(card);
                    QCOMPARE(card->Command1->text(), QStringLiteral("暂停"));
                    QVERIFY(card->Timer3->isActive());
                }};
    }

    // "∨" takes a minute off at every click.
    static Case minuteEarlier()
    {
        return {[] {
                    auto* d = new Dlogmtime;
                    // The dialog has no parent, so closing it is what frees it.
                    d->setAttribute(Qt::WA_DeleteOnClose);
                    d->show();
                    d->Text2->setText(QStringLiteral("09:00:00"));
                    return d->Command2;
                },
                [] {
                    Dlogmtime* d = shown<Dlogmtime>();
                    QVERIFY(d);
                    // Three clicks must all count: 09:00 goes to 08:59, 08:58 and 08:57. A burst
                    // cut down to one click would stop at 08:59:00.
                    QCOMPARE(d->Text2->text(), QStringLiteral("08:57:00"));
                }};
    }

private slots:
    // Fixes the interval whatever the desktop's setting: the longest script, c0 c150 c150, lasts
    // about 300 ms and so stays within 400.
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(400); }
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        closeEverything();
        Windows::closeAll();
        ReminderService::instance().forget();
        // Last, so that the windows and the reminder service are dealt with while the fixture
        // still exists.
        f.reset();
    }

    void aBurstActsOnce_data()
    {
        QTest::addColumn<Case>("window");
        QTest::addColumn<QString>("keys"); // c: a click, s: Space; each with the gap before it in ms
        QTest::newRow("删除任务 triple-clicked") << deleteTask() << "c0 c150 c150";
        QTest::newRow("删除任务, Space twice") << deleteTask() << "s0 s150";
        QTest::newRow("收入管理 新增 triple-clicked") << addIncome() << "c0 c150 c150";
        QTest::newRow("收入管理 新增, Space three times") << addIncome() << "s0 s150 s150";
        // Two presses are enough here: if the second one acted too, the card would be paused and
        // the check would fail.
        QTest::newRow("task card 开始 double-clicked") << startTiming() << "c0 c150";
        QTest::newRow("task card 开始, Space twice") << startTiming() << "s0 s150";
        QTest::newRow("时间设定 ∨ triple-clicked: made for repeating") << minuteEarlier() << "c0 c150 c150";
    }
    void aBurstActsOnce()
    {
        QFETCH(Case, window);
        QFETCH(QString, keys);
        QPushButton* button = window.open();
        QVERIFY(QTest::qWaitForWindowExposed(button->window()));
        Burst::press(button, keys);
        // A failed check returns only from the lambda, not from this function, so a step added
        // below it would still run.
        window.check();
    }
};

QUORVEL_TEST(TestBursts)
#include "tst_bursts.moc"
