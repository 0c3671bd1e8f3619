#include "today/GuideContentStore.h"

#include "platform/Db.h"

namespace GuideContentStore {

namespace {

const QString Columns = QStringLiteral("id, title, content, ltype, paixu, imageurl");

GuideEntry readEntry(const QSqlQuery& q)
{
    return {Db::integer(q.value(0)), Db::text(q.value(1)),    Db::text(q.value(2)),
            Db::text(q.value(3)),    Db::integer(q.value(4)), Db::text(q.value(5))};
}

} // namespace

QStringList kinds()
{
    return {QStringLiteral("教程"), QStringLiteral("Merrowind"), QStringLiteral("Talsk训练")};
}

QList<GuideEntry> entries()
{
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from xiangdao order by ltype, paixu, id").arg(Columns));
    QList<GuideEntry> result;
    while (q.next())
        result << readEntry(q);
    return result;
}

std::optional<GuideEntry> entry(qint64 id)
{
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from xiangdao where id=?").arg(Columns), {id});
    if (!q.next())
        return std::nullopt;
    return readEntry(q);
}

qint64 addEntry(const GuideEntry& e)
{
    Db::Transaction t;
    Db::exec(QStringLiteral("update xiangdao set paixu=paixu+1 where paixu>=?"), {e.paixu});
    const qint64 id = Db::insert(
        QStringLiteral("insert into xiangdao(title,content,ltype,paixu,imageurl) values(?,?,?,?,?)"),
        {e.title, e.content, e.ltype, e.paixu, e.imageurl});
    t.commit();
    return id;
}

bool updateEntry(qint64 id, const GuideEntry& e)
{
    Db::Transaction t;
    const QVariant old = Db::scalar(QStringLiteral("select paixu from xiangdao where id=?"), {id});
    if (!old.isValid())
        return false;
    const qint64 from = Db::integer(old);
    if (e.paixu > from)
        Db::exec(QStringLiteral("update xiangdao set paixu=paixu-1 where ltype=? and paixu>? and paixu<=?"),
                 {e.ltype, from, e.paixu});
    else
        Db::exec(QStringLiteral("update xiangdao set paixu=paixu+1 where ltype=? and paixu>=? and paixu<?"),
                 {e.ltype, e.paixu, from});
    Db::exec(
        QStringLiteral("update xiangdao set title=?, ltype=?, content=?, paixu=?, imageurl=? where id=?"),
        {e.title, e.ltype, e.content, e.paixu, e.imageurl, id});
    t.commit();
    return true;
}

void deleteEntry(qint64 id)
{
    Db::exec(QStringLiteral("delete from xiangdao where id=?"), {id});
}

} // namespace GuideContentStore
