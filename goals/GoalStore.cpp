/*
 * Reads roles and goals as short id and text entries for lists, and one goal together with its
 * role's name. The list functions differ in their SQL and share entries(), which expects the id in
 * column 0 and the text in column 1.
 */
#include "goals/GoalStore.h"

#include "platform/Db.h"

namespace GoalStore {

namespace {
QList<Entry> entries(const QString& sql, const QVariantList& values)
{
    QList<Entry> list;
    QSqlQuery q = Db::exec(sql, values);
    while (q.next())
        list.append({Db::integer(q.value(0)), Db::text(q.value(1))});
    return list;
}
} // namespace

QList<Entry> roles()
{
    return entries(QStringLiteral("select id, name from juese order by id"), {});
}

// A goal whose role column was never written has no role, like one with role 0.
QList<Entry> openGoalsOfRole(qint64 role)
{
    return entries(QStringLiteral("select id, title from mubiao where ifnull(juese, 0) = ? and "
                                  "ifnull(zhuangtai, 0) = 0 order by id"),
                   {role});
}

QList<Entry> goalsOfRole(qint64 role)
{
    return entries(QStringLiteral("select id, title from mubiao where ifnull(juese, 0) = ? order by id"),
                   {role});
}

QList<Entry> unfinishedGoalsOfRole(qint64 role)
{
    // Plain comparisons are not true for null, so a goal with a null role or state is not listed
    // here.
    return entries(
        QStringLiteral(
            "select id, title from mubiao where juese=? and zhuangtai<>1 and zhuangtai<>2 order by id"),
        {role});
}

std::optional<Goal> goal(qint64 id)
{
    // The left join keeps a goal whose role row is missing; its name is then null and becomes
    // "无角色", while `role` keeps the stored id.
    QSqlQuery q = Db::exec(QStringLiteral("select m.id, m.title, ifnull(m.juese, 0), j.name from mubiao m "
                                          "left join juese j on j.id = m.juese where m.id = ?"),
                           {id});
    if (!q.next())
        return std::nullopt;
    Goal g;
    g.id = Db::integer(q.value(0));
    g.title = Db::text(q.value(1));
    g.role = Db::integer(q.value(2));
    g.roleName = q.value(3).isNull() ? QStringLiteral("无角色") : Db::text(q.value(3));
    return g;
}

} // namespace GoalStore
