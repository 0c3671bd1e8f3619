#pragma once
// The other program on the same database file: a connection of its own that writes behind the
// windows' backs, as quorvel_stock does. Nothing in this process is told what it wrote; like the
// real programs it counts the tables it changes on the file's change board, unless made a writer
// that does not (as the sqlite3 shell).

#include "platform/Db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

class OtherProgram
{
public:
    enum Announces { Announcing, Silent };

    explicit OtherProgram(const QString& file, Announces announces = Announcing)
        : m_name(QStringLiteral("other-program-%1").arg(++serial()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open() && announces == Announcing)
            Db::announceWrites(db);
    }
    ~OtherProgram()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs one statement with bound values: the error text, empty when it ran.
    QString exec(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.prepare(sql))
            return q.lastError().text();
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec() ? QString() : q.lastError().text();
    }

    // True when this process committed to the file since the last call, as the other program's
    // own look (PRAGMA data_version) sees it; the first call only takes note.
    bool changedElsewhere()
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        const qint64 version =
            q.exec(QStringLiteral("PRAGMA data_version")) && q.next() ? q.value(0).toLongLong() : -1;
        const bool changed = m_version >= 0 && version != m_version;
        m_version = version;
        return changed;
    }

private:
    qint64 m_version = -1;
    static int& serial()
    {
        static int n = 0;
        return n;
    }
    QString m_name;
};
