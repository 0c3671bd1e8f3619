#pragma once
// The reminder times of a day: the reminder time of every open task planned on that day.

#include <QDate>
#include <QList>
#include <QTime>

namespace ReminderStore {
// Distinct times in ascending order; tasks without a reminder time add nothing. Throws DbError.
QList<QTime> reminderTimes(const QDate& day);
// The open tasks of `day` whose reminder time is one of `times`. Throws DbError.
QList<qint64> tasksAt(const QDate& day, const QList<QTime>& times);
} // namespace ReminderStore
