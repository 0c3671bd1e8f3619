/*
 * Builds insert statements for task and role rows, so that a test names just the columns it cares
 * about, and returns what Db::insert gives back.
 */
#pragma once
// Task rows for the review tests: a plain task with `overrides` on top.

#include "platform/Db.h"

#include <QStringList>
#include <QVariantMap>

inline qint64 addReviewTask(const QVariantMap& overrides)
{
    QVariantMap row{{"title", "任务"}, {"grop", 5},  {"zhuangtai", 0}, {"today", "2026-12-13"},
                    {"zhongyao", 0},   {"jinpo", 0}, {"juese", 0},     {"paytime", 0},
                    {"weipai", "I"},   {"myday", 5}, {"type1", 0},     {"rwtype", "工作"}};
    // An override replaces the default of the same column or adds a further column, such as
    // intime. Its key goes into the SQL text as it stands, so it must be a real column name.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        row[it.key()] = it.value();
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    // keys() and values() of a QVariantMap run in the same sorted order, so each value meets its
    // own column.
    return Db::insert(
        QStringLiteral("insert into renwu (%1) values (%2)").arg(row.keys().join(','), marks.join(',')),
        row.values());
}

inline qint64 addRole(const QString& name)
{
    return Db::insert(QStringLiteral("insert into juese (name) values (?)"), {name});
}
