#include "tasks/TaskPlanStore.h"

#include "platform/Db.h"

namespace {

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
        if (!q.value(5).isNull())
            t.xuhao = int(Db::integer(q.value(5)));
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

} // namespace TaskPlanStore
