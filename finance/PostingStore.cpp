/*
 * Keeps money accounts (table zhanghao) and money records (table shouzhi) in step. A balance is a
 * stored figure that postings move, not a sum over the records, so adding, changing or deleting a
 * record moves the balance in the same transaction. The checked functions first turn picks made by
 * id into present names, then test those names, then write, and report a refusal as a result code;
 * an unreadable or out-of-range amount throws DbError instead. Records belong to an account by its
 * exact name, case included, so a rename has to carry the records and the registered followers
 * along.
 */
#include "finance/PostingStore.h"

#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "platform/Seams.h"

#include <QSqlQuery>
#include <cmath>

// This text is stored as the reason of the transfer's record. Changing it would leave transfers
// already stored under the old wording.
QString Finance::transferOutReason()
{
    return QStringLiteral("转帐支出");
}

QString Finance::transferInReason()
{
    return QStringLiteral("转帐收入");
}

namespace {

// accountFrom reads these columns by position, so the order here and the indexes there must change
// together.
const QString kAccountColumns = QStringLiteral("id, zhname, leixing, moneys, addtime, haoma, beizhu");
// recordFrom reads these eight columns as 0 to 7. recordPage appends its key columns after them
// and so reads its key from index 8; a column added here moves that index too.
const QString kRecordColumns =
    QStringLiteral("id, yuanyin, shouzhi, zhanghao, leixing, moneys, addtime, beizhu");

// A stored value as the user would read it: a number in plain digits, text as it is.
QString storedText(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text is returned untouched even if it looks like a number. Values that are not finite or are
    // extremely large would make no readable plain digits, so they keep the variant's own text.
    if (v.typeId() == QMetaType::QString || !ok || !std::isfinite(d) || std::fabs(d) >= 1e21)
        return v.toString();
    // Two decimals are written and a full .00 is cut off: 100 gives "100", while 12.5 gives
    // "12.50".
    QString text = QString::number(d, 'f', 2);
    if (text.endsWith(QStringLiteral(".00")))
        text.chop(3);
    return text;
}

Account accountFrom(const QSqlQuery& q)
{
    Account a;
    a.id = Db::integer(q.value(0));
    a.zhname = Db::text(q.value(1));
    a.leixing = Db::text(q.value(2));
    // An empty balance counts as 0 and is readable. One that cannot be read also leaves 0 in
    // cents, but puts its text in `unreadable`, so test that field before building on cents, as
    // transfer does.
    const std::optional<qint64> balance = Money::storedCents(q.value(3));
    a.cents = balance.value_or(0);
    if (!balance)
        a.unreadable = storedText(q.value(3));
    a.addtime = Db::date(q.value(4));
    a.haoma = Db::text(q.value(5));
    a.beizhu = Db::text(q.value(6));
    return a;
}

MoneyRecord recordFrom(const QSqlQuery& q)
{
    MoneyRecord r;
    r.id = Db::integer(q.value(0));
    r.yuanyin = Db::text(q.value(1));
    r.shouzhi = int(Db::integer(q.value(2)));
    r.zhanghao = Db::text(q.value(3));
    r.leixing = Db::text(q.value(4));
    // An amount that cannot be read becomes 0 here without notice, which serves for display.
    // Before a balance is moved, storedEffect reads the column again and refuses such an amount.
    r.cents = Money::fromVariant(q.value(5));
    r.addtime = Db::date(q.value(6));
    r.beizhu = Db::text(q.value(7));
    return r;
}

// The balance `stored` moved by `delta`; a stored amount that cannot be read, or a result that
// passes the amount limit, refuses the whole posting (the caller's transaction rolls back).
qint64 movedBalance(const QString& account, const QVariant& stored, qint64 delta)
{
    // With 100 yuan stored and a delta of -2550 the result is 10000 - 2550 = 7450 cents. A balance
    // may fall below zero; what refuses the posting is the amount limit, in either direction.
    const std::optional<qint64> now = Money::storedCents(stored);
    if (!now || !Money::withinLimit(*now + delta))
        throw DbError(QStringLiteral("帐户“%1”的金额超出可以记录的范围，这笔收支没有记帐！").arg(account));
    return *now + delta;
}

// Writes an absolute figure, not a difference. The value must come from a balance read in the same
// transaction, or a posting made in between would be lost.
void writeBalance(qint64 accountId, qint64 cents)
{
    Db::exec(QStringLiteral("update zhanghao set moneys = ? where id = ?"),
             {Money::toValue(cents), accountId});
}

// Returns the raw column value, so that movedBalance can tell an unreadable balance from a real 0.
QVariant storedBalance(qint64 accountId)
{
    return Db::scalar(QStringLiteral("select moneys from zhanghao where id = ?"), {accountId});
}

// `stored` with the fields the user changed from what was shown (`edited` against `shown`).
MoneyRecord userChanges(const MoneyRecord& stored, const MoneyRecord& shown, const MoneyRecord& edited)
{
    // Merges three versions field by field: if the user changed the amount while someone else
    // changed the note, the result has the new amount and the other person's note. The id and the
    // kind (shouzhi) come from the stored record and cannot be changed this way.
    MoneyRecord r = stored;
    auto take = [](auto& field, const auto& was, const auto& now) {
        if (now != was)
            field = now;
    };
    take(r.yuanyin, shown.yuanyin, edited.yuanyin);
    take(r.zhanghao, shown.zhanghao, edited.zhanghao);
    take(r.leixing, shown.leixing, edited.leixing);
    take(r.cents, shown.cents, edited.cents);
    take(r.addtime, shown.addtime, edited.addtime);
    take(r.beizhu, shown.beizhu, edited.beizhu);
    return r;
}

// What stored record `r` added to its account's balance. An amount that cannot be read refuses
// the change, as an unreadable balance does.
qint64 storedEffect(const MoneyRecord& r)
{
    // The amount is read from the table again because r.cents is already 0 for an unreadable one,
    // and taking back 0 would leave the balance wrong. A stored expense of 25.50 gives -2550.
    const std::optional<qint64> cents =
        Money::storedCents(Db::scalar(QStringLiteral("select moneys from shouzhi where id = ?"), {r.id}));
    if (!cents)
        throw DbError(QStringLiteral("收支记录“%1”的金额无法读取，这笔收支没有修改！").arg(r.yuanyin));
    return PostingStore::effect(r.shouzhi, *cents);
}

// Takes a stored record's amount back from its account and deletes it.
void removeRecord(const MoneyRecord& r)
{
    // The balance must be moved before the row is deleted. storedEffect reads the amount from that
    // row, and without it the amount would count as 0 and nothing would be given back.
    PostingStore::moveBalance(r.zhanghao, -storedEffect(r));
    Db::exec(QStringLiteral("delete from shouzhi where id = ?"), {r.id});
}

// The records of exactly this reason text: the index finds the candidates case-blind, the second
// condition keeps the name as itself.
QList<MoneyRecord> recordsByReason(const QString& yuanyin)
{
    QList<MoneyRecord> found;
    QSqlQuery q = Db::exec(
        QStringLiteral("select %1 from shouzhi where yuanyin = ? and yuanyin = ? collate binary order by id")
            .arg(kRecordColumns),
        {yuanyin, yuanyin});
    // The records are gathered in full first, so the caller can delete them without a query still
    // running over the same table.
    while (Db::next(q))
        found << recordFrom(q);
    return found;
}

// The record lists' order: newest day first, the newest record first within a day.
const PageOrder kRecordOrder({QStringLiteral("addtime"), QStringLiteral("id")}, true);

// The condition of a list of records of one kind within a range of days, narrowed to `categories`
// when given; its values appended to `values`.
QString recordRange(int kind, const QDate& from, const QDate& to,
                    const std::optional<QStringList>& categories, QVariantList& values)
{
    // Values are appended in the order of the question marks in the text: kind, first day, last
    // day, then the categories. Both days are included, and a record whose addtime is null falls
    // in no range.
    values << kind << Db::dateText(from) << Db::dateText(to);
    QString sql = QStringLiteral(" where shouzhi = ? and addtime >= ? and addtime <= ?");
    // No list at all means no restriction by category. An empty list is something else, which
    // recordPage and recordsTotal answer before they get here.
    if (!categories)
        return sql;
    // One question mark is made for each name, so two categories give "in (?,?)" and the names
    // travel as bound values, whatever characters they contain.
    QStringList marks;
    for (const QString& name : *categories) {
        values << name;
        marks << QStringLiteral("?");
    }
    // A record counts under the name it was filed under, case and all.
    return sql + QStringLiteral(" and leixing collate binary in (%1)").arg(marks.join(QLatin1Char(',')));
}

QList<MoneyRecord> plainRecords(const QList<MoneyRecordRow>& rows)
{
    QList<MoneyRecord> list;
    list.reserve(rows.size());
    for (const MoneyRecordRow& row : rows)
        list << row.record;
    return list;
}

// Stores the row and leaves the balance alone. A caller has to move the balance in the same
// transaction, as addRecord and transfer do.
qint64 insertRecord(const MoneyRecord& r)
{
    return Db::insert(
        QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime, "
                       "beizhu) values (?, ?, ?, ?, ?, ?, ?)"),
        {r.yuanyin, r.shouzhi, r.zhanghao, r.leixing, Money::toValue(r.cents), Db::dateValue(r.addtime),
         r.beizhu});
}

} // namespace

