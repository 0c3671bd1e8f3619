#pragma once
// Test rows: one insert for any table, given as column name -> value (an invalid QVariant stores NULL,
// every column not named takes its default), and a column read back. Table and column names come from
// the tests themselves, never from data.

#include "platform/Db.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

namespace Seed {

inline qint64 row(const QString& table, const QVariantMap& columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return Db::insert(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(table, columns.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                      columns.values());
}

inline QVariant column(const QString& table, qint64 id, const QString& name)
{
    return Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(name, table), {id});
}

// Deletes a row as another tool would, behind every store: false when it was not there.
inline bool remove(const QString& table, qint64 id)
{
    return Db::change(QStringLiteral("delete from %1 where id = ?").arg(table), {id}) > 0;
}

// Every row of `tables` as text, in table and row order: two snapshots compare equal when an action
// wrote nothing to them.
inline QString snapshot(std::initializer_list<const char*> tables)
{
    QString out;
    for (const char* table : tables) {
        QSqlQuery q = Db::exec(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace Seed
