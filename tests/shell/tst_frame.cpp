#include "ShellHarness.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "shell/FrmAD.h"
#include "shell/FrmZazhi.h"
#include "shell/Frmzc.h"
#include "shell/frmlogin.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace {
// A module window that counts its loads and unloads, and may refuse to close.
template <int N> class Module : public QWidget
{
public:
    Module() { ++loads; }
    // Static, so the counts outlive the windows they describe. Each N makes a class of its own, so
    // Module<0> and Module<1> count separately.
    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool refuse = false;
    // The counts would otherwise carry over from one test to the next, as would a refusal left
    // switched on.
    static void reset()
    {
        loads = 0;
        unloads = 0;
        refuse = false;
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // A refused close is not counted, so unloads tells how often a module really closed.
        if (refuse) {
            e->ignore();
            return;
        }
        ++unloads;
        e->accept();
    }
};

// A plain function for each N, so that its address can be put into the frame's page table.
template <int N> QWidget* module()
{
    return Windows::get<Module<N>>();
}

// A window of its own with work to save on closing (the journal's answer, a task card's time).
class SavingWindow : public QWidget
{
public:
    explicit SavingWindow(qint64 task) : m_task(task) {}
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuse) {
            e->ignore();
            return;
        }
        // Adds to the stored time instead of setting it: from 0, one close gives 125 and a second
        // would give 250, so the exact value shows that the work ran once.
        Db::exec(QStringLiteral("update renwu set paytime=paytime+125 where id=?"), {m_task});
        e->accept();
    }

private:
    qint64 m_task;
};
} // namespace

