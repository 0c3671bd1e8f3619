#include "ui/WhenShown.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace Ui {

namespace {

// The refills a widget owes, run as it comes on screen.
class Waiting : public QObject
{
public:
    explicit Waiting(QWidget* widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(QStringLiteral("quorvelWhenShown"));
        widget->installEventFilter(this);
    }

    static Waiting* of(QWidget* widget)
    {
        auto* waiting =
            widget->findChild<Waiting*>(QStringLiteral("quorvelWhenShown"), Qt::FindDirectChildrenOnly);
        return waiting ? waiting : new Waiting(widget);
    }

    void add(const char* key, std::function<void()> refill)
    {
        // Its window as it is now (a page may have been put into a frame since): coming back from
        // minimised shows no child afresh.
        m_widget->window()->installEventFilter(this);
        for (auto& [k, f] : m_refills) {
            if (qstrcmp(k, key) == 0) {
                f = std::move(refill);
                return;
            }
        }
        m_refills.emplace_back(key, std::move(refill));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowStateChange) && !m_refills.empty() && m_widget &&
            onScreen(m_widget)) {
            // Taken first: a refill may show a message box, whose loop lets this filter run again.
            auto refills = std::exchange(m_refills, {});
            for (auto& entry : refills)
                entry.second();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_widget;
    std::vector<std::pair<const char*, std::function<void()>>> m_refills;
};

} // namespace

bool onScreen(const QWidget* widget)
{
    return widget->isVisible() && !widget->window()->isMinimized();
}

void whenShown(QWidget* widget, const char* key, std::function<void()> refill)
{
    if (onScreen(widget)) {
        refill();
        return;
    }
    Waiting::of(widget)->add(key, std::move(refill));
}

} // namespace Ui
