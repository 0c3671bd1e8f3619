#include "stock/TradeStore.h"

#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "stock/GoodsStore.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kPurchaseColumns =
    QStringLiteral("select id, splb, spmc, cgsl, cbj, zfzh, gys, cgrq, bz from spcg");
const QString kSaleColumns =
    QStringLiteral("select id, splb, spmc, xssl, xsjg, srzh, xsrq, kehu, bz from spxs");

Purchase readPurchase(const QSqlQuery& q)
{
    Purchase p;
    p.id = Db::integer(q.value(0));
    p.splb = Db::text(q.value(1));
    p.spmc = Db::text(q.value(2));
    p.cgsl = Db::number(q.value(3));
    p.cbj = Db::number(q.value(4));
    p.zfzh = Db::text(q.value(5));
    p.gys = Db::text(q.value(6));
    p.cgrq = Db::date(q.value(7));
    p.bz = Db::text(q.value(8));
    return p;
}

Sale readSale(const QSqlQuery& q)
{
    Sale s;
    s.id = Db::integer(q.value(0));
    s.splb = Db::text(q.value(1));
    s.spmc = Db::text(q.value(2));
    s.xssl = Db::number(q.value(3));
    s.xsjg = Db::number(q.value(4));
    s.srzh = Db::text(q.value(5));
    s.xsrq = Db::date(q.value(6));
    s.kehu = Db::text(q.value(7));
    s.bz = Db::text(q.value(8));
    return s;
}

template <typename T> QList<T> readAll(QSqlQuery q, T (*read)(const QSqlQuery&))
{
    QList<T> rows;
    while (Db::next(q))
        rows << read(q);
    return rows;
}

// What a save may not go without: its goods, its account and an amount that fits.
TradeSave check(const QString& category, const QString& name, const QString& account, double quantity,
                double price)
{
    if (!GoodsStore::findGoods(category, name))
        return TradeSave::NoGoods;
    if (!PostingStore::accountNameTaken(account))
        return TradeSave::NoAccount;
    if (!TradeStore::amountCents(quantity, price))
        return TradeSave::TooLarge;
    if (!TradeStore::inWholeCents(quantity, price))
        return TradeSave::NotCents;
    return TradeSave::Done;
}

// Remembers a supplier or customer name once; an empty name is not a name.
void rememberName(const char* table, const QString& name)
{
    if (name.isEmpty())
        return;
    const QString t = QLatin1String(table);
    if (!Db::scalar(QStringLiteral("select 1 from %1 where %1=?").arg(t), {name}).isValid())
        Db::insert(QStringLiteral("insert into %1 (%1) values (?)").arg(t), {name});
}

QStringList names(const char* table)
{
    QStringList list;
    QSqlQuery q = Db::exec(QStringLiteral("select %1 from %1 order by rowid").arg(QLatin1String(table)));
    while (Db::next(q))
        list << Db::text(q.value(0));
    return list;
}

// ---- Postings of one purchase or sale ----------------------------------------------------------------

void postPurchase(qint64 id, const Purchase& p)
{
    GoodsStore::receivePurchase(p.splb, p.spmc, p.cgsl, p.cbj);
    FinanceStore::ensureCategory(Finance::Expense, TradeStore::purchaseCategory());
    PostingStore::addRecord({0, TradeStore::purchaseReason(id), Finance::Expense, p.zfzh,
                             TradeStore::purchaseCategory(), *TradeStore::amountCents(p.cgsl, p.cbj), p.cgrq,
                             QStringLiteral("向") + p.gys + QStringLiteral("采购") + p.spmc});
    rememberName("gys", p.gys);
}

void reversePurchase(const Purchase& p)
{
    GoodsStore::returnPurchase(p.splb, p.spmc, p.cgsl, p.cbj);
    PostingStore::deleteRecordsByReason(TradeStore::purchaseReason(p.id));
}

void postSale(qint64 id, const Sale& s)
{
    GoodsStore::moveStock(s.splb, s.spmc, -s.xssl);
    FinanceStore::ensureCategory(Finance::Income, TradeStore::saleCategory());
    PostingStore::addRecord(
        {0, TradeStore::saleReason(id), Finance::Income, s.srzh, TradeStore::saleCategory(),
         *TradeStore::amountCents(s.xssl, s.xsjg), s.xsrq,
         QStringLiteral("向") + s.kehu + QStringLiteral("销售") + s.spmc + QStringLiteral("的收入！")});
    rememberName("kehu", s.kehu);
}

