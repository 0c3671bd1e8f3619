#pragma once
// What the finance windows and the day review read, the account categories (`zhanghaotype`) and
// the income and expense categories (`shouzhitype`), the one writer of both, in quorvel_time and in
// quorvel_stock alike. Nothing here moves a balance: that is PostingStore's alone.
// All functions throw DbError.

#include "finance/PostingStore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A reason and its amount, as the day review lists them.
struct DayMoney
{
    QString yuanyin;
    qint64 cents = 0;
};

// A row of the transfer dialog's month list.
struct TransferRow
{
    qint64 id = 0;
    QString yuanyin;
    QString zhname; // the joined account's name
    qint64 cents = 0;
    QDate addtime;
};

// One row of `shouzhitype`.
struct MoneyCategory
{
    qint64 id = 0;
    int shouzhi = Finance::Income;
    QString name; // typename
};

enum class MoneyCategoryChange {
    Done,
    NameTaken,        // a category of either kind has the name (case-blind)
    Gone,             // the category no longer exists
    ChangedSinceShown // renamed elsewhere since the name was shown: nothing written
};

struct AccountType
{
    qint64 id = 0;
    QString name; // typename
};

namespace FinanceStore {

// Records of `kind` (income or expense) dated `day`, in the order they were added.
QList<DayMoney> dayRecords(const QDate& day, int kind);
// Transfer rows dated `from` or later whose account still exists, newest day first.
QList<TransferRow> transfersSince(const QDate& from);

// ---- Account categories --------------------------------------------------------------------------
QList<AccountType> accountTypes(); // in table order
std::optional<AccountType> accountType(qint64 id);
bool accountTypeExists(const QString& name); // by the name case and all
// The id of the category named `name`, case and all (the column compares case-blind); 0 for none.
qint64 accountTypeNamed(const QString& name);
qint64 addAccountType(const QString& name);
// Renames category `id` to `typed` when the user changed it from `shown` (the name as shown), through
// RecordEdits::save: refused when it was renamed elsewhere since, Gone when it no longer exists. The
// accounts that bore its old name take the new one.
RecordEdits::Result renameAccountType(qint64 id, const QString& shown, const QString& typed);
// Accounts keep the name. Refused (nothing deleted) when gone or renamed from `shown` since.
RecordEdits::Result deleteAccountType(qint64 id, const QString& shown);

// ---- Income and expense categories ---------------------------------------------------------------
QList<MoneyCategory> categories(int kind); // in table order
std::optional<MoneyCategory> category(qint64 id);
bool categoryExists(int kind, const QString& name); // by the name case and all
// The id of the category of `kind` named `name`, case and all; 0 for none.
qint64 categoryNamed(int kind, const QString& name);
// The category manager: a name is refused when a category of either kind has it, on add and on
// rename alike: budgets, statistics and templates find a category by its name alone. Records,
// budgets and templates keep the name they were filed under.
MoneyCategoryChange addCategory(int kind, const QString& name, qint64* newId = nullptr);
// The name `typed` when the user changed it from `shown`, as renameAccountType writes it.
MoneyCategoryChange renameCategory(qint64 id, const QString& shown, const QString& typed);
// Refused (nothing deleted) when gone or renamed from `shown` since.
RecordEdits::Result deleteCategory(qint64 id, const QString& shown);
// The stock program's own category of a purchase or sale: added when none of that kind and name
// exists, whatever the other kind holds, since its records must be filed under it. True when added.
bool ensureCategory(int kind, const QString& name);

} // namespace FinanceStore
