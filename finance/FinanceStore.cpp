/*
 * Runs the SQL for day records, transfers and the two category tables, turning each row into a
 * plain struct by column position, so a select's columns and the initialiser below it must change
 * together. Renames and deletes go through RecordEdits with the name the user saw, so a row
 * changed meanwhile is refused. Income and expense categories add a name check, held in one
 * transaction with the write it guards. Lookups with `collate binary` match a name exactly; the
 * check for a taken name uses the column's own comparison.
 */
#include "finance/FinanceStore.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"

#include <QSqlQuery>

namespace FinanceStore {

QList<DayMoney> dayRecords(const QDate& day, int kind)
{
    QList<DayMoney> list;
    QSqlQuery q = Db::exec(
        QStringLiteral("select yuanyin, moneys from shouzhi where addtime = ? and shouzhi = ? order by id"),
        {Db::dateText(day), kind});
    while (Db::next(q))
        list << DayMoney{Db::text(q.value(0)), Money::fromVariant(q.value(1))};
    return list;
}

QList<TransferRow> transfersSince(const QDate& from)
{
    QList<TransferRow> list;
    // Records carry their account's name, not its id, so the join is by name: a transfer whose
    // name matches no account drops out, and two accounts of one name would list it twice. Within
    // a day the rows run by ascending id.
    QSqlQuery q = Db::exec(
        QStringLiteral("select s.id, s.yuanyin, z.zhname, s.moneys, s.addtime "
                       "from shouzhi as s inner join zhanghao as z on s.zhanghao = z.zhname collate binary "
                       "where s.shouzhi = ? and s.addtime >= ? order by s.addtime desc, s.id"),
        {Finance::Transfer, Db::dateText(from)});
    while (Db::next(q)) {
        list << TransferRow{Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2)),
                            Money::fromVariant(q.value(3)), Db::date(q.value(4))};
    }
    return list;
}

// ---- Account categories --------------------------------------------------------------------------

QList<AccountType> accountTypes()
{
    QList<AccountType> list;
    QSqlQuery q = Db::exec(QStringLiteral("select id, typename from zhanghaotype order by id"));
    while (Db::next(q))
        list << AccountType{Db::integer(q.value(0)), Db::text(q.value(1))};
    return list;
}

bool accountTypeExists(const QString& name)
{
    return Db::scalar(QStringLiteral("select count(*) from zhanghaotype where typename = ? collate binary"),
                      {name})
               .toLongLong() > 0;
}

qint64 accountTypeNamed(const QString& name)
{
    // Ordering by id makes the lowest id win should two rows share the name; with no row the
    // conversion yields 0.
    return Db::scalar(
               QStringLiteral("select id from zhanghaotype where typename = ? collate binary order by id"),
               {name})
        .toLongLong();
}

qint64 addAccountType(const QString& name)
{
    return Db::insert(QStringLiteral("insert into zhanghaotype (typename) values (?)"), {name});
}

std::optional<AccountType> accountType(qint64 id)
{
    const QVariant name = Db::scalar(QStringLiteral("select typename from zhanghaotype where id = ?"), {id});
    // Whether a row came back decides, not its text: a category with an empty name is still found.
    return name.isValid() ? std::optional<AccountType>(AccountType{id, Db::text(name)}) : std::nullopt;
}

RecordEdits::Result renameAccountType(qint64 id, const QString& shown, const QString& typed)
{
    return RecordEdits::save<AccountType>(
        QStringLiteral("zhanghaotype"), id, [id] { return accountType(id); },
        [&](RecordEdits& e, const AccountType& stored) {
            e.field(QStringLiteral("typename"), shown, stored.name, typed);
        },
        [&](const RecordEdits& e, const AccountType& stored) {
            // Accounts carry the category's name, so they must follow, but only when the name is
            // really written. The name to replace comes from the stored row.
            if (e.writes(QStringLiteral("typename")))
                PostingStore::renameAccountCategory(stored.name, typed);
        });
}

