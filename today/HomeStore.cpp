/*
 * Builds the queries behind the home window's day lists and month calendar. Each list function
 * supplies a condition, its values and a PageOrder to rows(), which adds the paging, runs the
 * query and stores in each row the key that continues the list after it. monthCounts() has its own
 * grouped query but shares dayRecordCondition() with closedOn(). The functions at the end turn
 * task fields into icon numbers and colour modes without reading the database.
 */
#include "today/HomeStore.h"

#include "platform/Db.h"
#include "platform/Pages.h"
#include "tasks/TaskCodes.h"

using namespace TaskCodes;

namespace {

// readRow() reads these by position. A column added here also needs a higher kColumnCount and a
// line in readRow().
const QString kColumns = QStringLiteral("select id, title, wangluo, zhongyao, jinpo, myday, intime, rwtype, "
                                        "weipai, lastday, today, paytime, zhuangtai");
// Also the index of the first sort key column, since those are selected right after the fixed
// ones.
constexpr int kColumnCount = 13;

DayTaskRow readRow(const QSqlQuery& q)
{
    DayTaskRow r;
    r.id = Db::integer(q.value(0));
    r.title = Db::text(q.value(1));
    // Any text in `wangluo` marks a team task. The "@" becomes part of the title, so the title of
    // a row is for display and must not be written back as the task's own.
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

// The rows of a list after `after` in `order`, at most `limit` of them (-1: all).
QList<DayTaskRow> rows(const QString& where, QVariantList values, const PageOrder& order, int limit,
                       const PageKey& after)
{
    const QString sql = kColumns + order.keyColumns() + QStringLiteral(" from renwu where ") + where +
                        order.page(after, limit, values);
    QList<DayTaskRow> result;
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q)) {
        result << readRow(q);
        // Passing the key of the last row as `after` in the next call continues the list behind
        // it.
        result.last().key = order.keyOf(q, kColumnCount);
    }
    return result;
}

// The open schedule and to-do conditions of the partial indexes renwu_open_day, renwu_open_schedule
// and renwu_open_todo, written as those indexes write them (see schema.sql).
static_assert(Open == 0 && DoNow == 2 && Schedule == 5 && Todo == 6,
              "renwu_open_* are declared for these codes");
// The codes are literals and not bound values because SQLite uses a partial index only when the
// query's own terms imply the index condition. The unary plus keeps a column from being looked up
// through an ordinary index.
const QString kOpenSchedule = QStringLiteral("+zhuangtai = 0 and +grop in (2, 5)");
const QString kOpenTodo = QStringLiteral("+zhuangtai = 0 and +grop = 6");

} // namespace

namespace HomeStore {

QList<DayTaskRow> schedule(const QDate& day, bool allDays, int limit, const PageKey& after)
{
    // id last keeps rows that are equal in every key in one order.
    const PageOrder order({QStringLiteral("myday"), QStringLiteral("intime"), QStringLiteral("id")});
    // Without the day condition the order still starts with `myday`, so tasks of different days
    // are mixed and not grouped by date.
    if (allDays)
        return rows(kOpenSchedule, {}, order, limit, after);
    return rows(kOpenSchedule + QStringLiteral(" and today = ?"), {Db::dateValue(day)}, order, limit, after);
}

QList<DayTaskRow> todo(const TodoFilter& filter, int limit, const PageKey& after)
{
    // Category and goal are checked on the rows in list order (the unary plus keeps the planner
    // from reading a whole category and sorting it for every page).
    QString where = kOpenTodo;
    // The values are bound by position, so each must be appended in the same order as its
    // placeholder.
    QVariantList values;
    // Only an unset category drops the condition; an empty text is a filter of its own.
    if (filter.category) {
        where += QStringLiteral(" and +rwtype = ?");
        values << *filter.category;
    }
    // Role carries no unary plus: it is the first sort column, so narrowing by it keeps the rows
    // in list order.
    if (filter.role > 0) {
        where += QStringLiteral(" and juese = ?");
        values << filter.role;
    }
    if (filter.goal > 0) {
        where += QStringLiteral(" and +mubiao = ?");
        values << filter.goal;
    }
    return rows(where, values,
                PageOrder({QStringLiteral("juese"), QStringLiteral("xuhao"), QStringLiteral("id")}), limit,
                after);
}

QList<DayTaskRow> delegated(int limit, const PageKey& after)
{
    return rows(QStringLiteral("grop = ? and zhuangtai = ?"), {Delegated, Open},
                PageOrder({QStringLiteral("id")}), limit, after);
}

// Any state other than Open counts as closed, so a further state code would show up here too.
QList<DayTaskRow> closedOn(const QDate& day, int limit, const PageKey& after)
{
    return rows(QStringLiteral("zhuangtai <> ? and today = ? and ") + dayRecordCondition(),
                {Open, Db::dateValue(day)}, PageOrder({QStringLiteral("myday"), QStringLiteral("id")}), limit,
                after);
}

// The range runs from the first of the month up to, but not including, the first of the next. For
// February 2024 that is 1 February to before 1 March, which takes in the 29th without working out
// the month's length, and December runs on into January.
QMap<int, int> monthCounts(int year, int month)
{
    QMap<int, int> counts;
    const QDate first(year, month, 1);
    // A month such as 13 gives an empty map without a query.
    if (!first.isValid())
        return counts;
    QSqlQuery q = Db::exec(QStringLiteral("select today, count(*) from renwu where today >= ? and today < ? "
                                          "and %1 group by today")
                               .arg(dayRecordCondition()),
                           {Db::dateValue(first), Db::dateValue(first.addMonths(1))});
    while (Db::next(q)) {
        const QDate day = Db::date(q.value(0));
        // Adds instead of assigning, so groups that read as the same day are summed.
        if (day.isValid())
            counts[day.day()] += int(Db::integer(q.value(1)));
    }
    return counts;
}

// Key tasks 1, 2 and 3 become 7, 8 and 9, the numbered squares of TodayIcons::icon().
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

// With today the 10th, a deadline on the 9th gives 0, the 10th to the 12th give 1, and the 13th
// gives -1.
int deadlineMode(const QDate& lastday, const QDate& today)
{
    if (!lastday.isValid())
        return -1;
    if (lastday < today)
        return 0;
    return lastday < today.addDays(3) ? 1 : -1;
}

} // namespace HomeStore
