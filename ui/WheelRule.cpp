#include "ui/WheelRule.h"

#include "ui/EscapeRule.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace Ui {

namespace {

const char* const InHandProperty = "quorvelInHand"; // the user clicked or tabbed into the box

bool steppedByWheel(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           (qobject_cast<const QAbstractSlider*>(o) && !qobject_cast<const QScrollBar*>(o));
}

// The box `o` is, or is part of (a date box's text field, an editable combo box's line).
QWidget* boxOf(QObject* o)
{
    for (QObject* p = o; p && p->isWidgetType(); p = p->parent()) {
        auto* w = static_cast<QWidget*>(p);
        if (steppedByWheel(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The focus came by the user's own hand, not by the window opening or the program.
bool byHand(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// The focus went to another control of the box's window; not to another window or the box's own
// list, in front for a moment.
bool leftBox(const QWidget* box, Qt::FocusReason reason)
{
    const QWidget* now = QApplication::focusWidget(); // already the widget taking the focus
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && now &&
           now->window() == box->window() && boxOf(const_cast<QWidget*>(now)) != box;
}

void setInHand(QWidget* box, bool inHand)
{
    if (box->property(InHandProperty).toBool() != inHand)
        box->setProperty(InHandProperty, inHand ? QVariant(true) : QVariant());
}

bool inHand(const QWidget* box)
{
    return box->hasFocus() && box->property(InHandProperty).toBool();
}

// A window that closes lets go of its boxes: opened again, it gives the focus anew.
void letGo(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->property(InHandProperty).isValid())
            setInHand(w, false);
    }
}

// Hands the wheel to what holds `box`, up to the first that takes it, as Qt passes on a wheel a
// widget leaves alone.
void passOn(QWidget* box, QWheelEvent* event)
{
    QPointF at = event->position();
    for (QWidget* w = box; !w->isWindow() && !w->testAttribute(Qt::WA_NoMousePropagation);) {
        at = w->mapToParent(at);
        w = w->parentWidget();
        if (!w)
            break;
        QWheelEvent up(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                       event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                       event->source(), event->pointingDevice());
        QCoreApplication::sendEvent(w, &up);
        if (up.isAccepted())
            break;
    }
    event->accept(); // taken here: Qt hands it on no further
}

class WheelFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            QWidget* box = boxOf(watched);
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (box && event->type() == QEvent::FocusIn && byHand(reason))
                setInHand(box, true);
            else if (box && event->type() == QEvent::FocusOut && leftBox(box, reason))
                setInHand(box, false);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A click into a box that has the focus already.
            if (QWidget* box = boxOf(watched))
                setInHand(box, true);
            return false;
        case QEvent::Hide:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
                !event->spontaneous())
                letGo(static_cast<QWidget*>(watched));
            return false;
        case QEvent::Polish:
            // Qt would give the box the focus as the wheel passes over it.
            if (steppedByWheel(watched) && static_cast<QWidget*>(watched)->focusPolicy() == Qt::WheelFocus)
                static_cast<QWidget*>(watched)->setFocusPolicy(Qt::StrongFocus);
            return false;
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        if (!steppedByWheel(watched))
            return false;
        auto* box = static_cast<QWidget*>(watched);
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!inHand(box)) {
            passOn(box, wheel);
            return true;
        }
        // Delivered here, past the other filters, so the step is known as the user's. A wheel the box
        // leaves alone (at the end of its range) Qt hands on to what holds it.
        stepInHand(box, [box, wheel] { static_cast<QObject*>(box)->event(wheel); });
        return true;
    }
};

} // namespace

void installWheelRule()
{
    static QPointer<WheelFilter> filter;
    if (filter || !qApp)
        return;
    filter = new WheelFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace Ui
