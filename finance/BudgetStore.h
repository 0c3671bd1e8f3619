#pragma once
// Monthly budgets (`yusuan`: at most one row per year, month and category name) and the actual
// sums they are compared with. Amounts are in cents; a missing or empty budget is 0.
// All functions throw DbError.

#include <QHash>
#include <QString>
#include <optional>

namespace BudgetStore {

// Categories are found by their names case and all: the rows of a namesake in other case (a category
// renamed since, say) are not theirs.
// The budget of `category` for the month, 0 when there is none.
qint64 monthBudget(int year, int month, const QString& category);
// The sum of the amounts of the records filed under `category` dated within the calendar month
// (any kind: transfers have no category and never count), added exactly.
qint64 monthActual(int year, int month, const QString& category);
// The same for every category at once, by category name: a month's budgets and
// its actual sums, each read in one statement. A name missing has no budget and no record.
QHash<QString, qint64> monthBudgets(int year, int month);
QHash<QString, qint64> monthActuals(int year, int month);
// Updates the month's row of the category (`shouzhitype` id), filed under the name it has now, or adds
// one when there is none. Returns that name; nothing is written (nullopt) when the category is gone.
std::optional<QString> setBudget(int year, int month, qint64 categoryId, qint64 cents);

} // namespace BudgetStore
