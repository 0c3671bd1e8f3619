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
#include <initializer_list>
#include <stdexcept>

class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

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

// What other connections (the other program) committed to the file since a look: nothing, some
// tables (by their slot on the shared change board, so a table may be named by another that shares
// its slot), or anything when it cannot be told which.
class Changes
{
public:
    static Changes none() { return Changes(); }
    static Changes anything() { return Changes(true, 0); }
    static Changes inSlots(quint64 bits) { return Changes(false, bits); }

    bool any() const { return m_anything || m_bits != 0; }
    bool isAnything() const { return m_anything; }
    // True when `table` may have changed (always, for anything).
    bool touches(const char* table) const;
    bool touchesAny(std::initializer_list<const char*> tables) const;

private:
    Changes() = default;
    Changes(bool anything, quint64 bits) : m_anything(anything), m_bits(bits) {}
    bool m_anything = false;
    quint64 m_bits = 0;
};

// What another connection committed to the file since the last call; the first call after open only
// takes note. Asks SQLite's PRAGMA data_version, which this connection's own commits never move, so
// what this program wrote is never counted; only when it moved does it read the change board, where
// connections that announce their writes (announceWrites) count the tables each commit changed. A
// commit that no counter explains (a writer that does not announce, such as the sqlite3 shell) is
// anything. Throws DbError.
Changes changesElsewhere();

// Makes `db` (a connection to a file) count the tables each of its commits changes on the file's
// change board, just before the commit lands, as the process connection does from open. For a
// connection that stands for the other program (tests, benchmarks).
void announceWrites(const QSqlDatabase& db);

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
