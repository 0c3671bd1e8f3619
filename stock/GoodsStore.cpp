#include "stock/GoodsStore.h"

#include "platform/Db.h"
#include "platform/Pages.h"
#include "platform/RecordEdits.h"
#include "platform/Text.h"
#include "stock/StockFormat.h"
#include "stock/TradeStore.h"

#include <QRegularExpression>

namespace {

const QString kGoodsColumns = QStringLiteral("select id, spmc, splb, spsl, cbj, bz from spkc");

Goods readGoods(const QSqlQuery& q)
{
    Goods g;
    g.id = Db::integer(q.value(0));
    g.spmc = Db::text(q.value(1));
    g.splb = Db::text(q.value(2));
    g.spsl = Db::number(q.value(3));
    g.cbj = Db::number(q.value(4));
    g.bz = Db::text(q.value(5));
    return g;
}

// The rows of one goods pair, or of one category, found by the very names (the columns compare
// case-blind): the case-blind terms let the indexes find them, the binary ones keep only the very
// names. Bound with pairValues() / categoryValues().
const QString kPairIs =
    QStringLiteral("splb=? and spmc=? and splb=? collate binary and spmc=? collate binary");
const QString kCategoryIs = QStringLiteral("splb=? and splb=? collate binary");

QVariantList pairValues(const QString& category, const QString& name)
{
    return {category, name, category, name};
}

QVariantList categoryValues(const QString& category)
{
    return {category, category};
}

// A loss's own columns: id, spmc, splb, shsl, shrq, bz.
Loss readLoss(const QSqlQuery& q)
{
    Loss l;
    l.id = Db::integer(q.value(0));
    l.spmc = Db::text(q.value(1));
    l.splb = Db::text(q.value(2));
    l.shsl = Db::number(q.value(3));
    l.shrq = Db::date(q.value(4));
    l.bz = Db::text(q.value(5));
    return l;
}

// A category of that name in any case: categories are kept unique ignoring case.
bool categoryTaken(const QString& name, qint64 exceptId = 0)
{
    return Db::scalar(QStringLiteral("select 1 from splb where typename=? and id<>?"), {name, exceptId})
        .isValid();
}

// Another goods row holding the pair in any case: goods are kept unique ignoring case.
bool pairTaken(const QString& category, const QString& name, qint64 exceptId)
{
    return Db::scalar(QStringLiteral("select 1 from spkc where splb=? and spmc=? and id<>?"),
                      {category, name, exceptId})
        .isValid();
}

// The category a save chose, into `category`: the one picked by `id`, by its present name (refused
// when gone), or for a typed name (`id` 0) the stored spelling of the category it names; the very
// name first where another writer added a namesake in other case.
GoodsSave takeCategory(QString& category, qint64 id)
{
    if (id == 0 && category.isEmpty())
        return GoodsSave::NoCategory;
    const QVariant stored =
        id != 0 ? Db::scalar(QStringLiteral("select typename from splb where id=?"), {id})
                : Db::scalar(QStringLiteral("select typename from splb where typename=? "
                                            "order by typename=? collate binary desc, id limit 1"),
                             {category, category});
    if (!stored.isValid())
        return id != 0 ? GoodsSave::CategoryGone : GoodsSave::NoCategory;
    category = Db::text(stored);
    return GoodsSave::Done;
}

// The checks of the goods a save leaves, its category chosen (takeCategory) or kept as stored.
GoodsSave checkGoods(const Goods& g, qint64 exceptId)
{
    if (g.splb.isEmpty())
        return GoodsSave::NoCategory;
    if (g.spmc.isEmpty())
        return GoodsSave::EmptyName;
    if (pairTaken(g.splb, g.spmc, exceptId))
        return GoodsSave::Duplicate;
    return GoodsSave::Done;
}

// Every row that names goods by the pair follows a rename. Losses, purchases and sales alike.
void renamePairs(const QString& oldCategory, const QString& oldName, const QString& newCategory,
                 const QString& newName)
{
    Db::change(QStringLiteral("update spsh set splb=?, spmc=? where ") + kPairIs,
               QVariantList{newCategory, newName} + pairValues(oldCategory, oldName));
    TradeStore::renameGoods(oldCategory, oldName, newCategory, newName);
}

QString trimBlanks(const QString& s)
{
    return vbTrim(s);
}

// The where clause of the goods search, after "from spkc", and its values.
QString goodsFilter(const QString& nameLike, const std::optional<QString>& category, QVariantList& values)
{
    QString sql = QStringLiteral(" where id<>0");
    const QString name = trimBlanks(nameLike);
    if (!name.isEmpty()) {
        sql += QStringLiteral(" and ") + Db::likeClause(QStringLiteral("spmc"));
        values << Db::likeContains(name);
    }
    if (category) {
        sql += QStringLiteral(" and splb=?");
        values << *category;
    }
    return sql;
}

// Names are kept without blanks around them, so a pair cannot differ only by a blank. Goods of older
// files may still have them: a save compares what is stored in this form too.
Goods normalised(Goods g)
{
    g.spmc = trimBlanks(g.spmc);
    g.splb = trimBlanks(g.splb);
    return g;
}

// A field as a save leaves it: typed where the user changed it, otherwise as stored now.
template <typename T> const T& kept(const T& shown, const T& stored, const T& typed)
{
    return typed != shown ? typed : stored;
}

GoodsSave goodsSave(RecordEdits::Result result)
{
    switch (result) {
    case RecordEdits::Result::Done:
        return GoodsSave::Done;
    case RecordEdits::Result::Gone:
        return GoodsSave::Gone;
    case RecordEdits::Result::ChangedSinceShown:
        break;
    }
    return GoodsSave::ChangedSinceShown;
}

// The checks of a save on the name and category it leaves; Done when the goods is gone (the save
// says so).
GoodsSave checkSave(qint64 id, const Goods& shown, const Goods& typed)
{
    std::optional<Goods> g = GoodsStore::loadGoods(id);
    if (!g)
        return GoodsSave::Done;
    g->spmc = kept(shown.spmc, g->spmc, typed.spmc);
    g->splb = kept(shown.splb, g->splb, typed.splb);
    return checkGoods(*g, id);
}

} // namespace