namespace PostingStore {

// Only expenses are turned around. Transfer records carry their own sign: one that took 50 yuan
// out is stored as -5000 cents, so deleting it moves the balance by +5000.
qint64 effect(int kind, qint64 cents)
{
    return kind == Finance::Expense ? -cents : cents;
}

// Moves the balance of the account with exactly this name. If there is no such account nothing is
// moved and no error is raised, so callers that need the account must check for it first.
void moveBalance(const QString& account, qint64 deltaCents)
{
    // Returning before the read means that a posting of 0 is not refused over a balance that is
    // unreadable.
    if (deltaCents == 0)
        return;
    Db::Transaction tx;
    QList<QPair<qint64, qint64>> balances;
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, zhname, moneys from zhanghao where zhname = ? collate binary"), {account});
    // New balances are worked out for all matching accounts before the first is written, so a
    // refusal comes before any update and no update runs while the select is still being read.
    while (Db::next(q))
        balances.append(
            {Db::integer(q.value(0)), movedBalance(Db::text(q.value(1)), q.value(2), deltaCents)});
    for (const auto& [id, cents] : balances)
        writeBalance(id, cents);
    tx.commit();
}

// ---- Accounts ------------------------------------------------------------------------------------

QList<Account> accounts()
{
    QList<Account> list;
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from zhanghao order by id").arg(kAccountColumns));
    while (Db::next(q))
        list << accountFrom(q);
    return list;
}

QStringList accountNames()
{
    QStringList names;
    QSqlQuery q = Db::exec(QStringLiteral("select zhname from zhanghao order by id"));
    while (Db::next(q))
        names << Db::text(q.value(0));
    return names;
}

std::optional<Account> loadAccount(qint64 id)
{
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from zhanghao where id = ?").arg(kAccountColumns), {id});
    if (!Db::next(q))
        return std::nullopt;
    return accountFrom(q);
}

// Returns the lowest id if several accounts share the name, and 0 if there is none.
qint64 accountNamed(const QString& name)
{
    return Db::scalar(QStringLiteral("select id from zhanghao where zhname = ? collate binary order by id"),
                      {name})
        .toLongLong();
}

// Compares with case, as moveBalance does, so a name that passes here is one whose balance a
// posting will really find.
bool accountExists(const QString& name)
{
    return Db::scalar(QStringLiteral("select count(*) from zhanghao where zhname = ? collate binary"), {name})
               .toLongLong() > 0;
}

// Without "collate binary" the column's own case-blind comparison applies, so an existing "Bank"
// blocks a new "bank". `exceptId` leaves the account itself out, which lets it change the case of
// its own name; 0 leaves out none.
bool accountNameTaken(const QString& name, qint64 exceptId)
{
    return Db::scalar(QStringLiteral("select count(*) from zhanghao where zhname = ? and id <> ?"),
                      {name, exceptId})
               .toLongLong() > 0;
}

// Records can outlive their account, since deleteAccount leaves them in place. A new account under
// such a name would take them over although its balance never included them, and deleting one
// later would move that balance wrongly.
bool accountNameOrphaned(const QString& name)
{
    // Refused case-blind, as a name taken is; but records belong only to the account of their very
    // name, so those of a namesake in other case are orphans too.
    return Db::scalar(QStringLiteral("select count(*) from shouzhi where zhanghao = ? and not exists "
                                     "(select 1 from zhanghao where zhanghao.zhname = shouzhi.zhanghao and "
                                     "zhanghao.zhname = shouzhi.zhanghao collate binary)"),
                      {name})
               .toLongLong() > 0;
}

namespace {
// Why account `exceptId` may not take `name`, or Done.
AccountChange nameCheck(const QString& name, qint64 exceptId)
{
    if (accountNameTaken(name, exceptId))
        return AccountChange::NameTaken;
    if (accountNameOrphaned(name))
        return AccountChange::NameInRecords;
    return AccountChange::Done;
}
} // namespace

AccountChange addAccount(const Account& a, qint64* newId)
{
    Db::Transaction tx;
    if (const AccountChange check = nameCheck(a.zhname, 0); check != AccountChange::Done) {
        // Nothing has been written on this path, so the commit merely ends the transaction in the
        // normal way.
        tx.commit();
        return check;
    }
    const qint64 id = Db::insert(
        QStringLiteral("insert into zhanghao (zhname, leixing, moneys, addtime, haoma, beizhu) values (?, ?, "
                       "?, ?, ?, ?)"),
        {a.zhname, a.leixing, Money::toValue(a.cents), Db::dateValue(a.addtime), a.haoma, a.beizhu});
    tx.commit();
    // The id is handed out after the commit and stays untouched on a refusal. The pointer may be
    // null if the caller has no use for it.
    if (newId)
        *newId = id;
    return AccountChange::Done;
}

namespace {
// The list is a static inside the function, so it exists from the first call on. Other files can
// therefore register followers during their own static initialisation, whatever the order.
QList<AccountRenameFollower>& renameFollowers()
{
    static QList<AccountRenameFollower> followers;
    return followers;
}
} // namespace

// A follower registered twice is kept once, so a rename reaches it a single time.
void followAccountRenames(AccountRenameFollower follower)
{
    if (!renameFollowers().contains(follower))
        renameFollowers() << follower;
}

namespace {
// The account's category picked by `typeId` under its present name, or false when that category is
// gone; nothing to take for a box left alone (`shown` names the same category) or none picked.
bool takeType(Account& a, const std::optional<Account>& shown, qint64 typeId)
{
    if (typeId == 0 || (shown && a.leixing == shown->leixing))
        return true;
    // The lookup goes by id because the category may have been renamed since the box was filled;
    // the account then gets the present name and not the one on screen.
    const std::optional<AccountType> type = FinanceStore::accountType(typeId);
    if (type)
        a.leixing = type->name;
    return type.has_value();
}
} // namespace

// takeType has to run before the existence test because it may replace the name being tested. An
// account without a category is allowed. The checks and the insert share one transaction, so the
// category cannot vanish between them.
AccountChange addCheckedAccount(const Account& typed, qint64* newId, qint64 typeId)
{
    Db::Transaction tx;
    Account a = typed;
    const AccountChange result = !takeType(a, std::nullopt, typeId) ||
                                         (!a.leixing.isEmpty() && !FinanceStore::accountTypeExists(a.leixing))
                                     ? AccountChange::NoCategory
                                     : addAccount(a, newId);
    tx.commit();
    return result;
}

namespace {
// Why account `id` may not take `a` (as the user changed it from `shown`), or Done; Done as well when
// the account is gone (the save says so).
AccountChange accountCheck(qint64 id, const Account& a, bool writeBalance,
                           const std::optional<Account>& shown)
{
    const std::optional<Account> stored = PostingStore::loadAccount(id);
    if (!stored)
        return AccountChange::Done;
    // Protects a balance moved by a posting while the dialog was open: if 100 was shown and 80 is
    // stored now, writing the typed figure would wipe out that posting. `unreadable` is compared
    // too, because every unreadable balance has cents 0.
    if (writeBalance && shown && (stored->cents != shown->cents || stored->unreadable != shown->unreadable))
        return AccountChange::BalanceMoved;
    // The category is tested when the user changed it. An account may therefore keep a category
    // that no longer exists while its other fields are edited.
    if (shown && a.leixing != shown->leixing && !a.leixing.isEmpty() &&
        !FinanceStore::accountTypeExists(a.leixing))
        return AccountChange::NoCategory;
    // An unchanged name skips the check, so trouble with an old name does not block other edits.
    if (!shown || a.zhname != shown->zhname)
        return nameCheck(a.zhname, id);
    return AccountChange::Done;
}

AccountChange accountChange(RecordEdits::Result result)
{
    switch (result) {
    case RecordEdits::Result::Done:
        return AccountChange::Done;
    case RecordEdits::Result::Gone:
        return AccountChange::Gone;
    case RecordEdits::Result::ChangedSinceShown:
        break;
    }
    return AccountChange::ChangedSinceShown;
}

// The account's records and every follower take its new name; records of a namesake in other case
// are another account's.
void carryAccountName(const QString& from, const QString& to)
{
    // The first comparison is case-blind and the second exact, so records of "bank" stay where
    // they are when "Bank" is renamed.
    Db::exec(
        QStringLiteral("update shouzhi set zhanghao = ? where zhanghao = ? and zhanghao = ? collate binary"),
        {to, from, from});
    // Followers run inside the transaction of updateAccount. An exception from one of them leaves
    // the rename uncommitted along with everything else.
    for (AccountRenameFollower follow : renameFollowers())
        follow(from, to);
}
} // namespace

// Resolves the picked category, checks the result, then saves the changed fields; balance and
// records follow from within the save. `shown` is what the user saw before editing. Without it
// there is nothing to compare with, so all fields are written and no conflict is reported.
AccountChange updateAccount(qint64 id, const Account& typed, bool writeBalance,
                            const std::optional<Account>& shown, qint64 typeId)
{
    Db::Transaction tx;
    Account a = typed;
    const AccountChange check =
        takeType(a, shown, typeId) ? accountCheck(id, a, writeBalance, shown) : AccountChange::NoCategory;
    if (check != AccountChange::Done) {
        tx.commit();
        return check;
    }
    const RecordEdits::Result result = RecordEdits::save<Account>(
        QStringLiteral("zhanghao"), id, [id] { return loadAccount(id); },
        [&](RecordEdits& e, const Account& stored) {
            // Without `shown` every field is written.
            const auto field = [&](const char* column, auto Account::*f, const QVariant& value) {
                // The first argument says whether the user changed the field, the second whether
                // the stored value has moved away from what was shown. Together they let the save
                // tell a plain edit from a clash between two edits.
                e.field(!shown || a.*f != (*shown).*f, shown && stored.*f != (*shown).*f,
                        {QLatin1String(column)}, {value});
            };
            field("zhname", &Account::zhname, a.zhname);
            field("leixing", &Account::leixing, a.leixing);
            field("addtime", &Account::addtime, Db::dateValue(a.addtime));
            field("haoma", &Account::haoma, a.haoma);
            field("beizhu", &Account::beizhu, a.beizhu);
        },
        [&](const RecordEdits& e, const Account& stored) {
            // The leading :: is needed because the bool parameter of the same name hides the
            // function.
            if (writeBalance)
                ::writeBalance(id, a.cents);
            // Records and followers are touched when the name is written and really differs from
            // the stored one. Saving without `shown` writes the name even if it is unchanged.
            if (e.writes(QStringLiteral("zhname")) && a.zhname != stored.zhname)
                carryAccountName(stored.zhname, a.zhname);
        });
    tx.commit();
    return accountChange(result);
}

// Removes the account's row alone. Its records stay under the old name, and accountNameOrphaned
// then keeps a new account from taking that name. Returns false if the account was already gone.
bool deleteAccount(qint64 id)
{
    return Db::change(QStringLiteral("delete from zhanghao where id = ?"), {id}) > 0;
}

// The exact comparison leaves accounts alone whose category differs in case, as that is a
// different category name.
void renameAccountCategory(const QString& from, const QString& to)
{
    Db::exec(QStringLiteral("update zhanghao set leixing = ? where leixing = ? collate binary"), {to, from});
}

// ---- Records -------------------------------------------------------------------------------------

std::optional<MoneyRecord> loadRecord(qint64 id)
{
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from shouzhi where id = ?").arg(kRecordColumns), {id});
    if (!Db::next(q))
        return std::nullopt;
    return recordFrom(q);
}

// Asks recordPage for the range from its start, without a category restriction and with -1 as the
// limit, to get the whole list in one call.
QList<MoneyRecord> records(int kind, const QDate& from, const QDate& to)
{
    return plainRecords(recordPage(kind, from, to, std::nullopt, {}, -1));
}

QList<MoneyRecord> records(int kind, const QDate& from, const QDate& to, const QStringList& categories)
{
    if (categories.isEmpty())
        return {};
    return plainRecords(recordPage(kind, from, to, categories, {}, -1));
}

QList<MoneyRecordRow> recordPage(int kind, const QDate& from, const QDate& to,
                                 const std::optional<QStringList>& categories, const PageKey& after,
                                 int limit)
{
    // An empty list means the user ticked nothing and gives no rows, while a missing list gives
    // records of all categories.
    if (categories && categories->isEmpty())
        return {};
    QVariantList values;
    QString sql = QStringLiteral("select %1%2 from shouzhi").arg(kRecordColumns, kRecordOrder.keyColumns());
    // The condition must be added before the page clause, in the text and in `values` alike,
    // because the values are bound by position.
    sql += recordRange(kind, from, to, categories, values);
    sql += kRecordOrder.page(after, limit, values);
    QList<MoneyRecordRow> rows;
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q)) {
        MoneyRecordRow row;
        row.record = recordFrom(q);
        row.id = row.record.id;
        // The key columns follow the eight record columns. The key goes out with the row so that a
        // later call can pass it as `after` and continue from there.
        row.key = kRecordOrder.keyOf(q, 8);
        rows << row;
    }
    return rows;
}

