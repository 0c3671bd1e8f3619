#include "ui/DialogPlace.h"

#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "ui/Helpers.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace DialogPlace {

namespace {

// Properties a window carries for the rule: where its frame stood when last seen framed, and where
// its client area stood then.
const char* const FramedAt = "quorvelFramedAt";
const char* const ClientAt = "quorvelClientAt";
const char* const Looking = "quorvelLooking";     // a look at its first frame is due
const char* const OwnedHere = "quorvelOwnedHere"; // its owner was chosen by the rule below
const char* const MainFrameMark = "quorvelMainFrame";

QMargins marginsOf(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// Whether the desktop's frame around the window is known. While the desktop takes a window into
// its frame, Qt may for a moment report a frame of nonsense sizes: that is not a frame.
bool framed(const QWidget* w)
{
    const QMargins m = marginsOf(w);
    const auto plausible = [](int side) { return side >= 0 && side < 200; };
    return !m.isNull() && plausible(m.left()) && plausible(m.top()) && plausible(m.right()) &&
           plausible(m.bottom());
}

// The desktop draws every titled window of the program alike, resizable ones with a grip at the
// bottom: the extents seen on a framed window of either kind stand for a window not framed yet
// (hidden, or not shown so far).
bool resizable(const QWidget* w)
{
    return w->minimumSize() != w->maximumSize();
}

QMargins& seenExtents(const QWidget* w, bool otherKind = false)
{
    static QMargins extents[2];
    return extents[resizable(w) != otherKind ? 1 : 0];
}

QMargins frameMargins(const QWidget* window)
{
    if (framed(window) || (window->windowFlags() & Qt::FramelessWindowHint))
        return marginsOf(window);
    // Before any window of its kind was framed, the other kind's title bar and sides are the guess.
    return seenExtents(window).isNull() ? seenExtents(window, true) : seenExtents(window);
}

// The window's frame as the desktop draws or will draw it.
QRect frameRect(const QWidget* w)
{
    return framed(w) ? w->frameGeometry() : w->geometry().marginsAdded(frameMargins(w));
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

bool titled(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !(w->windowFlags() & Qt::FramelessWindowHint);
}

// Qt's own boxes are sized while they show and centre themselves over the window that asks.
bool qtBox(const QWidget* w)
{
    return w->inherits("QMessageBox") || w->inherits("QInputDialog") || w->inherits("QFileDialog") ||
           w->inherits("QProgressDialog");
}

// The window a dialog that gives no place of its own opens over: its owner, else the window the
// user works in, else the main frame.
const QWidget* openerOf(const QWidget* dialog)
{
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    for (const QWidget* w : {owner, static_cast<const QWidget*>(QApplication::activeWindow()),
                             static_cast<const QWidget*>(mainFrame())}) {
        if (w && w != dialog && w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

// Where the window's frame is meant to stand: where the program moved it, or where its frame stood
// when it was last framed (the desktop leaves a hidden window's client area where it was).
QPoint intendedFrame(const QWidget* w)
{
    const QVariant client = w->property(ClientAt);
    if (!framed(w) && client.isValid() && client.toPoint() == w->pos())
        return w->property(FramedAt).toPoint();
    return w->pos();
}

// Puts the frame's top-left at `to`. Before the desktop frames a window Qt places its client area,
// so the frame's known or expected extents are added.
void moveFrameTo(QWidget* w, const QPoint& to)
{
    if (framed(w) || !w->testAttribute(Qt::WA_WState_Created)) {
        w->move(to);
        return;
    }
    const QMargins m = frameMargins(w);
    w->move(to + QPoint(m.left(), m.top()));
}

void remember(QWidget* w)
{
    if (!framed(w))
        return;
    seenExtents(w) = marginsOf(w);
    w->setProperty(FramedAt, w->frameGeometry().topLeft());
    w->setProperty(ClientAt, w->pos());
}

// Whether another titled window of the program is shown with its frame's top-left at `at`.
bool standsAt(const QPoint& at, const QWidget* except)
{
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != except && other->isVisible() && titled(other) && frameRect(other).topLeft() == at)
            return true;
    }
    return false;
}

// Whether `owner` is `w` or stands above it through its owners: owning `w` by it would make a loop.
bool ownedThrough(const QWindow* owner, const QWindow* w)
{
    for (const QWindow* t = owner; t; t = t->transientParent()) {
        if (t == w)
            return true;
    }
    return false;
}

// A titled window with no owner is owned by the window it opens over, so clicking that window does
// not bury it (Qt would make a dialog the transient of no window the desktop knows, and a window of
// its own the transient of nothing). The main frames stand on their own; a window opened while no
// program window is in sight (from the tray) is owned by nothing. Asked again at every showing.
// Windows of their own whose owner the desktop is still to be told, with that owner.
QList<QPair<QPointer<QWidget>, QPointer<const QWidget>>>& untold()
{
    static QList<QPair<QPointer<QWidget>, QPointer<const QWidget>>> windows;
    return windows;
}

// Tells the desktop the owners of the windows Qt has shown since; a window opening over one of them
// is stacked above it only when the desktop knows it.
void tellOwners()
{
    QList<QPair<QPointer<QWidget>, QPointer<const QWidget>>> later;
    for (const auto& [w, owner] : std::as_const(untold())) {
        if (!w || !owner || !w->isVisible() || w->windowHandle()->transientParent() != owner->windowHandle())
            continue;
        if (w->windowHandle()->isVisible())
            WindowEffects::setDesktopOwner(w, owner);
        else
            later << qMakePair(w, owner); // Qt is still to show it
    }
    untold() = later;
}

void own(QWidget* w)
{
    QWindow* handle = w->windowHandle();
    if (!handle || w->property(MainFrameMark).toBool())
        return;
    tellOwners();
    const QWidget* opener = nullptr;
    if (w->parentWidget()) {
        opener = w->parentWidget()->window(); // Qt made its parent its owner
    } else if (!handle->transientParent() || w->property(OwnedHere).toBool()) {
        opener = openerOf(w);
        if (opener && (!opener->windowHandle() || ownedThrough(opener->windowHandle(), handle)))
            opener = nullptr;
        handle->setTransientParent(opener ? opener->windowHandle() : nullptr);
        w->setProperty(OwnedHere, opener != nullptr);
    }
    // Qt tells the desktop the owner of a dialog as it shows it, but not the owner of a window of
    // its own: that is told once Qt has shown it.
    if (w->windowType() != Qt::Window || !opener)
        return;
    untold() << qMakePair(QPointer<QWidget>(w), QPointer<const QWidget>(opener));
    QTimer::singleShot(0, w, &tellOwners);
}

// The shown window of the program nearest above `owner` through its owners (null: none in sight).
QWidget* heirOf(const QWindow* owner)
{
    for (const QWindow* t = owner->transientParent(); t; t = t->transientParent()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == t && w->isVisible() && !w->isMinimized())
                return w;
        }
    }
    return nullptr;
}

// A window stays when the window that opened it is closed or hidden by the program: it goes to the
// opener's own owner, so a window opened by one that closes right after stays above the frame. With
// no owner in sight (the frame hidden to the tray) it stands on its own, as it would have without
// one (Qt lets a window with an owner end the program when the last window without one closes).
void release(const QWidget* owner)
{
    const QWindow* handle = owner->windowHandle();
    if (!handle)
        return;
    QWidget* heir = heirOf(handle);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->property(OwnedHere).toBool() || !w->windowHandle() ||
            w->windowHandle()->transientParent() != handle)
            continue;
        w->windowHandle()->setTransientParent(heir ? heir->windowHandle() : nullptr);
        w->setProperty(OwnedHere, heir != nullptr);
        if (!w->isVisible())
            continue;
        if (!heir) {
            WindowEffects::setDesktopOwner(w, nullptr);
            continue;
        }
        // Qt tells the desktop a dialog's owner only as it shows it.
        untold() << qMakePair(QPointer<QWidget>(w), QPointer<const QWidget>(heir));
        QTimer::singleShot(0, w, &tellOwners);
    }
    tellOwners();
}

