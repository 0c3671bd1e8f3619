#pragma once
// The reminder times of a day: the reminder time of every open task planned on that day.

#include <QDate>
#include <QList>
#include <QTime>

namespace ReminderStore {
// Distinct times in ascending order; tasks without a reminder time add nothing. Throws DbError.
QList<QTime> reminderTimes(const QDate& day);
} // namespace ReminderStore
