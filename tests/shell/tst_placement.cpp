/*
 * Checks where windows opened from the main frame come up and which window owns them. A test puts
 * an MDIfrm at a known point, opens its pages through Image1_Click, goes on through their buttons,
 * menus or methods, and picks up the resulting window with Windows::find. Positions are compared
 * with a point worked out from the frame and the screen's work area, ownership with the transient
 * parent of the native window. A fresh ShellHarness surrounds each test and holds the fixture
 * whose messages and files some of them prepare before the frame is opened.
 */
#include "ShellHarness.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "journal/DlogCeshi.h"
#include "journal/DlogCeyan.h"
#include "journal/FrmHG.h"
#include "journal/FrmToday.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/FrmDaotu.h"
#include "knowledge/Frmff.h"
#include "shell/FrmAD.h"
#include "shell/FrmHelp.h"
#include "shell/Frmzc.h"
#include "tasks/DlogRwlb.h"
#include "tasks/Dlogweituo.h"
#include "tasks/FrmGTD.h"
#include "tasks/Frmrw.h"
#include "today/Frmmain.h"
#include "ui/DialogPlace.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

// Windows of their own opened from the main frame open over it, wherever the frame stands, not in
// the screen's corner where the desktop would put a window that gives no place.
class TestPlacement : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    MDIfrm* frameAt(const QPoint& where)
    {
        // The move comes after the opening, so anything shown while the frame opens is placed
        // before `where` applies. Tests read the frame's geometry back instead of reusing `where`.
        MDIfrm* frame = MDIfrm::open();
        frame->move(where);
        return frame;
    }

    // The available geometry leaves out space the desktop reserves, such as a taskbar, so it can
    // be smaller than the screen and need not start at 0,0.
    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The shown window of class T, made the window the user works in (as a click on it would).
    template <typename T> static T* inUse()
    {
        // With several visible windows of type T the last one in the list wins, and with none the
        // result is null. The outcome of the wait is dropped, so a window that never becomes
        // active is still returned.
        T* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                found = t;
        }
        if (found) {
            found->activateWindow();
            (void)QTest::qWaitFor([found] { return QApplication::activeWindow() == found; });
        }
        return found;
    }

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void windowsOpenOverTheFrame()
    {
        // The GTD wizard case opens the menu of the first inbox row, so a task has to be stored
        // before the page loads. The one row serves both frame positions.
        Seed::row(QStringLiteral("renwu"),
                  {{QStringLiteral("title"), QStringLiteral("整理书架")}, {QStringLiteral("grop"), 0}});
        // Each function goes through the pages to its window and returns it, or null when it did
        // not open, which the visibility check then reports under the case's name.
        const std::pair<const char*, std::function<QWidget*(MDIfrm*)>> cases[] = {
            {"GTD wizard",
             [](MDIfrm* frame) -> QWidget* {
                 frame->Image1_Click(3);
                 Frmrw* page = Windows::find<Frmrw>();
                 QTreeWidget* inbox = page->ListView2;
                 // visualItemRect answers in viewport coordinates, and the centre of the first row
                 // makes the menu one for the seeded task.
                 page->openTaskMenu(inbox, inbox->visualItemRect(inbox->topLevelItem(0)).center());
                 page->xiangdao->trigger();
                 return Windows::find<FrmGTD>();
             }},
            {"categories",
             [](MDIfrm* frame) -> QWidget* {
                 frame->Image1_Click(3);
                 Windows::find<Frmrw>()->Command5->click();
                 return Windows::find<DlogRwlb>();
             }},
            {"tour",
             [](MDIfrm* frame) -> QWidget* {
                 frame->Image1_Click(7);
                 Windows::find<Frmzc>()->openTour();
                 return Windows::find<FrmAD>();
             }},
        };
        // Two frame positions, so that a window opening at a fixed place cannot pass both.
        for (const QPoint& where : {QPoint(40, 30), QPoint(400, 260)}) {
            for (const auto& [name, open] : cases) {
                MDIfrm* frame = frameAt(where);
                QWidget* w = open(frame);
                QVERIFY2(w && w->isVisible(), name);
                const QRect f = frame->frameGeometry();
                // Windows open a fifth of the way into the frame, measured on its outer rectangle.
                // A frame at 400,260 sized 1000 by 700 gives 400 + 200 = 600 and 260 + 140 = 400.
                const QPoint fifth(f.left() + f.width() / 5, f.top() + f.height() / 5);
                // The window's real outer size goes into the expectation, since a large window is
                // moved back into the work area. pos() of a top-level window also counts its
                // frame, so both sides measure the same corner.
                const QPoint expected =
                    DialogPlace::fitted(QRect(fifth, w->frameGeometry().size()), workArea());
                QVERIFY2(w->pos() == expected,
                         qPrintable(
                             QStringLiteral("%1 at %2,%3").arg(QLatin1String(name)).arg(w->x()).arg(w->y())));
                // The cases share one harness, so the window and all others go before the next
                // case; one left over could be what the next Windows::find returns.
                delete w;
                ShellHarness::closeEverything();
            }
        }
    }

    // The delegate dialog and the category dialog are owned by the window that opened them, so
    // clicking that window does not bury them; the second does not cover the first exactly.
    void dialogsOfTheTaskWindowAreOwnedAndStandApart()
    {
        Seed::row(QStringLiteral("renwu"),
                  {{QStringLiteral("title"), QStringLiteral("整理书架")}, {QStringLiteral("grop"), 0}});
        MDIfrm* frame = frameAt(QPoint(60, 40));
        frame->Image1_Click(3);
        Frmrw* page = Windows::find<Frmrw>();
        QTreeWidget* inbox = page->ListView2;
        page->openTaskMenu(inbox, inbox->visualItemRect(inbox->topLevelItem(0)).center());
        page->weipai->trigger();
        auto* delegate = Windows::find<Dlogweituo>();
        // A widget with a parent is normally embedded in it, so isWindow() is checked as well: the
        // dialog must be owned and still be a window of its own.
        QVERIFY(delegate && delegate->isVisible() && delegate->isWindow());
        QCOMPARE(delegate->parentWidget(), frame);
        // parentWidget() is Qt's ownership, while the transient parent is what the window system
        // goes by when it keeps one window above another. The native handles exist only once the
        // windows have been shown, hence the visibility check first.
        QCOMPARE(delegate->windowHandle()->transientParent(), frame->windowHandle());
        // The click is made with the delegate dialog still open, so both dialogs stand over the
        // frame when their corners are compared.
        QTest::mouseClick(page->Command5, Qt::LeftButton);
        auto* categories = Windows::find<DlogRwlb>();
        QVERIFY(categories && categories->isVisible());
        QCOMPARE(categories->windowHandle()->transientParent(), frame->windowHandle());
        QVERIFY(categories->frameGeometry().topLeft() != delegate->frameGeometry().topLeft());
        // Whatever keeps the second dialog apart from the first must not push it out of the work
        // area.
        QVERIFY(workArea().contains(categories->frameGeometry()));
    }

    // A window opened by one that closes itself right after goes to its opener's owner, the frame,
    // so clicking the frame does not bury it.
    void handedOverWindowsStayAboveTheFrame_data()
    {
        // The text steers the test: an ending of "note" takes the knowledge page and anything else
        // the home page, while "plain note" and "review" each add a second hand-over to the
        // shorter way.
        QTest::addColumn<QString>("way");
        QTest::newRow("知识管理 新增 → 使用逻辑树笔记") << QStringLiteral("tree note");
        QTest::newRow("添加逻辑树笔记 → 转到普通方式") << QStringLiteral("plain note");
        QTest::newRow("回顾自测 → 开始自测") << QStringLiteral("self-test");
        QTest::newRow("时间管理自测 to its end → 回顾自测") << QStringLiteral("review");
    }
    void handedOverWindowsStayAboveTheFrame()
    {
        QFETCH(QString, way);
        MDIfrm* frame = frameAt(QPoint(60, 40));
        // A window may be deleted when it closes. The guarded pointer then turns null instead of
        // dangling, and the check below counts null as closed.
        QPointer<QWidget> opener;
        QWidget* opened = nullptr;
        if (way.endsWith(QLatin1String("note"))) {
            frame->Image1_Click(6);
            inUse<MDIfrm>();
            Windows::find<Frmff>()->Command1->click();
            auto* plain = inUse<Dlogaddff>();
            QVERIFY(plain);
            plain->Command2->click();
            opener = plain;
            opened = inUse<FrmDaotu>();
            if (way.startsWith(QLatin1String("plain"))) {
                // 转到普通方式: yes; save the empty tree note: no.
                h->fixture.messages().answers << MessageBox::Yes << MessageBox::No;
                // From here the tree note is the one that must close, so the check is about the
                // last hand-over and not the first.
                opener = opened;
                static_cast<FrmDaotu*>(opened)->Command2->click();
                opened = inUse<Dlogaddff>();
            }
        } else {
            frame->Image1_Click(0);
            inUse<MDIfrm>();
            Windows::find<Frmmain>()->Command6->click();
            auto* review = inUse<DlogCeyan>();
            QVERIFY(review);
            review->Command3->click();
            opener = review;
            opened = inUse<DlogCeshi>();
            if (way == QLatin1String("review")) {
                auto* test = static_cast<DlogCeshi*>(opened);
                opener = test;
                // The self-test is stepped until its window disappears. The limit of 100 makes a
                // test that never ends fail at the checks below instead of hanging the run.
                for (int step = 0; step < 100 && test->isVisible(); ++step)
                    test->Command2_Click();
                opened = inUse<DlogCeyan>();
            }
        }
        QVERIFY(opened && opened->isVisible());
        QVERIFY(!opener || !opener->isVisible());
        // The closed opener cannot keep anything above the frame, so the transient parent must be
        // the frame itself.
        QCOMPARE(opened->windowHandle()->transientParent(), frame->windowHandle());
    }

    // Over a frame dragged near the screen's bottom-right corner a window opens inside the work area,
    // moved in no further than needed; one larger than the area opens at the area's top-left.
    void windowsOpenInsideTheWorkArea_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("beyond"); // a plain dialog's size beyond the area's
        QTest::newRow("tutorial near the right and bottom edges") << QStringLiteral("FrmHelp") << QSize();
        QTest::newRow("daily review near the right and bottom edges") << QStringLiteral("FrmHG") << QSize();
        QTest::newRow("morning journal near the right and bottom edges")
            << QStringLiteral("FrmToday") << QSize();
        // The size is added to the area's. With an area of 1920 by 1040 this dialog is 2040 by
        // 740: too wide, so it starts at the area's left, but short enough to be placed by height
        // in the ordinary way.
        QTest::newRow("dialog wider than the area") << QStringLiteral("dialog") << QSize(120, -300);
        QTest::newRow("dialog taller than the area") << QStringLiteral("dialog") << QSize(-500, 90);
    }
    void windowsOpenInsideTheWorkArea()
    {
        QFETCH(QString, window);
        QFETCH(QSize, beyond);
        const QRect area = workArea();
        // bottomRight() is the last pixel inside the area. For an area of 1920 by 1080 at 0,0 that
        // is 1919,1079, so the frame goes to 1679,919 and most windows opened over it would cross
        // both edges.
        MDIfrm* frame = frameAt(area.bottomRight() - QPoint(240, 160));
        QWidget* w = nullptr;
        if (window == QLatin1String("FrmHelp")) {
            frame->Image1_Click(7);
            Windows::find<Frmzc>()->Command6->click();
            w = Windows::find<FrmHelp>();
        } else if (window == QLatin1String("FrmToday")) {
            Windows::bringUp(Windows::get<FrmToday>());
            w = Windows::find<FrmToday>();
        } else if (window == QLatin1String("FrmHG")) {
            Windows::bringUp(Windows::get<FrmHG>());
            w = Windows::find<FrmHG>();
        } else {
            auto* dialog = new QDialog(frame);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->resize(area.size() + beyond);
            // The position is asked for while the dialog is still hidden, so the dialog itself is
            // not yet a window on screen when it is worked out.
            dialog->move(DialogPlace::dialogPosition());
            dialog->show();
            w = dialog;
        }
        QVERIFY(w && w->isVisible());
        const QRect f = w->frameGeometry();
        // Asked again with the window open, so the expectation relies on the answer still being
        // the one the window was placed by.
        const QPoint fifth = DialogPlace::dialogPosition();
        // right() + 1 is the first column outside the area. With an area 1920 wide from 0 and a
        // window of 800, the largest x is 1919 + 1 - 800 = 1120: a wanted 1879 becomes 1120, and a
        // wanted 600 stays.
        const QPoint expected(
            f.width() > area.width() ? area.left() : std::min(fifth.x(), area.right() + 1 - f.width()),
            f.height() > area.height() ? area.top() : std::min(fifth.y(), area.bottom() + 1 - f.height()));
        QVERIFY2(f.topLeft() == expected, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, expected %6,%7")
                                                         .arg(window)
                                                         .arg(f.x())
                                                         .arg(f.y())
                                                         .arg(f.width())
                                                         .arg(f.height())
                                                         .arg(expected.x())
                                                         .arg(expected.y())));
    }

    // A window still loading is not on screen: the box it shows opens over the frame, where the user
    // looks, not over the place the window has before it is shown (the screen's corner).
    void boxesOfALoadingWindowOpenOverTheFrame_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("home page's question") << 0 << QStringLiteral("您以前有未完成日程表任务");
        QTest::newRow("tour's note") << 7 << QStringLiteral("本窗口不会再自动弹出");
        QTest::newRow("missing article file") << 8 << QStringLiteral("无法打开杂志文件");
    }
    void boxesOfALoadingWindowOpenOverTheFrame()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        // The dated task gives the home page its question about unfinished tasks. It is seeded for
        // the other rows too, so the frame opens the same way in all of them.
        Seed::row(QStringLiteral("renwu"), {{QStringLiteral("title"), QStringLiteral("昨天的事")},
                                            {QStringLiteral("grop"), 5},
                                            {QStringLiteral("today"), QStringLiteral("2026-12-12")}});
        // Page 8 shows its box only when the file is missing, so a failed removal has to end the
        // test here.
        QVERIFY(QFile::remove(h->fixture.file(QStringLiteral("magazine.mdb"))));
        h->fixture.messages().answers << MessageBox::No; // the frame's own opening keeps the task where it is
        MDIfrm* frame = frameAt(QPoint(90, 70));
        // The switch must come after the frame has opened: until then the prepared answer is used
        // up by the fixture's messages, and a real box would wait with nobody to close it.
        MessageBox::install(nullptr); // the real boxes
        QStringList texts;
        QList<QPoint> centres;
        QTimer answer;
        // A real box blocks the call that shows it in an event loop of its own, and the timer goes
        // on firing inside that loop. Text and position are noted before the click, because the
        // click ends the box.
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                centres << box->geometry().center();
                box->buttons().constFirst()->click();
            }
        });
        answer.start(10);
        frame->Image1_Click(page);
        // The tour's note comes from the tour window, which takes one step more than opening the
        // page.
        if (page == 7)
            Windows::find<Frmzc>()->openTour();
        answer.stop();
        // Exactly one box is expected, and the check also keeps constFirst() below from being
        // called on an empty list.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.constFirst().contains(text), qPrintable(texts.constFirst()));
        // Both centres come from geometry(), which leaves out the title bar on either side. The
        // tolerance covers rounding: halving odd sizes can cost one pixel in x and one in y,
        // together 2.
        const QPoint expected = frame->geometry().center();
        QVERIFY2((centres.constFirst() - expected).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("at %1,%2, frame's centre %3,%4")
                                .arg(centres.constFirst().x())
                                .arg(centres.constFirst().y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so moc's output has to be included after it in
// the same file.
QUORVEL_TEST(TestPlacement)
#include "tst_placement.moc"
