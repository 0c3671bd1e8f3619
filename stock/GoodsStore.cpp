#include "stock/GoodsStore.h"

#include "platform/Db.h"
#include "platform/Pages.h"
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

bool categoryExists(const QString& name)
{
    return Db::scalar(QStringLiteral("select 1 from splb where typename=?"), {name}).isValid();
}

// Another goods row holding the pair.
bool pairTaken(const QString& category, const QString& name, qint64 exceptId)
{
    return Db::scalar(QStringLiteral("select 1 from spkc where splb=? and spmc=? and id<>?"),
                      {category, name, exceptId})
        .isValid();
}

GoodsSave checkGoods(const Goods& g, qint64 exceptId)
{
    if (g.splb.isEmpty() || !categoryExists(g.splb))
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
    Db::change(QStringLiteral("update spsh set splb=?, spmc=? where splb=? and spmc=?"),
               {newCategory, newName, oldCategory, oldName});
    TradeStore::renameGoods(oldCategory, oldName, newCategory, newName);
}

QString trimBlanks(const QString& s)
{
    return s.trimmed();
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

// Names are kept without blanks around them, so a pair cannot differ only by a blank.
Goods normalised(Goods g)
{
    g.spmc = trimBlanks(g.spmc);
    g.splb = trimBlanks(g.splb);
    return g;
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
    QSqlQuery q = Db::exec(kGoodsColumns + QStringLiteral(" where splb=? and spmc=?"), {category, name});
    if (!Db::next(q))
        return std::nullopt;
    return readGoods(q);
}

QStringList goodsNames(const QString& category)
{
    QStringList names;
    QSqlQuery q = Db::exec(QStringLiteral("select spmc from spkc where splb=? order by id"), {category});
    while (Db::next(q))
        names << Db::text(q.value(0));
    return names;
}

GoodsSave addGoods(const Goods& typed, qint64* newId)
{
    const Goods g = normalised(typed);
    Db::Transaction t;
    const GoodsSave check = checkGoods(g, 0);
    if (check != GoodsSave::Done)
        return check;
    const qint64 id =
        Db::insert(QStringLiteral("insert into spkc (spmc, splb, spsl, cbj, bz) values (?, ?, ?, ?, ?)"),
                   {g.spmc, g.splb, g.spsl, g.cbj, g.bz});
    t.commit();
    if (newId)
        *newId = id;
    return GoodsSave::Done;
}

GoodsSave saveGoods(const Goods& typed, const std::optional<Goods>& loaded)
{
    Goods g = normalised(typed);
    Db::Transaction t;
    const std::optional<Goods> old = loadGoods(g.id);
    if (!old)
        return GoodsSave::Gone;
    if (loaded) {
        // A field the user left as loaded keeps what is stored now (a purchase may have moved the
        // stock and cost since the dialog opened).
        const Goods was = normalised(*loaded);
        if (g.spmc == was.spmc)
            g.spmc = old->spmc;
        if (g.splb == was.splb)
            g.splb = old->splb;
        if (g.spsl == was.spsl)
            g.spsl = old->spsl;
        if (g.cbj == was.cbj)
            g.cbj = old->cbj;
        if (g.bz == was.bz)
            g.bz = old->bz;
    }
    const GoodsSave check = checkGoods(g, g.id);
    if (check != GoodsSave::Done)
        return check;
    Db::change(QStringLiteral("update spkc set spmc=?, splb=?, spsl=?, cbj=?, bz=? where id=?"),
               {g.spmc, g.splb, g.spsl, g.cbj, g.bz, g.id});
    renamePairs(old->splb, old->spmc, g.splb, g.spmc);
    t.commit();
    return GoodsSave::Done;
}

bool deleteGoods(qint64 id)
{
    return Db::change(QStringLiteral("delete from spkc where id=?"), {id}) > 0;
}

// ---- Stock moves of purchases and sales -------------------------------------------------------------

void moveStock(const QString& category, const QString& name, double delta)
{
    Db::change(QStringLiteral("update spkc set spsl=spsl+? where splb=? and spmc=?"),
               {delta, category, name});
}

void receivePurchase(const QString& category, const QString& name, double quantity, double unitCost)
{
    Db::change(QStringLiteral("update spkc set spsl=spsl+?, cbj=(cbj+?)/2 where splb=? and spmc=?"),
               {quantity, unitCost, category, name});
}

void returnPurchase(const QString& category, const QString& name, double quantity, double unitCost)
{
    Db::change(QStringLiteral("update spkc set spsl=spsl-?, cbj=cbj*2-? where splb=? and spmc=?"),
               {quantity, unitCost, category, name});
}

// ---- Categories ------------------------------------------------------------------------------------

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

CategorySave addCategory(const QString& name, qint64* newId)
{
    const QString trimmed = trimBlanks(name);
    if (trimmed.isEmpty())
        return CategorySave::EmptyName;
    Db::Transaction t;
    if (categoryExists(trimmed))
        return CategorySave::Exists;
    const qint64 id = Db::insert(QStringLiteral("insert into splb (typename) values (?)"), {trimmed});
    t.commit();
    if (newId)
        *newId = id;
    return CategorySave::Done;
}

CategorySave renameCategory(qint64 id, const QString& name)
{
    const QString trimmed = trimBlanks(name);
    if (trimmed.isEmpty())
        return CategorySave::EmptyName;
    Db::Transaction t;
    const QVariant old = Db::scalar(QStringLiteral("select typename from splb where id=?"), {id});
    if (!old.isValid())
        return CategorySave::Gone;
    const QString oldName = Db::text(old);
    if (Db::scalar(QStringLiteral("select 1 from splb where typename=? and id<>?"), {trimmed, id}).isValid())
        return CategorySave::Exists;
    Db::change(QStringLiteral("update splb set typename=? where id=?"), {trimmed, id});
    for (const char* table : {"spkc", "spsh"})
        Db::change(QStringLiteral("update %1 set splb=? where splb=?").arg(QLatin1String(table)),
                   {trimmed, oldName});
    TradeStore::renameCategory(oldName, trimmed);
    t.commit();
    return CategorySave::Done;
}

bool deleteCategory(qint64 id)
{
    Db::Transaction t;
    const QVariant name = Db::scalar(QStringLiteral("select typename from splb where id=?"), {id});
    if (!name.isValid())
        return false;
    Db::change(QStringLiteral("delete from splb where id=?"), {id});
    Db::change(QStringLiteral("delete from spkc where splb=?"), {Db::text(name)});
    t.commit();
    return true;
}

// ---- Losses ----------------------------------------------------------------------------------------

QList<Loss> losses(int limit, const PageKey& after)
{
    QList<Loss> rows;
    QVariantList values;
    const PageOrder order({QStringLiteral("s.id")});
    QString sql = QStringLiteral("select s.id, s.spmc, s.splb, s.shsl, s.shrq, s.bz, k.cbj * s.shsl "
                                 "from spsh s join spkc k on k.spmc=s.spmc and k.splb=s.splb where 1");
    sql += order.page(after, limit, values);
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q)) {
        Loss l;
        l.id = Db::integer(q.value(0));
        l.spmc = Db::text(q.value(1));
        l.splb = Db::text(q.value(2));
        l.shsl = Db::number(q.value(3));
        l.shrq = Db::date(q.value(4));
        l.bz = Db::text(q.value(5));
        l.value = Db::number(q.value(6));
        l.key = order.keyOf(q, 0);
        rows << l;
    }
    return rows;
}