void reverseSale(const Sale& s)
{
    GoodsStore::moveStock(s.splb, s.spmc, s.xssl);
    PostingStore::deleteRecordsByReason(TradeStore::saleReason(s.id));
}

// What tells purchases and sales apart in the writes they share: their statements (each binding
// values() in order, an update the id after them), the goods, account and amount they are checked
// on, and their postings.
template <typename Row> struct Trade;

template <> struct Trade<Purchase>
{
    static constexpr const char* insert =
        "insert into spcg (splb, spmc, cgsl, cbj, zfzh, gys, cgrq, bz) values (?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* update =
        "update spcg set splb=?, spmc=?, cgsl=?, cbj=?, zfzh=?, gys=?, cgrq=?, bz=? where id=?";
    static constexpr const char* remove = "delete from spcg where id=?";
    static QVariantList values(const Purchase& p)
    {
        return {p.splb, p.spmc, p.cgsl, p.cbj, p.zfzh, p.gys, Db::dateValue(p.cgrq), p.bz};
    }
    static TradeSave check(const Purchase& p) { return ::check(p.splb, p.spmc, p.zfzh, p.cgsl, p.cbj); }
    static std::optional<Purchase> load(qint64 id) { return TradeStore::loadPurchase(id); }
    static void post(qint64 id, const Purchase& p) { postPurchase(id, p); }
    static void reverse(const Purchase& p) { reversePurchase(p); }
};

template <> struct Trade<Sale>
{
    static constexpr const char* insert =
        "insert into spxs (splb, spmc, xssl, xsjg, srzh, xsrq, kehu, bz) values (?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* update =
        "update spxs set splb=?, spmc=?, xssl=?, xsjg=?, srzh=?, xsrq=?, kehu=?, bz=? where id=?";
    static constexpr const char* remove = "delete from spxs where id=?";
    static QVariantList values(const Sale& s)
    {
        return {s.splb, s.spmc, s.xssl, s.xsjg, s.srzh, Db::dateValue(s.xsrq), s.kehu, s.bz};
    }
    static TradeSave check(const Sale& s) { return ::check(s.splb, s.spmc, s.srzh, s.xssl, s.xsjg); }
    static std::optional<Sale> load(qint64 id) { return TradeStore::loadSale(id); }
    static void post(qint64 id, const Sale& s) { postSale(id, s); }
    static void reverse(const Sale& s) { reverseSale(s); }
};

template <typename Row> TradeSave addTrade(const Row& row, qint64* newId)
{
    using T = Trade<Row>;
    Db::Transaction t;
    const TradeSave checked = T::check(row);
    if (checked != TradeSave::Done) {
        t.commit();
        return checked;
    }
    const qint64 id = Db::insert(QLatin1String(T::insert), T::values(row));
    T::post(id, row);
    t.commit();
    if (newId)
        *newId = id;
    return TradeSave::Done;
}

// Reverses the stored row, rewrites it under its number and posts it anew.
template <typename Row> TradeSave saveTrade(qint64 id, const Row& row)
{
    using T = Trade<Row>;
    Db::Transaction t;
    const std::optional<Row> stored = T::load(id);
    const TradeSave checked = stored ? T::check(row) : TradeSave::Gone;
    if (checked != TradeSave::Done) {
        t.commit();
        return checked;
    }
    T::reverse(*stored);
    Db::change(QLatin1String(T::update), T::values(row) << id);
    T::post(id, row);
    t.commit();
    return TradeSave::Done;
}

template <typename Row> bool deleteTrade(qint64 id)
{
    using T = Trade<Row>;
    Db::Transaction t;
    const std::optional<Row> stored = T::load(id);
    if (stored) {
        T::reverse(*stored);
        Db::change(QLatin1String(T::remove), {id});
    }
    t.commit();
    return stored.has_value();
}

} // namespace

