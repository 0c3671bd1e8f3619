#include "stock/TradeStore.h"

#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "platform/MoneyText.h"
#include "platform/RecordEdits.h"
#include "stock/GoodsStore.h"

namespace {

const QString kPurchaseSelect = QStringLiteral("select id, splb, spmc, cgsl, cbj, zfzh, gys, cgrq, bz");
const QString kPurchaseColumns = kPurchaseSelect + QStringLiteral(" from spcg");
const QString kSaleSelect = QStringLiteral("select id, splb, spmc, xssl, xsjg, srzh, xsrq, kehu, bz");
const QString kSaleColumns = kSaleSelect + QStringLiteral(" from spxs");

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

// A page of rows of `sql` (the row's nine columns, then the key columns of `order`) after `after`.
template <typename T>
QList<T> readPage(QString sql, QVariantList values, const PageOrder& order, const PageKey& after, int limit,
                  T (*read)(const QSqlQuery&))
{
    sql += order.page(after, limit, values);
    QSqlQuery q = Db::exec(sql, values);
    QList<T> rows;
    while (Db::next(q)) {
        rows << read(q);
        rows.last().key = order.keyOf(q, 9);
    }
    return rows;
}

// " from <table> where id in (...)": the ids of one page of the rows dated within the range bound
// first in `values`, in id order. The ids come from the date index alone, so only the page's rows are
// read whole: ordering the range's rows themselves by id would read every one of them first.
QString idsInRange(const char* table, const char* dateColumn, const PageOrder& order, const PageKey& after,
                   int limit, QVariantList& values)
{
    return QStringLiteral(" from %1 where id in (select id from %1 where %2>=? and %2<=?")
               .arg(QLatin1String(table), QLatin1String(dateColumn)) +
           order.page(after, limit, values) + QLatin1Char(')');
}

// The sum of quantity times price over the rows of `where`, each product rounded to the cent as the
// lists show it (half away from zero), in whole cents.
qint64 centsOf(const char* table, const char* quantity, const char* price, const QString& where,
               const QVariantList& values)
{
    return Db::scalar(
               QStringLiteral("select coalesce(sum(cast(round(%2 * %3 * 100) as integer)), 0) from %1 ")
                       .arg(QLatin1String(table), QLatin1String(quantity), QLatin1String(price)) +
                   where,
               values)
        .toLongLong();
}

// What a save may not go without: its goods, its account and, unless it keeps the stored amount,
// an amount that is whole cents inside the limit.
TradeSave check(const QString& category, const QString& name, const QString& account, double quantity,
                double price, bool amountKept)
{
    if (!GoodsStore::findGoods(category, name))
        return TradeSave::NoGoods;
    if (!PostingStore::accountExists(account)) // the very name: its balance moves by it
        return TradeSave::NoAccount;
    if (amountKept)
        return TradeSave::Done;
    switch (MoneyText::product(quantity, price).verdict) {
    case MoneyText::ProductVerdict::TooLarge:
        return TradeSave::TooLarge;
    case MoneyText::ProductVerdict::NotCents:
        return TradeSave::NotCents;
    case MoneyText::ProductVerdict::Cents:
        break;
    }
    return TradeSave::Done;
}

// Remembers a supplier or customer name once (in any case); an empty name is not a name.
void rememberName(const char* table, const QString& name)
{
    if (name.isEmpty())
        return;
    const QString t = QLatin1String(table);
    if (!Db::scalar(QStringLiteral("select 1 from %1 where %1=?").arg(t), {name}).isValid())
        Db::insert(QStringLiteral("insert into %1 (%1) values (?)").arg(t), {name});
}

QList<PartyName> names(const char* table)
{
    QList<PartyName> list;
    QSqlQuery q =
        Db::exec(QStringLiteral("select rowid, %1 from %1 order by rowid").arg(QLatin1String(table)));
    while (Db::next(q))
        list.append({Db::integer(q.value(0)), Db::text(q.value(1))});
    return list;
}

QStringList textsOf(const QList<PartyName>& names)
{
    QStringList texts;
    for (const PartyName& n : names)
        texts << n.name;
    return texts;
}

// The rows of one goods pair, or of one category, found by the very names (the columns compare
// case-blind): a rename moves only the rows of the name renamed.
const QString kPairIs = QStringLiteral("splb = ? collate binary and spmc = ? collate binary");
const QString kCategoryIs = QStringLiteral("splb = ? collate binary");

// ---- Postings of one purchase or sale ----------------------------------------------------------------

// What tells purchases and sales apart in the writes they share: their table and statements (each
// binding values() in order), their fields, how they move the goods and how their posting reads.
template <typename Row> struct Trade;

template <> struct Trade<Purchase>
{
    static constexpr const char* table = "spcg";
    static constexpr const char* insert =
        "insert into spcg (splb, spmc, cgsl, cbj, zfzh, gys, cgrq, bz) values (?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* remove = "delete from spcg where id=?";
    static constexpr const char* partyTable = "gys";
    static constexpr int kind = Finance::Expense;
    static constexpr QString Purchase::*accountField = &Purchase::zfzh;
    static QVariantList values(const Purchase& p)
    {
        return {p.splb, p.spmc, p.cgsl, p.cbj, p.zfzh, p.gys, Db::dateValue(p.cgrq), p.bz};
    }
    // Runs `f(column, member)` for every field the modify dialog may change.
    template <typename F> static void eachField(F&& f)
    {
        f("splb", &Purchase::splb), f("spmc", &Purchase::spmc), f("cgsl", &Purchase::cgsl);
        f("cbj", &Purchase::cbj), f("zfzh", &Purchase::zfzh), f("gys", &Purchase::gys);
        f("cgrq", &Purchase::cgrq), f("bz", &Purchase::bz);
    }
    static double quantity(const Purchase& p) { return p.cgsl; }
    static double price(const Purchase& p) { return p.cbj; }
    static const QString& account(const Purchase& p) { return p.zfzh; }
    static const QString& party(const Purchase& p) { return p.gys; }
    static QDate day(const Purchase& p) { return p.cgrq; }
    static QString reason(qint64 id) { return TradeStore::purchaseReason(id); }
    static QString category() { return TradeStore::purchaseCategory(); }
    static QString note(const Purchase& p)
    {
        return QStringLiteral("向") + p.gys + QStringLiteral("采购") + p.spmc;
    }
    static std::optional<Purchase> load(qint64 id) { return TradeStore::loadPurchase(id); }
    static void takeGoods(const Purchase& p) { GoodsStore::receivePurchase(p.splb, p.spmc, p.cgsl, p.cbj); }
    static void returnGoods(const Purchase& p) { GoodsStore::returnPurchase(p.splb, p.spmc, p.cgsl, p.cbj); }
};

template <> struct Trade<Sale>
{
    static constexpr const char* table = "spxs";
    static constexpr const char* insert =
        "insert into spxs (splb, spmc, xssl, xsjg, srzh, xsrq, kehu, bz) values (?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* remove = "delete from spxs where id=?";
    static constexpr const char* partyTable = "kehu";
    static constexpr int kind = Finance::Income;
    static constexpr QString Sale::*accountField = &Sale::srzh;
    static QVariantList values(const Sale& s)
    {
        return {s.splb, s.spmc, s.xssl, s.xsjg, s.srzh, Db::dateValue(s.xsrq), s.kehu, s.bz};
    }
    template <typename F> static void eachField(F&& f)
    {
        f("splb", &Sale::splb), f("spmc", &Sale::spmc), f("xssl", &Sale::xssl), f("xsjg", &Sale::xsjg);
        f("srzh", &Sale::srzh), f("xsrq", &Sale::xsrq), f("kehu", &Sale::kehu), f("bz", &Sale::bz);
    }
    static double quantity(const Sale& s) { return s.xssl; }
    static double price(const Sale& s) { return s.xsjg; }
    static const QString& account(const Sale& s) { return s.srzh; }
    static const QString& party(const Sale& s) { return s.kehu; }
    static QDate day(const Sale& s) { return s.xsrq; }
    static QString reason(qint64 id) { return TradeStore::saleReason(id); }
    static QString category() { return TradeStore::saleCategory(); }
    static QString note(const Sale& s)
    {
        return QStringLiteral("向") + s.kehu + QStringLiteral("销售") + s.spmc + QStringLiteral("的收入！");
    }
    static std::optional<Sale> load(qint64 id) { return TradeStore::loadSale(id); }
    static void takeGoods(const Sale& s) { GoodsStore::moveStock(s.splb, s.spmc, -s.xssl); }
    static void returnGoods(const Sale& s) { GoodsStore::moveStock(s.splb, s.spmc, s.xssl); }
};

template <typename Row> TradeSave checkTrade(const Row& row, bool amountKept)
{
    using T = Trade<Row>;
    return check(row.splb, row.spmc, T::account(row), T::quantity(row), T::price(row), amountKept);
}

// The amount a stored row posted: its exact product, or for a row of an earlier build that is no
// whole number of cents, that product rounded to the cent as those builds posted it.
template <typename Row> qint64 postedCents(const Row& row)
{
    using T = Trade<Row>;
    const MoneyText::Product exact = MoneyText::product(T::quantity(row), T::price(row));
    return exact.verdict == MoneyText::ProductVerdict::Cents
               ? exact.cents
               : Money::fromValue(T::quantity(row) * T::price(row));
}

// The record row `id` posted as `row`: its reason, kind, account, category, amount, day and note. Records
// the user made with the same reason text (freight, say), or the posting after the user changed any
// of its fields, are not it.
template <typename Row> std::optional<MoneyRecord> postingOf(qint64 id, const Row& row)
{
    using T = Trade<Row>;
    return PostingStore::findRecord({0, T::reason(id), T::kind, T::account(row), T::category(),
                                     postedCents(row), T::day(row), T::note(row)});
}

// A posting's note names the goods: the own records of the rows of renamed goods follow them, or
// they would no longer be found as their rows' postings. Runs before the rows are renamed.
template <typename Row>
void renameInPostings(const QString& oldCategory, const QString& oldName, const QString& newName)
{
    using T = Trade<Row>;
    QList<qint64> ids;
    QSqlQuery q = Db::exec(QStringLiteral("select id from %1 where ").arg(QLatin1String(T::table)) + kPairIs,
                           {oldCategory, oldName});
    while (Db::next(q))
        ids << Db::integer(q.value(0));
    q.finish();
    for (qint64 id : ids) {
        const std::optional<Row> stored = T::load(id);
        if (!stored)
            continue;
        std::optional<MoneyRecord> posting = postingOf(id, *stored);
        if (!posting)
            continue;
        Row renamed = *stored;
        renamed.spmc = newName;
        posting->beizhu = T::note(renamed);
        PostingStore::changeRecord(posting->id, *posting);
    }
}

// Writes row `id`'s posting of `cents`: over its former record when it has one, else as a new one.
template <typename Row>
void post(qint64 id, const Row& row, qint64 cents, const std::optional<MoneyRecord>& former)
{
    using T = Trade<Row>;
    FinanceStore::ensureCategory(T::kind, T::category());
    const MoneyRecord r{0,     T::reason(id), T::kind,     T::account(row), T::category(),
                        cents, T::day(row),   T::note(row)};
    if (former)
        PostingStore::changeRecord(former->id, r);
    else
        PostingStore::addRecord(r);
    rememberName(T::partyTable, T::party(row));
}

// `row` with the present names of the goods and account picked by id, where the user changed their
// boxes from what `shown` showed (every pick for a new row); a pick gone since refuses the save.
template <typename Row> TradeSave takePicks(Row& row, const Row* shown, const TradePicks& picks)
{
    using T = Trade<Row>;
    if (picks.goods != 0 && (!shown || row.splb != shown->splb || row.spmc != shown->spmc)) {
        const std::optional<Goods> goods = GoodsStore::loadGoods(picks.goods);
        if (!goods)
            return TradeSave::NoGoods;
        row.splb = goods->splb;
        row.spmc = goods->spmc;
    }
    QString& account = row.*T::accountField;
    if (picks.account != 0 && (!shown || account != shown->*T::accountField)) {
        const std::optional<Account> stored = PostingStore::loadAccount(picks.account);
        if (!stored)
            return TradeSave::NoAccount;
        account = stored->zhname;
    }
    return TradeSave::Done;
}

template <typename Row> TradeSave addTrade(const Row& typed, qint64* newId, const TradePicks& picks)
{
    using T = Trade<Row>;
    Db::Transaction t;
    Row row = typed;
    TradeSave checked = takePicks(row, static_cast<const Row*>(nullptr), picks);
    if (checked == TradeSave::Done)
        checked = checkTrade(row, false);
    if (checked != TradeSave::Done) {
        t.commit();
        return checked;
    }
    const qint64 id = Db::insert(QLatin1String(T::insert), T::values(row));
    T::takeGoods(row);
    post(id, row, MoneyText::product(T::quantity(row), T::price(row)).cents, std::nullopt);
    t.commit();
    if (newId)
        *newId = id;
    return TradeSave::Done;
}

QVariant bound(const QString& text)
{
    return text;
}
QVariant bound(double number)
{
    return number;
}
QVariant bound(const QDate& day)
{
    return Db::dateValue(day);
}

// The row a change leaves: each field as typed where the user changed it, otherwise as stored now.
template <typename Row> Row keptRow(const Row& shown, const Row& stored, const Row& typed)
{
    Row row = stored;
    Trade<Row>::eachField([&](const char*, auto member) {
        if (typed.*member != shown.*member)
            row.*member = typed.*member;
    });
    return row;
}

template <typename Row> bool sameAmount(const Row& a, const Row& b)
{
    using T = Trade<Row>;
    return T::quantity(a) == T::quantity(b) && T::price(a) == T::price(b);
}

// What a change may not go without, checked on the row it leaves; Done when the row is gone (the
// save says so).
template <typename Row> TradeSave checkChange(qint64 id, const Row& shown, const Row& typed)
{
    const std::optional<Row> stored = Trade<Row>::load(id);
    if (!stored)
        return TradeSave::Done;
    const Row row = keptRow(shown, *stored, typed);
    return checkTrade(row, sameAmount(row, *stored));
}

// Reverses stored row `id` on its goods and posts `row` over its own record. A row whose quantity and
// price stay keeps the amount its record holds (a price of more decimals from an earlier build
// included); a new amount must be whole cents. Returns the record it had, if any: the one posted for
// the row as stored, or else for the row as `shown`.
template <typename Row>
std::optional<MoneyRecord> repost(qint64 id, const Row& shown, const Row& stored, const Row& row)
{
    using T = Trade<Row>;
    // A row changed behind the program's back still has the record posted for the row as shown.
    std::optional<MoneyRecord> posting = postingOf(id, stored);
    if (!posting)
        posting = postingOf(id, shown);
    const qint64 cents = !sameAmount(row, stored) ? MoneyText::product(T::quantity(row), T::price(row)).cents
                         : posting                ? posting->cents
                                                  : postedCents(stored);
    T::returnGoods(stored);
    T::takeGoods(row);
    post(id, row, cents, posting);
    return posting;
}

TradeSave tradeSave(RecordEdits::Result result)
{
    switch (result) {
    case RecordEdits::Result::Done:
        return TradeSave::Done;
    case RecordEdits::Result::Gone:
        return TradeSave::Gone;
    case RecordEdits::Result::ChangedSinceShown:
        break;
    }
    return TradeSave::ChangedSinceShown;
}

// Writes what `typed` changed from `shown` into row `id` under its number, reversing the stored row
// and posting the row as it then stands.
template <typename Row>
TradeSave saveTrade(qint64 id, const Row& shown, const Row& edited, bool* postingMissing,
                    const TradePicks& picks)
{
    using T = Trade<Row>;
    Db::Transaction t;
    Row typed = edited;
    TradeSave checked = takePicks(typed, &shown, picks);
    if (checked == TradeSave::Done)
        checked = checkChange(id, shown, typed);
    if (checked != TradeSave::Done) {
        t.commit();
        return checked;
    }
    bool changes = false;
    T::eachField([&](const char*, auto member) { changes = changes || typed.*member != shown.*member; });
    if (!changes) {
        // Nothing to write: the row, its goods and its posting stay as stored, whoever wrote them.
        const bool exists = T::load(id).has_value();
        t.commit();
        return exists ? TradeSave::Done : TradeSave::Gone;
    }
    bool missing = false;
    const RecordEdits::Result result = RecordEdits::save<Row>(
        QLatin1String(T::table), id, [id] { return T::load(id); },
        [&](RecordEdits& e, const Row& stored) {
            T::eachField([&](const char* column, auto member) {
                e.field(typed.*member != shown.*member, stored.*member != shown.*member,
                        {QLatin1String(column)}, {bound(typed.*member)});
            });
        },
        [&](const RecordEdits&, const Row& stored) {
            missing = !repost(id, shown, stored, keptRow(shown, stored, typed));
        });
    t.commit();
    if (postingMissing && result == RecordEdits::Result::Done)
        *postingMissing = missing;
    return tradeSave(result);
}

template <typename Row> bool deleteTrade(qint64 id, bool* postingMissing)
{
    using T = Trade<Row>;
    Db::Transaction t;
    const std::optional<Row> stored = T::load(id);
    if (stored) {
        const std::optional<MoneyRecord> posting = postingOf(id, *stored);
        if (posting)
            PostingStore::deleteRecord(posting->id);
        if (postingMissing)
            *postingMissing = !posting;
        T::returnGoods(*stored);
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

// ---- Purchases -------------------------------------------------------------------------------------

QList<Purchase> purchases(const QDate& from, const QDate& to)
{
    return readAll(Db::exec(kPurchaseColumns + QStringLiteral(" where cgrq>=? and cgrq<=? order by id"),
                            {Db::dateText(from), Db::dateText(to)}),
                   readPurchase);
}

QList<Purchase> purchases(const QDate& from, const QDate& to, int limit, const PageKey& after)
{
    const PageOrder order({QStringLiteral("id")});
    QVariantList values{Db::dateText(from), Db::dateText(to)};
    const QString rows = idsInRange("spcg", "cgrq", order, after, limit, values);
    return readPage(kPurchaseSelect + order.keyColumns() + rows, values, order, {}, -1, readPurchase);
}

qint64 purchasesCents(const QDate& from, const QDate& to)
{
    return centsOf("spcg", "cgsl", "cbj", QStringLiteral("where cgrq>=? and cgrq<=?"),
                   {Db::dateText(from), Db::dateText(to)});
}

std::optional<Purchase> loadPurchase(qint64 id)
{
    QSqlQuery q = Db::exec(kPurchaseColumns + QStringLiteral(" where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readPurchase(q);
}

TradeSave addPurchase(const Purchase& p, qint64* newId, const TradePicks& picks)
{
    return addTrade(p, newId, picks);
}

TradeSave savePurchase(qint64 id, const Purchase& shown, const Purchase& typed, bool* postingMissing,
                       const TradePicks& picks)
{
    return saveTrade(id, shown, typed, postingMissing, picks);
}

bool deletePurchase(qint64 id, bool* postingMissing)
{
    return deleteTrade<Purchase>(id, postingMissing);
}

QStringList suppliers()
{
    return textsOf(names("gys"));
}

QList<PartyName> supplierNames()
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

QList<Sale> sales(const QDate& from, const QDate& to, int limit, const PageKey& after)
{
    const PageOrder order({QStringLiteral("id")}, true);
    QVariantList values{Db::dateText(from), Db::dateText(to)};
    const QString rows = idsInRange("spxs", "xsrq", order, after, limit, values);
    return readPage(kSaleSelect + order.keyColumns() + rows, values, order, {}, -1, readSale);
}

qint64 salesCents(const QDate& from, const QDate& to)
{
    return centsOf("spxs", "xssl", "xsjg", QStringLiteral("where xsrq>=? and xsrq<=?"),
                   {Db::dateText(from), Db::dateText(to)});
}

QList<Sale> searchSales(const SaleQuery& q)
{
    return searchSales(q, -1, {});
}

QList<Sale> searchSales(const SaleQuery& q, int limit, const PageKey& after)
{
    const PageOrder order({QStringLiteral("xsrq"), QStringLiteral("id")}, true);
    QString sql = kSaleSelect + order.keyColumns() + QStringLiteral(" from spxs where xsrq>=? and xsrq<=?");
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
    return readPage(sql, values, order, after, limit, readSale);
}

std::optional<Sale> loadSale(qint64 id)
{
    QSqlQuery q = Db::exec(kSaleColumns + QStringLiteral(" where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readSale(q);
}

TradeSave addSale(const Sale& s, qint64* newId, const TradePicks& picks)
{
    return addTrade(s, newId, picks);
}

TradeSave saveSale(qint64 id, const Sale& shown, const Sale& typed, bool* postingMissing,
                   const TradePicks& picks)
{
    return saveTrade(id, shown, typed, postingMissing, picks);
}

bool deleteSale(qint64 id, bool* postingMissing)
{
    return deleteTrade<Sale>(id, postingMissing);
}

QStringList customers()
{
    return textsOf(names("kehu"));
}

QList<PartyName> customerNames()
{
    return names("kehu");
}

// ---- Renames of goods and categories ---------------------------------------------------------------

void renameGoods(const QString& oldCategory, const QString& oldName, const QString& newCategory,
                 const QString& newName)
{
    Db::Transaction t;
    renameInPostings<Purchase>(oldCategory, oldName, newName);
    renameInPostings<Sale>(oldCategory, oldName, newName);
    for (const char* table : {"spcg", "spxs"})
        Db::change(QStringLiteral("update %1 set splb=?, spmc=? where ").arg(QLatin1String(table)) + kPairIs,
                   {newCategory, newName, oldCategory, oldName});
    t.commit();
}

void renameCategory(const QString& from, const QString& to)
{
    for (const char* table : {"spcg", "spxs"})
        Db::change(QStringLiteral("update %1 set splb=? where ").arg(QLatin1String(table)) + kCategoryIs,
                   {to, from});
}

void renameAccount(const QString& from, const QString& to)
{
    Db::change(QStringLiteral("update spcg set zfzh=? where zfzh = ? collate binary"), {to, from});
    Db::change(QStringLiteral("update spxs set srzh=? where srzh = ? collate binary"), {to, from});
}

void followAccountRenames()
{
    PostingStore::followAccountRenames(&renameAccount);
}

} // namespace TradeStore