namespace GoodsStore {

std::optional<double> parseNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// ---- Goods -----------------------------------------------------------------------------------------

QList<Goods> goods(const QString& nameLike, const std::optional<QString>& category, int limit,
                   const PageKey& after)
{
    QVariantList values;
    const PageOrder order({QStringLiteral("id")});
    QString sql = kGoodsColumns + goodsFilter(nameLike, category, values);
    sql += order.page(after, limit, values);
    QList<Goods> rows;
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q)) {
        rows << readGoods(q);
        rows.last().key = order.keyOf(q, 0); // the id is the first column
    }
    return rows;
}

qint64 goodsValueCents(const QString& nameLike, const std::optional<QString>& category)
{
    // Rounded per goods here rather than in SQL, so the total is exactly the sum of the list's values.
    QVariantList values;
    QSqlQuery q = Db::exec(
        QStringLiteral("select spsl, cbj from spkc") + goodsFilter(nameLike, category, values), values);
    qint64 sum = 0;
    while (Db::next(q))
        sum += StockFormat::cents(Db::number(q.value(0)) * Db::number(q.value(1)));
    return sum;
}

std::optional<Goods> loadGoods(qint64 id)
{
    QSqlQuery q = Db::exec(kGoodsColumns + QStringLiteral(" where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readGoods(q);
}

std::optional<Goods> findGoods(const QString& category, const QString& name)
{
    QSqlQuery q =
        Db::exec(kGoodsColumns + QStringLiteral(" where ") + kPairIs + QStringLiteral(" order by id"),
                 pairValues(category, name));
    if (!Db::next(q))
        return std::nullopt;
    return readGoods(q);
}

qint64 goodsNamed(const QString& category, const QString& name)
{
    return Db::scalar(QStringLiteral("select id from spkc where ") + kPairIs + QStringLiteral(" order by id"),
                      pairValues(category, name))
        .toLongLong();
}

QStringList goodsNames(const QString& category)
{
    QStringList names;
    QSqlQuery q = Db::exec(QStringLiteral("select spmc from spkc where ") + kCategoryIs +
                               QStringLiteral(" order by id"),
                           categoryValues(category));
    while (Db::next(q))
        names << Db::text(q.value(0));
    return names;
}

GoodsSave addGoods(const Goods& typed, qint64* newId, qint64 categoryId)
{
    Goods g = normalised(typed);
    Db::Transaction t;
    GoodsSave check = takeCategory(g.splb, categoryId);
    if (check == GoodsSave::Done)
        check = checkGoods(g, 0);
    if (check != GoodsSave::Done) {
        t.commit();
        return check;
    }
    const qint64 id =
        Db::insert(QStringLiteral("insert into spkc (spmc, splb, spsl, cbj, bz) values (?, ?, ?, ?, ?)"),
                   {g.spmc, g.splb, g.spsl, g.cbj, g.bz});
    t.commit();
    if (newId)
        *newId = id;
    return GoodsSave::Done;
}

GoodsSave saveGoods(qint64 id, const Goods& shownGoods, const Goods& typedGoods, qint64 categoryId)
{
    const Goods shown = normalised(shownGoods);
    Goods typed = normalised(typedGoods);
    Db::Transaction t;
    // A category chosen anew is the one it names now: typed back to the one shown, it is no change.
    GoodsSave check = typed.splb != shown.splb ? takeCategory(typed.splb, categoryId) : GoodsSave::Done;
    if (check == GoodsSave::Done)
        check = checkSave(id, shown, typed);
    if (check != GoodsSave::Done) {
        t.commit();
        return check;
    }
    const RecordEdits::Result result = RecordEdits::save<Goods>(
        QStringLiteral("spkc"), id, [id] { return loadGoods(id); },
        [&](RecordEdits& e, const Goods& storedAsIs) {
            const Goods stored = normalised(storedAsIs); // as `shown` and `typed` are
            e.field(QStringLiteral("spmc"), shown.spmc, stored.spmc, typed.spmc);
            e.field(QStringLiteral("splb"), shown.splb, stored.splb, typed.splb);
            e.field(QStringLiteral("spsl"), shown.spsl, stored.spsl, typed.spsl);
            e.field(QStringLiteral("cbj"), shown.cbj, stored.cbj, typed.cbj);
            e.field(QStringLiteral("bz"), shown.bz, stored.bz, typed.bz);
        },
        [&](const RecordEdits& e, const Goods& stored) {
            // The rows that name the goods hold the pair as stored.
            const QString category = e.writes(QStringLiteral("splb")) ? typed.splb : stored.splb;
            const QString name = e.writes(QStringLiteral("spmc")) ? typed.spmc : stored.spmc;
            if (category != stored.splb || name != stored.spmc)
                renamePairs(stored.splb, stored.spmc, category, name);
        });
    t.commit();
    return goodsSave(result);
}

bool deleteGoods(qint64 id)
{
    return Db::change(QStringLiteral("delete from spkc where id=?"), {id}) > 0;
}

// ---- Stock moves of purchases and sales -------------------------------------------------------------

void moveStock(const QString& category, const QString& name, double delta)
{
    Db::change(QStringLiteral("update spkc set spsl=spsl+? where ") + kPairIs,
               QVariantList{delta} + pairValues(category, name));
}

void receivePurchase(const QString& category, const QString& name, double quantity, double unitCost)
{
    Db::change(QStringLiteral("update spkc set spsl=spsl+?, cbj=(cbj+?)/2 where ") + kPairIs,
               QVariantList{quantity, unitCost} + pairValues(category, name));
}

void returnPurchase(const QString& category, const QString& name, double quantity, double unitCost)
{
    Db::change(QStringLiteral("update spkc set spsl=spsl-?, cbj=cbj*2-? where ") + kPairIs,
               QVariantList{quantity, unitCost} + pairValues(category, name));
}

// ---- Categories ------------------------------------------------------------------------------------

qint64 categoryNamed(const QString& name)
{
    return Db::scalar(QStringLiteral("select id from splb where typename = ? collate binary order by id"),
                      {name})
        .toLongLong();
}

QList<GoodsCategory> categories()
{
    QList<GoodsCategory> rows;
    QSqlQuery q = Db::exec(QStringLiteral("select id, typename from splb order by id"));
    while (Db::next(q))
        rows.append({Db::integer(q.value(0)), Db::text(q.value(1))});
    return rows;
}

QStringList categoryNames()
{
    QStringList names;
    for (const GoodsCategory& c : categories())
        names << c.name;
    return names;
}

bool hasCategory(qint64 id)
{
    return Db::scalar(QStringLiteral("select 1 from splb where id=?"), {id}).isValid();
}

CategorySave addCategory(const QString& name, qint64* newId)
{
    const QString trimmed = trimBlanks(name);
    if (trimmed.isEmpty())
        return CategorySave::EmptyName;
    Db::Transaction t;
    if (categoryTaken(trimmed)) {
        t.commit();
        return CategorySave::Exists;
    }
    const qint64 id = Db::insert(QStringLiteral("insert into splb (typename) values (?)"), {trimmed});
    t.commit();
    if (newId)
        *newId = id;
    return CategorySave::Done;
}

CategorySave renameCategory(qint64 id, const QString& shown, const QString& name)
{
    const QString trimmed = trimBlanks(name);
    if (trimmed.isEmpty())
        return CategorySave::EmptyName;
    Db::Transaction t;
    const QVariant old = Db::scalar(QStringLiteral("select typename from splb where id=?"), {id});
    const CategorySave check = !old.isValid()               ? CategorySave::Gone
                               : Db::text(old) != shown     ? CategorySave::ChangedSinceShown
                               : categoryTaken(trimmed, id) ? CategorySave::Exists
                                                            : CategorySave::Done;
    if (check != CategorySave::Done) {
        t.commit();
        return check;
    }
    const QString oldName = Db::text(old);
    Db::change(QStringLiteral("update splb set typename=? where id=?"), {trimmed, id});
    for (const char* table : {"spkc", "spsh"})
        Db::change(QStringLiteral("update %1 set splb=? where ").arg(QLatin1String(table)) + kCategoryIs,
                   QVariantList{trimmed} + categoryValues(oldName));
    TradeStore::renameCategory(oldName, trimmed);
    t.commit();
    return CategorySave::Done;
}

CategorySave deleteCategory(qint64 id, const QString& shown)
{
    const RecordEdits::Result result = RecordEdits::remove(
        QStringLiteral("splb"), id, QStringLiteral("typename"), shown, [](const QVariant& name) {
            Db::change(QStringLiteral("delete from spkc where ") + kCategoryIs,
                       categoryValues(Db::text(name)));
        });
    return result == RecordEdits::Result::Done   ? CategorySave::Done
           : result == RecordEdits::Result::Gone ? CategorySave::Gone
                                                 : CategorySave::ChangedSinceShown;
}

// ---- Losses ----------------------------------------------------------------------------------------

QList<Loss> losses(int limit, const PageKey& after)
{
    QList<Loss> rows;
    QVariantList values;
    const PageOrder order({QStringLiteral("s.id")});
    QString sql = QStringLiteral("select s.id, s.spmc, s.splb, s.shsl, s.shrq, s.bz, k.cbj * s.shsl "
                                 "from spsh s join spkc k on k.splb=s.splb and k.spmc=s.spmc "
                                 "and k.splb=s.splb collate binary and k.spmc=s.spmc collate binary where 1");
    sql += order.page(after, limit, values);
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q)) {
        rows << readLoss(q);
        rows.last().value = Db::number(q.value(6));
        rows.last().key = order.keyOf(q, 0);
    }
    return rows;
}

