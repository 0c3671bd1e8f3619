#pragma once
// The one database connection of a process, and the only way code reaches it.
// Every value goes in through a bound placeholder; statements are fixed text.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// What other connections committed, Db::changesElsewhere(): platform/ChangesElsewhere.h.
#include "platform/ChangesElsewhere.h"

namespace Db {

// Opens `path` as the process connection (WAL, 5 s busy timeout). A file that is not an SQLite
// database, or lacks `requiredTable` when one is named, is refused before anything is written to
// it; one that cannot be read is reported as unreadable, never as another kind. Throws DbError.
void open(const QString& path, const QString& requiredTable = QString());
void close();
bool isOpen();
QString path();

// Runs one statement with bound values; the returned query is positioned before the first row.
QSqlQuery exec(const QString& sql, const QVariantList& values = {});
// Moves to the next row of a query from exec(): false only at the true end of the rows. Stepping
// can stop on an error at any row (a row that cannot be computed, a disk read that fails), and
// then this throws, so the rows read before it never pass for the whole result. The message calls
// the file damaged only when SQLite's own check finds it so.
bool next(QSqlQuery& q);
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& values = {});
// Runs an insert and returns the new row's id.
qint64 insert(const QString& sql, const QVariantList& values = {});
// Number of rows changed by an update or delete.
int change(const QString& sql, const QVariantList& values = {});

// Statements run on the process connection since the program started (for the benchmarks).
quint64 statementCount();

// SQLite's PRAGMA data_version of the process connection: it moves when another connection commits
// to the file, never for this connection's own commits. Throws DbError.
qint64 dataVersion();

// Runs a script of several statements separated by ";" (quotes and comments respected).
void runScript(const QString& script);
QStringList splitScript(const QString& script);

// LIKE searches in which what the user typed matches itself: `%`, `_` and the escape character
// are escaped. Put likeClause(column) into the statement and bind likeContains(text) (or
// likeStartsWith) to its placeholder. `column` is a fixed identifier, never user text.
QString likeClause(const QString& column); // "<column> like ? escape '\'"
QString likeContains(const QString& text);
QString likeStartsWith(const QString& text);

// Commits on commit(), rolls back when it goes out of scope uncommitted. Nests: only the
// outermost one talks to the database, so a store function may open one inside an action's.
// It begins as a writer, so it waits (up to the busy timeout) for another program's write
// instead of failing at its first write after a read.
class Transaction
{
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    bool m_done = false;
};

// Canonical text forms of stored dates and times.
QString dateText(const QDate& d);          // yyyy-MM-dd, or null for an invalid date
QString timeText(const QTime& t);          // HH:mm:ss, or null
QString dateTimeText(const QDateTime& dt); // yyyy-MM-dd HH:mm:ss, or null
// A null QVariant for an invalid date/time, so empty columns stay NULL.
QVariant dateValue(const QDate& d);
QVariant timeValue(const QTime& t);
// A text column's value that is never NULL: a null QString binds as empty text.
QVariant textValue(const QString& s);

// NULL-safe readers: an empty column reads as empty text, an invalid date/time, or 0.
QString text(const QVariant& v);
QDate date(const QVariant& v);
QTime time(const QVariant& v);
QDateTime dateTime(const QVariant& v);
double number(const QVariant& v);
qint64 integer(const QVariant& v);
bool flag(const QVariant& v);

} // namespace Db
