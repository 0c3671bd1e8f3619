#include "ui/WheelRule.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>

namespace Ui {

namespace {

bool steppedByWheel(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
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
        const QEvent::Type type = event->type();
        if ((type != QEvent::Polish && type != QEvent::Wheel) || !steppedByWheel(watched))
            return false;
        auto* box = static_cast<QWidget*>(watched);
        if (type == QEvent::Polish) {
            // Qt would give the box the focus as the wheel passes over it.
            if (box->focusPolicy() == Qt::WheelFocus)
                box->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (box->hasFocus())
            return false;
        passOn(box, static_cast<QWheelEvent*>(event));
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
