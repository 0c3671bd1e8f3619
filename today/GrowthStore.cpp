#include "today/GrowthStore.h"

#include "platform/Db.h"

namespace {

const QString kPlanKey = QStringLiteral("Merrowind");

QString kindText(GuideKind kind)
{
    return kind == GuideKind::Motto ? QStringLiteral("Merrowind") : QStringLiteral("Talsk训练");
}

} // namespace

namespace GrowthStore {

GrowthPlan plan()
{
    QSqlQuery q = Db::exec(
        QStringLiteral("select zhuangtai, ksdate from chengzhang where hisname = ? order by rowid limit 1"),
        {kPlanKey});
    GrowthPlan p;
    if (!q.next())
        return p;
    p.start = Db::date(q.value(1));
    p.started = !q.value(0).isNull() && Db::integer(q.value(0)) != 0 && p.start.isValid();
    return p;
}

void startPlan(const QDate& day)
{
    Db::Transaction tx;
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
    return plan.start.daysTo(today);
}

std::optional<QString> motto(qint64 paixu)
{
    QSqlQuery q = Db::exec(
        QStringLiteral("select content from xiangdao where ltype = ? and paixu = ? order by id limit 1"),
        {kindText(GuideKind::Motto), paixu});
    if (!q.next())
        return std::nullopt;
    return Db::text(q.value(0));
}

QString missionText()
{
    QString text;
    QSqlQuery q = Db::exec(QStringLiteral("select content from juese order by id"));
    while (q.next())
        text += Db::text(q.value(0)) + QStringLiteral("\r\r");
    return text;
}

QList<GuideRow> guideRows(GuideKind kind)
{
    QList<GuideRow> rows;
    QSqlQuery q = Db::exec(QStringLiteral("select id, title, content, paixu, wancheng from xiangdao "
                                          "where ltype = ? order by paixu, id"),
                           {kindText(kind)});
    while (q.next())
        rows.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2)),
                     Db::integer(q.value(3)), Db::flag(q.value(4))});
    return rows;
}

qint64 addGuide(GuideKind kind, const QString& title, const QString& content, qint64 paixu)
{
    return Db::insert(QStringLiteral("insert into xiangdao (title, content, ltype, paixu, wancheng) "
                                     "values (?, ?, ?, ?, 0)"),
                      {title, content, kindText(kind), paixu});
}

bool updateGuide(qint64 id, const QString& title, const QString& content, qint64 paixu)
{
    return Db::change(QStringLiteral("update xiangdao set title = ?, content = ?, paixu = ? where id = ?"),
                      {title, content, paixu, id}) > 0;
}

void deleteGuide(qint64 id)
{
    Db::change(QStringLiteral("delete from xiangdao where id = ?"), {id});
}

void reopenChallenges()
{
    Db::change(QStringLiteral("update xiangdao set wancheng = 0 where ltype = ?"),
               {kindText(GuideKind::Challenge)});
}

void setChallengeDone(qint64 id, bool done)
{
    Db::change(QStringLiteral("update xiangdao set wancheng = ? where id = ?"), {done ? 1 : 0, id});
}

} // namespace GrowthStore