class TestFrame : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    // Has to run before the frame is opened, since opening loads page 0. Pages 0 to 2 get the
    // counting modules and page 3 is left null to stand for a button without a module.
    void plugModules()
    {
        Module<0>::reset();
        Module<1>::reset();
        Module<2>::reset();
        MDIfrm::pages()[0] = &module<0>;
        MDIfrm::pages()[1] = &module<1>;
        MDIfrm::pages()[2] = &module<2>;
        MDIfrm::pages()[3] = nullptr; // not built yet
    }
    // The buttons whose mark is on show. isVisible() also needs the frame itself to be visible, so
    // a hidden frame gives an empty list.
    static QList<int> marked(MDIfrm* f)
    {
        QList<int> shown;
        for (int i = 0; i < 9; ++i) {
            if (f->Image2[i]->isVisible())
                shown << i;
        }
        return shown;
    }
    // Finds the button by its object name, Image1_0 to Image1_8, and lets the frame settle before
    // the caller looks at the result.
    static void click(MDIfrm* f, int i)
    {
        QTest::mouseClick(f->findChild<QLabel*>(QStringLiteral("Image1_%1").arg(i)), Qt::LeftButton);
        ShellHarness::settle();
    }

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void openingDoesItsSteps()
    {
        // Written before the frame opens; PopupMinutes being 7 further down shows that opening
        // read it from the database.
        Db::exec(QStringLiteral("update user set tanchu=7 where id=1"));
        // A login window and the tray are put up first, so that their absence afterwards is the
        // work of opening the frame.
        frmlogin* login = Windows::get<frmlogin>();
        login->show();
        myicon::loadTray();
        QVERIFY(h->tray->shown);
        plugModules();

        MDIfrm* f = MDIfrm::open();
        ShellHarness::settle();
        QCOMPARE(f->windowTitle(), QStringLiteral("Quorvel时间管理软件"));
        QVERIFY(f->isVisible());
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(f->size(), QSize(695, 493));
        f->resize(900, 700); // snaps back: the frame has one size
        QCOMPARE(f->size(), QSize(695, 493));
        // The home window is shown and marked.
        QCOMPARE(Module<0>::loads, 1);
        QVERIFY(f->activeChild() == Windows::find<Module<0>>());
        QCOMPARE(f->activeChild()->parentWidget(), f->clientArea());
        QCOMPARE(f->activeChild()->pos(), QPoint(0, 0));
        QCOMPARE(marked(f), QList<int>{0});
        QCOMPARE(f->Image2[0]->pos(), f->Image1[0]->pos());
        for (int i = 0; i < 9; ++i) {
            QVERIFY(!f->Image1[i]->pixmap().isNull());
            QVERIFY(!f->Image2[i]->pixmap().isNull());
        }
        QVERIFY(!f->Picture1->pixmap().isNull());
        QCOMPARE(appState().PopupMinutes, 7);
        QVERIFY(f->Timer1->isActive() && f->Timer1->interval() == 1000);
        QVERIFY(f->Timer2->isActive() && f->Timer2->interval() == 1000);
        // The login and the tray window are gone; so is the icon.
        QVERIFY(!Windows::find<frmlogin>());
        QVERIFY(!Windows::find<myicon>());
        QVERIFY(!h->tray->shown);
        QVERIFY(!Windows::find<FrmAD>());
        // A second open() hands back the frame that is already there.
        QCOMPARE(MDIfrm::open(), f);
    }

    // Follows the counts through a chain of clicks. Leaving page 0 unloads its module once;
    // clicking the page already shown unloads and loads it again, so Module<1> reaches two loads.
    void navigationShowsOneModule()
    {
        plugModules();
        MDIfrm* f = MDIfrm::open();
        click(f, 1);
        QCOMPARE(marked(f), QList<int>{1});
        QCOMPARE(f->Image2[1]->pos(), f->Image1[1]->pos());
        QCOMPARE(Module<0>::unloads, 1);
        QVERIFY(!Windows::find<Module<0>>());
        QVERIFY(f->activeChild() == Windows::find<Module<1>>());
        QVERIFY(f->activeChild()->isVisible());

        // The shown module's button opens it afresh.
        click(f, 1);
        QCOMPARE(Module<1>::unloads, 1);
        QCOMPARE(Module<1>::loads, 2);
        QVERIFY(f->activeChild() == Windows::find<Module<1>>());

        // A module that does not exist yet: nothing happens.
        click(f, 3);
        QCOMPARE(marked(f), QList<int>{1});
        QVERIFY(f->activeChild() == Windows::find<Module<1>>());

        // A module that will not close keeps its place.
        Module<1>::refuse = true;
        click(f, 2);
        // No load at all: the old module has to agree to close before the new one is created.
        QCOMPARE(Module<2>::loads, 0);
        QVERIFY(f->activeChild() == Windows::find<Module<1>>());
        Module<1>::refuse = false;
        click(f, 2);
        QCOMPARE(Module<2>::loads, 1);
        // One direct child in the client area means that no earlier module was left behind, hidden
        // under the current one.
        QCOMPARE(f->clientArea()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }

    // Pages 7 and 8 keep their real windows here. Both must sit inside the client area like the
    // modules, and the second must replace the first.
    void settingsAndArticlePages()
    {
        MDIfrm* f = MDIfrm::open();
        click(f, 7);
        Frmzc* settings = Windows::find<Frmzc>();
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(settings->parentWidget(), f->clientArea());
        QCOMPARE(f->activeChild(), settings);
        click(f, 8);
        QVERIFY(!Windows::find<Frmzc>());
        FrmZazhi* articles = Windows::find<FrmZazhi>();
        QVERIFY(articles && articles->isVisible());
        QCOMPARE(articles->parentWidget(), f->clientArea());
        QCOMPARE(marked(f), QList<int>{8});
    }

    // The tour comes up for the exact text "0" alone; "00", an empty value and an absent settings
    // file count as no.
    void tourAtStart_data()
    {
        QTest::addColumn<QString>("presentation"); // "missing": no settings file
        QTest::addColumn<bool>("tour");
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("1") << QStringLiteral("1") << false;
        QTest::newRow("other") << QStringLiteral("00") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no file") << QStringLiteral("missing") << false;
    }
    // The setting is put in place before the frame opens, because the decision is made during
    // opening.
    void tourAtStart()
    {
        QFETCH(QString, presentation);
        QFETCH(bool, tour);
        if (presentation == QLatin1String("missing"))
            QVERIFY(QFile::remove(h->fixture.file(QStringLiteral("comm.ini"))));
        else
            h->setIni(QStringLiteral("presentation"), presentation);
        MDIfrm::open();
        QCOMPARE(Windows::visible<FrmAD>(), tour);
    }

    void closingHandsOverToTheTray()
    {
        plugModules();
        MDIfrm* f = MDIfrm::open();
        // The frame is destroyed by closing, after which f must not be used; the QPointer turns
        // null and can still be asked.
        QPointer<MDIfrm> frame = f;
        QVERIFY(f->close());
        ShellHarness::settle();
        QCOMPARE(Module<0>::unloads, 1); // the module's own closing work ran
        QVERIFY(!frame);
        QVERIFY(!Windows::find<MDIfrm>());
        myicon* tray = Windows::find<myicon>();
        QVERIFY(tray);
        QVERIFY(!tray->isVisible());
        QVERIFY(h->tray->shown);
        QCOMPARE(h->tray->tip, QStringLiteral("Quorvel时间管理软件"));
        QCOMPARE(h->tray->menu.data(), tray->sys);
        QVERIFY(tray->Timer1->isActive() && tray->Timer2->isActive());
        QCOMPARE(h->ended, 0);

        // Opening the frame again runs its whole opening and takes the tray away.
        MDIfrm::open();
        ShellHarness::settle();
        // The second load of page 0: a frame opened from the tray starts over on the home page.
        QCOMPARE(Module<0>::loads, 2);
        QVERIFY(!Windows::find<myicon>());
        QVERIFY(!h->tray->shown);
    }

    void withoutTrayClosingEndsTheProgram_data()
    {
        QTest::addColumn<bool>("windowRefuses");
        QTest::newRow("every window closes") << false;
        QTest::newRow("a window refuses") << true;
    }
    void withoutTrayClosingEndsTheProgram()
    {
        QFETCH(bool, windowRefuses);
        // Without a tray there is nothing to hand over to, so closing the frame has to end the
        // program, provided that the other windows agree to close.
        h->tray->hasTray = false;
        plugModules();
        const qint64 task =
            Db::insert(QStringLiteral("insert into renwu (title, grop, paytime) values ('t', 5, 0)"));
        MDIfrm* f = MDIfrm::open();
        QPointer<MDIfrm> frame = f;
        QPointer<SavingWindow> card = new SavingWindow(task);
        card->refuse = windowRefuses;
        // Not part of the frame, so it closes only if ending the program asks the other windows
        // too.
        card->show();

        f->close();
        ShellHarness::settle();
        QVERIFY(!Windows::find<myicon>());
        // One refusal calls the whole ending off: the frame stays open with its timers running,
        // and no end is recorded.
        if (windowRefuses) {
            // The program goes on as it was.
            QCOMPARE(h->ended, 0);
            QCOMPARE(Windows::find<MDIfrm>(), f);
            QVERIFY(f->isVisible() && !(f->windowState() & Qt::WindowMinimized));
            QVERIFY(f->Timer1->isActive() && f->Timer2->isActive());
            QVERIFY(card && card->isVisible());
            return;
        }
        // Ended as the tray's 关闭 ends it: each window's own closing work ran first.
        QCOMPARE(h->ended, 1);
        QVERIFY(!frame && !card);
        QCOMPARE(Module<0>::unloads, 1);
        // 0 at the start plus the 125 added on closing: the card saved its time before the program
        // ended.
        QCOMPARE(Db::scalar(QStringLiteral("select paytime from renwu where id=?"), {task}).toInt(), 125);
    }

    void timersDriveReminders()
    {
        const QDate today(2026, 12, 13);
        Db::insert(
            QStringLiteral("insert into renwu (title, grop, today, intime) values ('t', 5, ?, '09:00:01')"),
            {Db::dateText(today)});
        MDIfrm* f = MDIfrm::open();
        // The time was read from the database when the frame opened, since the task was stored
        // before that.
        QCOMPARE(ReminderService::instance().times(), QList<QTime>{QTime(9, 0, 1)});
        // The test's clock jumps to the reminder's second; the frame's own timer, which ticks once
        // a second, must then notice it within the wait of 2.5 seconds.
        h->fixture.setNow(QDateTime(today, QTime(9, 0, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(h->cards, 1, 2500);
        QCOMPARE(h->fixture.sound().played.size(), 1);
        // The journal timer counts with it.
        appState().PopupMinutes = 1;
        const int before = appState().PopupCounter;
        QTRY_VERIFY_WITH_TIMEOUT(appState().PopupCounter > before, 2500);
        f->close();
    }

    void modRenwuWhileClosed()
    {
        MDIfrm::open()->close();
        ShellHarness::settle();
        QVERIFY(!Windows::find<MDIfrm>());
        Db::insert(QStringLiteral(
            "insert into renwu (title, grop, today, intime) values ('t', 5, '2026-12-13', '18:00:00')"));
        // The task was stored with plain SQL after the frame had closed, so 18:00 can enter the
        // reminder times only through this call, which must not bring the frame back.
        MDIfrm::ModRenwu();
        QVERIFY(!Windows::find<MDIfrm>());
        QCOMPARE(ReminderService::instance().times(), QList<QTime>{QTime(18, 0)});
    }
};

QUORVEL_TEST(TestFrame)
#include "tst_frame.moc"
