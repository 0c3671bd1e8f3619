/*
 * Keeps the growth plan in one row of `chengzhang` and works out day numbers from its start day.
 * plan() reads the row, startPlan() writes it, and planDay() calculates on a GrowthPlan already
 * read, without touching the database. missionText() is separate and joins the role texts of
 * PlanStore.
 */
#include "today/GrowthStore.h"

#include "goals/PlanStore.h"
#include "platform/Db.h"

namespace {

const QString kPlanKey = QStringLiteral("Merrowind");

} // namespace

namespace GrowthStore {

GrowthPlan plan()
{
    QSqlQuery q = Db::exec(
        QStringLiteral("select zhuangtai, ksdate from chengzhang where hisname = ? order by rowid limit 1"),
        {kPlanKey});
    GrowthPlan p;
    if (!Db::next(q))
        return p;
    p.start = Db::date(q.value(1));
    // The start day is filled in even when the plan does not count as started, so test `started`
    // before using `start`.
    p.started = !q.value(0).isNull() && Db::integer(q.value(0)) != 0 && p.start.isValid();
    return p;
}

void startPlan(const QDate& day)
{
    Db::Transaction tx;
    // Picks the row by the same order as plan(), so with duplicate rows the one updated is the one
    // read.
    const QVariant row = Db::scalar(
        QStringLiteral("select rowid from chengzhang where hisname = ? order by rowid limit 1"), {kPlanKey});
    if (row.isValid())
        Db::change(QStringLiteral("update chengzhang set zhuangtai = 1, ksdate = ? where rowid = ?"),
                   {Db::dateValue(day), row});
    else
        Db::insert(QStringLiteral("insert into chengzhang (hisname, zhuangtai, ksdate) values (?, 1, ?)"),
                   {kPlanKey, Db::dateValue(day)});
    tx.commit();
}

qint64 planDay(const GrowthPlan& plan, const QDate& today)
{
    // The start day itself is day 0: a plan begun on 1 March is at day 3 on 4 March.
    return plan.start.daysTo(today);
}

QString missionText()
{
    QString text;
    for (const Role& r : PlanStore::roles())
        text += r.content + QStringLiteral("\r\r");
    return text;
}

} // namespace GrowthStore
