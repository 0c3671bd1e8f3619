#pragma once
// Rows and windows the finance tests start from.

#include "finance/FinanceStore.h"
#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "support/Fixture.h"
#include "ui/Windows.h"

#include <QTreeWidget>

namespace FinanceSeed {

inline qint64 account(const QString& name, qint64 cents, const QString& type = QStringLiteral("现金"))
{
    qint64 id = 0;
    PostingStore::addAccount(Account{0, name, type, cents, QDate(2026, 12, 1), {}, {}}, &id);
    return id;
}

inline qint64 record(int kind, const QString& accountName, qint64 cents,
                     const QDate& day = QDate(2026, 12, 13), const QString& reason = QStringLiteral("工资"),
                     const QString& category = QStringLiteral("工资"))
{
    return PostingStore::addRecord(MoneyRecord{0, reason, kind, accountName, category, cents, day, {}});
}

inline qint64 balance(qint64 id)
{
    return PostingStore::loadAccount(id)->cents;
}

// Renames by a user who saw the name as stored now.
inline bool renameAccountType(qint64 id, const QString& name)
{
    const std::optional<AccountType> t = FinanceStore::accountType(id);
    return FinanceStore::renameAccountType(id, t ? t->name : name, name) == RecordEdits::Result::Done;
}

inline MoneyCategoryChange renameCategory(qint64 id, const QString& name)
{
    const std::optional<MoneyCategory> c = FinanceStore::category(id);
    return FinanceStore::renameCategory(id, c ? c->name : name, name);
}

// The finance window's default instance, loaded and shown.
inline Frmcw* openWindow()
{
    Frmcw* w = Windows::get<Frmcw>();
    w->show();
    return w;
}

inline QStringList column(const QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// Clicks a list row the way the user does: it becomes the current row, then the click rule runs.
template <typename F> void clickRow(QTreeWidget* list, int row, F rule)
{
    list->setCurrentItem(list->topLevelItem(row));
    rule();
}

} // namespace FinanceSeed
