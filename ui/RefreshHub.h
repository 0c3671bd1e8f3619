#pragma once
// One signal per kind of data. A dialog that changed data emits the signal; each window that shows
// such data connects to it and refills its own lists when it is visible. The main frame (or the tray)
// rebuilds today's reminders on tasksChanged.
//
// Roles, goals and notes say what changed, so a window updates just the rows it showed before (a
// renamed role keeps its row and the highlight) instead of refilling every list.

#include <QList>
#include <QObject>
#include <QString>

struct RoleChange
{
    enum Kind { Added, Renamed, Deleted };
    RoleChange(Kind kind, qint64 role, const QString& name = {}, const QList<qint64>& goals = {})
        : kind(kind), role(role), name(name), goals(goals)
    {
    }
    Kind kind;
    qint64 role;
    QString name;        // Renamed: the new name
    QList<qint64> goals; // Deleted: the goals that went with the role
};

struct GoalChange
{
    enum Kind {
        Added,       // `goal` is new; `pending` when it has no days
        Saved,       // fields of `goal` were saved (the goal editor, the week plan's plan)
        LongTerm,    // the long-term goals
        Tasks,       // a task was added from the editor of `goal`
        LinkedNotes, // notes were linked to `goal`
        Elsewhere,   // another program wrote roles or goals: which ones is not known
    };
    GoalChange(Kind kind, qint64 goal = 0, bool pending = false) : kind(kind), goal(goal), pending(pending) {}
    Kind kind;
    qint64 goal;
    bool pending;
};

struct NoteChange
{
    enum Kind {
        Added,      // `note` is new, titled `title`; linked to `goal` when not 0
        Saved,      // `note` was saved with `title` in `category`
        Categories, // the category list was read afresh
        Elsewhere,  // another program wrote notes or their categories: which ones is not known
    };
    NoteChange(Kind kind, qint64 note = 0, const QString& title = {}, const QString& category = {},
               qint64 goal = 0)
        : kind(kind), note(note), title(title), category(category), goal(goal)
    {
    }
    Kind kind;
    qint64 note;
    QString title;
    QString category;
    qint64 goal;
};

// The lists the finance window offers beside the balances (those follow moneyChanged).
struct FinanceChange
{
    enum Kind {
        CategoryAdded, // a category of `kind` (0 income, 1 expense) was added
        Categories,    // the category list of `kind` was edited and closed
        AccountTypes,  // the account types
        Budgets,       // the budgets were edited and closed
    };
    FinanceChange(Kind what, int kind = 0) : what(what), kind(kind) {}
    Kind what;
    int kind;
};

class RefreshHub : public QObject
{
    Q_OBJECT
public:
    static RefreshHub& instance();

signals:
    void tasksChanged();
    void categoriesChanged();
    void goalsChanged(const GoalChange& change);
    void rolesChanged(const RoleChange& change);
    void notesChanged(const NoteChange& change);
    void journalChanged();
    void contactsChanged();
    void moneyChanged();
    void financeChanged(const FinanceChange& change);
    void stockChanged();
    // The home-picture dialog closed; the picture may be a new one.
    void homePictureChanged();
};

// Short forms for emitters.
inline RefreshHub& hub()
{
    return RefreshHub::instance();
}
