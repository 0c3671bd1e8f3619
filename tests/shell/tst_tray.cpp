#include "ShellHarness.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "platform/Db.h"
#include "shell/DlogPassWord.h"
#include "shell/LoginStore.h"
#include "tasks/TaskStore.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {
// A module window of the frame that records which page it stands for.
template <int N> class Module : public QWidget
{
public:
    // Counts constructions, not calls of module(). Each N is a class of its own and so has its own
    // counter.
    Module() { ++loads; }
    static inline int loads = 0;
};
// A plain function without arguments, so that its address fits into the page table of MDIfrm.
template <int N> QWidget* module()
{
    return Windows::get<Module<N>>();
}

// Stands in for a window with work to save on closing (the journal's answer, a task card's time).
class CardStandIn : public QWidget
{
public:
    explicit CardStandIn(qint64 task) : m_task(task) {}
    // Set by a test to make the window reject its closing, the way a user's Cancel would.
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The refusal returns before the time is counted, so a window that stays open books
        // nothing.
        if (refuse) {
            e->ignore();
            return;
        }
        // A fixed 125 seconds for each closed window: two cards on one task must add up to 250.
        TaskStore::countOnCard(m_task, 125);
        e->accept();
    }

private:
    qint64 m_task;
};

// Answers the password prompt when it comes up: "cancel", "close" or the text to confirm.
struct PromptAnswer
{
    // Stays false when no prompt was up as the timer fired, which is how tests prove that nothing
    // was asked.
    bool prompted = false;
    QString labels;
    // The timer runs inside the event loop of the modal prompt, while the caller is still blocked
    // in trigger(). The lambda keeps this, so the object must live until the timer has fired. One
    // call answers one prompt.
    void arm(const QString& answer)
    {
        QTimer::singleShot(0, [this, answer] {
            // Another modal window, or none, makes the cast give null, and the answer is dropped
            // without a click.
            auto* prompt = qobject_cast<DlogPassWord*>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            prompted = true;
            // Taken before answering, so that Text1 still holds the text the prompt came up with
            // and not the answer typed below.
            labels = prompt->windowTitle() + QLatin1Char('|') + prompt->Label1->text() + QLatin1Char('|') +
                     prompt->Label2->text() + QLatin1Char('|') + prompt->Text1->text() + QLatin1Char('|') +
                     prompt->Command1->text() + QLatin1Char('|') + prompt->Command2->text();
            if (answer == QLatin1String("cancel")) {
                QTest::mouseClick(prompt->Command2, Qt::LeftButton);
            } else if (answer == QLatin1String("close")) {
                prompt->close();
            } else {
                // setText() replaces the prefilled password. Return is pressed in the box instead
                // of clicking Command1, so the keyboard way is tested as well.
                prompt->Text1->setText(answer);
                QTest::keyClick(prompt->Text1, Qt::Key_Return);
            }
        });
    }
};
} // namespace