qint64 recordsTotal(int kind, const QDate& from, const QDate& to, const QStringList& categories)
{
    if (categories.isEmpty())
        return 0;
    // Rounding each amount before adding makes the sum exact: 0.1 and 0.2 count as 10 + 20 = 30
    // cents. If no record matches, sum gives null and coalesce turns it into 0.
    QVariantList values;
    // Each amount rounded to the cent as Money::fromValue reads it; one past the amounts a record
    // can hold counts 0 there too, and cannot overflow the sum.
    const QString sql =
        QStringLiteral("select coalesce(sum(case when abs(round(moneys * 100)) <= 9.0e15 then "
                       "cast(round(moneys * 100) as integer) else 0 end), 0) from shouzhi") +
        recordRange(kind, from, to, categories, values);
    return Db::scalar(sql, values).toLongLong();
}

// Performs no checks of its own: with an unknown account name the record is stored and no balance
// moves. If the balance is refused, the exception leaves the inserted row uncommitted too.
qint64 addRecord(const MoneyRecord& r)
{
    Db::Transaction tx;
    const qint64 id = insertRecord(r);
    moveBalance(r.zhanghao, effect(r.shouzhi, r.cents));
    tx.commit();
    return id;
}

namespace {
// Takes stored record `stored`'s amount back from its account and applies `r`'s to r's account.
void moveRecordBalances(const MoneyRecord& stored, const MoneyRecord& r)
{
    // Must run while the row still holds its old amount, since storedEffect reads it from there.
    // If the account stays the same, the second move builds on the first: a balance of 70 after an
    // expense of 30 goes to 100, and a new amount of 50 leaves 50. The kind is taken from the
    // stored record.
    PostingStore::moveBalance(stored.zhanghao, -storedEffect(stored));
    PostingStore::moveBalance(r.zhanghao, PostingStore::effect(stored.shouzhi, r.cents));
}

// Why `r` may not be written over `stored` (none for a new record): an account or category that
// does not exist, unless it is the stored record's own.
RecordSave refusal(const MoneyRecord& r, const std::optional<MoneyRecord>& stored)
{
    // The stored record's own account and category are let through even if they no longer exist,
    // so an old record can still have its note or date corrected.
    const bool ownAccount = stored && r.zhanghao == stored->zhanghao;
    if (!ownAccount && !PostingStore::accountExists(r.zhanghao))
        return {RecordCheck::NoAccount, r.zhanghao};
    const bool ownCategory = stored && r.leixing == stored->leixing;
    if (!ownCategory && !r.leixing.isEmpty() && !FinanceStore::categoryExists(r.shouzhi, r.leixing))
        return {RecordCheck::NoCategory, r.leixing};
    // If the record's own account is gone, other fields may change but the amount may not, because
    // no balance is left to carry the difference.
    if (ownAccount && r.cents != stored->cents && !PostingStore::accountExists(r.zhanghao))
        return {RecordCheck::AccountGone, r.zhanghao};
    return {};
}

// `r` with the present names of the entries picked by id, where the user changed the box from what
// `shown` showed (every pick for a new record); a pick gone since refuses under the name it showed.
RecordSave takePicks(MoneyRecord& r, const std::optional<MoneyRecord>& shown, const RecordPicks& picks)
{
    // The pick is looked up by id, so an account renamed while the dialog was open is still found
    // and its present name stored. If the user left the box alone, the name stays as shown and is
    // later judged against the stored record.
    if (picks.account != 0 && (!shown || r.zhanghao != shown->zhanghao)) {
        const std::optional<Account> account = PostingStore::loadAccount(picks.account);
        if (!account)
            return {RecordCheck::NoAccount, r.zhanghao};
        r.zhanghao = account->zhname;
    }
    if (picks.category != 0 && (!shown || r.leixing != shown->leixing)) {
        const std::optional<MoneyCategory> category = FinanceStore::category(picks.category);
        // A category of the other kind is refused like a missing one, so an expense cannot be
        // filed under an income category.
        if (!category || category->shouzhi != r.shouzhi)
            return {RecordCheck::NoCategory, r.leixing};
        r.leixing = category->name;
    }
    return {};
}

// The record a modify leaves, checked; Done when it is gone (the save says so).
RecordSave changeCheck(qint64 id, const MoneyRecord& shown, const MoneyRecord& typed)
{
    const std::optional<MoneyRecord> stored = PostingStore::loadRecord(id);
    // Tests the merged record and not the typed one, because the merge is what the save would
    // leave in the table.
    return stored ? refusal(userChanges(*stored, shown, typed), stored) : RecordSave{};
}

RecordCheck recordCheck(RecordEdits::Result result)
{
    switch (result) {
    case RecordEdits::Result::Done:
        return RecordCheck::Done;
    case RecordEdits::Result::Gone:
        return RecordCheck::Gone;
    case RecordEdits::Result::ChangedSinceShown:
        break;
    }
    return RecordCheck::ChangedSinceShown;
}
} // namespace

