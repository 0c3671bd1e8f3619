#pragma once
// Goods (`spkc`) with their stock and average cost, goods categories (`splb`) and stock losses
// (`spsh`), the one writer of these three tables. Goods are known by the pair (category, name), which
// is unique: purchases, sales and losses store the pair, and renames of a goods or a category carry
// into them (into purchases and sales through TradeStore).
//
// Functions that write several rows run in one Db::Transaction, committed also when they refuse (they
// wrote nothing), so a caller's own transaction goes on; all throw DbError.

#include "platform/Pages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Goods
{
    qint64 id = 0; // read only
    QString spmc;  // name
    QString splb;  // category name
    double spsl = 0;
    double cbj = 0;
    QString bz;
    PageKey key; // read only: its place in the list it was read for
    double value() const { return spsl * cbj; }
};

struct GoodsCategory
{
    qint64 id = 0;
    QString name;
};

enum class GoodsSave {
    Done,
    NoCategory,   // the category name is empty or names no category
    CategoryGone, // the category picked (by id) no longer exists
    EmptyName,
    Duplicate,        // another goods of that category has that name
    Gone,             // the goods (or, for a loss, the loss) no longer exists
    ChangedSinceShown // a field changed here (for a loss, any) was changed elsewhere since it was shown
};

enum class CategorySave { Done, EmptyName, Exists, Gone, ChangedSinceShown };

struct Loss
{
    qint64 id = 0; // read only
    QString spmc;
    QString splb;
    double shsl = 0;
    QDate shrq;
    QString bz;
    double value = 0; // read only: quantity times the goods' current average cost
    PageKey key;      // read only: its place in the list it was read for
};

namespace GoodsStore {

// A number as typed: optional blanks around, an optional sign, digits with at most one decimal point.
// Nothing else passes ("", "-", "5-3", "1.2.3", "1e3").
std::optional<double> parseNumber(const QString& text);

// ---- Goods -----------------------------------------------------------------------------------------
// Goods whose name contains `nameLike` (blanks around it ignored; empty = any) and, when given, of
// exactly that category, in entry order: at most `limit` rows (-1: all) after the row of `after`.
QList<Goods> goods(const QString& nameLike = {}, const std::optional<QString>& category = std::nullopt,
                   int limit = -1, const PageKey& after = {});
// The stock value of all those goods in cents: each goods' value rounded to the cent, then summed.
qint64 goodsValueCents(const QString& nameLike = {}, const std::optional<QString>& category = std::nullopt);
std::optional<Goods> loadGoods(qint64 id);
std::optional<Goods> findGoods(const QString& category, const QString& name);
QStringList goodsNames(const QString& category);
// The id of the goods of exactly that pair, case and all (the columns compare case-blind); 0 for none.
qint64 goodsNamed(const QString& category, const QString& name);
// The category is the one picked by `categoryId`, under its present name (CategoryGone when it no
// longer exists), or with `categoryId` 0 the category `g.splb` names, in its stored spelling
// (NoCategory when none does).
GoodsSave addGoods(const Goods& g, qint64* newId = nullptr, qint64 categoryId = 0);
// Writes into goods `id` the fields where `typed` differs from `shown` (the goods as the dialog showed
// it), as RecordEdits does: a field left alone keeps what is stored now (a purchase may have moved the
// stock and cost since), and a field typed here that changed elsewhere since refuses the save. A
// category changed is chosen as addGoods chooses it. A new name or category carries into that goods'
// purchases, sales and losses. One transaction.
GoodsSave saveGoods(qint64 id, const Goods& shown, const Goods& typed, qint64 categoryId = 0);
bool deleteGoods(qint64 id);

// ---- Stock moves of purchases and sales (TradeStore) -----------------------------------------------
// The goods of the pair gain `delta` (a sale takes, its reversal gives back).
void moveStock(const QString& category, const QString& name, double delta);
// A purchase: the goods gain the quantity and their average cost becomes the plain mean of the stored
// cost and `unitCost`, kept unrounded so that returnPurchase (cost x 2 - unit cost) restores it exactly.
void receivePurchase(const QString& category, const QString& name, double quantity, double unitCost);
void returnPurchase(const QString& category, const QString& name, double quantity, double unitCost);

// ---- Categories ------------------------------------------------------------------------------------
QList<GoodsCategory> categories();
QStringList categoryNames();
// The id of the category of exactly that name, case and all; 0 for none.
qint64 categoryNamed(const QString& name);
bool hasCategory(qint64 id);
// Names are stored trimmed of blanks and are unique ignoring case.
CategorySave addCategory(const QString& name, qint64* newId = nullptr);
// The goods, purchases, sales and losses of the category follow the new name. Refused when the
// category bears another name than `shown` (renamed elsewhere since the user saw it).
CategorySave renameCategory(qint64 id, const QString& shown, const QString& name);
// The category and its goods; purchases, sales and losses stay. Refused (nothing deleted) when gone
// or renamed from `shown` since: Gone or ChangedSinceShown.
CategorySave deleteCategory(qint64 id, const QString& shown);

// ---- Losses ----------------------------------------------------------------------------------------
// Losses whose goods still exist, valued at the goods' current average cost, in entry order: at most
// `limit` rows (-1: all) after the row of `after`.
QList<Loss> losses(int limit = -1, const PageKey& after = {});
std::optional<Loss> loadLoss(qint64 id); // without its value
// Each takes the quantity from (and a change or delete first gives the stored one back to) the goods.
// With `goodsId` (the goods picked by id) the loss names those goods as they are named now, Gone when
// they no longer exist.
GoodsSave addLoss(const Loss& l, qint64* newId = nullptr, qint64 goodsId = 0);
// Replaces loss `id`, stored as `shown` (every field as the list showed it), by `l`: Gone when it no
// longer exists, ChangedSinceShown (nothing written) when any field was changed elsewhere since.
GoodsSave saveLoss(qint64 id, const Loss& shown, const Loss& l, qint64 goodsId = 0);
bool deleteLoss(qint64 id);
bool lossExists(qint64 id);

} // namespace GoodsStore
