#include "ui/OnceButton.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>

namespace Ui {

namespace {

const char* const RepeatableProperty = "quorvelRepeatable";

// What a key press on a widget is to the burst going on.
enum class KeyMeaning {
    Press,  // it presses a button
    Other,  // another key: the burst ends
    Passes, // Enter on its way up to its dialog, which decides
};

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The button a dialog presses for an Enter that reaches it, picked as QDialog picks it.
QPushButton* defaultButton(const QDialog* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible())
            return button;
    }
    return nullptr;
}

KeyMeaning meaning(QWidget* widget, const QKeyEvent* event, QAbstractButton** pressed)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Select) {
        *pressed = qobject_cast<QAbstractButton*>(widget);
        return *pressed ? KeyMeaning::Press : KeyMeaning::Other;
    }
    if (!isEnter(key))
        return KeyMeaning::Other;
    auto* button = qobject_cast<QPushButton*>(widget);
    if (button && (button->autoDefault() || button->isDefault())) {
        *pressed = button;
        return KeyMeaning::Press;
    }
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        const Qt::KeyboardModifiers mods = event->modifiers();
        const bool plain = !mods || (mods == Qt::KeypadModifier && key == Qt::Key_Enter);
        *pressed = plain ? defaultButton(dialog) : nullptr;
        return *pressed ? KeyMeaning::Press : KeyMeaning::Other;
    }
    return qobject_cast<QDialog*>(widget->window()) ? KeyMeaning::Passes : KeyMeaning::Other;
}

// Sees every press, release and key of the application: the button of the burst going on, the time
// of its last press or release, and the press being ignored (whose release is ignored too).
class OnceFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false; // the window's copy of the event; the widget's follows
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return mousePressed(widget, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return released(widget, Mouse, event);
        case QEvent::KeyPress:
            return keyPressed(widget, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return released(widget, static_cast<QKeyEvent*>(event)->key(), event);
        default:
            return false;
        }
    }

private:
    static constexpr int Mouse = 0; // what pressed: the mouse, or a key's code

    static QAbstractButton* governed(QAbstractButton* button)
    {
        return button && button->isEnabled() && actsOnce(button) ? button : nullptr;
    }

    // Within the double-click interval of the burst's last press or release. An event that carries
    // no time (one made by code) continues no burst.
    bool follows(const QAbstractButton* button, ulong at) const
    {
        const quint32 gap = quint32(at) - quint32(m_at); // event times wrap around
        const auto interval = quint32(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        return button == m_button && at != 0 && m_at != 0 && gap <= interval;
    }

    // A press of `button`; true when it belongs to the burst going on and is ignored.
    bool press(QAbstractButton* button, int by, ulong at, bool doubleClick)
    {
        const bool again = button == m_button && (doubleClick || follows(button, at));
        m_button = button;
        m_at = at;
        m_ignored = again ? button : nullptr; // an earlier ignored press's release has come, or never will
        m_ignoredBy = by;
        return again;
    }

    void endBurst()
    {
        m_button = nullptr;
        m_down = nullptr;
    }

    bool mousePressed(QWidget* widget, QMouseEvent* event)
    {
        QAbstractButton* button = governed(qobject_cast<QAbstractButton*>(widget));
        if (!button || event->button() != Qt::LeftButton) {
            endBurst();
            return false;
        }
        const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
        // The system follows the second press of a double-click with a double-click event: it
        // goes where that press went.
        if (doubleClick && m_ignored == button && m_ignoredBy == Mouse)
            return true;
        if (doubleClick && m_down == button)
            return false;
        if (press(button, Mouse, event->timestamp(), doubleClick)) {
            event->accept();
            return true;
        }
        m_down = button;
        return false;
    }

    bool keyPressed(QWidget* widget, QKeyEvent* event)
    {
        QAbstractButton* pressed = nullptr;
        switch (meaning(widget, event, &pressed)) {
        case KeyMeaning::Passes:
            return false;
        case KeyMeaning::Other:
            endBurst();
            return false;
        case KeyMeaning::Press:
            break;
        }
        QAbstractButton* button = governed(pressed);
        if (!button) {
            endBurst(); // a press of a button the rule leaves alone
            return false;
        }
        // A held key presses once, however long it is held.
        const bool ignore = event->isAutoRepeat() || press(button, event->key(), event->timestamp(), false);
        m_button = button;
        m_at = event->timestamp();
        if (ignore)
            event->accept();
        return ignore;
    }

    bool released(QWidget* widget, int by, QEvent* event)
    {
        if (by == Mouse && widget == m_down)
            m_down = nullptr;
        if (widget == m_button)
            m_at = static_cast<QInputEvent*>(event)->timestamp(); // the burst goes on from here
        if (widget != m_ignored || by != m_ignoredBy)
            return false;
        if (by == Mouse || !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_ignored = nullptr;
        return true;
    }

    QPointer<QAbstractButton> m_button;  // the button of the burst going on
    ulong m_at = 0;                      // the time of the burst's last press or release
    QPointer<QAbstractButton> m_down;    // pressed by the mouse, and acted on
    QPointer<QAbstractButton> m_ignored; // its press ignored, so its release is too
    int m_ignoredBy = Mouse;
};

} // namespace

void installOnceButtons()
{
    static QPointer<OnceFilter> filter;
    if (filter || !qApp)
        return;
    filter = new OnceFilter(qApp);
    qApp->installEventFilter(filter);
}

void repeatable(QAbstractButton* button)
{
    button->setProperty(RepeatableProperty, true);
}

bool actsOnce(const QAbstractButton* button)
{
    return qobject_cast<const QPushButton*>(button) && !button->autoRepeat() &&
           !button->property(RepeatableProperty).toBool();
}

} // namespace Ui
