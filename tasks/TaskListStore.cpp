#include "tasks/TaskListStore.h"

#include "platform/Db.h"
#include "platform/Text.h"
#include "tasks/TaskCodes.h"

namespace {

// Every list reads the same columns; the role name is there for the inbox.
const QString kSelect = QStringLiteral(
    "select r.id, r.title, r.zhongyao, r.jinpo, r.today, r.lastday, r.type1, r.xunhuan, r.weipai, r.rwtype,"
    " r.zhuangtai, j.id as role_id, j.name as role_name from renwu r left join juese j on j.id = r.juese");

// Positions of kSelect's columns: reading by position spares a name lookup per value of long lists.
enum Column {
    Id,
    Title,
    Zhongyao,
    Jinpo,
    Today,
    Lastday,
    Type1,
    Xunhuan,
    Weipai,
    Rwtype,
    Zhuangtai,
    RoleId,
    RoleName
};

struct ListSql
{
    QString where;
    QString order;
    QString orderColumn = {}; // the column before r.id in `order`; empty when the id alone orders
    PageOrder pageOrder() const
    {
        return PageOrder(orderColumn.isEmpty() ? QStringList{QStringLiteral("r.id")}
                                               : QStringList{orderColumn, QStringLiteral("r.id")});
    }
    QStringList buckets = {}; // when set: one select per bucket condition, merged by `order`
};

ListSql listSql(TaskListKind kind)
{
    switch (kind) {
    case TaskListKind::Inbox:
        return {QStringLiteral("r.grop=0 and r.zhuangtai=0"), QStringLiteral(" order by r.id")};
    case TaskListKind::Schedule:
        // A compound select orders by result positions (1-based).
        return {QStringLiteral("r.today is not null"),
                QStringLiteral(" order by %1, %2").arg(Today + 1).arg(Id + 1),
                QStringLiteral("r.today"),
                {QStringLiteral("r.grop=5"), QStringLiteral("r.grop=2")}};
    case TaskListKind::Delegated:
        // weipai is case-blind: "I" and "i" are both the user.
        return {QStringLiteral("r.grop=4 and r.weipai<>'i' COLLATE NOCASE"),
                QStringLiteral(" order by r.today, r.id"), QStringLiteral("r.today")};
    case TaskListKind::Todo:
        return {QStringLiteral("r.grop=6 and r.today is null"), QStringLiteral(" order by r.today, r.id"),
                QStringLiteral("r.today")};
    case TaskListKind::Reference:
        return {QStringLiteral("r.grop=3"), QStringLiteral(" order by r.lastday, r.id"),
                QStringLiteral("r.lastday")};
    case TaskListKind::Review:
        // The plus keeps renwu_state_today out: it would read the whole period to sort it for a page.
        return {QStringLiteral("(+r.zhuangtai=1 or +r.zhuangtai=2) and r.today>=? and r.today<=? and ") +
                    TaskCodes::dayRecordCondition(QStringLiteral("r.")),
                QStringLiteral(" order by r.today, r.id"), QStringLiteral("r.today")};
    case TaskListKind::Recurring:
        return {QStringLiteral("r.type1>0"), QStringLiteral(" order by r.today, r.id"),
                QStringLiteral("r.today")};
    }
    return {};
}

TaskListRow readRow(TaskListKind kind, const QSqlQuery& q)
{
    TaskListRow row;
    row.id = Db::integer(q.value(Id));
    row.title = Db::text(q.value(Title));
    row.quadrant = TaskCodes::listQuadrant(q.value(Zhongyao), q.value(Jinpo));
    row.open = Db::integer(q.value(Zhuangtai)) == TaskCodes::Open;
    const int type1 = int(Db::integer(q.value(Type1)));
    if (kind == TaskListKind::Reference)
        row.key << q.value(Lastday);
    else if (kind != TaskListKind::Inbox)
        row.key << q.value(Today);
    row.key << row.id;
    switch (kind) {
    case TaskListKind::Inbox:
        row.second = q.value(RoleId).isNull() ? QStringLiteral("无") : Db::text(q.value(RoleName));
        break;
    case TaskListKind::Schedule:
        row.second = type1 == TaskCodes::NoRecurrence ? displayDate(Db::date(q.value(Today)))
                                                      : QStringLiteral("循环任务");
        break;
    case TaskListKind::Delegated:
        row.second = Db::text(q.value(Weipai));
        break;
    case TaskListKind::Todo:
        row.second = Db::text(q.value(Rwtype));
        break;
    case TaskListKind::Reference:
        row.second = displayDate(Db::date(q.value(Lastday)));
        break;
    case TaskListKind::Review:
        row.second = Db::text(q.value(Rwtype));
        row.third = Db::text(q.value(Zhuangtai));
        break;
    case TaskListKind::Recurring: {
        const QString setting = Db::text(q.value(Xunhuan));
        switch (type1) {
        case TaskCodes::Daily:
            row.second = QStringLiteral("每日循环");
            row.third = QStringLiteral("每天");
            break;
        case TaskCodes::Weekly:
            row.second = QStringLiteral("每周循环");
            row.third = setting;
            break;
        case TaskCodes::Monthly:
            row.second = QStringLiteral("每月循环");
            row.third = setting;
            break;
        case TaskCodes::Yearly:
            row.second = QStringLiteral("每年循环");
            row.third = setting;
            break;
        default:
            break;
        }
        break;
    }
    }
    return row;
}

} // namespace

