#include "shell/ReminderService.h"
#include "ui/Routes.h"

#include "platform/Seams.h"
#include "shell/ReminderStore.h"
#include "tasks/TaskStore.h"
#include "ui/AppState.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
int secondOfDay(const QTime& t)
{
    return t.msecsSinceStartOfDay() / 1000;
}

// The timers ignore failures: a step that fails is skipped and the next one runs.
template <typename F> void quietly(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// A timer's window opened while a modal window is up stands over that window as its transient: it
// takes clicks and keys at once, and blocks nothing itself. When that modal window goes, it passes to
// the modal window open then, if any, so that it never falls behind one the user must answer first.
class ModalHost : public QObject
{
public:
    static void standOver(QWidget* w, QWidget* modal)
    {
        auto* host = static_cast<ModalHost*>(w->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
        if (!host)
            host = new ModalHost(w);
        host->setModal(modal);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_modal && event->type() == QEvent::Hide && m_modal->isHidden()) {
            QWidget* next = QApplication::activeModalWidget();
            setModal(next != m_modal ? next : nullptr);
        }
        return false;
    }

private:
    explicit ModalHost(QWidget* w) : QObject(w), m_window(w) { setObjectName(name()); }
    static QString name() { return QStringLiteral("modalHost"); }

    void setModal(QWidget* modal)
    {
        if (modal && m_window->isAncestorOf(modal))
            return; // a message box of its own: it waits for the answer like any window
        if (m_modal)
            m_modal->removeEventFilter(this);
        m_modal = modal;
        if (modal)
            modal->installEventFilter(this);
        m_window->winId();
        if (QWindow* handle = m_window->windowHandle())
            handle->setTransientParent(modal ? modal->windowHandle() : nullptr);
    }

    QWidget* m_window;
    QPointer<QWidget> m_modal;
};
} // namespace

ReminderService& ReminderService::instance()
{
    static ReminderService service;
    return service;
}

ReminderService::ReminderService()
{
    connect(&RefreshHub::instance(), &RefreshHub::tasksChanged, this,
            [this] { quietly([this] { rebuild(); }); });
}

void ReminderService::rebuild()
{
    const QDateTime now = Clock::current();
    // A new day while the program runs: recurring tasks due today come back before today's times are
    // read, as the home window's load would do (without its question).
    const bool rollOver = m_day.isValid() && now.date() != m_day;
    if (rollOver)
        TaskStore::rollOverRecurring(now.date());
    const QList<QTime> times = ReminderStore::reminderTimes(now.date());
    if (now.date() != m_day) {
        // A new day: on a running program the times since midnight are still due; on the first
        // build only what lies ahead, so opening the program does not replay the morning.
        m_checked = m_day.isValid() ? -1 : secondOfDay(now.time()) - 1;
        m_day = now.date();
        m_fired.clear();
    }
    m_times = times;
    if (rollOver)
        emit RefreshHub::instance().tasksChanged(); // the day is set: this rebuild is not repeated
}

void ReminderService::reminderTick()
{
    const QDateTime now = Clock::current();
    if (now.date() != m_day)
        quietly([this] { rebuild(); });
    if (now.date() != m_day)
        return; // the list could not be read
    const int second = secondOfDay(now.time());
    if (second < m_checked) {
        // The clock went back: wait for the seconds ahead; what fired stays fired.
        m_checked = second;
        return;
    }
    QList<QTime> due;
    for (const QTime& t : m_times) {
        const int s = secondOfDay(t);
        if (s > m_checked && s <= second && m_fired.insert(s).second)
            due << t;
    }
    m_checked = second;
    if (due.isEmpty())
        return;
    appState().TaskCardMode = 1;
    quietly([&] { showWindow(Routes::reminderCard(ReminderStore::tasksAt(m_day, due))); });
    quietly([] { Sound::instance().play(ProgramFolder::file(QStringLiteral("5.wav"))); });
}

void ReminderService::journalTick()
{
    AppState& s = appState();
    if (s.PopupMinutes <= 0)
        return;
    if (s.PopupCounter <= qint64(s.PopupMinutes) * 60) {
        ++s.PopupCounter;
        return;
    }
    quietly([this] {
        if (!Routes::journalVisible())
            showWindow(Routes::journalWindow());
    });
    s.PopupCounter = 0;
}

void ReminderService::forget()
{
    m_day = QDate();
    m_times.clear();
    m_fired.clear();
    m_checked = -1;
}

void ReminderService::showWindow(QWidget* w)
{
    if (!w)
        return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !w->isVisible())
        ModalHost::standOver(w, modal);
    Windows::placeOverFrame(w);
    w->show();
    w->raise();
    w->activateWindow();
}
