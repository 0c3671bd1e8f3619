#include "support/TestRegistry.h"

#include "ui/DialogPlace.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// A titled window of the program, shown and made the window the user works in.
std::unique_ptr<QWidget> activeWindow(const QString& title)
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(title);
    w->resize(300, 200);
    w->show();
    w->activateWindow();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); });
    return w;
}

QWindow* ownerOf(const QWidget* w)
{
    return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

} // namespace

// Every window the program opens over one of its windows stays above it: it is owned by it.
class TestWindowOwner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogPlace::keepWindowsOnScreen(); }

    // A window of its own, a dialog with no parent: both owned by the window in use; a window with
    // a parent keeps the owner Qt gives it; a card without a title bar stands apart.
    void windowsAreOwnedByTheWindowInUse()
    {
        auto frame = activeWindow(QStringLiteral("frame"));
        DialogPlace::setMainFrame(frame.get());
        auto opener = activeWindow(QStringLiteral("opener"));
        QCOMPARE(ownerOf(frame.get()), nullptr); // the main frame stands on its own

        QWidget window;
        window.setWindowTitle(QStringLiteral("window"));
        window.show();
        QCOMPARE(ownerOf(&window), opener->windowHandle());

        QDialog dialog;
        dialog.show();
        QCOMPARE(ownerOf(&dialog), opener->windowHandle());

        QWidget child(frame.get(), Qt::Window);
        child.show();
        QCOMPARE(ownerOf(&child), frame->windowHandle());

        QWidget card(nullptr, Qt::Window | Qt::FramelessWindowHint);
        card.show();
        QCOMPARE(ownerOf(&card), nullptr);

        // Shown again over another window, it is owned by that one.
        window.hide();
        frame->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == frame.get(); }));
        window.show();
        QCOMPARE(ownerOf(&window), frame->windowHandle());
    }

    // A window whose opener closes right after opening it goes to the opener's own owner, up the
    // owners to the first one in sight, so it stays above the frame.
    void aWindowGoesToItsOpenersOwner()
    {
        auto frame = activeWindow(QStringLiteral("frame"));
        DialogPlace::setMainFrame(frame.get());
        auto first = activeWindow(QStringLiteral("first opener"));
        QCOMPARE(ownerOf(first.get()), frame->windowHandle());
        auto second = activeWindow(QStringLiteral("second opener"));
        QCOMPARE(ownerOf(second.get()), first->windowHandle());
        QWidget window;
        window.setWindowTitle(QStringLiteral("window"));
        QDialog dialog;
        for (QWidget* w : {&window, static_cast<QWidget*>(&dialog)}) {
            second->activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == second.get(); }));
            w->show();
            QCOMPARE(ownerOf(w), second->windowHandle());
        }
        second->close();
        QCOMPARE(ownerOf(&window), first->windowHandle());
        QCOMPARE(ownerOf(&dialog), first->windowHandle());
        // The next owner closing hands them on again.
        first->close();
        QCOMPARE(ownerOf(&window), frame->windowHandle());
        QCOMPARE(ownerOf(&dialog), frame->windowHandle());
    }

    // Closing the window that opened another, or hiding the frame to the tray, leaves the other
    // open and on its own: it is not lost, and the program does not end while it is open.
    void aWindowOutlivesItsOpener()
    {
        auto frame = activeWindow(QStringLiteral("frame"));
        DialogPlace::setMainFrame(frame.get());
        QWidget window;
        window.setWindowTitle(QStringLiteral("window"));
        window.show();
        QCOMPARE(ownerOf(&window), frame->windowHandle());
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        frame->close();
        QVERIFY(window.isVisible());
        QCOMPARE(lastClosed.count(), 0);
        QCOMPARE(ownerOf(&window), nullptr);

        // Opened from the tray while the frame is hidden: owned by nothing.
        QWidget fromTray;
        fromTray.setWindowTitle(QStringLiteral("from the tray"));
        window.hide();
        fromTray.show();
        QCOMPARE(ownerOf(&fromTray), nullptr);
    }
};

QUORVEL_TEST(TestWindowOwner)
#include "tst_windowowner.moc"
