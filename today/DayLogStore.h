#pragma once
// The day log: one note of the category "日志" per day, found by the day alone.

#include <QDate>
#include <QString>
#include <optional>

struct DayLog
{
    qint64 id = 0;
    QString content;
};

enum class DayLogSave { Added, Changed };

namespace DayLogStore {

// The first log note of `day` (lowest id), or nullopt.
std::optional<DayLog> find(const QDate& day);
// Changes the content of `day`'s first log note, or adds the note (titled with the day's date and
// "日志") when there is none. The content is stored as given.
DayLogSave save(const QDate& day, const QString& content);

} // namespace DayLogStore