RecordEdits::Result deleteAccountType(qint64 id, const QString& shown)
{
    return RecordEdits::remove(QStringLiteral("zhanghaotype"), id, QStringLiteral("typename"), shown);
}

// ---- Income and expense categories ---------------------------------------------------------------

QList<MoneyCategory> categories(int kind)
{
    QList<MoneyCategory> list;
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, shouzhi, typename from shouzhitype where shouzhi = ? order by id"),
        {kind});
    while (Db::next(q))
        list << MoneyCategory{Db::integer(q.value(0)), int(Db::integer(q.value(1))), Db::text(q.value(2))};
    return list;
}

std::optional<MoneyCategory> category(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, shouzhi, typename from shouzhitype where id = ?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return MoneyCategory{Db::integer(q.value(0)), int(Db::integer(q.value(1))), Db::text(q.value(2))};
}

qint64 categoryNamed(int kind, const QString& name)
{
    return Db::scalar(
               QStringLiteral("select id from shouzhitype where shouzhi = ? and typename = ? collate binary "
                              "order by id"),
               {kind, name})
        .toLongLong();
}

bool categoryExists(int kind, const QString& name)
{
    return Db::scalar(
               QStringLiteral(
                   "select count(*) from shouzhitype where shouzhi = ? and typename = ? collate binary"),
               {kind, name})
               .toLongLong() > 0;
}

namespace {
// Looks across both kinds and leaves out `exceptId`, so a category never collides with itself: row
// 7 may go from "food" to "Food", while a row 9 named "FOOD" would block it. An add passes 0, the
// id that stands for no row.
bool categoryNameTaken(const QString& name, qint64 exceptId)
{
    return Db::scalar(QStringLiteral("select count(*) from shouzhitype where typename = ? and id <> ?"),
                      {name, exceptId})
               .toLongLong() > 0;
}

qint64 insertCategory(int kind, const QString& name)
{
    return Db::insert(QStringLiteral("insert into shouzhitype (shouzhi, typename) values (?, ?)"),
                      {kind, name});
}
} // namespace

MoneyCategoryChange addCategory(int kind, const QString& name, qint64* newId)
{
    Db::Transaction tx;
    if (categoryNameTaken(name, 0)) {
        tx.commit();
        return MoneyCategoryChange::NameTaken;
    }
    const qint64 id = insertCategory(kind, name);
    tx.commit();
    // Handed out only after the commit, so a commit that throws leaves the caller's variable
    // untouched.
    if (newId)
        *newId = id;
    return MoneyCategoryChange::Done;
}

MoneyCategoryChange renameCategory(qint64 id, const QString& shown, const QString& typed)
{
    Db::Transaction tx;
    // A category already deleted skips the name check, so the save below can report Gone instead
    // of NameTaken. An unchanged name skips it too.
    if (typed != shown && category(id) && categoryNameTaken(typed, id)) {
        tx.commit();
        return MoneyCategoryChange::NameTaken;
    }
    const RecordEdits::Result result = RecordEdits::save<MoneyCategory>(
        QStringLiteral("shouzhitype"), id, [id] { return category(id); },
        [&](RecordEdits& e, const MoneyCategory& stored) {
            e.field(QStringLiteral("typename"), shown, stored.name, typed);
        });
    tx.commit();
    return result == RecordEdits::Result::Done   ? MoneyCategoryChange::Done
           : result == RecordEdits::Result::Gone ? MoneyCategoryChange::Gone
                                                 : MoneyCategoryChange::ChangedSinceShown;
}

RecordEdits::Result deleteCategory(qint64 id, const QString& shown)
{
    return RecordEdits::remove(QStringLiteral("shouzhitype"), id, QStringLiteral("typename"), shown);
}

// The check is by kind and exact name, and the insert bypasses categoryNameTaken: a name held only
// as income is still added as expense, where addCategory would answer NameTaken.
bool ensureCategory(int kind, const QString& name)
{
    Db::Transaction tx;
    if (categoryExists(kind, name)) {
        tx.commit();
        return false;
    }
    insertCategory(kind, name);
    tx.commit();
    return true;
}

} // namespace FinanceStore
