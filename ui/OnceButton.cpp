#include "ui/OnceButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace Ui {

namespace {

// Sees every press and key of the application: the last click on a governed button, and whether
// anything else was done since.
class OnceFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return pressed(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return released(watched, static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress:
            m_last = nullptr; // something else was done
            return false;
        default:
            return false;
        }
    }

private:
    static QAbstractButton* governed(QObject* watched)
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        return button && actsOnce(button->text()) ? button : nullptr;
    }

    bool pressed(QObject* watched, const QMouseEvent* event)
    {
        if (!watched->isWidgetType())
            return false; // the window's copy of the event; the widget's follows
        QAbstractButton* button = governed(watched);
        // The system says when a press makes a double-click; a quick press counts as well.
        const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const bool again =
            button && button == m_last &&
            (event->type() == QEvent::MouseButtonDblClick || event->timestamp() - m_lastAt < interval);
        m_last = nullptr;
        if (!again)
            return false;
        m_swallowed = button; // and its release
        return true;
    }

    bool released(QObject* watched, const QMouseEvent* event)
    {
        if (!watched->isWidgetType())
            return false;
        if (m_swallowed && watched == m_swallowed) {
            m_swallowed = nullptr;
            return true;
        }
        if (QAbstractButton* button = governed(watched)) {
            m_last = button;
            m_lastAt = event->timestamp();
        }
        return false;
    }

    QPointer<QAbstractButton> m_last; // the button clicked last, with nothing done since
    ulong m_lastAt = 0;
    QPointer<QAbstractButton> m_swallowed;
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

bool actsOnce(const QString& caption)
{
    static const char* const words[] = {"删除", "新增", "增加", "添加", "保存", "转帐", "提交", "确定"};
    for (const char* word : words) {
        if (caption.contains(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

} // namespace Ui
