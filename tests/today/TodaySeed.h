#pragma once
// Task rows for the home window's tests: an open schedule task of the fixture's day unless a test
// says otherwise.

#include "support/Seed.h"

namespace TodaySeed {

inline qint64 task(const QVariantMap& overrides = {})
{
    QVariantMap row{{"title", "任务"}, {"grop", 5},  {"zhuangtai", 0}, {"today", "2026-12-13"},
                    {"weipai", "I"},   {"myday", 5}, {"type1", 0},     {"zhongyao", 0},
                    {"jinpo", 0},      {"juese", 0}, {"mubiao", 0},    {"rwtype", "其他"}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        row[it.key()] = it.value();
    return Seed::row(QStringLiteral("renwu"), row);
}

inline QVariant column(qint64 id, const QString& name)
{
    return Seed::column(QStringLiteral("renwu"), id, name);
}

inline QVariant none()
{
    return QVariant(QMetaType(QMetaType::QString));
}

} // namespace TodaySeed
