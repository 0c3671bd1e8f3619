#pragma once
// Purchases (`spcg`) and sales (`spxs`) with the supplier (`gys`) and customer (`kehu`) names typed
// into them, the one writer of these four tables. Each purchase and sale moves its goods' stock
// (through GoodsStore) and is posted into the finance tables
// through the posting module: an expense record "采购单编号：<id>" under 采购支出 for a purchase, an
// income record "销售单编号：<id>" under 销售收入 for a sale, each moving its account's balance.
//
// Every add, change and delete is one Db::Transaction: row, stock, average cost, balance and record
// move together or not at all. Saves check the goods and the account before their first write, and
// an amount (quantity times price, exactly, MoneyText::product) that is whole cents inside the
// limit. A change or delete reverses the stored row (by id) on its goods, and touches one finance
// record, its own: the one with its reason, kind, account, category, amount, day and note. A record
// the user made with the same reason, or the posting after the user changed any of its fields in the
// finance window, is not it and stays; with no record of its own no money moves back, so nothing is
// counted twice. A rename of goods takes the notes of their rows' own records along. A change writes its
// posting over its own record (or adds one when it has none). A change writes into the row only the fields
// the user changed from the row as shown; a field left alone keeps what is stored now (a customer or note
// changed elsewhere), and one typed here that also changed elsewhere since it was shown refuses the change
// with nothing written; a change of no field writes nothing at all (no goods or money move). Refusals commit
// their transaction (nothing was written), so a caller's own transaction goes on. A change or delete that
// found no record of its own sets its `postingMissing`, so the user is told that the money was not reversed.
// All functions throw DbError.

#include "platform/Pages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Purchase
{
    qint64 id = 0;   // read only: the purchase number
    QString splb;    // goods category
    QString spmc;    // goods name
    double cgsl = 0; // quantity
    double cbj = 0;  // unit cost
    QString zfzh;    // paying account
    QString gys;     // supplier
    QDate cgrq;
    QString bz;
    PageKey key = {}; // read only: its place in the list it was read for
};

struct Sale
{
    qint64 id = 0; // read only: the sale number
    QString splb;
    QString spmc;
    double xssl = 0; // quantity
    double xsjg = 0; // unit price
    QString srzh;    // receiving account
    QDate xsrq;
    QString kehu; // customer
    QString bz;
    PageKey key = {}; // read only: its place in the list it was read for
};

enum class TradeSave {
    Done,
    NoGoods,          // no goods of that category and name
    NoAccount,        // no account of that name
    TooLarge,         // quantity times price is beyond what an amount may be
    NotCents,         // quantity times price is no whole number of cents: the posting could not equal it
    Gone,             // the purchase or sale no longer exists
    ChangedSinceShown // a field changed here was changed elsewhere since it was shown
};

// The goods and account picked by their ids in a trade's boxes (0: the box was left alone or lists
// no ids): a save writes their present names, read inside its own transaction, so a rename made
// since the pick is followed and one deleted refuses the save (NoGoods, NoAccount).
struct TradePicks
{
    qint64 goods = 0;
    qint64 account = 0;
};

// The conditions of the sales search; an empty optional is no condition.
struct SaleQuery
{
    QDate from;
    QDate to;
    std::optional<qint64> id;
    std::optional<QString> splb;
    std::optional<QString> spmc;
    std::optional<QString> srzh;
    std::optional<QString> kehu;
};

// A supplier or customer name remembered, with its row's id.
struct PartyName
{
    qint64 id = 0;
    QString name;
};

namespace TradeStore {

QString purchaseReason(qint64 id); // 采购单编号：<id>
QString saleReason(qint64 id);     // 销售单编号：<id>
QString purchaseCategory();        // 采购支出 (expense)
QString saleCategory();            // 销售收入 (income)

// ---- Purchases -------------------------------------------------------------------------------------
// Purchases dated `from` to `to` (both included), in entry order.
QList<Purchase> purchases(const QDate& from, const QDate& to);
// The same a page at a time: at most `limit` rows (-1: all) after the row of `after`.
QList<Purchase> purchases(const QDate& from, const QDate& to, int limit, const PageKey& after);
// What those purchases paid in cents: each one's amount rounded to the cent, then summed.
qint64 purchasesCents(const QDate& from, const QDate& to);
std::optional<Purchase> loadPurchase(qint64 id);
// The goods gain the quantity and their average cost becomes the plain mean of the stored cost and
// the unit cost (kept unrounded, so a reversal, cost x 2 - unit cost, returns it exactly); the
// account pays the amount; the supplier's name is remembered. `newId` receives the purchase number.
TradeSave addPurchase(const Purchase& p, qint64* newId = nullptr, const TradePicks& picks = {});
// Reverses the stored purchase, writes what `typed` changed from `shown` under the same number and
// posts the purchase as it then stands anew.
TradeSave savePurchase(qint64 id, const Purchase& shown, const Purchase& typed,
                       bool* postingMissing = nullptr, const TradePicks& picks = {});
bool deletePurchase(qint64 id, bool* postingMissing = nullptr);
QStringList suppliers(); // in entry order
QList<PartyName> supplierNames();

// ---- Sales -----------------------------------------------------------------------------------------
// Sales dated `from` to `to`, newest number first.
QList<Sale> sales(const QDate& from, const QDate& to);
// The same a page at a time: at most `limit` rows (-1: all) after the row of `after`.
QList<Sale> sales(const QDate& from, const QDate& to, int limit, const PageKey& after);
// What those sales received in cents: each one's amount rounded to the cent, then summed.
qint64 salesCents(const QDate& from, const QDate& to);
// Sales matching `q`, newest day first (the newest number first within a day).
QList<Sale> searchSales(const SaleQuery& q);
QList<Sale> searchSales(const SaleQuery& q, int limit, const PageKey& after);
std::optional<Sale> loadSale(qint64 id);
// The goods lose the quantity (the stock may go below 0; the average cost stays), the account
// receives the amount, the customer's name is remembered. `newId` receives the sale number.
TradeSave addSale(const Sale& s, qint64* newId = nullptr, const TradePicks& picks = {});
TradeSave saveSale(qint64 id, const Sale& shown, const Sale& typed, bool* postingMissing = nullptr,
                   const TradePicks& picks = {});
bool deleteSale(qint64 id, bool* postingMissing = nullptr);
QStringList customers(); // in entry order
QList<PartyName> customerNames();

// ---- Renames of goods and categories (GoodsStore) --------------------------------------------------
// Purchases and sales of goods (`oldCategory`, `oldName`, case and all) name the goods by the new pair.
void renameGoods(const QString& oldCategory, const QString& oldName, const QString& newCategory,
                 const QString& newName);
// Purchases and sales of category `from` (case and all) name category `to`.
void renameCategory(const QString& from, const QString& to);

// ---- Renames of accounts (PostingStore) ------------------------------------------------------------
// Purchases paid from and sales paid into account `from` (case and all) name account `to`.
void renameAccount(const QString& from, const QString& to);
// Registers renameAccount with PostingStore, so an account rename in either program carries to the
// purchases and sales in the same transaction.
void followAccountRenames();

} // namespace TradeStore