class TestTray : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    myicon* toTray()
    {
        // Closing the main frame does not end the program but leaves the tray window behind.
        // settle() lets the pending work finish before the tray window is looked up.
        MDIfrm::open()->close();
        ShellHarness::settle();
        myicon* tray = Windows::find<myicon>();
        Q_ASSERT(tray);
        return tray;
    }
    void plugModules()
    {
        // The counters are static and outlive a test, so without the reset each data row would
        // start with the loads of the row before.
        Module<0>::loads = Module<1>::loads = Module<2>::loads = Module<3>::loads = 0;
        Module<4>::loads = Module<5>::loads = Module<6>::loads = 0;
        auto& p = MDIfrm::pages();
        p[0] = &module<0>;
        p[1] = &module<1>;
        p[2] = &module<2>;
        p[3] = &module<3>;
        p[4] = &module<4>;
        p[5] = &module<5>;
        p[6] = &module<6>;
    }
    // The same column that tst_settings.cpp sets to 1 and reads back through
    // askPasswordOnRestore().
    void setMima(bool on) { Db::exec(QStringLiteral("update user set mima=? where id=1"), {on ? 1 : 0}); }

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void menuAsDelivered()
    {
        myicon* tray = toTray();
        QCOMPARE(tray->windowTitle(), QStringLiteral("Quorvel时间管理软件"));
        QVERIFY(!tray->isVisible());
        // Writes an entry as name=text, with a dash for separators. The two submenus have no
        // object name on their action, which is why the list below has entries that begin with the
        // equals sign.
        auto entries = [](QMenu* menu) {
            QStringList list;
            for (QAction* a : menu->actions())
                list << a->objectName() + QLatin1Char('=') +
                            (a->isSeparator() ? QStringLiteral("-") : a->text());
            return list;
        };
        QCOMPARE(tray->sys->objectName(), QStringLiteral("sys"));
        QCOMPARE(tray->sys->title(), QStringLiteral("系统菜单"));
        QCOMPARE(entries(tray->sys),
                 (QStringList{QStringLiteral("=显示"), QStringLiteral("ge1=-"), QStringLiteral("=新建"),
                              QStringLiteral("fenge2=-"), QStringLiteral("exit=关闭"),
                              QStringLiteral("jinri=今日"), QStringLiteral("renwuban=任务"),
                              QStringLiteral("net=网络"), QStringLiteral("fenge3=-"),
                              QStringLiteral("showhidn=隐藏")}));
        // The submenus are checked by position: entry 0 opens showMenu and entry 2 opens newadd.
        QCOMPARE(tray->sys->actions().at(0)->menu(), tray->showMenu);
        QCOMPARE(tray->showMenu->objectName(), QStringLiteral("show"));
        QCOMPARE(entries(tray->showMenu),
                 (QStringList{QStringLiteral("anpai=今日安排"), QStringLiteral("juese=角色目标"),
                              QStringLiteral("yizhou=一周规划"), QStringLiteral("renwu=任务管理"),
                              QStringLiteral("renji=人际关系"), QStringLiteral("caiwu=财务管理"),
                              QStringLiteral("zsgl=知识管理")}));
        QCOMPARE(tray->sys->actions().at(2)->menu(), tray->newadd);
        QCOMPARE(entries(tray->newadd),
                 (QStringList{QStringLiteral("addrenwu=新建任务"), QStringLiteral("zhishi=新建知识")}));
        // 网络 and 隐藏 change nothing.
        tray->net->trigger();
        tray->showhidn->trigger();
        QVERIFY(!Windows::find<MDIfrm>());
        QVERIFY(h->tray->shown);
        QVERIFY(h->fixture.messages().shown.isEmpty());
    }

    void restoreShowsTheChosenModule_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("page");
        QTest::newRow("今日安排") << QStringLiteral("anpai") << 0;
        QTest::newRow("角色目标") << QStringLiteral("juese") << 1;
        QTest::newRow("一周规划") << QStringLiteral("yizhou") << 2;
        QTest::newRow("任务管理") << QStringLiteral("renwu") << 3;
        // Page numbers do not follow the menu order here: 人际关系 comes before 财务管理 in the menu but
        // is page 5, while 财务管理 is page 4.
        QTest::newRow("人际关系") << QStringLiteral("renji") << 5;
        QTest::newRow("财务管理") << QStringLiteral("caiwu") << 4;
        QTest::newRow("知识管理") << QStringLiteral("zsgl") << 6;
    }
    void restoreShowsTheChosenModule()
    {
        QFETCH(QString, entry);
        QFETCH(int, page);
        // Must come before toTray(), which opens the main frame and with it the home page from
        // this table.
        plugModules();
        myicon* tray = toTray();
        // Opening the frame in toTray() may already have loaded the home page, so later loads are
        // counted from here.
        const int homeLoads = Module<0>::loads;
        tray->findChild<QAction*>(entry)->trigger();
        ShellHarness::settle();
        MDIfrm* f = Windows::find<MDIfrm>();
        QVERIFY(f && f->isVisible());
        const QList<QWidget*> children =
            f->clientArea()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // One child is left: the home page that was opened first must be gone once the chosen
        // module is up.
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.first(), f->activeChild());
        const QList<int> loads{Module<0>::loads, Module<1>::loads, Module<2>::loads, Module<3>::loads,
                               Module<4>::loads, Module<5>::loads, Module<6>::loads};
        // Restoring opens the home page first and the chosen one after it. For page 3, Module<3>
        // is loaded once and Module<0> once more than before; for page 0 both openings fall on
        // Module<0>, which makes two more.
        QCOMPARE(loads[page], page == 0 ? homeLoads + 2 : 1); // the home window opens twice for 今日安排
        QCOMPARE(Module<0>::loads, homeLoads + (page == 0 ? 2 : 1));
        // The strip still marks the home button; the tray window and its icon are gone.
        QVERIFY(f->Image2[0]->isVisible());
        // The button of the chosen page is not marked. Page 0 is exempt because its button is the
        // marked one.
        QVERIFY(!f->Image2[page]->isVisible() || page == 0);
        QVERIFY(!Windows::find<myicon>());
        QVERIFY(!h->tray->shown);
        QVERIFY(h->fixture.messages().shown.isEmpty());
    }

    void restoreClosesTheTodayBar()
    {
        bool barShown = true;
        int closes = 0;
        Routes::todayBarVisible = [&] { return barShown; };
        Routes::closeTodayBar = [&] {
            ++closes;
            barShown = false;
        };
        toTray()->anpai->trigger();
        QCOMPARE(closes, 1);
        QVERIFY(Windows::find<MDIfrm>());
    }

    // Giving up and confirming nothing are treated alike: no restore and no message. Only a
    // non-empty wrong text brings the error.
    void passwordPrompt_data()
    {
        QTest::addColumn<QString>("stored"); // empty: the delivered one
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QStringList>("messages");
        const QString preset = Fixture::defaultPassword();
        const QStringList none;
        const QStringList wrong{QStringLiteral("密码错误！")};
        QTest::newRow("cancel") << QString() << QStringLiteral("cancel") << false << none;
        QTest::newRow("close box") << QString() << QStringLiteral("close") << false << none;
        QTest::newRow("confirmed empty") << QString() << QString() << false << none;
        QTest::newRow("blanks only") << QString() << QStringLiteral("   ") << false << none;
        QTest::newRow("wrong") << QString() << QStringLiteral("12345") << false << wrong;
        // Quotes and SQL words are just another wrong password: same message, no restore.
        QTest::newRow("injection") << QString() << QStringLiteral("' or '1'='1") << false << wrong;
        QTest::newRow("right") << QString() << preset << true << none;
        QTest::newRow("right with blanks")
            << QString() << QStringLiteral(" ") + preset + QStringLiteral("  ") << true << none;
        // The stored password and the answer differ in the case of every letter, yet must match.
        QTest::newRow("other letter case")
            << QStringLiteral("Secret_9") << QStringLiteral("sECRET_9") << true << none;
        QTest::newRow("old default after change") << QStringLiteral("Secret_9") << preset << false << wrong;
    }
    void passwordPrompt()
    {
        QFETCH(QString, stored);
        QFETCH(QString, answer);
        QFETCH(bool, restored);
        QFETCH(QStringList, messages);
        // Set before the prompt comes up. An empty value leaves the delivered password of the
        // fixture in place.
        if (!stored.isEmpty())
            LoginStore::setLoginPassword(stored);
        setMima(true);
        myicon* tray = toTray();
        PromptAnswer prompt;
        // Armed directly before the trigger, so that the timer is still waiting when the prompt
        // starts its event loop.
        prompt.arm(answer);
        tray->renwu->trigger();
        ShellHarness::settle();
        QVERIFY(prompt.prompted);
        // Title, two labels, prefilled text and two buttons, joined by bars. The expected text is
        // the same in all rows, so the prompt names and prefills the default password even after
        // the password was changed.
        QCOMPARE(
            prompt.labels,
            QStringLiteral("请输入密码|请在下面的输入框中输入登录密码：|如果您未设置过密码，默认密码是") +
                Fixture::defaultPassword() + QLatin1Char('|') + Fixture::defaultPassword() +
                QStringLiteral("|确认|取消"));
        QCOMPARE(h->fixture.messages().texts(), messages);
        // The main window and the tray replace each other: after a restore only the frame exists,
        // after a refusal only the tray window and its icon.
        QCOMPARE(bool(Windows::find<MDIfrm>()), restored);
        QCOMPARE(bool(Windows::find<myicon>()), !restored);
        QCOMPARE(h->tray->shown, !restored);
    }

    // With the flag off the entry restores at once. The armed cancel would stop the restore if a
    // prompt did come up.
    void noPromptWithoutMima()
    {
        setMima(false);
        PromptAnswer prompt;
        prompt.arm(QStringLiteral("cancel"));
        toTray()->juese->trigger();
        QVERIFY(!prompt.prompted);
        QVERIFY(Windows::find<MDIfrm>());
    }

    // Runs the entries that open a window of their own three times: without the flag, with a wrong
    // password and with the right one.
    void everyWindowEntryAsks_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("新建任务") << QStringLiteral("addrenwu");
        QTest::newRow("新建知识") << QStringLiteral("zhishi");
        QTest::newRow("今日") << QStringLiteral("jinri");
        QTest::newRow("任务") << QStringLiteral("renwuban");
    }
    void everyWindowEntryAsks()
    {
        QFETCH(QString, entry);
        QStringList opened;
        Routes::addTaskQuick = [&] { opened << QStringLiteral("addrenwu"); };
        Routes::addNote = [&] { opened << QStringLiteral("zhishi"); };
        Routes::showJournal = [&] { opened << QStringLiteral("jinri"); };
        // A visible bar would leave the renwuban entry with nothing to open, so it is reported as
        // hidden.
        Routes::todayBarVisible = [] { return false; };
        Routes::showTodayBar = [&] { opened << QStringLiteral("renwuban"); };
        myicon* tray = toTray();
        QAction* action = tray->findChild<QAction*>(entry);

        // Without mima: straight through.
        action->trigger();
        QCOMPARE(opened, QStringList{entry});

        setMima(true);
        PromptAnswer wrong;
        wrong.arm(QStringLiteral("00000"));
        action->trigger();
        QVERIFY(wrong.prompted);
        // Still the single opening from the run without a password: the wrong answer stopped the
        // second one.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(h->fixture.messages().texts(), QStringList{QStringLiteral("密码错误！")});

        PromptAnswer right;
        right.arm(Fixture::defaultPassword());
        action->trigger();
        QVERIFY(right.prompted);
        QCOMPARE(opened, (QStringList{entry, entry}));
        // These entries leave the program in the tray.
        QVERIFY(!Windows::find<MDIfrm>());
        QVERIFY(Windows::find<myicon>());
    }

    // The flag is switched on so that the missing prompt means something: the entry has to look at
    // the bar before it asks for the password.
    void todayBarOnlyWhenHidden()
    {
        bool visible = true;
        int shows = 0;
        Routes::todayBarVisible = [&] { return visible; };
        Routes::showTodayBar = [&] { ++shows; };
        setMima(true);
        PromptAnswer prompt;
        prompt.arm(QStringLiteral("cancel"));
        myicon* tray = toTray();
        tray->renwuban->trigger();
        QCOMPARE(shows, 0);
        QVERIFY(!prompt.prompted); // nothing to open, nothing to ask
    }

    void endingClosesEveryWindowWithItsWork()
    {
        const qint64 task = Db::insert(QStringLiteral(
            "insert into renwu (title, grop, today, intime) values ('t', 5, '2026-12-13', '09:30:00')"));
        auto* card = new CardStandIn(task);
        card->show();
        // Never shown, so an ending that went through visible windows alone would miss it.
        auto* hiddenCard = new CardStandIn(task); // loaded, not shown: its closing work runs too
        bool journalClosed = false;
        QWidget* journal = nullptr;
        Routes::showJournal = [&] {
            journal = new QWidget;
            journal->setObjectName(QStringLiteral("journal"));
            journal->show();
            // Set on destruction and not on hiding, so a journal that is merely hidden would fail
            // the check.
            QObject::connect(journal, &QObject::destroyed, [&] { journalClosed = true; });
        };
        myicon* tray = toTray();
        tray->jinri->trigger();
        QVERIFY(journal);
        // Zeroed just before ending, so that the sum below holds nothing but what the closing
        // cards add.
        Db::exec(QStringLiteral("update renwu set paytime=0"));
        // Both cards have to be destroyed, not only closed; the pointers turn null when that
        // happens.
        QPointer<QWidget> c1 = card, c2 = hiddenCard;

        tray->exit->trigger();
        ShellHarness::settle();
        // Both cards on the task add the seconds they counted.
        QCOMPARE(Db::scalar(QStringLiteral("select paytime from renwu where id=?"), {task}).toLongLong(),
                 250);
        QVERIFY(!c1 && !c2);
        QVERIFY(journalClosed);
        QVERIFY(!Windows::find<myicon>());
        QVERIFY(!h->tray->shown);
        QCOMPARE(h->ended, 1);
        QVERIFY(h->fixture.messages().shown.isEmpty()); // ending asks for no password
    }

    // One window that refuses calls off the ending as a whole. The tray must be as usable as
    // before: same window, icon shown, Exiting back to false and Timer1 running.
    void endingStopsWhenAWindowRefuses()
    {
        const qint64 task = Db::insert(QStringLiteral("insert into renwu (title, grop) values ('t', 0)"));
        auto* card = new CardStandIn(task);
        card->refuse = true;
        card->show();
        myicon* tray = toTray();
        tray->exit->trigger();
        ShellHarness::settle();
        QCOMPARE(h->ended, 0);
        QCOMPARE(Windows::find<myicon>(), tray);
        QVERIFY(!tray->Exiting);
        QVERIFY(h->tray->shown);
        QVERIFY(tray->Timer1->isActive());
        card->refuse = false;
        // The second try, now without a refusal, has to go through, which would fail if the first
        // one had left a state behind.
        tray->exit->trigger();
        QCOMPARE(h->ended, 1);
    }

    void trayTimersDriveReminders()
    {
        const QDate today(2026, 12, 13);
        myicon* tray = toTray();
        // A task added while in the tray: the quick add dialog calls OutTime.
        Db::insert(
            QStringLiteral("insert into renwu (title, grop, today, intime) values ('t', 5, ?, '09:00:01')"),
            {Db::dateText(today)});
        // Reads the reminder times again; the list must then hold exactly the time of the new
        // task.
        tray->OutTime();
        QCOMPARE(ReminderService::instance().times(), QList<QTime>{QTime(9, 0, 1)});
        // Moves the test clock to the very second of the reminder, while the timer goes on in real
        // time. The wait of 2.5 seconds leaves it room for a tick.
        h->fixture.setNow(QDateTime(today, QTime(9, 0, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(h->cards, 1, 2500);
        QCOMPARE(appState().TaskCardMode, qint16(1));
        appState().PopupMinutes = 5;
        // The counter may already have moved, so the test checks that it rises and not that it
        // reaches a certain value.
        const int before = appState().PopupCounter;
        QTRY_VERIFY_WITH_TIMEOUT(appState().PopupCounter > before, 2500);
    }
};

QUORVEL_TEST(TestTray)
#include "tst_tray.moc"
