/*
 * Changes how windows look and behave on the desktop: staying on top, losing and regaining the
 * title bar, being dragged by the body, fixed frames, opacity, captures and X11 hints. What has to
 * last between calls is kept on the widget itself as dynamic properties, so showTitleBar() can
 * bring back the caption and frame widths it put aside. The functions that speak xcb directly do
 * nothing on other platforms or before the window has a native handle.
 */
#include "platform/WindowEffects.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// Caption put aside by showTitleBar() while the title bar is hidden; tag() reads it.
const char* const TagProperty = "tag";
// Frame widths measured before the title bar went, since a frameless window can no longer tell
// them.
const char* const MarginsProperty = "quorvelFrameMargins";

// Re-applying window flags hides a window; this puts it back where it was.
void setFlagKeepingPlace(QWidget* w, Qt::WindowType flag, bool on, const QRect& outer, const QSize& client)
{
    // Read before the flag changes: afterwards the window is hidden and this would be false.
    const bool wasVisible = w->isVisible();
    const bool placed = w->testAttribute(Qt::WA_Moved);
    w->setWindowFlag(flag, on);
    w->resize(client);
    // A window not placed yet keeps having no place, so its opener may still put it somewhere.
    if (wasVisible || placed)
        w->move(outer.topLeft());
    if (!wasVisible)
        return;
    w->show();
    // Where the frame is known at once, fit the outer rectangle exactly.
    const QRect frame = w->frameGeometry();
    // Equal frame and client sizes mean that no frame is known yet, or that there is none, so
    // there is nothing to subtract.
    if (frame != outer && frame.size() != w->size()) {
        const QRect inner = w->geometry();
        const QMargins m(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
        w->resize(outer.size().shrunkBy(m));
        w->move(outer.topLeft());
    }
}

// Event filter that moves a window when its body is dragged with the left button. It is a child of
// that window, so it goes when the window does. Events it uses for the drag are swallowed; the
// others go on to the window.
class BodyDrag : public QObject
{
public:
    explicit BodyDrag(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton)
                return false;
            // The window manager moves the window itself where it can; otherwise follow the mouse.
            QWindow* handle = m_window->windowHandle();
            // Once the window manager has taken over, m_dragging stays false and the mouse events
            // that still arrive pass through.
            if (handle && QGuiApplication::platformName() != QLatin1String("offscreen") &&
                handle->startSystemMove())
                return true;
            m_dragging = true;
            // Distance from the frame's corner to the mouse. A press at (510, 220) on a window at
            // (500, 200) gives (10, 20); moving the mouse to (600, 300) then puts the window at
            // (590, 280).
            m_offset = e->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!m_dragging)
                return false;
            // The release went elsewhere (a message box opened meanwhile): the drag is over.
            if (!(e->buttons() & Qt::LeftButton)) {
                m_dragging = false;
                return false;
            }
            m_window->move(e->globalPosition().toPoint() - m_offset);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!m_dragging)
                return false;
            m_dragging = false;
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* m_window;
    bool m_dragging = false;
    QPoint m_offset;
};

} // namespace

