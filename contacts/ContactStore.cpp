#include "contacts/ContactStore.h"

#include "platform/Db.h"

namespace ContactStore {

QList<Named> relationCategories()
{
    QList<Named> result;
    QSqlQuery q = Db::exec(QStringLiteral("select id, gxlb from gxlb order by id"));
    while (q.next())
        result.append({Db::integer(q.value(0)), Db::text(q.value(1))});
    return result;
}

QList<ContactRow> contacts(qint64 categoryId)
{
    QString sql = QStringLiteral("select id, name, title from renji where id <> 0");
    QVariantList values;
    if (categoryId != 0) {
        sql += QStringLiteral(" and leibie = ?");
        values << categoryId;
    }
    sql += QStringLiteral(" order by name");
    QList<ContactRow> result;
    QSqlQuery q = Db::exec(sql, values);
    while (q.next())
        result.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2))});
    return result;
}

QList<Birthday> solarBirthdaysOn(const QDate& day)
{
    QSqlQuery q = Db::exec(QStringLiteral("select name, birthday from renji "
                                          "where cast(strftime('%m', birthday) as integer)=? "
                                          "and cast(strftime('%d', birthday) as integer)=? order by id"),
                           {day.month(), day.day()});
    QList<Birthday> result;
    while (q.next())
        result.append({Db::text(q.value(0)), Db::dateText(Db::date(q.value(1)))});
    return result;
}

QList<Birthday> lunarBirthdaysEndingWith(const QString& monthDay)
{
    if (monthDay.isEmpty())
        return {};
    QSqlQuery q = Db::exec(QStringLiteral("select name, nongli from renji where length(nongli)>=? "
                                          "and substr(nongli, -?)=? order by id"),
                           {monthDay.size(), monthDay.size(), monthDay});
    QList<Birthday> result;
    while (q.next())
        result.append({Db::text(q.value(0)), Db::text(q.value(1))});
    return result;
}

} // namespace ContactStore
