#pragma once
// What the modify dialogs (Dlogmodrw, DlogModrw2) need of `renwu` beyond tasks/TaskStore: the save
// of the task form, which checks a role or goal chosen in it in the same transaction, and the timing
// reset that reports a task deleted meanwhile. Every write of the row goes through TaskStore.

#include "taskedit/TaskEditStore.h"

namespace TaskModifyStore {

// TaskStore::saveEditedTask in one transaction with the parent check: a role and goal the user chose
// (the pair differs from `shown`) of which one is gone, or whose goal belongs to another role now,
// refuse the save (TaskEditStore::checkParents), and so does a pair left alone whose role or goal is
// gone while the task stays. A task that is gone is Gone first; a pair changed elsewhere since it
// was shown is ChangedSinceShown before its parents are looked at. A category changed is the one
// `category` stands for (TaskStore::saveEditedTask): one picked and deleted meanwhile is Category,
// nothing written.
TaskEditStore::TaskWrite save(qint64 id, const TaskFields& shown, const TaskFields& typed,
                              const CategoryChoice& category = {});

// 计时清零 by TaskStore::resetTiming: nothing is written for a task closed since it was shown open, or
// gone.
Occurrence resetTiming(qint64 id, bool shownOpen);

} // namespace TaskModifyStore
