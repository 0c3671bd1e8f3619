#pragma once
// The posting module: every change of an account balance (`zhanghao.moneys`) goes through here,
// in quorvel_time and in quorvel_stock alike. An account's balance is its base (the amount it was
// created or last set with) plus what its records add: income adds, expense subtracts, a transfer
// row adds its signed amount. Each operation checks everything before its first write and runs
// in one Db::Transaction (they nest, so a caller may wrap several in its own), so a balance never
// moves without its record or the other way round. All functions throw DbError.
//
// Records and accounts refer to each other by name, as the shared file always has; account names
// are kept unique (case-blind, as the column compares) so a name finds one account.

#include "platform/Pages.h"
#include "platform/RecordEdits.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Finance {
enum Kind { Income = 0, Expense = 1, Transfer = 3 };

// Fixed reason texts of the two rows of a transfer.
QString transferOutReason(); // 转帐支出
QString transferInReason();  // 转帐收入
} // namespace Finance

// One row of `zhanghao`. Amounts are in cents.
struct Account
{
    qint64 id = 0; // read only
    QString zhname;
    QString leixing;
    qint64 cents = 0; // moneys: the balance
    QDate addtime;
    QString haoma;
    QString beizhu;
    // The stored balance as it stands when it cannot be read as an amount (text that is no number,
    // a value beyond Money::maxYuan); cents is 0 then and means nothing. Empty for a readable balance.
    QString unreadable = QString();
};

// One row of `shouzhi`. Amounts are in cents; a transfer's outgoing row holds a negative amount.
struct MoneyRecord
{
    qint64 id = 0; // read only
    QString yuanyin;
    int shouzhi = Finance::Income;
    QString zhanghao;
    QString leixing;
    qint64 cents = 0; // moneys
    QDate addtime;
    QString beizhu;
};

// A record as a long list reads it a page at a time: with its place in the list's order.
struct MoneyRecordRow
{
    qint64 id = 0;
    MoneyRecord record;
    PageKey key;
};

enum class AccountChange {
    Done,
    NameTaken,         // another account has this name
    NameInRecords,     // records of no existing account still carry this name
    Gone,              // the account no longer exists
    BalanceMoved,      // the stored balance is no longer the one the user saw (a posting came in between)
    ChangedSinceShown, // a field changed here was changed elsewhere since it was shown
    NoCategory         // the category chosen is no account category (deleted since the box was filled)
};

// Why the finance window's add or modify of a record wrote nothing, or Done.
enum class RecordCheck {
    Done,
    Gone,             // the record no longer exists
    NoAccount,        // the account chosen is no account (deleted or renamed since the box was filled)
    NoCategory,       // the category chosen is no category of the record's kind
    AccountGone,      // the record's own account no longer exists: a new amount cannot be posted to it
    ChangedSinceShown // a field changed here was changed elsewhere since it was shown
};

// The entries the user picked, by their ids, in the account and category boxes of a record (0: the
// box was left alone or lists no ids): a save writes each one's present name, read inside its own
// transaction, so a rename made since the pick is followed and a delete refuses the save.
struct RecordPicks
{
    qint64 account = 0;
    qint64 category = 0;
};

struct RecordSave
{
    RecordCheck check = RecordCheck::Done;
    QString name;  // the account or category refused
    qint64 id = 0; // the record written
};

enum class TransferResult {
    Done,
    SameAccount,   // out and in are one account
    NoAccount,     // out or in no longer exists
    NotEnough,     // the out balance is less than the amount
    OutUnreadable, // the out account's balance cannot be read (Account::unreadable)
    InUnreadable   // the in account's balance cannot be read
};

