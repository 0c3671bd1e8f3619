/*
 * Runs the read-only queries behind the planning lists and turns their rows into PlanTask and
 * PlanRow values. A paged read builds a PageOrder, lets it append its condition and bound values
 * to the query, and stores each row's key so the caller can pass the last one back as `after`. The
 * key columns must therefore agree with the order the rows are sorted in, and bound values must be
 * added in the order their placeholders appear.
 */
#include "tasks/TaskPlanStore.h"

#include "platform/Db.h"
#include "platform/Pages.h"
#include "tasks/TaskCodes.h"

namespace {

// NULL and empty text both mean no number, which keeps a stored 0 apart from a missing one.
std::optional<int> optionalNumber(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? std::nullopt : std::optional<int>(int(Db::integer(v)));
}

// `keys`: the key columns of a paged read, read into each task's key.
QList<PlanTask> readTasks(const QString& where, const QVariantList& values, const PageOrder* keys = nullptr)
{
    QList<PlanTask> out;
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, title, today, lastday, zhuangtai, xuhao, zhongyao, jinpo") +
                     (keys ? keys->keyColumns() : QString()) + QStringLiteral(" from renwu") + where,
                 values);
    while (Db::next(q)) {
        PlanTask t;
        t.id = Db::integer(q.value(0));
        t.title = Db::text(q.value(1));
        t.today = Db::date(q.value(2));
        t.lastday = Db::date(q.value(3));
        t.zhuangtai = int(Db::integer(q.value(4)));
        t.xuhao = optionalNumber(q.value(5));
        t.zhongyao = int(Db::integer(q.value(6)));
        t.jinpo = int(Db::integer(q.value(7)));
        // The eight fixed columns take indexes 0 to 7, so the key columns start at 8; a column
        // added to the select moves this index.
        if (keys)
            t.key = keys->keyOf(q, 8);
        out << t;
    }
    return out;
}

} // namespace

