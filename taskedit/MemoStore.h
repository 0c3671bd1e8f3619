#pragma once
// Execution memos of a task (`rerenwu`): dated notes on how the task is being carried out.
// Only the modify dialogs read and write them; memos of a deleted task stay unseen in the table.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace MemoStore {

struct Memo
{
    qint64 id = 0;
    QString content;
    QDate djdate; // the day it was entered
};

// The memos of a task: earlier entry days first, memos of one day in the order they were added.
QList<Memo> memosOf(qint64 taskId);
// Adds a memo entered today (Clock::today()). Returns its id, or 0 (nothing added) when the task no
// longer exists.
qint64 addMemo(qint64 taskId, const QString& content);
// Memo `id` of `taskId` as stored; nullopt when it is gone.
std::optional<Memo> memo(qint64 taskId, qint64 id);
enum class MemoChange {
    Done,
    Gone,              // the memo no longer exists
    TaskGone,          // the task it belongs to no longer exists
    ChangedSinceShown, // its text was changed elsewhere since `shown` was shown
};
// Changes the text of memo `shown.id` of `taskId` to `typed.content` when that differs from what
// was shown, and keeps the entry day (RecordEdits::save); nothing is written when the memo or its
// task is gone, or the stored text moved since it was shown. Commits whatever it answers.
MemoChange changeMemo(qint64 taskId, const Memo& shown, const Memo& typed);
// False when the memo is gone.
bool deleteMemo(qint64 id);

} // namespace MemoStore