namespace WindowEffects {

void stayOnTop(QWidget* w)
{
    if (!w)
        return;
    // Skipped when the flag is already set, which spares the window being hidden and shown again.
    if (!(w->windowFlags() & Qt::WindowStaysOnTopHint))
        setFlagKeepingPlace(w, Qt::WindowStaysOnTopHint, true, w->frameGeometry(), w->size());
    w->raise();
}

void showTitleBar(QWidget* w, bool show)
{
    if (!w)
        return;
    const QRect outer = w->frameGeometry();
    if (show) {
        const QString caption = tag(w);
        w->setWindowTitle(caption);
        // Without a caption there is no title bar to give back.
        const bool frameless = caption.isEmpty();
        const QMargins m = w->property(MarginsProperty).value<QMargins>();
        // The outer rectangle keeps its size: with an outer size of 400x330 and margins of 4 left,
        // 26 top, 4 right and 4 bottom, the client area becomes 392x300. Hiding the bar does the
        // reverse and gives the client all 400x330.
        const QSize client = frameless ? outer.size() : outer.size().shrunkBy(m);
        if (bool(w->windowFlags() & Qt::FramelessWindowHint) != frameless)
            setFlagKeepingPlace(w, Qt::FramelessWindowHint, frameless, outer, client);
        else
            w->update();
        return;
    }
    w->setProperty(TagProperty, w->windowTitle());
    w->setWindowTitle(QString());
    // Measured only while the frame is still there; a window already frameless would overwrite the
    // stored margins with zeros.
    if (!(w->windowFlags() & Qt::FramelessWindowHint)) {
        const QRect inner = w->geometry();
        w->setProperty(MarginsProperty, QVariant::fromValue(QMargins(
                                            inner.left() - outer.left(), inner.top() - outer.top(),
                                            outer.right() - inner.right(), outer.bottom() - inner.bottom())));
        setFlagKeepingPlace(w, Qt::FramelessWindowHint, true, outer, outer.size());
    }
    w->update();
}

QString tag(const QWidget* w)
{
    return w ? w->property(TagProperty).toString() : QString();
}

void setOpacity(QWidget* w, qreal level)
{
    if (w)
        w->setWindowOpacity(qBound<qreal>(0.0, level, 1.0));
}

void dragByBody(QWidget* w)
{
    // A marker, not findChild<BodyDrag*>: without its own meta-object the filter would match any child.
    if (!w || w->property("quorvelBodyDrag").toBool())
        return;
    w->setProperty("quorvelBodyDrag", true);
    w->installEventFilter(new BodyDrag(w));
}

QPixmap captureWindow(QWidget* w, bool client, int left, int top, int width, int height)
{
    // Negative sizes count as 0, and an empty picture is returned at once.
    QPixmap out(qMax(width, 0), qMax(height, 0));
    if (out.isNull() || !w)
        return out;
    // Whatever part of the wanted area lies outside the window stays transparent.
    out.fill(Qt::transparent);
    // The frame belongs to the window manager: take it from the screen where one is shown.
    if (!client && w->isVisible() && QGuiApplication::platformName() == QLatin1String("xcb") && w->screen()) {
        // left and top count from the frame's corner here, and from the client area's corner when
        // client is true.
        const QPoint at = w->frameGeometry().topLeft() + QPoint(left, top);
        const QPixmap shot = w->screen()->grabWindow(0, at.x(), at.y(), width, height);
        if (!shot.isNull())
            return shot;
    }
    // Otherwise render the client area at its place inside the outer rectangle.
    const QPoint origin = client ? QPoint(0, 0) : w->geometry().topLeft() - w->frameGeometry().topLeft();
    // Wanted area in client coordinates. With a frame 4 wide and 26 high at the top left, asking
    // for 100x50 at (0, 0) gives a rectangle at (-4, -26); the 96x24 inside the client area is
    // drawn at (4, 26), leaving the frame's strip transparent.
    const QRect wanted(QPoint(left, top) - origin, QSize(width, height));
    const QRect have = wanted & w->rect();
    if (!have.isEmpty()) {
        QPainter p(&out);
        p.drawPixmap(QRect(have.topLeft() - wanted.topLeft(), have.size()), w->grab(have));
    }
    return out;
}

void keepAboveWhileShown(QWidget* w, bool above)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !w || !w->windowHandle())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // Asks the X server for the number of a name, creating it if needed. This waits for the reply;
    // without one the result is XCB_NONE.
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_NONE);
        free(r);
        return a;
    };
    // Static, so the server is asked once and later calls reuse the numbers.
    static const xcb_atom_t state = atom("_NET_WM_STATE");
    static const xcb_atom_t stateAbove = atom("_NET_WM_STATE_ABOVE");
    // A shown window's state is the desktop's: it is asked through the root window.
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(w->windowHandle()->winId());
    message.type = state;
    message.data.data32[0] = above ? 1 : 0; // add, remove
    message.data.data32[1] = stateAbove;
    message.data.data32[3] = 1; // asked by the program itself
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // The window manager listens on the root window with these masks, so the request reaches it
    // and not the window itself.
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests; without the flush this one could sit unsent.
    xcb_flush(c);
}

// Tells the window manager which window w belongs to, leaving the Qt parent as it is; a null owner
// removes the tie. Both windows need a native handle beforehand, because winId() would otherwise
// create one as a side effect.
void setDesktopOwner(QWidget* w, const QWidget* owner)
{
    // Only windows on an X server (not the offscreen platform, which has an X interface of its own).
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !w || !w->windowHandle() ||
        (owner && !owner->windowHandle()))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto window = xcb_window_t(w->winId());
    if (owner) {
        const auto id = xcb_window_t(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                            1, &id);
    } else {
        xcb_delete_property(c, window, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

// Adds to the flags w already has, so a stay-on-top flag survives. CustomizeWindowHint turns off
// the default decorations, leaving just the hints named. Changing flags hides a visible window, so
// the caller has to show it again.
void fixedFrame(QWidget* w, const QSize& clientSize)
{
    if (!w)
        return;
    Qt::WindowFlags flags = w->windowFlags();
    flags |= Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    flags &= ~Qt::WindowMaximizeButtonHint;
    w->setWindowFlags(flags);
    w->setFixedSize(clientSize);
}

// Unlike fixedFrame(), this replaces the flags outright: one set earlier, such as stay-on-top, is
// lost and has to be applied afterwards. There is no minimize button either.
void fixedSingleFrame(QWidget* w, const QSize& clientSize)
{
    if (!w)
        return;
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    w->setFixedSize(clientSize);
}

} // namespace WindowEffects