// A message box or a modal dialog waits for an answer: nothing else of the program takes input.
bool asksAnswer(const QWidget* w)
{
    return w->isModal() || w->inherits("QMessageBox");
}

// Whether a shown window of the program other than `w` is kept above other windows.
bool anotherKeptOnTop(const QWidget* w)
{
    const QList<QWidget*> all = QApplication::topLevelWidgets();
    return std::any_of(all.begin(), all.end(), [w](const QWidget* other) {
        return other != w && other->isVisible() && other->windowType() != Qt::ToolTip &&
               other->windowType() != Qt::Popup && (other->windowFlags() & Qt::WindowStaysOnTopHint);
    });
}

// A box waiting for an answer beside a window kept on top (添加角色, the today bar, a task card)
// would open under it, and nothing on screen would answer it: once the desktop shows it, it is kept
// on top as well while it shows and, the newest of those, stands above them.
void keepAnswerInFront(QWidget* box)
{
    if (box->isVisible() && !(box->windowFlags() & Qt::WindowStaysOnTopHint) && anotherKeptOnTop(box)) {
        WindowEffects::keepAboveWhileShown(box, true);
        box->raise();
    }
}

// The boxes waiting for an answer, the one the user answers first last.
QList<QPointer<QWidget>> waitingAnswers()
{
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && asksAnswer(w) && w != QApplication::activeModalWidget())
            boxes << w;
    }
    if (QWidget* active = QApplication::activeModalWidget())
        boxes << active;
    return boxes;
}

