#pragma once
// Reads of the home window: the four day lists and the task counts of a calendar month.
// Changes of tasks go through TaskStore.

#include "platform/Pages.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>
#include <optional>

// One task as the day lists and the today bar show it.
struct DayTaskRow
{
    qint64 id = 0;
    QString title;    // "@" in front when the task is on the team platform
    int quadrant = 0; // icon 1..4, 0 when the flags are not a 0/1 pair
    int myday = 0;
    QTime intime; // invalid: no reminder
    QString rwtype;
    QString weipai;
    QDate lastday; // invalid: no deadline
    QDate today;
    qint64 paytime = 0;
    int zhuangtai = 0;
    PageKey key; // its place in the list it was read for
};

// The to-do list's filters: no category, role 0 and goal 0 add no condition.
struct TodoFilter
{
    std::optional<QString> category;
    qint64 role = 0;
    qint64 goal = 0;
};

namespace HomeStore {

// The lists are read a page at a time: at most `limit` rows (-1: all) after the row of `after`.

// Open schedule and do-now tasks of `day` (every day when `allDays`), key tasks first, then by
// reminder time, tasks without one first.
QList<DayTaskRow> schedule(const QDate& day, bool allDays, int limit = -1, const PageKey& after = {});
// Open to-do tasks, by role and order number.
QList<DayTaskRow> todo(const TodoFilter& filter, int limit = -1, const PageKey& after = {});
// Open delegated tasks, whatever their day.
QList<DayTaskRow> delegated(int limit = -1, const PageKey& after = {});
// Tasks closed (done or given up) on `day`: the records of the day, as every reader of a day counts
// them (a recurring task's occurrence by its copy).
QList<DayTaskRow> closedOn(const QDate& day, int limit = -1, const PageKey& after = {});

// Number of tasks of every day of a month that has any, whatever their state: day of month -> count.
QMap<int, int> monthCounts(int year, int month);

// Icon 7..9 of key task 1..3, 0 otherwise.
int keyIcon(int myday);
// Icon 5 done, 6 given up, 0 otherwise.
int statusIcon(int zhuangtai);
// Colour mode of a to-do row: 0 (red) overdue, 1 due within three days, -1 none.
int deadlineMode(const QDate& lastday, const QDate& today);

} // namespace HomeStore
