#include "tasks/TaskPlanStore.h"

#include "platform/Db.h"

namespace {

std::optional<int> optionalNumber(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? std::nullopt : std::optional<int>(int(Db::integer(v)));
}

QList<PlanTask> readTasks(const QString& where, const QVariantList& values)
{
    QList<PlanTask> out;
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, title, today, lastday, zhuangtai, xuhao, zhongyao, jinpo from renwu") +
            where,
        values);
    while (q.next()) {
        PlanTask t;
        t.id = Db::integer(q.value(0));
        t.title = Db::text(q.value(1));
        t.today = Db::date(q.value(2));
        t.lastday = Db::date(q.value(3));
        t.zhuangtai = int(Db::integer(q.value(4)));
        t.xuhao = optionalNumber(q.value(5));
        t.zhongyao = int(Db::integer(q.value(6)));
        t.jinpo = int(Db::integer(q.value(7)));
        out << t;
    }
    return out;
}

} // namespace

namespace TaskPlanStore {

QList<PlanTask> tasksOfGoal(qint64 goal, int limit, int offset)
{
    return readTasks(QStringLiteral(" where mubiao = ? order by xuhao, id limit ? offset ?"),
                     {goal, limit, offset});
}

GoalTaskOrder orderOfGoal(qint64 goal)
{
    GoalTaskOrder order;
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, xuhao from renwu where mubiao = ? order by xuhao, id"), {goal});
    while (q.next()) {
        const qint64 id = Db::integer(q.value(0));
        order.ids << id;
        if (!q.value(1).isNull())
            order.numbers.insert(id, int(Db::integer(q.value(1))));
    }
    return order;
}

QList<PlanTask> tasksOfRole(qint64 role, const QDate& from, const QDate& to)
{
    return readTasks(
        QStringLiteral(" where juese = ? and ((lastday >= ? and lastday <= ?) or lastday is null) "
                       "order by id"),
        {role, Db::dateValue(from), Db::dateValue(to)});
}

QList<PlanRow> tasksBetween(const QDate& from, const QDate& to)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select j.name, m.title, r.title, r.zhuangtai, r.xuhao, r.today, r.intime "
                                "from renwu r left join juese j on j.id = r.juese "
                                "left join mubiao m on m.id = r.mubiao "
                                "where r.today > ? and r.today < ? and r.today is not null "
                                "order by r.today, r.id"),
                 {Db::dateValue(from), Db::dateValue(to)});
    QList<PlanRow> rows;
    while (q.next()) {
        PlanRow row;
        row.role = Db::text(q.value(0));
        row.goal = Db::text(q.value(1));
        row.task = Db::text(q.value(2));
        row.zhuangtai = int(Db::integer(q.value(3)));
        row.xuhao = optionalNumber(q.value(4));
        row.today = Db::date(q.value(5));
        row.intime = Db::time(q.value(6));
        rows.append(row);
    }
    return rows;
}

QList<PlanRow> tasksByRole(bool allGoals, const QDate& from, const QDate& to)
{
    QString sql =
        QStringLiteral("select j.name, m.title, m.jsdate, r.title, r.zhuangtai, r.xuhao, r.today "
                       "from juese j join mubiao m on m.juese = j.id join renwu r on r.mubiao = m.id ");
    QVariantList values;
    if (!allGoals) {
        sql += QStringLiteral("where m.jsdate >= ? and m.jsdate <= ? ");
        values << Db::dateValue(from) << Db::dateValue(to);
    }
    QSqlQuery q = Db::exec(sql + QStringLiteral("order by j.id, m.jsdate, m.id, r.xuhao, r.id"), values);
    QList<PlanRow> rows;
    while (q.next()) {
        PlanRow row;
        row.role = Db::text(q.value(0));
        row.goal = Db::text(q.value(1));
        row.deadline = Db::date(q.value(2));
        row.task = Db::text(q.value(3));
        row.zhuangtai = int(Db::integer(q.value(4)));
        row.xuhao = optionalNumber(q.value(5));
        row.today = Db::date(q.value(6));
        rows.append(row);
    }
    return rows;
}

} // namespace TaskPlanStore
