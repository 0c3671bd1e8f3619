#pragma once
// Reads for the small task dialogs: a task's title. Every write goes through TaskStore.

#include <QList>
#include <QString>

namespace DialogStore {

QString taskTitle(qint64 taskId); // empty when the task is gone

} // namespace DialogStore
