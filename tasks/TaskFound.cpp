/*
 * Turns the outcome of a status check into the message for the user, with empty text for a task
 * found open.
 */
#include "tasks/TaskFound.h"

namespace TaskFound {

QString text(Occurrence found)
{
    switch (found) {
    case Occurrence::Open:
        return {};
    case Occurrence::Done:
        return QStringLiteral("该任务已经完成！");
    case Occurrence::GivenUp:
        return QStringLiteral("该任务已经放弃！");
    case Occurrence::Reopened:
        return QStringLiteral("该任务已经转未完成！");
    case Occurrence::Gone:
        // Leaves the switch for the final message.
        break;
    }
    return QStringLiteral("该任务已经不存在！");
}

QString reopenedText(Occurrence found)
{
    // Open has no words in text(), so it is passed on as Reopened.
    return text(found == Occurrence::Open ? Occurrence::Reopened : found);
}

} // namespace TaskFound