namespace TaskPlanStore {

QList<PlanTask> tasksOfGoal(qint64 goal, int limit, const PageKey& after)
{
    // The id settles ties between equal order numbers, so a page boundary falls at one definite
    // row.
    const PageOrder order({QStringLiteral("xuhao"), QStringLiteral("id")});
    QVariantList values{goal};
    const QString where = QStringLiteral(" where mubiao = ?") + order.page(after, limit, values);
    return readTasks(where, values, &order);
}

GoalTaskPlaces placesInGoal(qint64 goal, const QList<qint64>& tasks)
{
    GoalTaskPlaces places;
    places.count =
        int(Db::integer(Db::scalar(QStringLiteral("select count(*) from renwu where mubiao = ?"), {goal})));
    for (qint64 task : tasks) {
        // The tasks before it in (xuhao, id) order, where a missing number comes first.
        const QVariant before =
            Db::scalar(QStringLiteral("select (select count(*) from renwu r where r.mubiao = t.mubiao and "
                                      "(r.xuhao < t.xuhao or (r.xuhao is null and t.xuhao is not null) or "
                                      "(r.xuhao is t.xuhao and r.id < t.id))) "
                                      "from renwu t where t.id = ? and t.mubiao = ?"),
                       {task, goal});
        // A task outside the goal gives no outer row and so no value, while the first task gives a
        // valid 0. With (xuhao, id) of (none, 9), (2, 4) and (2, 7), task 7 has two before it and
        // gets place 2.
        if (before.isValid())
            places.place.insert(task, int(Db::integer(before)));
    }
    return places;
}

QList<PlanTask> tasksOfRole(qint64 role, const QDate& from, const QDate& to)
{
    return readTasks(
        QStringLiteral(" where juese = ? and ((lastday >= ? and lastday <= ?) or lastday is null) "
                       "order by id"),
        {role, Db::dateValue(from), Db::dateValue(to)});
}

QList<PlanRow> tasksBetween(const QDate& from, const QDate& to, int limit, const PageKey& after)
{
    // The page is chosen on the day index alone, then joined.
    const PageOrder order({QStringLiteral("today"), QStringLiteral("id")});
    QVariantList values{Db::dateValue(from), Db::dateValue(to)};
    const QString page = QStringLiteral("select id from renwu where today > ? and today < ? and ") +
                         TaskCodes::dayRecordCondition() + order.page(after, limit, values);
    // The ids come from the inner query, but a join promises no order, so the sort is repeated
    // outside. The left joins keep tasks that have no role or goal row.
    QSqlQuery q =
        Db::exec(QStringLiteral("select j.name, m.title, r.title, r.zhuangtai, r.xuhao, r.today, r.intime, "
                                "r.today, r.id from (") +
                     page +
                     QStringLiteral(") p join renwu r on r.id = p.id left join juese j on j.id = r.juese "
                                    "left join mubiao m on m.id = r.mubiao order by r.today, r.id"),
                 values);
    QList<PlanRow> rows;
    while (Db::next(q)) {
        PlanRow row;
        row.role = Db::text(q.value(0));
        row.goal = Db::text(q.value(1));
        row.task = Db::text(q.value(2));
        row.zhuangtai = int(Db::integer(q.value(3)));
        row.xuhao = optionalNumber(q.value(4));
        row.today = Db::date(q.value(5));
        row.intime = Db::time(q.value(6));
        // today is selected twice: index 5 fills the row, indexes 7 and 8 are the key.
        row.key = order.keyOf(q, 7);
        rows.append(row);
    }
    return rows;
}

QList<PlanRow> tasksByRole(bool allGoals, const QDate& from, const QDate& to, int limit, const PageKey& after)
{
    // "cross join" keeps the loops in this order: roles by id, each role's goals through
    // mubiao_juese_jsdate, each goal's tasks through renwu_mubiao. The rows then come in the wanted
    // order straight from the indexes, and a page reads only its own rows (and those it skips).
    const PageOrder order({QStringLiteral("j.id"), QStringLiteral("m.jsdate"), QStringLiteral("m.id"),
                           QStringLiteral("r.xuhao"), QStringLiteral("r.id")});
    // `where 1` gives the optional deadline range and the page condition something to follow with
    // `and`.
    QString page = QStringLiteral("select r.id, m.id as goal, j.id as role from juese j "
                                  "cross join mubiao m on m.juese = j.id "
                                  "cross join renwu r on r.mubiao = m.id where 1");
    QVariantList values;
    // A goal without a deadline fails both comparisons, so it appears only when all goals are
    // asked for.
    if (!allGoals) {
        page += QStringLiteral(" and m.jsdate >= ? and m.jsdate <= ?");
        values << Db::dateValue(from) << Db::dateValue(to);
    }
    page += order.page(after, limit, values);
    // The outer query reuses the aliases r, m and j, so the order's columns mean the same inside
    // and outside. The role comes from the goal, not from the task's own juese.
    QSqlQuery q =
        Db::exec(QStringLiteral("select j.name, m.title, m.jsdate, r.title, r.zhuangtai, r.xuhao, "
                                "r.today") +
                     order.keyColumns() + QStringLiteral(" from (") + page +
                     QStringLiteral(") p join renwu r on r.id = p.id join mubiao m on m.id = p.goal "
                                    "join juese j on j.id = p.role") +
                     order.orderBy(),
                 values);
    QList<PlanRow> rows;
    while (Db::next(q)) {
        PlanRow row;
        row.role = Db::text(q.value(0));
        row.goal = Db::text(q.value(1));
        row.deadline = Db::date(q.value(2));
        row.task = Db::text(q.value(3));
        row.zhuangtai = int(Db::integer(q.value(4)));
        row.xuhao = optionalNumber(q.value(5));
        row.today = Db::date(q.value(6));
        row.key = order.keyOf(q, 7);
        rows.append(row);
    }
    return rows;
}

} // namespace TaskPlanStore
