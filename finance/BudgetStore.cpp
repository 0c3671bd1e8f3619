/*
 * Reads and writes budget rows and adds up the records they are compared with, for one category or
 * for a whole month at once. Names are compared byte for byte, and of several budget rows for one
 * name the lowest rowid counts, so the single and the bulk reads agree. Record amounts become
 * whole cents in SQL before they are added. setBudget is the one function that writes, with lookup
 * and write in a single transaction.
 */
#include "finance/BudgetStore.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"

#include <QDate>
#include <QSqlQuery>

namespace BudgetStore {

qint64 monthBudget(int year, int month, const QString& category)
{
    return Money::fromVariant(Db::scalar(
        QStringLiteral(
            "select y_value from yusuan where y_year = ? and y_month = ? and y_type = ? collate binary "
            "order by rowid limit 1"),
        {year, month, category}));
}

qint64 monthActual(int year, int month, const QString& category)
{
    const QDate first(year, month, 1);
    // A month such as 13 gives an invalid date; the answer is then 0 without a query.
    if (!first.isValid())
        return 0;
    // Rounding each amount first makes 0.1 and 0.2 add up as 10 + 20 = 30 cents, free of binary
    // fractions. The last day is the first of the next month less one: 1 February 2024 leads to 29
    // February. Over no rows sum() is null, hence the coalesce.
    return Db::scalar(
               QStringLiteral("select coalesce(sum(cast(round(moneys * 100) as integer)), 0) from shouzhi "
                              "where addtime >= ? and addtime <= ? and leixing = ? collate binary"),
               {Db::dateText(first), Db::dateText(first.addMonths(1).addDays(-1)), category})
        .toLongLong();
}

QHash<QString, qint64> monthBudgets(int year, int month)
{
    QHash<QString, qint64> budgets;
    QSqlQuery q = Db::exec(
        QStringLiteral("select y_type, y_value from yusuan where y_year = ? and y_month = ? order by rowid"),
        {year, month});
    while (Db::next(q)) {
        const QString key = Db::text(q.value(0));
        if (!budgets.contains(key)) // the first row of a category counts, as monthBudget reads it
            budgets.insert(key, Money::fromVariant(q.value(1)));
    }
    return budgets;
}

QHash<QString, qint64> monthActuals(int year, int month)
{
    QHash<QString, qint64> actuals;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return actuals;
    QSqlQuery q =
        Db::exec(QStringLiteral("select leixing, sum(cast(round(moneys * 100) as integer)) from shouzhi "
                                "where addtime >= ? and addtime <= ? group by leixing collate binary"),
                 {Db::dateText(first), Db::dateText(first.addMonths(1).addDays(-1))});
    while (Db::next(q)) {
        if (!q.value(0).isNull()) // transfers have no category
            actuals.insert(Db::text(q.value(0)), q.value(1).toLongLong());
    }
    return actuals;
}

std::optional<QString> setBudget(int year, int month, qint64 categoryId, qint64 cents)
{
    // Checked in the same transaction: the other program may delete the category meanwhile.
    Db::Transaction tx;
    const QVariant name =
        Db::scalar(QStringLiteral("select typename from shouzhitype where id = ?"), {categoryId});
    if (!name.isValid()) {
        tx.commit(); // nothing written: a caller's own transaction goes on
        return std::nullopt;
    }
    const QString category = Db::text(name);
    // The row of this very name: a namesake in other case is another category's budget.
    const int changed = Db::change(
        QStringLiteral("update yusuan set y_value = ? where y_type = ? collate binary and y_year = ? and "
                       "y_month = ?"),
        {Money::toValue(cents), category, year, month});
    // No row matched, so the month has no budget under this name yet. Updating first keeps a
    // second entry from adding a second row.
    if (changed == 0) {
        Db::exec(QStringLiteral("insert into yusuan (y_year, y_month, y_type, y_value) values (?, ?, ?, ?)"),
                 {year, month, category, Money::toValue(cents)});
    }
    tx.commit();
    return category;
}

} // namespace BudgetStore
