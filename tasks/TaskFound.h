#pragma once
// What a task window says when a task it showed open was finished, given up or deleted since: the
// same words wherever a move or a close of the task is refused.

#include "tasks/DaySecondsStore.h"

#include <QString>

namespace TaskFound {
// "该任务已经完成！", "该任务已经放弃！", "该任务已经转未完成！" (a task shown closed, open again) or
// "该任务已经不存在！"; empty for Occurrence::Open.
QString text(Occurrence found);
// A reopen refused: "该任务已经转未完成！" for a task found open, otherwise as text().
QString reopenedText(Occurrence found);
} // namespace TaskFound
