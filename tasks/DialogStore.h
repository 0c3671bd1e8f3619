#pragma once
// Reads for the small task dialogs: a task's title and description. Every write goes through TaskStore.

#include <QList>
#include <QString>

namespace DialogStore {

QString taskTitle(qint64 taskId);   // empty when the task is gone
QString taskContent(qint64 taskId); // empty when the task is gone or has none

} // namespace DialogStore
