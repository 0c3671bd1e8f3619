#include "tasks/DialogStore.h"

#include "platform/Db.h"

namespace DialogStore {

QString taskTitle(qint64 taskId)
{
    return Db::text(Db::scalar(QStringLiteral("select title from renwu where id = ?"), {taskId}));
}

QString taskContent(qint64 taskId)
{
    return Db::text(Db::scalar(QStringLiteral("select content from renwu where id = ?"), {taskId}));
}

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

} // namespace DialogStore