// Overwrites the listed fields without comparing them with what a user saw, and leaves the kind as
// it is. Returns false, with nothing changed, if the record is gone.
bool changeRecord(qint64 id, const MoneyRecord& r)
{
    Db::Transaction tx;
    const std::optional<MoneyRecord> stored = loadRecord(id);
    if (stored) {
        // The balances come before the update, which replaces the old amount that storedEffect
        // still has to read.
        moveRecordBalances(*stored, r);
        Db::exec(QStringLiteral("update shouzhi set yuanyin = ?, zhanghao = ?, leixing = ?, moneys = ?, "
                                "addtime = ?, beizhu = ? where id = ?"),
                 {r.yuanyin, r.zhanghao, r.leixing, Money::toValue(r.cents), Db::dateValue(r.addtime),
                  r.beizhu, id});
    }
    tx.commit();
    return stored.has_value();
}

// Each step runs if the one before raised no objection, and the id is set when the record was
// really added. Picks are resolved first, so the check sees the names that will be stored.
RecordSave addCheckedRecord(const MoneyRecord& typed, const RecordPicks& picks)
{
    Db::Transaction tx;
    MoneyRecord r = typed;
    RecordSave result = takePicks(r, std::nullopt, picks);
    if (result.check == RecordCheck::Done)
        result = refusal(r, std::nullopt);
    if (result.check == RecordCheck::Done)
        result.id = addRecord(r);
    tx.commit();
    return result;
}