void placeShown(QWidget* w)
{
    const QMargins m = frameMargins(w);
    QPoint at = intendedFrame(w);
    const QSize outer = w->size().grownBy(m);
    // A dialog the program gives no place opens centred over its opener, as Qt would centre it
    // (Qt centres it only after the window is on its way, without the frame).
    if (!w->testAttribute(Qt::WA_Moved) && qobject_cast<QDialog*>(w)) {
        if (const QWidget* opener = openerOf(w))
            at = frameRect(opener).center() - QRect(QPoint(), outer).center();
        else if (const QRect area = workAreaAround(w, at); !area.isEmpty())
            at = area.center() - QRect(QPoint(), outer).center();
    } else if (!w->testAttribute(Qt::WA_Moved)) {
        return; // a window with no place at all is placed by the desktop, inside the work area
    }
    const QRect frame(at, outer);
    const QRect area = workAreaAround(w, frame.center());
    if (area.isEmpty())
        return;
    QPoint to = fitted(frame, area);
    // A window opening exactly where another one stands would hide it: it steps down and right.
    const int step = std::max(m.top(), twips(300));
    for (int tries = 0; tries < 10 && standsAt(to, w); ++tries) {
        const QPoint next = fitted(QRect(to + QPoint(step, step), outer), area);
        if (next == to)
            break;
        to = next;
    }
    moveFrameTo(w, to);
}

