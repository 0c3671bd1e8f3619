#pragma once
// What the modify dialogs (Dlogmodrw, DlogModrw2) need of `renwu` beyond tasks/TaskStore: the row as
// the form shows it and the timing buttons that report a task deleted meanwhile. The save is
// TaskStore::saveEditedTask; every write goes through TaskStore.

#include "tasks/TaskStore.h"

#include <optional>

namespace TaskModifyStore {

// One task as the modify dialogs load it.
struct EditedTask
{
    TaskFields fields;
    bool xuhaoEmpty = false; // the order number was never written: the box shows empty
    bool xunhuanSet = false; // a recurrence setting is stored (an empty text counts as one)
};
std::optional<EditedTask> load(qint64 id); // nullopt when the row is gone

// The timing buttons; false, with nothing written, when the row is gone.
bool setTiming(qint64 id, const QDate& startday, const QTime& starttime, qint64 paytime);
bool resetTiming(qint64 id);

} // namespace TaskModifyStore
