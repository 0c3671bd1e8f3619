#pragma once
// Today's reminders and the journal pop-up, shared by the main frame and the tray window: whichever
// of the two is loaded drives reminderTick() and journalTick() from its one-second timers.
//
// Reminder times are held as times of day and compared to the second. A tick that comes late
// catches up the seconds it skipped, once; a time that has fired does not fire again that day;
// only today's times fire, and the list is rebuilt when the date changes and whenever tasks change
// (RefreshHub::tasksChanged). All times due in one tick open one task card and play one sound.

#include <QDate>
#include <QList>
#include <QObject>
#include <QTime>
#include <set>

class QWidget;

class ReminderService : public QObject
{
    Q_OBJECT
public:
    static ReminderService& instance();

    // Reads today's reminder times again. Throws DbError.
    void rebuild();
    // The reminder timer: fires the times due since the last tick. Never throws.
    void reminderTick();
    // The journal pop-up timer on PopupMinutes and PopupCounter: counts while the counter is at most
    // PopupMinutes x 60, then shows the journal unless it is visible and starts counting again.
    void journalTick();

    QDate day() const { return m_day; }
    QList<QTime> times() const { return m_times; }

    // Forgets the list and what has fired (a fresh start; used by tests).
    void forget();

    // Shows a window opened by a timer, modeless. While a modal window is open it stands over that
    // window (its transient), so that it can be used at once, and the modal window and whatever that
    // window leaves usable go on taking input as before.
    static void showWindow(QWidget* w);

private:
    ReminderService();

    QDate m_day;           // the day the list belongs to
    QList<QTime> m_times;  // that day's reminder times, ascending
    std::set<int> m_fired; // seconds of the day that have fired
    int m_checked = -1;    // last second of m_day that has been checked, -1 none
};