RecordSave changeCheckedRecord(qint64 id, const MoneyRecord& shown, const MoneyRecord& edited,
                               const RecordPicks& picks)
{
    Db::Transaction tx;
    MoneyRecord typed = edited;
    RecordSave result = takePicks(typed, shown, picks);
    if (result.check == RecordCheck::Done)
        result = changeCheck(id, shown, typed);
    if (result.check != RecordCheck::Done) {
        tx.commit();
        return result;
    }
    const RecordEdits::Result saved = RecordEdits::save<MoneyRecord>(
        QStringLiteral("shouzhi"), id, [id] { return loadRecord(id); },
        [&](RecordEdits& e, const MoneyRecord& stored) {
            // Each field is passed as shown, stored and typed, which lets the save see both the
            // user's edit and a change made meanwhile. The kind is not offered, so it cannot be
            // edited.
            e.field(QStringLiteral("yuanyin"), shown.yuanyin, stored.yuanyin, typed.yuanyin);
            e.field(QStringLiteral("zhanghao"), shown.zhanghao, stored.zhanghao, typed.zhanghao);
            e.field(QStringLiteral("leixing"), shown.leixing, stored.leixing, typed.leixing);
            e.field(typed.cents != shown.cents, stored.cents != shown.cents, {QStringLiteral("moneys")},
                    {Money::toValue(typed.cents)});
            e.field(typed.addtime != shown.addtime, stored.addtime != shown.addtime,
                    {QStringLiteral("addtime")}, {Db::dateValue(typed.addtime)});
            e.field(QStringLiteral("beizhu"), shown.beizhu, stored.beizhu, typed.beizhu);
        },
        [&](const RecordEdits&, const MoneyRecord& stored) {
            // Uses the merged record so the balances match what the row ends up with. If someone
            // else moved the record to another account and the user changed only the amount, the
            // new amount goes to that other account.
            moveRecordBalances(stored, userChanges(stored, shown, typed));
        });
    tx.commit();
    result.check = recordCheck(saved);
    result.id = saved == RecordEdits::Result::Done ? id : 0;
    return result;
}

