#pragma once
// One signal per kind of data. A dialog that changed data emits the signal; each window that shows
// such data connects to it and refills its own lists when it is visible. The main frame (or the tray)
// rebuilds today's reminders on tasksChanged.

#include <QObject>

class RefreshHub : public QObject
{
    Q_OBJECT
public:
    static RefreshHub& instance();

signals:
    void tasksChanged();
    void categoriesChanged();
    void goalsChanged();
    void rolesChanged();
    void notesChanged();
    void journalChanged();
    void contactsChanged();
    void moneyChanged();
    void stockChanged();
};

// Short forms for emitters.
inline RefreshHub& hub()
{
    return RefreshHub::instance();
}
