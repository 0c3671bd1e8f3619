#include "today/HomeStore.h"

#include "platform/Db.h"
#include "tasks/TaskCodes.h"

using namespace TaskCodes;

namespace {

const QString kColumns = QStringLiteral("select id, title, wangluo, zhongyao, jinpo, myday, intime, rwtype, "
                                        "weipai, lastday, today, paytime, zhuangtai from renwu where ");

DayTaskRow readRow(const QSqlQuery& q)
{
    DayTaskRow r;
    r.id = Db::integer(q.value(0));
    r.title = Db::text(q.value(1));
    if (!Db::text(q.value(2)).isEmpty())
        r.title.prepend(QLatin1Char('@'));
    r.quadrant = listQuadrant(q.value(3), q.value(4));
    r.myday = int(Db::integer(q.value(5)));
    r.intime = Db::time(q.value(6));
    r.rwtype = Db::text(q.value(7));
    r.weipai = Db::text(q.value(8));
    r.lastday = Db::date(q.value(9));
    r.today = Db::date(q.value(10));
    r.paytime = Db::integer(q.value(11));
    r.zhuangtai = int(Db::integer(q.value(12)));
    return r;
}

QList<DayTaskRow> rows(const QString& where, const QVariantList& values)
{
    QList<DayTaskRow> result;
    QSqlQuery q = Db::exec(kColumns + where, values);
    while (q.next())
        result << readRow(q);
    return result;
}

} // namespace

namespace HomeStore {

QList<DayTaskRow> schedule(const QDate& day, bool allDays)
{
    // id last keeps rows that are equal in every key in one order.
    const QString order = QStringLiteral(" order by myday, intime, id");
    if (allDays)
        return rows(QStringLiteral("zhuangtai = ? and grop in (?, ?)") + order, {Open, Schedule, DoNow});
    return rows(QStringLiteral("zhuangtai = ? and today = ? and grop in (?, ?)") + order,
                {Open, Db::dateValue(day), Schedule, DoNow});
}

QList<DayTaskRow> todo(const TodoFilter& filter)
{
    QString where = QStringLiteral("grop = ? and zhuangtai = ?");
    QVariantList values{Todo, Open};
    if (filter.category) {
        where += QStringLiteral(" and rwtype = ?");
        values << *filter.category;
    }
    if (filter.role > 0) {
        where += QStringLiteral(" and juese = ?");
        values << filter.role;
    }
    if (filter.goal > 0) {
        where += QStringLiteral(" and mubiao = ?");
        values << filter.goal;
    }
    return rows(where + QStringLiteral(" order by juese, xuhao, id"), values);
}

QList<DayTaskRow> delegated()
{
    return rows(QStringLiteral("grop = ? and zhuangtai = ? order by id"), {Delegated, Open});
}

QList<DayTaskRow> closedOn(const QDate& day)
{
    return rows(QStringLiteral("type1 = ? and zhuangtai <> ? and today = ? order by myday, id"),
                {NoRecurrence, Open, Db::dateValue(day)});
}

QMap<int, int> monthCounts(int year, int month)
{
    QMap<int, int> counts;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return counts;
    QSqlQuery q = Db::exec(QStringLiteral("select today, count(*) from renwu where today >= ? and today < ? "
                                          "group by today"),
                           {Db::dateValue(first), Db::dateValue(first.addMonths(1))});
    while (q.next()) {
        const QDate day = Db::date(q.value(0));
        if (day.isValid())
            counts[day.day()] += int(Db::integer(q.value(1)));
    }
    return counts;
}

int keyIcon(int myday)
{
    return myday >= FirstKey && myday <= ThirdKey ? myday + 6 : 0;
}

int statusIcon(int zhuangtai)
{
    if (zhuangtai == Done)
        return 5;
    return zhuangtai == GivenUp ? 6 : 0;
}

int deadlineMode(const QDate& lastday, const QDate& today)
{
    if (!lastday.isValid())
        return -1;
    if (lastday < today)
        return 0;
    return lastday < today.addDays(3) ? 1 : -1;
}

} // namespace HomeStore
