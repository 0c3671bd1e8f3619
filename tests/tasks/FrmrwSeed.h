#pragma once
// Task rows for the task-window tests: a title, a bucket and whichever columns a case needs,
// and the row a list shows for a task.

#include "support/Seed.h"

#include <QStringList>
#include <QTreeWidget>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace FrmrwSeed {

// Column name -> value, written inline in a case.
inline QVariantMap cols(std::initializer_list<std::pair<QString, QVariant>> l)
{
    QVariantMap map;
    for (const auto& p : l)
        map.insert(p.first, p.second);
    return map;
}

// Inserts a renwu row; `columns` are column name -> value (an invalid QVariant stores NULL).
inline qint64 task(const QString& title, int grop, const QVariantMap& columns = {})
{
    QVariantMap row{{QStringLiteral("title"), title},
                    {QStringLiteral("grop"), grop},
                    {QStringLiteral("weipai"), QStringLiteral("i")}};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        row.insert(it.key(), it.value());
    return Seed::row(QStringLiteral("renwu"), row);
}

inline QVariant column(qint64 id, const QString& name)
{
    return Seed::column(QStringLiteral("renwu"), id, name);
}

// The row of task `id` in `list` (by the hidden id column), or null.
inline QTreeWidgetItem* rowOf(QTreeWidget* list, qint64 id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == QString::number(id))
            return list->topLevelItem(i);
    }
    return nullptr;
}

} // namespace FrmrwSeed