namespace TradeStore {

QString purchaseReason(qint64 id)
{
    return QStringLiteral("采购单编号：") + QString::number(id);
}

QString saleReason(qint64 id)
{
    return QStringLiteral("销售单编号：") + QString::number(id);
}

QString purchaseCategory()
{
    return QStringLiteral("采购支出");
}

QString saleCategory()
{
    return QStringLiteral("销售收入");
}

std::optional<qint64> amountCents(double quantity, double price)
{
    const double amount = quantity * price;
    if (!std::isfinite(amount) || std::fabs(amount) >= double(Money::maxYuan))
        return std::nullopt;
    return Money::fromValue(amount);
}

bool inWholeCents(double quantity, double price)
{
    // Within what doubles can tell apart: 3 x 0.1 is 30 cents, 1 x 0.005 is half a cent.
    const double cents = quantity * price * 100.0;
    return std::fabs(cents - std::round(cents)) <= 1e-6 * std::max(1.0, std::fabs(cents));
}

// ---- Purchases -------------------------------------------------------------------------------------

QList<Purchase> purchases(const QDate& from, const QDate& to)
{
    return readAll(Db::exec(kPurchaseColumns + QStringLiteral(" where cgrq>=? and cgrq<=? order by id"),
                            {Db::dateText(from), Db::dateText(to)}),
                   readPurchase);
}

std::optional<Purchase> loadPurchase(qint64 id)
{
    QSqlQuery q = Db::exec(kPurchaseColumns + QStringLiteral(" where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readPurchase(q);
}

TradeSave addPurchase(const Purchase& p, qint64* newId)
{
    return addTrade(p, newId);
}

TradeSave savePurchase(qint64 id, const Purchase& p)
{
    return saveTrade(id, p);
}

bool deletePurchase(qint64 id)
{
    return deleteTrade<Purchase>(id);
}

QStringList suppliers()
{
    return names("gys");
}

// ---- Sales -----------------------------------------------------------------------------------------

QList<Sale> sales(const QDate& from, const QDate& to)
{
    return readAll(Db::exec(kSaleColumns + QStringLiteral(" where xsrq>=? and xsrq<=? order by id desc"),
                            {Db::dateText(from), Db::dateText(to)}),
                   readSale);
}

QList<Sale> searchSales(const SaleQuery& q)
{
    QString sql = kSaleColumns + QStringLiteral(" where xsrq>=? and xsrq<=?");
    QVariantList values{Db::dateText(q.from), Db::dateText(q.to)};
    auto condition = [&](const char* column, const QVariant& value) {
        sql += QStringLiteral(" and %1=?").arg(QLatin1String(column));
        values << value;
    };
    if (q.id)
        condition("id", *q.id);
    if (q.splb)
        condition("splb", *q.splb);
    if (q.spmc)
        condition("spmc", *q.spmc);
    if (q.srzh)
        condition("srzh", *q.srzh);
    if (q.kehu)
        condition("kehu", *q.kehu);
    return readAll(Db::exec(sql + QStringLiteral(" order by xsrq desc, id desc"), values), readSale);
}

std::optional<Sale> loadSale(qint64 id)
{
    QSqlQuery q = Db::exec(kSaleColumns + QStringLiteral(" where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readSale(q);
}

TradeSave addSale(const Sale& s, qint64* newId)
{
    return addTrade(s, newId);
}

TradeSave saveSale(qint64 id, const Sale& s)
{
    return saveTrade(id, s);
}

bool deleteSale(qint64 id)
{
    return deleteTrade<Sale>(id);
}

QStringList customers()
{
    return names("kehu");
}

// ---- Renames of goods and categories ---------------------------------------------------------------

void renameGoods(const QString& oldCategory, const QString& oldName, const QString& newCategory,
                 const QString& newName)
{
    Db::change(QStringLiteral("update spcg set splb=?, spmc=? where splb=? and spmc=?"),
               {newCategory, newName, oldCategory, oldName});
    Db::change(QStringLiteral("update spxs set splb=?, spmc=? where splb=? and spmc=?"),
               {newCategory, newName, oldCategory, oldName});
}

void renameCategory(const QString& from, const QString& to)
{
    Db::change(QStringLiteral("update spcg set splb=? where splb=?"), {to, from});
    Db::change(QStringLiteral("update spxs set splb=? where splb=?"), {to, from});
}

void renameAccount(const QString& from, const QString& to)
{
    Db::change(QStringLiteral("update spcg set zfzh=? where zfzh=?"), {to, from});
    Db::change(QStringLiteral("update spxs set srzh=? where srzh=?"), {to, from});
}

void followAccountRenames()
{
    PostingStore::followAccountRenames(&renameAccount);
}

} // namespace TradeStore