// Returns false if the record was already gone, in which case no balance is moved. Deleting twice
// therefore cannot give the amount back twice.
bool deleteRecord(qint64 id)
{
    Db::Transaction tx;
    const std::optional<MoneyRecord> stored = loadRecord(id);
    if (!stored) {
        tx.commit();
        return false;
    }
    removeRecord(*stored);
    tx.commit();
    return true;
}

// Finds a stored record by its contents and ignores r.id. If several are identical, the one with
// the lowest id is returned.
std::optional<MoneyRecord> findRecord(const MoneyRecord& r)
{
    // The amount is compared in rounded cents because equality of REAL values is unreliable. "is"
    // lets an empty date match an empty date, which "=" would not, and ifnull makes a missing note
    // equal to an empty one.
    const QVariant id = Db::scalar(
        QStringLiteral("select id from shouzhi where yuanyin = ? and yuanyin = ? collate binary and "
                       "shouzhi = ? and zhanghao = ? collate binary and leixing = ? collate binary and "
                       "round(moneys * 100) = ? and addtime is ? and ifnull(beizhu, '') = ? collate binary "
                       "order by id limit 1"),
        {r.yuanyin, r.yuanyin, r.shouzhi, r.zhanghao, r.leixing, r.cents, Db::dateValue(r.addtime),
         r.beizhu});
    return id.isValid() ? loadRecord(id.toLongLong()) : std::nullopt;
}

