#pragma once
// A file made by an earlier build lacks the indexes added to the delivered schema since. Both programs
// add them when they open the database, before any window reads it; tables and rows are never touched.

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

// Names of the delivered indexes the open database lacks. Throws DbError.
QStringList missing();

// Creates every missing index in one transaction, which waits for another program's write as every
// save does; `progress` hears after each one (done, total). Returns how many it created. Throws
// DbError, and then the file is as it was.
int addMissing(const std::function<void(int done, int total)>& progress = {});

// The opening of either program: addMissing() with a wait message on screen while it works. A failure
// is said once and the program goes on with the indexes the file has.
void atOpen();

// The text of that failure (exposed for tests).
QString failureText(const QString& detail);

} // namespace Indexes