std::optional<Loss> loadLoss(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, spmc, splb, shsl, shrq, bz from spsh where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return readLoss(q);
}

namespace {
// Every field the list showed of a loss, names case and all.
bool sameLoss(const Loss& a, const Loss& b)
{
    return a.spmc == b.spmc && a.splb == b.splb && a.shsl == b.shsl && a.shrq == b.shrq && a.bz == b.bz;
}

// `l` naming the goods picked by `goodsId` (0: none) as they are named now; false when they are gone.
bool takeGoods(Loss& l, qint64 goodsId)
{
    if (goodsId == 0)
        return true;
    const std::optional<Goods> g = GoodsStore::loadGoods(goodsId);
    if (g) {
        l.splb = g->splb;
        l.spmc = g->spmc;
    }
    return g.has_value();
}
} // namespace

GoodsSave addLoss(const Loss& typed, qint64* newId, qint64 goodsId)
{
    Db::Transaction t;
    Loss l = typed;
    if (!takeGoods(l, goodsId) || !findGoods(l.splb, l.spmc)) {
        t.commit();
        return GoodsSave::Gone;
    }
    const qint64 id =
        Db::insert(QStringLiteral("insert into spsh (spmc, splb, shsl, shrq, bz) values (?, ?, ?, ?, ?)"),
                   {l.spmc, l.splb, l.shsl, Db::dateValue(l.shrq), l.bz});
    moveStock(l.splb, l.spmc, -l.shsl);
    t.commit();
    if (newId)
        *newId = id;
    return GoodsSave::Done;
}

