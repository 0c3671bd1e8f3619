/*
 * Checks GoodsStore's number parsing, search, goods, categories and losses, and the list totals of
 * StockFormat, against stored data. Each case seeds rows through the small helpers below, calls
 * the store and compares both the returned outcome and what the tables then hold. Trade rows are
 * written by direct SQL, so that a rename or delete can be followed into purchases, sales and
 * losses. The steps within a test build on each other: later expectations rely on the ids, names
 * and stock left by earlier ones, so moving or removing a step changes the numbers after it.
 */
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "stock/GoodsStore.h"
#include "stock/StockFormat.h"

#include <QTest>

// QTest carries column values as meta types, so the optional must be declared before it can be
// used in addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Returns the id written by addCategory, starting from 0. The outcome is dropped, so a refused add
// shows only in the later checks of the calling test.
qint64 category(const char* name)
{
    qint64 id = 0;
    GoodsStore::addCategory(QString::fromUtf8(name), &id);
    return id;
}

// Adds through the store, so its rules apply: the category has to be added first, or the goods are
// refused with NoCategory.
qint64 goods(const char* cat, const char* name, double qty, double cost)
{
    Goods g;
    g.splb = QString::fromUtf8(cat);
    g.spmc = QString::fromUtf8(name);
    g.spsl = qty;
    g.cbj = cost;
    qint64 id = 0;
    GoodsStore::addGoods(g, &id);
    return id;
}

// Reads the quantity afresh from the store, so a check sees what was saved and not a copy held by
// the test. The result is dereferenced directly: call it only with the id of goods that still
// exist.
double stockOf(qint64 id)
{
    return GoodsStore::loadGoods(id)->spsl;
}

// The (category, name) pairs held by a table that names goods.
QStringList pairs(const char* table)
{
    QStringList result;
    // A table name cannot be a bound parameter, so it is put into the text. Ordering by rowid
    // gives the pairs in the order they were inserted, which the expected lists rely on.
    QSqlQuery q =
        Db::exec(QStringLiteral("select splb, spmc from %1 order by rowid").arg(QLatin1String(table)));
    while (q.next())
        result << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    return result;
}

// Puts one purchase, one sale and one loss for the pair straight into the tables. The names go in
// exactly as given, which the test of stored blanks needs.
void addTradeRows(const char* cat, const char* name)
{
    Db::insert(QStringLiteral("insert into spcg (splb, spmc, cgsl, cbj) values (?, ?, 1, 1)"),
               {QString::fromUtf8(cat), QString::fromUtf8(name)});
    Db::insert(QStringLiteral("insert into spxs (splb, spmc, xssl, xsjg) values (?, ?, 1, 1)"),
               {QString::fromUtf8(cat), QString::fromUtf8(name)});
    Db::insert(QStringLiteral("insert into spsh (splb, spmc, shsl) values (?, ?, 1)"),
               {QString::fromUtf8(cat), QString::fromUtf8(name)});
}

} // namespace

class TestGoodsStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // QTest runs this before each test function and each data row, so none sees the rows of
    // another and whole lists can be compared exactly.
    void init() { f = std::make_unique<Fixture>(); }
    // Runs after a failed check too, so the fixture is gone before the next init.
    void cleanup() { f.reset(); }

    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        // Expected value for text that is no number. It is a typed empty optional because a row's
        // values must have exactly the type of their column.
        const std::optional<double> none;
        QTest::newRow("whole") << "10" << std::optional<double>(10);
        QTest::newRow("decimal") << "2.5" << std::optional<double>(2.5);
        QTest::newRow("blanks around") << " 3 " << std::optional<double>(3);
        QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
        QTest::newRow("trailing point") << "5." << std::optional<double>(5);
        QTest::newRow("negative") << "-2" << std::optional<double>(-2);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("sign alone") << "-" << none;
        QTest::newRow("point alone") << "." << none;
        // A minus is accepted only as a leading sign, as in "-2"; here it makes the whole text
        // invalid instead of giving 5 or 2.
        QTest::newRow("expression") << "5-3" << none;
        QTest::newRow("two points") << "1.2.3" << none;
        QTest::newRow("exponent") << "1e3" << none;
        QTest::newRow("letters") << "abc" << none;
        QTest::newRow("comma") << "1,5" << none;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        QCOMPARE(GoodsStore::parseNumber(text), value);
    }

    // List totals add the cents exactly and round once, halves to the even neighbour.
    void totalYuan_data()
    {
        QTest::addColumn<QList<qint64>>("cents");
        QTest::addColumn<qint64>("total");
        // Rounding each entry first would give 0 + 0 = 0; the sum of 100 cents gives 1. The qint64
        // is spelled out because a plain int would not match the column's type.
        QTest::newRow("two halves make one") << QList<qint64>{50, 50} << qint64(1);
        // Rounded one by one, 1.5 becomes 2 and the total 4; the exact sum is 300 cents, so 3.
        QTest::newRow("1.5 twice is 3") << QList<qint64>{150, 150} << qint64(3);
        QTest::newRow("none") << QList<qint64>{} << qint64(0);
        QTest::newRow("2.5 alone goes to 2") << QList<qint64>{250} << qint64(2);
        QTest::newRow("3.5 alone goes to 4") << QList<qint64>{350} << qint64(4);
        // 250 + 40 = 290 cents rounds to 3, while rounding each first would give 2 + 0 = 2.
        QTest::newRow("2.5 then 0.4") << QList<qint64>{250, 40} << qint64(3);
        QTest::newRow("negative half") << QList<qint64>{-250} << qint64(-2);
    }
    void totalYuan()
    {
        QFETCH(QList<qint64>, cents);
        QFETCH(qint64, total);
        QCOMPARE(StockFormat::totalYuan(cents), total);
    }

    void search()
    {
        category("水果");
        category("饮料");
        const qint64 apple = goods("水果", "苹果(大)", 1, 1);
        // The name holds both LIKE wildcards, so the searches for "%" and "_" below can tell a
        // literal match from a pattern.
        const qint64 pear = goods("水果", "梨_100%", 1, 1);
        const qint64 cola = goods("饮料", "可乐", 1, 1);
        auto ids = [](const QList<Goods>& rows) {
            QList<qint64> r;
            for (const Goods& g : rows)
                r << g.id;
            return r;
        };
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(ids(GoodsStore::goods()), (QList<qint64>{apple, pear, cola}));
        // A page of one row supplies the key of its last row; the next page starts after that key,
        // so the apple is not repeated.
        const PageKey afterApple = GoodsStore::goods({}, std::nullopt, 1).first().key;
        QCOMPARE(ids(GoodsStore::goods({}, std::nullopt, 2, afterApple)),
                 (QList<qint64>{pear, cola})); // a page
        // Blanks alone count as no search text and list everything.
        QCOMPARE(ids(GoodsStore::goods("   ")), (QList<qint64>{apple, pear, cola}));
        // As a wildcard this would match all three goods; only the name that contains the
        // character is found.
        QCOMPARE(ids(GoodsStore::goods("%")), QList<qint64>{pear});
        QCOMPARE(ids(GoodsStore::goods("_")), QList<qint64>{pear});
        // The text is trimmed before matching. The pear stays out although its category 水果
        // contains 果, so only the name is searched.
        QCOMPARE(ids(GoodsStore::goods(" 果 ")), QList<qint64>{apple});
        QCOMPARE(ids(GoodsStore::goods({}, QStringLiteral("饮料"))), QList<qint64>{cola});
        // Unlike the search text, the category is compared as given: the trailing blank matches
        // nothing.
        QCOMPARE(ids(GoodsStore::goods({}, QStringLiteral("饮料 "))), QList<qint64>{});
        QCOMPARE(GoodsStore::goodsNames(QStringLiteral("水果")), (QStringList{"苹果(大)", "梨_100%"}));
    }

    void addAndSaveGoods()
    {
        category("水果");
        category("饮料");
        const qint64 apple = goods("水果", " 苹果 ", 10, 3);
        QCOMPARE(GoodsStore::loadGoods(apple)->spmc, QStringLiteral("苹果"));

        Goods g;
        g.splb = QStringLiteral("水果");
        g.spmc = QStringLiteral("苹果");
        // The name was typed with blanks above but stored trimmed, so the plain name collides with
        // it.
        QCOMPARE(GoodsStore::addGoods(g), GoodsSave::Duplicate);
        g.spmc.clear();
        QCOMPARE(GoodsStore::addGoods(g), GoodsSave::EmptyName);
        g.spmc = QStringLiteral("梨");
        g.splb = QStringLiteral("蔬菜");
        QCOMPARE(GoodsStore::addGoods(g), GoodsSave::NoCategory);
        g.splb.clear();
        QCOMPARE(GoodsStore::addGoods(g), GoodsSave::NoCategory);
        // Still only the apple: none of the four refused adds left a row.
        QCOMPARE(GoodsStore::goods().size(), 1);

        // A rename carries into purchases, sales and losses; other goods' rows stay.
        const qint64 cola = goods("饮料", "可乐", 5, 2);
        addTradeRows("水果", "苹果");
        addTradeRows("饮料", "可乐");
        Goods changed = *GoodsStore::loadGoods(apple);
        changed.spmc = QStringLiteral("红苹果");
        changed.splb = QStringLiteral("饮料");
        changed.spsl = 7;
        // Three decimals show that the cost is stored as given, not rounded to cents.
        changed.cbj = 2.125;
        QCOMPARE(StockSeed::changeGoods(changed), GoodsSave::Done);
        // Name and category change in one save, and all three tables must follow both. The second
        // pair shows that the other goods' rows were left alone.
        for (const char* table : {"spcg", "spxs", "spsh"})
            QCOMPARE(pairs(table), (QStringList{"饮料/红苹果", "饮料/可乐"}));
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 2.125);
        QCOMPARE(stockOf(apple), 7.0);

        // The apple now lies in 饮料, where 可乐 already exists, so this rename collides.
        changed.spmc = QStringLiteral("可乐");
        QCOMPARE(StockSeed::changeGoods(changed), GoodsSave::Duplicate);
        QCOMPARE(GoodsStore::loadGoods(apple)->spmc, QStringLiteral("红苹果"));
        // With 可乐 deleted its name is free again, so the save under its id can fail only because
        // the row is gone.
        QVERIFY(GoodsStore::deleteGoods(cola));
        changed.id = cola;
        QCOMPARE(StockSeed::changeGoods(changed), GoodsSave::Gone);
    }

    // Goods of older files may have blanks around their stored name or category: a save compares
    // them as the dialog's boxes do, writes what was changed and leaves the rest as stored.
    void saveGoodsStoredWithBlanks_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedCategory");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedCategory");
        QTest::addColumn<double>("typedQuantity");
        QTest::addColumn<QString>("pair"); // category/name stored after the save
        QTest::newRow("name renamed") << " 铅笔 "
                                      << "文具"
                                      << "钢笔"
                                      << "文具" << 5.0 << "文具/钢笔";
        // The stored category matches no category name exactly, yet the save is accepted because
        // the category was not changed.
        QTest::newRow("name renamed, category with blanks") << "铅笔"
                                                            << " 文具 "
                                                            << "钢笔"
                                                            << " 文具 " << 5.0 << " 文具 /钢笔";
        QTest::newRow("category changed") << " 铅笔 "
                                          << " 文具"
                                          << " 铅笔 "
                                          << "办公" << 5.0 << "办公/ 铅笔 ";
        // The typed name equals the stored one once trimmed, so it counts as unchanged and the
        // stored blanks stay.
        QTest::newRow("name typed as shown, trimmed") << " 铅笔 "
                                                      << "文具"
                                                      << "铅笔"
                                                      << "文具" << 5.0 << "文具/ 铅笔 ";
        QTest::newRow("quantity only") << " 铅笔 "
                                       << " 文具"
                                       << " 铅笔 "
                                       << " 文具" << 9.0 << " 文具/ 铅笔 ";
    }
    void saveGoodsStoredWithBlanks()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, storedCategory);
        QFETCH(QString, typedName);
        QFETCH(QString, typedCategory);
        QFETCH(double, typedQuantity);
        QFETCH(QString, pair);
        category("文具");
        category("办公");
        // Inserted by SQL because addGoods trims the name, so the blanks would not reach the
        // table.
        const qint64 id =
            Db::insert(QStringLiteral("insert into spkc (spmc, splb, spsl, cbj, bz) values (?, ?, 5, 2, '')"),
                       {storedName, storedCategory});
        addTradeRows(storedCategory.toUtf8().constData(), storedName.toUtf8().constData());
        // The row as loaded stands for what the dialog displayed; saveGoods gets it beside the
        // typed values to tell which fields were changed.
        const Goods shown = *GoodsStore::loadGoods(id);
        Goods typed = shown;
        typed.spmc = typedName;
        typed.splb = typedCategory;
        typed.spsl = typedQuantity;
        QCOMPARE(GoodsStore::saveGoods(id, shown, typed), GoodsSave::Done);
        const Goods saved = *GoodsStore::loadGoods(id);
        QCOMPARE(saved.splb + QLatin1Char('/') + saved.spmc, pair);
        QCOMPARE(saved.spsl, typedQuantity);
        // The trade rows carry the same blanks as the goods, so they follow only if the save
        // matches them by the pair as stored.
        for (const char* table : {"spcg", "spxs", "spsh"})
            QCOMPARE(pairs(table), QStringList{pair});
    }

    void categories()
    {
        const qint64 fruit = category(" 水果 ");
        QCOMPARE(GoodsStore::categoryNames(), QStringList{"水果"});
        QCOMPARE(GoodsStore::addCategory("水果"), CategorySave::Exists);
        QCOMPARE(GoodsStore::addCategory("  "), CategorySave::EmptyName);
        const qint64 drinks = category("饮料");
        // 饮料 belongs to another category, so the rename is refused and 水果 keeps its name, as the
        // list check below confirms.
        QCOMPARE(GoodsStore::renameCategory(fruit, "水果", "饮料"), CategorySave::Exists);
        QCOMPARE(GoodsStore::renameCategory(fruit, "水果", ""), CategorySave::EmptyName);
        QCOMPARE(GoodsStore::renameCategory(999, "x", "x"), CategorySave::Gone);
        // Renamed elsewhere since shown: nothing written, whatever the new name.
        QCOMPARE(GoodsStore::renameCategory(fruit, "果品", "鲜果"), CategorySave::ChangedSinceShown);
        QCOMPARE(GoodsStore::categoryNames(), (QStringList{"水果", "饮料"}));

        goods("水果", "苹果", 1, 1);
        goods("饮料", "可乐", 1, 1);
        addTradeRows("水果", "苹果");
        QCOMPARE(GoodsStore::renameCategory(fruit, "水果", " 鲜果 "), CategorySave::Done);
        QCOMPARE(pairs("spkc"), (QStringList{"鲜果/苹果", "饮料/可乐"}));
        for (const char* table : {"spcg", "spxs", "spsh"})
            QCOMPARE(pairs(table), QStringList{"鲜果/苹果"});

        // Deleting a category takes its goods; the trade rows stay.
        // A delete refers to the name the list showed: renamed since, nothing goes.
        QCOMPARE(GoodsStore::deleteCategory(fruit, "水果"), CategorySave::ChangedSinceShown);
        QCOMPARE(pairs("spkc"), (QStringList{"鲜果/苹果", "饮料/可乐"}));
        QCOMPARE(GoodsStore::deleteCategory(fruit, "鲜果"), CategorySave::Done);
        // The same delete again finds no row and says Gone, not ChangedSinceShown.
        QCOMPARE(GoodsStore::deleteCategory(fruit, "鲜果"), CategorySave::Gone);
        QCOMPARE(pairs("spkc"), QStringList{"饮料/可乐"});
        // The purchase keeps the pair although neither the category nor the goods exist any more.
        QCOMPARE(pairs("spcg"), QStringList{"鲜果/苹果"});
        QCOMPARE(GoodsStore::categories().size(), 1);
        QCOMPARE(GoodsStore::categories().first().id, drinks);
    }

    void losses()
    {
        category("水果");
        category("进口");
        const qint64 apple = goods("水果", "苹果", 10, 3);
        // Same name in another category and at another cost, so matching a loss by name alone
        // would touch the wrong stock or list it twice.
        const qint64 imported = goods("进口", "苹果", 4, 8);
        Loss l;
        l.splb = QStringLiteral("水果");
        l.spmc = QStringLiteral("苹果");
        l.shsl = 2;
        l.shrq = QDate(2026, 12, 1);
        qint64 id = 0;
        QCOMPARE(GoodsStore::addLoss(l, &id), GoodsSave::Done);
        QCOMPARE(stockOf(apple), 8.0);
        QCOMPARE(stockOf(imported), 4.0);
        // Listed once, valued with its own goods' cost, not with the other category's.
        QList<Loss> rows = GoodsStore::losses();
        QCOMPARE(rows.size(), 1);
        // 2 lost at the apple's cost of 3 makes 6; the imported goods' cost of 8 would give 16.
        QCOMPARE(rows[0].value, 6.0);
        QCOMPARE(rows[0].shrq, QDate(2026, 12, 1));
        QCOMPARE(Db::scalar(QStringLiteral("select shrq from spsh")).toString(),
                 QStringLiteral("2026-12-01"));

        l.shsl = 3;
        // The old loss is given back before the new one is taken: 8 + 2 - 3 = 7.
        QCOMPARE(GoodsStore::saveLoss(id, *GoodsStore::loadLoss(id), l), GoodsSave::Done);
        QCOMPARE(stockOf(apple), 7.0);
        // Moved to the other goods: the first gets its 3 back, the second loses 1.
        l.splb = QStringLiteral("进口");
        l.shsl = 1;
        QCOMPARE(GoodsStore::saveLoss(id, *GoodsStore::loadLoss(id), l), GoodsSave::Done);
        QCOMPARE(stockOf(apple), 10.0);
        QCOMPARE(stockOf(imported), 3.0);
        QVERIFY(GoodsStore::deleteLoss(id));
        QCOMPARE(stockOf(imported), 4.0);
        QVERIFY(!GoodsStore::deleteLoss(id));
        // The loss is deleted and can no longer be loaded, so l serves as both the shown and the
        // typed values.
        QCOMPARE(GoodsStore::saveLoss(id, l, l), GoodsSave::Gone);

        // A loss larger than the stock is taken; goods that are gone take none.
        l.shsl = 12;
        QCOMPARE(GoodsStore::addLoss(l), GoodsSave::Done);
        // 4 - 12 = -8: the stock may go below zero.
        QCOMPARE(stockOf(imported), -8.0);
        l.spmc = QStringLiteral("香蕉");
        QCOMPARE(GoodsStore::addLoss(l), GoodsSave::Gone);
        // Only the loss of 12 is stored; the one refused for 香蕉 left no row.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from spsh")).toInt(), 1);
        GoodsStore::deleteGoods(imported);
        QVERIFY(GoodsStore::losses().isEmpty());
    }
};

QUORVEL_TEST(TestGoodsStore)
#include "tst_goodsstore.moc"
