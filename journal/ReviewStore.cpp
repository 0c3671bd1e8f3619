#include "journal/ReviewStore.h"

#include "platform/Db.h"
#include "tasks/TaskCodes.h"

namespace ReviewStore {

namespace {

// The list icon of a (zhongyao, jinpo) pair, 0 for anything but a 0/1 pair.
const QString QuadrantCase = QStringLiteral(
    "case when r.zhongyao=1 and r.jinpo=1 then 1 when r.zhongyao=1 and r.jinpo=0 then 2 "
    "when r.zhongyao=0 and r.jinpo=1 then 3 when r.zhongyao=0 and r.jinpo=0 then 4 else 0 end");

} // namespace

QString noRole()
{
    return QStringLiteral("无关联主题");
}

QList<DayTask> dayTasks(const QDate& day)
{
    QSqlQuery q = Db::exec(QStringLiteral("select r.id, r.title, %1, j.id, j.name, r.paytime, r.rwtype "
                                          "from renwu r left join juese j on j.id=r.juese "
                                          "where r.today=? and %2 order by r.intime, r.id")
                               .arg(QuadrantCase, TaskCodes::dayRecordCondition(QStringLiteral("r."))),
                           {Db::dateText(day)});
    QList<DayTask> result;
    while (Db::next(q)) {
        const QString role = q.value(3).isNull() ? noRole() : Db::text(q.value(4));
        result.append({Db::integer(q.value(0)), Db::text(q.value(1)), int(Db::integer(q.value(2))), role,
                       Db::integer(q.value(5)), Db::text(q.value(6))});
    }
    return result;
}

QStringList closedTaskTitles(const QDate& day)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select title from renwu where today=? and zhuangtai>0 and %1 order by id")
                     .arg(TaskCodes::dayRecordCondition()),
                 {Db::dateText(day)});
    QStringList result;
    while (Db::next(q))
        result << Db::text(q.value(0));
    return result;
}

WeekStats weekStats(const QDate& from, const QDate& to)
{
    // Counted per day and per (status, zhongyao, jinpo) in index order, which needs no sort of the
    // period's rows, and only then per quadrant. The to-do tasks come from their own index, those
    // planned inside the period left out, as the period's part holds them already. Finished
    // recurring tasks, whose done copies count instead, are taken off again, read through the index
    // of the few recurring tasks (grouped without their one status, which would pick another).
    static_assert(TaskCodes::Todo == 6, "the to-do index of the schema names the bucket");
    static_assert(TaskCodes::Done == 1, "finished recurring tasks are done ones");
    QSqlQuery q = Db::exec(
        QStringLiteral("select %1, r.zhuangtai, sum(r.n), sum(r.paytime) from ("
                       "select zhongyao, jinpo, zhuangtai, count(*) n, sum(paytime) paytime from renwu "
                       "where today>=? and today<=? group by today, zhuangtai, zhongyao, jinpo "
                       "union all "
                       "select zhongyao, jinpo, zhuangtai, count(*), sum(paytime) from renwu "
                       "where +grop = 6 and (+today is null or +today<? or +today>?) "
                       "group by zhuangtai, zhongyao, jinpo "
                       "union all "
                       "select zhongyao, jinpo, zhuangtai, -count(*), -sum(paytime) from renwu "
                       "where type1>0 and +zhuangtai = 1 and ((+today>=? and +today<=?) or +grop = 6) "
                       "group by zhongyao, jinpo"
                       ") r group by 1, 2")
            .arg(QuadrantCase),
        {Db::dateText(from), Db::dateText(to), Db::dateText(from), Db::dateText(to), Db::dateText(from),
         Db::dateText(to)});
    WeekStats s;
    while (Db::next(q)) {
        const int quadrant = int(Db::integer(q.value(0)));
        const qint64 status = Db::integer(q.value(1));
        const int n = int(Db::integer(q.value(2)));
        if (status > 0 && quadrant > 0) {
            s.closed[quadrant - 1] += n;
            s.paytime[quadrant - 1] += Db::integer(q.value(3));
        }
        if (status == TaskCodes::Done)
            s.done += n;
        else if (status == TaskCodes::GivenUp)
            s.givenUp += n;
        else if (status == TaskCodes::Open && !q.value(1).isNull())
            s.open += n;
    }
    return s;
}

QDate weekStart(const QDate& day)
{
    return day.addDays(1 - day.dayOfWeek());
}

QDate weekEnd(const QDate& day)
{
    return day.addDays(7 - day.dayOfWeek());
}

} // namespace ReviewStore