// Keeps every titled window inside the work area when it opens, when it grows and when the desktop
// first frames it (its frame may differ from the one expected).
class OnScreen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // The desktop frames a window before it shows it, often without moving its client area, and
        // may move it about while it does: a shown window is looked at once it is exposed and settled.
        if (type == QEvent::Expose && !m_answers.isEmpty()) {
            const auto shown = m_answers;
            m_answers.clear();
            for (const auto& [w, boxes] : shown) {
                if (!w || !w->isVisible())
                    continue;
                if (w->windowHandle() != watched) {
                    m_answers << qMakePair(w, boxes);
                    continue;
                }
                for (const QPointer<QWidget>& box : boxes) {
                    if (box)
                        keepAnswerInFront(box);
                }
            }
        }
        if (type == QEvent::Expose && !m_awaiting.isEmpty()) {
            for (const QPointer<QWidget>& w : std::as_const(m_awaiting)) {
                if (w && w->windowHandle() == watched && !w->property(Looking).toBool()) {
                    w->setProperty(Looking, true);
                    lookLater(w, 0);
                }
            }
            return false;
        }
        if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::Move && type != QEvent::Hide)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (type == QEvent::Hide && w->isWindow() && !event->spontaneous())
            release(w); // a window minimized keeps what it owns
        // Looked at once the desktop shows the window: a box, or a window kept on top opening while
        // boxes wait (a reminder's card), which they then stand above again.
        if (type == QEvent::Show && w->isWindow() && !event->spontaneous()) {
            if (asksAnswer(w))
                m_answers << qMakePair(QPointer<QWidget>(w), QList<QPointer<QWidget>>{w});
            else if ((w->windowFlags() & Qt::WindowStaysOnTopHint) && QApplication::activeModalWidget())
                m_answers << qMakePair(QPointer<QWidget>(w), waitingAnswers());
        }
        if (!w->isWindow() || !titled(w) || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return false;
        if (type == QEvent::Show) {
            if (!event->spontaneous()) // not a window restored from the panel
                own(w);
            if (!qtBox(w))
                placeShown(w);
            if (!m_awaiting.contains(w))
                m_awaiting << w;
        } else if (type == QEvent::Hide) {
            m_awaiting.removeAll(w);
        } else if (!w->isVisible()) {
            return false;
        } else if (m_awaiting.contains(w)) {
            if (type == QEvent::Resize && frameMargins(w).isNull())
                keepOnScreen(w); // no desktop frames windows here: a window that grows stays inside
        } else {
            remember(w);
            if (type == QEvent::Resize)
                keepOnScreen(w); // a window that grows stays inside
        }
        return false;
    }

private:
    // A busy desktop may frame a window a while after it is exposed.
    void lookLater(const QPointer<QWidget>& w, int tries)
    {
        QTimer::singleShot(100, this, [this, w, tries] {
            if (!w)
                return;
            if (w->isVisible() && m_awaiting.contains(w) && !framed(w) && tries < 30) {
                lookLater(w, tries + 1);
                return;
            }
            w->setProperty(Looking, QVariant());
            if (w->isVisible() && m_awaiting.contains(w) && framed(w))
                exposed(w);
        });
    }

    // Its frame may differ from the one expected: the first look at it keeps it inside.
    void exposed(QWidget* w)
    {
        m_awaiting.removeAll(w);
        m_awaiting.removeAll(nullptr);
        remember(w);
        keepOnScreen(w);
    }

    // Shown windows the desktop has not framed yet.
    QList<QPointer<QWidget>> m_awaiting;
    // Windows shown but not yet exposed, with the boxes waiting for an answer that are to stand
    // above them then.
    QList<QPair<QPointer<QWidget>, QList<QPointer<QWidget>>>> m_answers;
};

} // namespace

// The platform keeps the frame: message boxes open over it as well.
void setMainFrame(QWidget* frame)
{
    frame->setProperty(MainFrameMark, true);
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
        r = frameRect(frame);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        r = QRect(screen->availableGeometry().center() - QPoint(twips(10515), twips(8000)) / 2,
                  QSize(twips(10515), twips(8000)));
    return QPoint(r.left() + r.width() / 5, r.top() + r.height() / 5);
}

void placeOver(QWidget* window, const QWidget* opener)
{
    if (opener && opener->window() != window && opener->window()->isVisible()) {
        const QSize outer = window->size().grownBy(frameMargins(window));
        window->move(frameRect(opener->window()).center() - QRect(QPoint(), outer).center());
    } else {
        window->move(dialogPosition());
    }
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
    const QRect frame(intendedFrame(window), window->size().grownBy(margins));
    const QRect area = workAreaAround(window, frame.center());
    if (area.isEmpty())
        return;
    const QPoint to = fitted(frame, area);
    if (to != frame.topLeft())
        moveFrameTo(window, to);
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
