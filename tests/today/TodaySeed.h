#pragma once
// Seeding task rows for the home window's tests.

#include "platform/Db.h"

#include <QStringList>
#include <QVariantMap>

namespace TodaySeed {

// An open schedule task of the fixture's day, with `overrides` on top.
inline qint64 task(const QVariantMap& overrides = {})
{
    QVariantMap row{{"title", "任务"}, {"grop", 5},  {"zhuangtai", 0}, {"today", "2026-12-13"},
                    {"weipai", "I"},   {"myday", 5}, {"type1", 0},     {"zhongyao", 0},
                    {"jinpo", 0},      {"juese", 0}, {"mubiao", 0},    {"rwtype", "其他"}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        row[it.key()] = it.value();
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    return Db::insert(
        QStringLiteral("insert into renwu (%1) values (%2)").arg(row.keys().join(','), marks.join(',')),
        row.values());
}

inline QVariant column(qint64 id, const QString& name)
{
    return Db::scalar(QStringLiteral("select %1 from renwu where id = ?").arg(name), {id});
}

inline QVariant none()
{
    return QVariant(QMetaType(QMetaType::QString));
}

} // namespace TodaySeed