GoodsSave saveLoss(qint64 id, const Loss& shown, const Loss& typed, qint64 goodsId)
{
    Db::Transaction t;
    Loss l = typed;
    const std::optional<Loss> stored = loadLoss(id);
    const GoodsSave check = !stored                     ? GoodsSave::Gone
                            : !sameLoss(*stored, shown) ? GoodsSave::ChangedSinceShown
                            : !takeGoods(l, goodsId) || !findGoods(l.splb, l.spmc) ? GoodsSave::Gone
                                                                                   : GoodsSave::Done;
    if (check != GoodsSave::Done) {
        t.commit();
        return check;
    }
    // The stock gets back what the stored row took, as found here.
    moveStock(stored->splb, stored->spmc, stored->shsl);
    Db::change(QStringLiteral("update spsh set spmc=?, splb=?, shsl=?, shrq=?, bz=? where id=?"),
               {l.spmc, l.splb, l.shsl, Db::dateValue(l.shrq), l.bz, id});
    moveStock(l.splb, l.spmc, -l.shsl);
    t.commit();
    return GoodsSave::Done;
}

bool deleteLoss(qint64 id)
{
    Db::Transaction t;
    const std::optional<Loss> stored = loadLoss(id);
    if (!stored) {
        t.commit();
        return false;
    }
    moveStock(stored->splb, stored->spmc, stored->shsl);
    Db::change(QStringLiteral("delete from spsh where id=?"), {id});
    t.commit();
    return true;
}

bool lossExists(qint64 id)
{
    return Db::scalar(QStringLiteral("select 1 from spsh where id=?"), {id}).isValid();
}

} // namespace GoodsStore
