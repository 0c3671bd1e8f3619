/*
 * Builds the goods, accounts, purchases and sales that the stock tests work on, through the
 * program's own stores and not by raw SQL. goods and account write at once and hand back the new
 * id, while purchase and sale only fill in a record, which a test passes to TradeStore or to
 * changePurchase and changeSale. A trade names its goods and account by text, so those have to be
 * stored before it.
 */
#pragma once
// Rows the stock tests start from: goods categories, goods and accounts.

#include "finance/PostingStore.h"
#include "stock/GoodsStore.h"
#include "stock/TradeStore.h"

#include <QTreeWidget>

namespace StockSeed {

inline qint64 goods(const QString& category, const QString& name, double quantity, double cost)
{
    // The category must exist before the goods, since addGoods refuses goods without one.
    if (!GoodsStore::categoryNames().contains(category))
        GoodsStore::addCategory(category);
    Goods g;
    g.splb = category;
    g.spmc = name;
    g.spsl = quantity;
    g.cbj = cost;
    qint64 id = 0;
    GoodsStore::addGoods(g, &id);
    return id;
}

inline qint64 account(const QString& name, qint64 cents)
{
    // Stays 0 unless the store fills it in. The amount is in cents: 100000 is 1000 yuan.
    qint64 id = 0;
    PostingStore::addAccount(Account{0, name, QStringLiteral("现金"), cents, QDate(2026, 12, 1), {}, {}},
                             &id);
    return id;
}

inline qint64 balance(qint64 accountId)
{
    // The account has to exist, because the loaded value is used unchecked.
    return PostingStore::loadAccount(accountId)->cents;
}

inline Purchase purchase(const QString& category, const QString& name, double quantity, double cost,
                         const QString& account, const QDate& day = QDate(2026, 12, 13))
{
    Purchase p;
    p.splb = category;
    p.spmc = name;
    p.cgsl = quantity;
    p.cbj = cost;
    p.zfzh = account;
    p.gys = QStringLiteral("供货商甲");
    p.cgrq = day;
    return p;
}

inline Sale sale(const QString& category, const QString& name, double quantity, double price,
                 const QString& account, const QDate& day = QDate(2026, 12, 13))
{
    Sale s;
    s.splb = category;
    s.spmc = name;
    s.xssl = quantity;
    s.xsjg = price;
    s.srzh = account;
    s.kehu = QStringLiteral("客户乙");
    s.xsrq = day;
    return s;
}

// Changes made by a user who saw the row as stored now: every field that differs is written.
inline TradeSave changePurchase(qint64 id, const Purchase& p, bool* postingMissing = nullptr)
{
    // If the purchase is gone, p stands in for the values shown, and the store is left to answer
    // for the missing row.
    return TradeStore::savePurchase(id, TradeStore::loadPurchase(id).value_or(p), p, postingMissing);
}

inline TradeSave changeSale(qint64 id, const Sale& s, bool* postingMissing = nullptr)
{
    return TradeStore::saveSale(id, TradeStore::loadSale(id).value_or(s), s, postingMissing);
}

inline GoodsSave changeGoods(const Goods& g)
{
    return GoodsStore::saveGoods(g.id, GoodsStore::loadGoods(g.id).value_or(g), g);
}

inline QStringList column(const QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

} // namespace StockSeed
