/*
 * Fetches the title with one single-value query by task id.
 */
#include "tasks/DialogStore.h"

#include "platform/Db.h"

namespace DialogStore {

QString taskTitle(qint64 taskId)
{
    return Db::text(Db::scalar(QStringLiteral("select title from renwu where id = ?"), {taskId}));
}

} // namespace DialogStore