// Works as a unit: if one record's amount cannot be read, the exception leaves all of them in
// place and the balances unmoved. Returns how many were deleted.
int deleteRecordsByReason(const QString& yuanyin)
{
    Db::Transaction tx;
    const QList<MoneyRecord> found = recordsByReason(yuanyin);
    for (const MoneyRecord& r : found)
        removeRecord(r);
    tx.commit();
    return int(found.size());
}

// The outer transaction joins deletion and addition, so if the new record is refused the old ones
// and their effect on the balances remain. If none had this reason, it simply adds the record.
qint64 replaceRecordsByReason(const QString& yuanyin, const MoneyRecord& r)
{
    Db::Transaction tx;
    deleteRecordsByReason(yuanyin);
    const qint64 id = addRecord(r);
    tx.commit();
    return id;
}

// ---- Transfers -----------------------------------------------------------------------------------

TransferResult transfer(qint64 outId, qint64 inId, qint64 cents)
{
    // Both new balances are worked out before either is written, so with one account on both sides
    // the second write would win: moving 30 out of 100 would leave 130.
    if (outId == inId)
        return TransferResult::SameAccount;
    Db::Transaction tx;
    const std::optional<Account> out = loadAccount(outId);
    const std::optional<Account> in = loadAccount(inId);
    // A balance that cannot be read is not taken as 0, nor as too little: it is said so.
    const TransferResult check = !out || !in                  ? TransferResult::NoAccount
                                 : !out->unreadable.isEmpty() ? TransferResult::OutUnreadable
                                 : !in->unreadable.isEmpty()  ? TransferResult::InUnreadable
                                 : out->cents < cents         ? TransferResult::NotEnough
                                                              : TransferResult::Done;
    if (check != TransferResult::Done) {
        tx.commit();
        return check;
    }
    // A result beyond the limit throws here, before any record or balance is written. The balances
    // are read again in raw form because movedBalance judges the stored value itself.
    const qint64 outAfter = movedBalance(out->zhname, storedBalance(outId), -cents);
    const qint64 inAfter = movedBalance(in->zhname, storedBalance(inId), cents);
    const QDate today = Clock::today();
    // The outgoing record carries a negative amount and the incoming one a positive amount, as
    // effect expects for this kind. insertRecord does not use the leading 0, and the category
    // stays empty.
    insertRecord({0, Finance::transferOutReason(), Finance::Transfer, out->zhname, {}, -cents, today, {}});
    insertRecord({0, Finance::transferInReason(), Finance::Transfer, in->zhname, {}, cents, today, {}});
    // The balances are written by id, not moved by name, so exactly the two chosen accounts change
    // even if another has the same name.
    writeBalance(outId, outAfter);
    writeBalance(inId, inAfter);
    tx.commit();
    return TransferResult::Done;
}

} // namespace PostingStore
