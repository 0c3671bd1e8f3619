/*
 * Plays a second program writing to the run's database, over an SQLite connection of its own. The
 * constructor notes the highest id in each table the benchmarks add to, `commit` groups statements
 * run by `exec` and `scalar` into a transaction, and `keep` remembers single values before they
 * are changed. The destructor uses those notes to undo the work.
 */
#include "bench/Elsewhere.h"

#include "bench/Bench.h"
#include "platform/Db.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// The tables the other program or another session adds rows to in these benchmarks.
const char* const kAddedTo[] = {"shouzhi", "spxs", "spcg", "renji"};
} // namespace

Elsewhere::Elsewhere() : m_name(QStringLiteral("elsewhere-") + QUuid::createUuid().toString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(QDir(Bench::folder()).filePath(QStringLiteral("mylive.jxq")));
    // Has to be set before the connection opens to take effect. A lock held by the program under
    // test is then waited for, up to five seconds, instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw DbError(db.lastError().text());
    Db::announceWrites(db); // as the other program's connection does
    for (const char* table : kAddedTo) {
        const QString name = QLatin1String(table);
        // An empty table gives 0 rather than NULL, so that all rows added later count as new.
        m_lastIds << qMakePair(
            name, scalar(QStringLiteral("select coalesce(max(id), 0) from ") + name).toLongLong());
    }
}

Elsewhere::~Elsewhere()
{
    // An exception must not leave a destructor, so a failed clean-up is only logged and the
    // connection is still closed.
    try {
        takeBack();
    } catch (const DbError& e) {
        qWarning("%s", qPrintable(e.message()));
    }
    // `false` asks for the connection as it is, without opening it again. The handle is a
    // temporary that is gone before the connection is removed.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

// Goes by id alone: any row above the noted id is deleted, whichever connection added it. Changes
// to older rows come back only if `keep` was called for them.
void Elsewhere::takeBack()
{
    commit([this] {
        for (const auto& [table, lastId] : m_lastIds)
            exec(QStringLiteral("delete from %1 where id > ?").arg(table), {lastId});
        for (const Kept& k : m_kept)
            exec(QStringLiteral("update %1 set %2 = ? where id = ?").arg(k.table, k.column), {k.value, k.id});
    });
}

// `work` reaches the transaction through `exec` and `scalar`, which use the same connection. Calls
// cannot be nested, as SQLite refuses a second transaction inside the first.
void Elsewhere::commit(const std::function<void()>& work)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.transaction())
        throw DbError(db.lastError().text());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw DbError(db.lastError().text());
}

// Outside `commit` the statement is committed by itself.
qint64 Elsewhere::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral(": ") + sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(": ") + sql);
    return q.lastInsertId().toLongLong();
}

// First column of the first row, or an invalid QVariant when no row matches.
QVariant Elsewhere::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral(": ") + sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(": ") + sql);
    return q.next() ? q.value(0) : QVariant();
}

// Call it before the change. A second call for the same cell is ignored, since by then the cell
// may already hold a changed value. Table and column go into the SQL as text, so they must be
// plain names.
void Elsewhere::keep(const QString& table, const QString& column, qint64 id)
{
    for (const Kept& k : m_kept) {
        if (k.table == table && k.column == column && k.id == id)
            return;
    }
    m_kept << Kept{table, column, id,
                   scalar(QStringLiteral("select %1 from %2 where id = ?").arg(column, table), {id})};
}
