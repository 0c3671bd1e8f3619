#include "ui/DialogPlace.h"

#include "platform/Seams.h"
#include "ui/Helpers.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace DialogPlace {

namespace {

// The desktop's frame around a window: known once a window has been shown; before that the main
// frame's is the best guess, as the desktop draws every titled window alike.
QMargins frameMargins(const QWidget* window)
{
    const auto of = [](const QWidget* w) {
        const QRect f = w->frameGeometry();
        const QRect g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                        f.bottom() - g.bottom());
    };
    if (window->frameGeometry() != window->geometry() || (window->windowFlags() & Qt::FramelessWindowHint))
        return of(window);
    const QWidget* frame = mainFrame();
    return frame && frame != window && frame->isVisible() ? of(frame) : QMargins();
}

QRect workAreaAround(const QWidget* window, const QPoint& where)
{
    QScreen* screen = QGuiApplication::screenAt(where);
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Frameless windows place themselves; Qt's own boxes are sized as they show and centred over the
// window that asks, which is on the screen.
bool placesItself(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return (type != Qt::Window && type != Qt::Dialog) || (w->windowFlags() & Qt::FramelessWindowHint) ||
           w->inherits("QMessageBox") || w->inherits("QInputDialog") || w->inherits("QFileDialog");
}

// Keeps every titled window inside the work area when it opens.
class OnScreen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !placesItself(w))
                keepOnScreen(w);
        }
        return false;
    }
};

} // namespace

// The platform keeps the frame: message boxes open over it as well.
void setMainFrame(QWidget* frame)
{
    MainWindow::set(frame);
    keepWindowsOnScreen();
}

QWidget* mainFrame()
{
    return MainWindow::get();
}

QPoint dialogPosition()
{
    QRect r;
    if (QWidget* frame = mainFrame())
        r = frame->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        r = QRect(screen->availableGeometry().center() - QPoint(twips(10515), twips(8000)) / 2,
                  QSize(twips(10515), twips(8000)));
    return QPoint(r.left() + r.width() / 5, r.top() + r.height() / 5);
}

void placeOver(QWidget* window, const QWidget* opener)
{
    if (opener && opener->window() != window && opener->window()->isVisible())
        window->move(opener->window()->frameGeometry().center() - window->rect().center());
    else
        window->move(dialogPosition());
}

QPoint fitted(const QRect& frame, const QRect& area)
{
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

void keepOnScreen(QWidget* window)
{
    const QMargins margins = frameMargins(window);
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QRect area = workAreaAround(window, frame.center());
    if (area.isEmpty())
        return;
    const QPoint to = fitted(frame, area);
    if (to != window->pos())
        window->move(to);
}

void keepWindowsOnScreen()
{
    static QPointer<QObject> filter; // forgotten with the application that owns it
    if (filter || !qApp)
        return;
    filter = new OnScreen(qApp);
    qApp->installEventFilter(filter);
}

} // namespace DialogPlace