GoodsSave addLoss(const Loss& l, qint64* newId)
{
    Db::Transaction t;
    if (!findGoods(l.splb, l.spmc))
        return GoodsSave::Gone;
    const qint64 id =
        Db::insert(QStringLiteral("insert into spsh (spmc, splb, shsl, shrq, bz) values (?, ?, ?, ?, ?)"),
                   {l.spmc, l.splb, l.shsl, Db::dateValue(l.shrq), l.bz});
    moveStock(l.splb, l.spmc, -l.shsl);
    t.commit();
    if (newId)
        *newId = id;
    return GoodsSave::Done;
}

GoodsSave saveLoss(qint64 id, const Loss& l)
{
    Db::Transaction t;
    QSqlQuery q = Db::exec(QStringLiteral("select spmc, splb, shsl from spsh where id=?"), {id});
    if (!Db::next(q) || !findGoods(l.splb, l.spmc))
        return GoodsSave::Gone;
    moveStock(Db::text(q.value(1)), Db::text(q.value(0)), Db::number(q.value(2)));
    q.finish();
    Db::change(QStringLiteral("update spsh set spmc=?, splb=?, shsl=?, shrq=?, bz=? where id=?"),
               {l.spmc, l.splb, l.shsl, Db::dateValue(l.shrq), l.bz, id});
    moveStock(l.splb, l.spmc, -l.shsl);
    t.commit();
    return GoodsSave::Done;
}

bool deleteLoss(qint64 id)
{
    Db::Transaction t;
    QSqlQuery q = Db::exec(QStringLiteral("select spmc, splb, shsl from spsh where id=?"), {id});
    if (!Db::next(q))
        return false;
    moveStock(Db::text(q.value(1)), Db::text(q.value(0)), Db::number(q.value(2)));
    q.finish();
    Db::change(QStringLiteral("delete from spsh where id=?"), {id});
    t.commit();
    return true;
}

} // namespace GoodsStore
