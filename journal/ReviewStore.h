#pragma once
// What the review windows read of a day's and a week's tasks. Read only; every function throws
// DbError.

#include <QDate>
#include <QList>
#include <QString>

// A task planned on (or closed on) the reviewed day.
struct DayTask
{
    qint64 id = 0;
    QString title;
    int quadrant = 0; // list icon 1..4; 0 when zhongyao/jinpo are not a 0/1 pair
    QString role;     // the role's name, or "无关联主题" when the task has none or it is gone
    qint64 paytime = 0;
    QString category;
};

// The week's counts: quadrant counts and times hold closed tasks (done or given up) only.
struct WeekStats
{
    int closed[4] = {0, 0, 0, 0}; // by quadrant 1..4
    qint64 paytime[4] = {0, 0, 0, 0};
    int done = 0;
    int givenUp = 0;
    int open = 0;
};

namespace ReviewStore {

// The text shown for a task without a (still existing) role.
QString noRole();
// Every task whose planned day is `day`, in any bucket and state, by reminder time.
QList<DayTask> dayTasks(const QDate& day);
// Titles of the tasks closed (done or given up) on `day`, in id order.
QStringList closedTaskTitles(const QDate& day);
// Tasks planned from `from` to `to` (both included), and every task of the to-do bucket.
WeekStats weekStats(const QDate& from, const QDate& to);
// The Monday and the Sunday of the week holding `day`.
QDate weekStart(const QDate& day);
QDate weekEnd(const QDate& day);

} // namespace ReviewStore
