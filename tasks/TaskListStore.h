#pragma once
// Reads of the task-management window: the rows of its seven lists (with the filter panel),
// the role, goal and category boxes, and the note-service account panel.

#include "platform/Pages.h"
#include "platform/SecretStore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The seven lists of the task window, in the order of its tabs.
enum class TaskListKind { Inbox, Schedule, Delegated, Todo, Reference, Review, Recurring };

// The filter panel's conditions. An empty title, role 0, goal 0 and no category mean no condition.
struct TaskFilter
{
    QString title; // matched anywhere in the title; blanks around it are dropped
    qint64 role = 0;
    qint64 goal = 0;
    std::optional<QString> category;
};

// One row as a list shows it.
struct TaskListRow
{
    qint64 id = 0;
    QString title;
    int quadrant = 0; // picture 1..4, 0 when zhongyao/jinpo are not a 0/1 pair
    QString second;   // column 2
    QString third;    // column 3 (review: status code as text, recurring: the setting)
    bool open = true; // zhuangtai 0: a move refuses it once it is closed
    PageKey key =
        {}; // its place in the list: the order column (day or last day) but in the inbox, and the id
};

// The outside note service's account: the name in `user` row kind 101, the password in the
// desktop's secret store.
struct NoteAccount
{
    QString name;
    QString password;
    SecretStore::Status passwordStatus = SecretStore::NotFound;
};

namespace TaskListStore {

// Rows of one list in the list's order. `filter` narrows every list but the recurring one;
// `from`/`to` are the review range (both days included) and are read by the review list only.
// Long lists are read in pages: at most `limit` rows (-1: all), those after the row of `after`.
QList<TaskListRow> rows(TaskListKind kind, const std::optional<TaskFilter>& filter = std::nullopt,
                        const QDate& from = QDate(), const QDate& to = QDate(), int limit = -1,
                        const PageKey& after = {});
// Task `id` shown the way `kind`'s list shows it, whatever bucket it is in; nullopt when it is gone.
std::optional<TaskListRow> row(TaskListKind kind, qint64 id);

QStringList categories(); // rwtype names in id order

// The key of the note-service password in the secret store.
QString notePasswordKey();
// Reads the account (the password only when a name is kept); writes nothing.
NoteAccount readNoteAccount();
// Keeps the name (row 101, added when missing) in any case and the password in the secret store:
// returns the secret store's status (the password is kept only when Ok).
SecretStore::Status keepNoteAccount(const QString& name, const QString& password);
// Drops the kept password (the name stays). Also empties an old password row (kind 102).
SecretStore::Status forgetNotePassword();

} // namespace TaskListStore