namespace PostingStore {

// What a record of `kind` and `cents` adds to its account's balance.
qint64 effect(int kind, qint64 cents);

// ---- Balances ------------------------------------------------------------------------------------
// Moves the balance of the account named `account`, case and all, by `deltaCents`; a name that
// matches no account changes nothing (money is never posted to an account another bears the name of
// in another case). A stored balance that cannot be read (not a number, not finite, beyond
// Money::maxYuan) or a result beyond the limit throws DbError and writes nothing: postings,
// changes, deletes and transfers all go through this check.
void moveBalance(const QString& account, qint64 deltaCents);

// ---- Accounts ------------------------------------------------------------------------------------
QList<Account> accounts();  // in table order
QStringList accountNames(); // in table order
std::optional<Account> loadAccount(qint64 id);
// Is there an account named `name`, case and all?
bool accountExists(const QString& name);
// The id of the account named `name`, case and all (the column compares case-blind); 0 for none.
qint64 accountNamed(const QString& name);
// Is `name` the name of an account other than `exceptId`? Case-blind: names stay unique ignoring case.
bool accountNameTaken(const QString& name, qint64 exceptId = 0);
// Do records of no existing account carry `name` (case-blind, as a name taken)? A record belongs to
// the account of its very name only. Such a name is refused for a new or renamed account: it would
// adopt those records and its balance would no longer follow its own.
bool accountNameOrphaned(const QString& name);
// Adds an account with its opening balance; `newId` receives its id.
AccountChange addAccount(const Account& a, qint64* newId = nullptr);
// The finance window's add: as addAccount, refused with nothing written (NoCategory) when, checked in
// the same transaction, a category is given that is no account category.
// With `typeId` (the category picked by its id), the account takes that category's present name.
AccountChange addCheckedAccount(const Account& a, qint64* newId = nullptr, qint64 typeId = 0);
// Writes name, category, opening day, number and note of account `id`, and its balance only when
// `writeBalance`. A new name is carried to the account's records and to every registered follower.
// With `shown` (the account as the user saw it), a balance is written only over that same stored
// balance: when a posting moved it since, nothing is written and the result is BalanceMoved; and the
// other fields through RecordEdits::save: only where `a` differs from `shown`, nothing when such a
// field was changed elsewhere since (ChangedSinceShown), and a category changed to must exist
// (NoCategory); the account keeps its own one when the user left it alone, even when it no longer
// exists. Without `shown` every field is written. A category changed to and picked by its id
// (`typeId`) is written by its present name, refused (NoCategory) when it is gone. A refusal commits
// its transaction (nothing was written), so a caller's own transaction goes on.
AccountChange updateAccount(qint64 id, const Account& a, bool writeBalance,
                            const std::optional<Account>& shown = std::nullopt, qint64 typeId = 0);
// A store above this one that keeps copies of account names (the stock program's purchases and
// sales) registers how its rows follow a rename; updateAccount runs every follower inside the
// rename's transaction, after the records. Registering one twice keeps it once. This store may not
// know those stores, so whoever links them registers them (quorvel_time's wiring, quorvel_stock's
// start).
using AccountRenameFollower = void (*)(const QString& from, const QString& to);
void followAccountRenames(AccountRenameFollower follower);
// Deletes the account row; its records keep its name. False when it was gone already.
bool deleteAccount(qint64 id);
// Every account of category `from` takes category `to` (a category renamed).
void renameAccountCategory(const QString& from, const QString& to); // accounts of exactly `from`

// ---- Records -------------------------------------------------------------------------------------
std::optional<MoneyRecord> loadRecord(qint64 id);
// Records of `kind` dated `from` to `to` (both included), newest day first and the newest record first
// within a day.
QList<MoneyRecord> records(int kind, const QDate& from, const QDate& to);
// The same, only those filed under one of `categories` (none gives no record).
QList<MoneyRecord> records(int kind, const QDate& from, const QDate& to, const QStringList& categories);
// The same a page at a time: at most `limit` (-1: all) of those records after the row of `after`
// (empty: from the first), narrowed to `categories` when given.
QList<MoneyRecordRow> recordPage(int kind, const QDate& from, const QDate& to,
                                 const std::optional<QStringList>& categories, const PageKey& after,
                                 int limit);
// What those records add up to, exactly, in cents (each amount as the lists show it).
qint64 recordsTotal(int kind, const QDate& from, const QDate& to, const QStringList& categories);
// Inserts the record and moves its account's balance; returns the new id.
qint64 addRecord(const MoneyRecord& r);
// Takes the stored amount back from the stored account, rewrites reason, account, category,
// amount, day and note (the kind stays as stored) and applies the new amount to the new account:
// the stock program's posting of its own record, computed by it. False (nothing written) when the
// record is gone.
bool changeRecord(qint64 id, const MoneyRecord& r);
// The finance window's add: as addRecord, refused with nothing written when, checked in the same
// transaction, the account is no account or the category (when one is given) no category of the
// record's kind. The entries picked by id (`picks`) are written by their present names.
RecordSave addCheckedRecord(const MoneyRecord& r, const RecordPicks& picks = {});
// The finance window's modify, through RecordEdits::save: writes the fields where `typed` differs
// from `shown` (the record as the boxes showed it) and moves the balances as changeRecord does; a
// field left alone keeps its stored value, also when the other program changed it since, and one
// typed here that also changed elsewhere since it was shown refuses the save (ChangedSinceShown).
// An account or category the user changed to must exist; the record keeps its own when the user
// left its box alone, even when it no longer exists, but then a new amount is refused (AccountGone):
// nothing can be posted to an account that is gone. Moved off a gone account, the record's amount
// goes onto the new one. Refusals commit (nothing was written).
// An account or category changed to and picked by id (`picks`) is written by its present name.
RecordSave changeCheckedRecord(qint64 id, const MoneyRecord& shown, const MoneyRecord& typed,
                               const RecordPicks& picks = {});
// Takes the record's amount back from its account and deletes it. False when it was gone.
bool deleteRecord(qint64 id);
// The first record (by id) with r's reason, kind, account, category, day and note (each to the letter) that
// holds r's amount to the cent: how the stock program finds the one record a purchase or sale posted,
// as it posted it.
std::optional<MoneyRecord> findRecord(const MoneyRecord& r);
// The same for every record whose reason is exactly `yuanyin` (the stock program's link to its
// purchases and sales). Returns the number of records deleted.
int deleteRecordsByReason(const QString& yuanyin);
// Deletes the records of `yuanyin` as above and adds `r` in their place, in one transaction.
qint64 replaceRecordsByReason(const QString& yuanyin, const MoneyRecord& r);

// ---- Transfers -----------------------------------------------------------------------------------
// Moves `cents` (> 0) from account `outId` to account `inId` today: two records of kind 3 without
// category ("转帐支出" with the negated amount on the out account, "转帐收入" on the in account),
// and both balances. The out balance must hold the amount (an equal amount passes).
TransferResult transfer(qint64 outId, qint64 inId, qint64 cents);

} // namespace PostingStore
