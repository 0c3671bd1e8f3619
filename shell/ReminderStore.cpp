#include "shell/ReminderStore.h"

#include "platform/Db.h"

#include <set>

namespace ReminderStore {

QList<QTime> reminderTimes(const QDate& day)
{
    // Distinct texts only: a day can hold thousands of open tasks (all past ones moved to it), and
    // the index renwu_state_today hands their times over in order.
    QSqlQuery q = Db::exec(QStringLiteral("select distinct intime from renwu where zhuangtai=0 and today=? "
                                          "and intime is not null and intime<>''"),
                           {Db::dateText(day)});
    std::set<int> seconds;
    while (Db::next(q)) {
        const QTime t = Db::time(q.value(0));
        if (t.isValid())
            seconds.insert(t.msecsSinceStartOfDay() / 1000);
    }
    QList<QTime> times;
    for (int s : seconds)
        times << QTime::fromMSecsSinceStartOfDay(s * 1000);
    return times;
}

QList<qint64> tasksAt(const QDate& day, const QList<QTime>& times)
{
    QList<qint64> ids;
    QSqlQuery q = Db::exec(QStringLiteral("select id, intime from renwu where today=? and zhuangtai=0 "
                                          "and intime is not null and intime<>''"),
                           {Db::dateText(day)});
    while (Db::next(q)) {
        if (times.contains(Db::time(q.value(1))))
            ids << Db::integer(q.value(0));
    }
    return ids;
}

} // namespace ReminderStore
