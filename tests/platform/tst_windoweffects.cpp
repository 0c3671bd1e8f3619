/*
 * Runs the WindowEffects functions on a real top-level window and checks the resulting flags,
 * title, place, pixels and opacity. Each test starts with window(), which builds and shows a new
 * widget of known title, buttons and geometry, and cleanup() destroys it. The pointer a test holds
 * is therefore good only until cleanup() or another window() call.
 */
#include "support/TestRegistry.h"

#include "platform/WindowEffects.h"

#include <QTest>
#include <QWidget>

class TestWindowEffects : public QObject
{
    Q_OBJECT
    std::unique_ptr<QWidget> w;

    QWidget* window()
    {
        w = std::make_unique<QWidget>();
        w->setWindowTitle(QStringLiteral("今日任务"));
        w->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        w->setGeometry(120, 90, 200, 150);
        w->show();
        // A window that is not exposed in time only gives a warning; the test goes on and its own
        // checks decide.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not exposed");
        return w.get();
    }

private slots:
    void cleanup() { w.reset(); }

    void titleBarHiddenAndBack()
    {
        QWidget* win = window();
        const QRect outer = win->frameGeometry();
        const Qt::WindowFlags own = win->windowFlags();
        WindowEffects::showTitleBar(win, false);
        QVERIFY(win->isVisible());
        QVERIFY(win->windowTitle().isEmpty());
        // The title leaves the window but is kept as its tag, and showing the title bar again
        // brings it back.
        QCOMPARE(WindowEffects::tag(win), QStringLiteral("今日任务"));
        QVERIFY(win->windowFlags() & Qt::FramelessWindowHint);
        // The outer rectangle is unchanged although the frame is gone, so the client area has
        // grown into its place.
        QCOMPARE(win->frameGeometry(), outer);

        WindowEffects::showTitleBar(win, true);
        QVERIFY(win->isVisible());
        QCOMPARE(win->windowTitle(), QStringLiteral("今日任务"));
        QCOMPARE(win->windowFlags(), own); // its own buttons come back with the title bar
        QCOMPARE(win->frameGeometry(), outer);
    }

    void showingANeverHiddenTitleBarClearsIt()
    {
        QWidget* win = window();
        WindowEffects::showTitleBar(win, true);
        // Nothing was hidden before, so there is no kept title or flags to bring back, and the
        // window ends up untitled and frameless.
        QVERIFY(win->windowTitle().isEmpty());
        QVERIFY(win->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(win->isVisible());
    }

    void stayOnTopKeepsPlace()
    {
        QWidget* win = window();
        const QRect before = win->frameGeometry();
        WindowEffects::stayOnTop(win);
        QVERIFY(win->windowFlags() & Qt::WindowStaysOnTopHint);
        // Qt hides a widget when its window flags change, so it has to be shown again afterwards.
        QVERIFY(win->isVisible());
        QCOMPARE(win->frameGeometry(), before);
    }

    void captureTakesTheRectangle()
    {
        QWidget* win = window();
        auto* red = new QWidget(win);
        red->setGeometry(10, 20, 30, 30);
        red->setAutoFillBackground(true);
        QPalette p = red->palette();
        p.setColor(QPalette::Window, Qt::red);
        red->setPalette(p);
        red->show();

        // Taken from the screen: once it is painted there.
        const auto capture = [win] {
            return WindowEffects::captureWindow(win, true, 10, 20, 30, 30).toImage();
        };
        // Repeats the capture until the red child has reached the screen or the time runs out.
        QTRY_COMPARE(capture().pixelColor(0, 0), QColor(Qt::red));
        const QImage inside = capture();
        QCOMPARE(inside.size(), QSize(30, 30));
        QCOMPARE(inside.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(inside.pixelColor(29, 29), QColor(Qt::red));

        // Reaching past the window: the part outside stays transparent.
        const QImage edge = WindowEffects::captureWindow(win, true, 190, 140, 20, 20).toImage();
        QCOMPARE(edge.size(), QSize(20, 20));
        // The window is 200 by 150, so a capture from (190, 140) has 10 pixels inside each way.
        // Pixel (5, 5) is window point (195, 145), and (15, 15) is (205, 155), outside.
        QCOMPARE(edge.pixelColor(5, 5).alpha(), 255);
        QCOMPARE(edge.pixelColor(15, 15).alpha(), 0);

        // The whole window: the client area sits inside the frame at the frame's margins.
        const QPoint margin = win->geometry().topLeft() - win->frameGeometry().topLeft();
        // With false, positions count from the frame's corner, so the margin is added to reach the
        // same red square.
        const QImage whole =
            WindowEffects::captureWindow(win, false, margin.x() + 10, margin.y() + 20, 30, 30).toImage();
        QCOMPARE(whole.pixelColor(15, 15), QColor(Qt::red));
    }

    void dragMovesTheWindow()
    {
        QWidget* win = window();
        WindowEffects::dragByBody(win);
        const QPoint start = win->pos();
        QTest::mousePress(win, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(win, QPoint(25, 35));
        QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(25, 35));
        // The pointer went from (5, 5) to (25, 35), so the window must move by (20, 30).
        QCOMPARE(win->pos(), start + QPoint(20, 30));
    }

    void fixedFrameAndOpacity()
    {
        QWidget* win = window();
        WindowEffects::fixedFrame(win, QSize(300, 200));
        QVERIFY(!(win->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(win->windowFlags() & Qt::WindowMinimizeButtonHint);
        win->show();
        win->resize(500, 400);
        // The larger resize has no effect because the size is fixed.
        QCOMPARE(win->size(), QSize(300, 200));
        WindowEffects::setOpacity(win, 0.5);
        // Qt stores opacity in coarse steps, so 0.5 need not come back exactly.
        QVERIFY(qAbs(win->windowOpacity() - 0.5) < 0.01);
        // A value above the range ends at fully opaque, 1.0.
        WindowEffects::setOpacity(win, 3.0);
        QCOMPARE(win->windowOpacity(), 1.0);
    }
};

QUORVEL_TEST(TestWindowEffects)
#include "tst_windoweffects.moc"