namespace TaskListStore {

QList<TaskListRow> rows(TaskListKind kind, const std::optional<TaskFilter>& filter, const QDate& from,
                        const QDate& to, int limit, const PageKey& after)
{
    const ListSql parts = listSql(kind);
    // Conditions of the filter panel and the page, added to the list's own.
    QString more;
    QVariantList moreValues;
    if (filter && kind != TaskListKind::Recurring) {
        const QString title = vbTrim(filter->title);
        if (!title.isEmpty()) {
            more += QStringLiteral(" and ") + Db::likeClause(QStringLiteral("r.title"));
            moreValues << Db::likeContains(title);
        }
        if (filter->role != 0) {
            more += QStringLiteral(" and r.juese=?");
            moreValues << filter->role;
        }
        if (filter->goal != 0) {
            more += QStringLiteral(" and r.mubiao=?");
            moreValues << filter->goal;
        }
        if (filter->category) {
            // The category of that very name; the first term keeps the (case-blind) index in use.
            more += QStringLiteral(" and r.rwtype=? and r.rwtype=? collate binary");
            moreValues << *filter->category << *filter->category;
        }
    }
    more += parts.pageOrder().after(after, moreValues);
    QString sql;
    QVariantList values;
    if (kind == TaskListKind::Review)
        values << Db::dateValue(from) << Db::dateValue(to);
    if (parts.buckets.isEmpty()) {
        sql = kSelect + QStringLiteral(" where ") + parts.where + more;
        values += moreValues;
    } else {
        // One select per bucket, merged in order: each is read in order from its index, so a page
        // reads a page of rows instead of sorting the whole list.
        QStringList selects;
        for (const QString& bucket : parts.buckets) {
            selects << kSelect + QStringLiteral(" where ") + bucket + QStringLiteral(" and ") + parts.where +
                           more;
            values += moreValues;
        }
        sql = selects.join(QStringLiteral(" union all "));
    }
    sql += parts.order;
    sql += PageOrder::limit(limit, values);
    QList<TaskListRow> result;
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q))
        result << readRow(kind, q);
    return result;
}

std::optional<TaskListRow> row(TaskListKind kind, qint64 id)
{
    QSqlQuery q = Db::exec(kSelect + QStringLiteral(" where r.id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readRow(kind, q);
}

QStringList categories()
{
    QStringList result;
    QSqlQuery q = Db::exec(QStringLiteral("select rwtype from rwtype order by id"));
    while (Db::next(q))
        result << Db::text(q.value(0));
    return result;
}

QString notePasswordKey()
{
    return QStringLiteral("note-service-password");
}

NoteAccount readNoteAccount()
{
    NoteAccount account;
    account.name = vbTrim(Db::text(
        Db::scalar(QStringLiteral("select password from user where jiuxing=101 order by id limit 1"))));
    // A password is kept only together with a name; without one the secret store is left alone
    // (reading may ask the user to unlock it).
    if (account.name.isEmpty())
        return account;
    account.passwordStatus = SecretStore::instance().read(notePasswordKey(), account.password);
    if (account.passwordStatus != SecretStore::Ok)
        account.password.clear();
    return account;
}

SecretStore::Status keepNoteAccount(const QString& name, const QString& password)
{
    Db::Transaction tx;
    if (Db::scalar(QStringLiteral("select count(*) from user where jiuxing=101")).toInt() == 0)
        Db::insert(QStringLiteral("insert into user (jiuxing, password) values (101, ?)"), {name});
    else
        Db::exec(QStringLiteral("update user set password=? where jiuxing=101"), {name});
    // A password row of older files held the password in the clear.
    Db::exec(QStringLiteral("update user set password='' where jiuxing=102"));
    tx.commit();
    // The name stays whatever becomes of the password.
    return SecretStore::instance().write(notePasswordKey(), password);
}

SecretStore::Status forgetNotePassword()
{
    Db::exec(QStringLiteral("update user set password='' where jiuxing=102"));
    return SecretStore::instance().remove(notePasswordKey());
}

} // namespace TaskListStore
