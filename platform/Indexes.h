#pragma once
// A file made by an earlier build lacks the indexes added to the delivered schema since, or holds one
// under a delivered name with an older definition. Both programs bring them up to date when they
// open the database, before any window reads it; tables and rows are never touched.

#include <QString>
#include <QStringList>
#include <functional>

namespace Indexes {

// The delivered schema's index statements (data/schema.sql), in its order: name and statement.
struct Statement
{
    QString name;
    QString sql;
};
QList<Statement> delivered();

// Names of the delivered indexes the open database lacks or holds with another definition. Throws
// DbError.
QStringList missing();

// Makes every missing index, and again every one defined otherwise, in one transaction that waits
// for another program's write as every save does. What is missing is read inside that transaction,
// so an index the other program made meanwhile is left alone. `progress` hears after each index the
// work done and the whole work, each index weighing as much as its table's rows. Returns how many
// indexes it made. Throws DbError, and then the file is as it was.
int addMissing(const std::function<void(qint64 done, qint64 total)>& progress = {});

// The opening of either program: addMissing() with a wait message on screen while it works. A failure
// is said once and the program goes on with the indexes the file has. When the other program is at
// the same work (both started at once), the message says so and this one waits until it is done,
// however long a large file takes, rather than for the write lock, which gives up after 5 s.
void atOpen();

// The lock file beside the database that a program holds while it does that work.
QString workLockPath(const QString& databasePath);

// The text of that failure (exposed for tests).
QString failureText(const QString& detail);

} // namespace Indexes
