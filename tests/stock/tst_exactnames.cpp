// The stock stores find a stored name only as itself: a category, goods or account renamed moves
// only the rows of the very name, the stock of a purchase, sale or loss moves only its own goods, and
// a pair typed in another case names no goods. The namesakes in other case are made by the sqlite3
// shell, as no window of ours makes them; every row of theirs is read back unchanged.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"

#include <QSqlRecord>
#include <QTest>
#include <functional>

using namespace StockSeed;

namespace {

// These lower-case names belong to the rows made through the stores. The rows that must stay
// untouched differ from them only in case, so a comparison that ignores case mixes the two sets
// and changes a count, a stock or a row text below.
const QString kAbc = QStringLiteral("abc");
const QString kApple = QStringLiteral("apple");
const QString kCash = QStringLiteral("cash");

// Every row of the four tables that names goods, of category ABC and, unless `categoryToo`, of goods
// APPLE: the shell's namesakes.
QString namesakes(bool categoryToo)
{
    QStringList out;
    for (const char* table : {"spkc", "spcg", "spxs", "spsh"}) {
        // The explicit collate binary makes SQLite compare byte for byte whatever collation the
        // column has, so abc is never taken for ABC. Ordering by id keeps the text of two calls
        // comparable.
        QSqlQuery q =
            Db::exec(QStringLiteral("select * from %1 where splb = 'ABC' collate binary%2 order by id")
                         .arg(QLatin1String(table),
                              categoryToo ? QString() : QStringLiteral(" or spmc = 'APPLE' collate binary")));
        while (Db::next(q)) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            // The table name in front keeps apart rows of different tables that hold the same
            // values.
            out << QLatin1String(table) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// Counts the rows of one exact pair. Only the table name is put into the SQL text, as a name
// cannot be bound; category and name are bound values.
int rowsOf(const char* table, const QString& category, const QString& name)
{
    return Db::scalar(QStringLiteral(
                          "select count(*) from %1 where splb = ? collate binary and spmc = ? collate binary")
                          .arg(QLatin1String(table)),
                      {category, name})
        .toInt();
}

} // namespace

class TestExactNames : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // The ids are set anew by init() for every data row, since each row gets a new Fixture. They
    // let a test reach its entry even after a rename.
    qint64 m_category = 0;
    qint64 m_apple = 0;
    qint64 m_purchase = 0;
    qint64 m_shellApple = 0; // ABC/apple

private slots:
    // abc/apple: 10 at 2, a purchase of 1 at 2, a sale of 1 and a loss of 1 (stock 9); beside them
    // the shell's ABC/apple (5 at 3) and abc/APPLE (7 at 4), each with a purchase, a sale and a loss
    // paid from or into Cash.
    void init()
    {
        f = std::make_unique<Fixture>();
        GoodsStore::addCategory(kAbc, &m_category);
        m_apple = goods(kAbc, kApple, 10, 2);
        account(kCash, 100000);
        // The purchase id is kept for the "delete purchase" row, which takes exactly this purchase
        // back.
        QCOMPARE(TradeStore::addPurchase(purchase(kAbc, kApple, 1, 2, kCash), &m_purchase), TradeSave::Done);
        QCOMPARE(TradeStore::addSale(sale(kAbc, kApple, 1, 5, kCash)), TradeSave::Done);
        // Loss takes the goods name before the category, the reverse of goods(), purchase() and
        // sale(). Both are strings, so a swap would still compile.
        QCOMPARE(GoodsStore::addLoss(Loss{0, kApple, kAbc, 1, QDate(2026, 12, 13), {}, 0, {}}),
                 GoodsSave::Done);
        OtherProgram shell(f->file(QStringLiteral("mylive.jxq")), OtherProgram::Silent);
        // Only the category ABC is inserted, as abc/APPLE belongs to the abc added above. The
        // trades are plain inserts beside the stock rows, so the stocks are written as 5 and 7
        // directly. No account is added for Cash: only the trades name it.
        const QStringList sqls = {
            "insert into splb (typename) values ('ABC')",
            "insert into spkc (spmc, splb, spsl, cbj) values ('apple', 'ABC', 5, 3), ('APPLE', 'abc', 7, 4)",
            "insert into spcg (splb, spmc, cgsl, cbj, zfzh, gys, cgrq) values "
            "('ABC', 'apple', 1, 3, 'Cash', 's', '2026-12-13'), ('abc', 'APPLE', 1, 4, 'Cash', 's', "
            "'2026-12-13')",
            "insert into spxs (splb, spmc, xssl, xsjg, srzh, kehu, xsrq) values "
            "('ABC', 'apple', 1, 6, 'Cash', 'c', '2026-12-13'), ('abc', 'APPLE', 1, 7, 'Cash', 'c', "
            "'2026-12-13')",
            "insert into spsh (spmc, splb, shsl, shrq) values "
            "('apple', 'ABC', 1, '2026-12-13'), ('APPLE', 'abc', 1, '2026-12-13')"};
        for (const QString& sql : sqls)
            QCOMPARE(shell.exec(sql), QString());
        // Just one goods row has the category ABC, so the category alone finds it, provided the
        // comparison is exact.
        m_shellApple =
            Db::scalar(QStringLiteral("select id from spkc where splb = 'ABC' collate binary")).toLongLong();
    }
    void cleanup() { f.reset(); }

    void onlyTheVeryNameIsTouched_data()
    {
        QTest::addColumn<QString>("action");
        // The flag goes to namesakes(): a rename or delete of abc rightly changes abc/APPLE too,
        // so for those rows only the ABC rows must stay the same.
        QTest::addColumn<bool>("ofCategory"); // acts on category abc: abc/APPLE is of it
        QTest::newRow("商品类别管理 renames abc") << "rename category" << true;
        QTest::newRow("商品类别管理 deletes abc") << "delete category" << true;
        QTest::newRow("修改商品 renames apple") << "rename goods" << false;
        QTest::newRow("a sale takes stock") << "sale" << false;
        QTest::newRow("a purchase adds stock and cost") << "purchase" << false;
        QTest::newRow("a purchase deleted gives them back") << "delete purchase" << false;
        QTest::newRow("a loss takes stock") << "loss" << false;
        QTest::newRow("a purchase typed as ABC/APPLE") << "typed pair" << false;
        QTest::newRow("an account renamed") << "rename account" << false;
        QTest::newRow("the loss list") << "losses" << false;
        QTest::newRow("goods found by their pair") << "find goods" << false;
    }

    void onlyTheVeryNameIsTouched()
    {
        QFETCH(QString, action);
        QFETCH(bool, ofCategory);
        // Taken before the action and compared after whichever branch ran, so the branches need to
        // check only what should change.
        const QString before = namesakes(ofCategory);
        const auto stock = [this] { return GoodsStore::loadGoods(m_apple)->spsl; };
        // 10 at the start, plus 1 bought, less 1 sold and 1 lost, gives 9, the base of the stock
        // figures below.
        QCOMPARE(stock(), 9.0);

        if (action == QLatin1String("rename category")) {
            QCOMPARE(GoodsStore::renameCategory(m_category, kAbc, QStringLiteral("xyz")), CategorySave::Done);
            for (const char* table : {"spkc", "spcg", "spxs", "spsh"}) {
                // Each table holds one abc/apple and one abc/APPLE, and both move to xyz as goods
                // of that category. A 2 here would mean that ABC/apple had moved with them.
                QCOMPARE(rowsOf(table, QStringLiteral("xyz"), kApple), 1);
                QCOMPARE(rowsOf(table, QStringLiteral("xyz"), QStringLiteral("APPLE")), 1);
            }
        } else if (action == QLatin1String("delete category")) {
            QCOMPARE(GoodsStore::deleteCategory(m_category, kAbc), CategorySave::Done);
            QCOMPARE(
                Db::scalar(QStringLiteral("select group_concat(splb || '/' || spmc) from spkc")).toString(),
                QStringLiteral("ABC/apple"));
        } else if (action == QLatin1String("rename goods")) {
            // Starts from the stored goods and changes the name alone, so the other fields are
            // saved as they were. The one purchase, sale and loss of abc/apple must then carry the
            // new name.
            Goods typed = *GoodsStore::loadGoods(m_apple);
            typed.spmc = QStringLiteral("pear");
            QCOMPARE(changeGoods(typed), GoodsSave::Done);
            for (const char* table : {"spcg", "spxs", "spsh"})
                QCOMPARE(rowsOf(table, kAbc, QStringLiteral("pear")), 1);
        } else if (action == QLatin1String("sale")) {
            QCOMPARE(TradeStore::addSale(sale(kAbc, kApple, 1, 5, kCash)), TradeSave::Done);
            QCOMPARE(stock(), 8.0);
        } else if (action == QLatin1String("purchase")) {
            QCOMPARE(TradeStore::addPurchase(purchase(kAbc, kApple, 1, 4, kCash)), TradeSave::Done);
            QCOMPARE(stock(), 10.0);
            // The new cost is the plain mean of the old cost and the price paid, (2 + 4) / 2 = 3.
            // Weighting by stock would give (9 * 2 + 1 * 4) / 10 = 2.2.
            QCOMPARE(GoodsStore::loadGoods(m_apple)->cbj, 3.0);
        } else if (action == QLatin1String("delete purchase")) {
            QVERIFY(TradeStore::deletePurchase(m_purchase));
            QCOMPARE(stock(), 8.0);
            // The purchase was made at 2, the same as the cost before it, so taking it back lowers
            // the stock from 9 to 8 and leaves the cost at 2.
            QCOMPARE(GoodsStore::loadGoods(m_apple)->cbj, 2.0);
        } else if (action == QLatin1String("loss")) {
            qint64 loss = 0;
            QCOMPARE(GoodsStore::addLoss(Loss{0, kApple, kAbc, 2, QDate(2026, 12, 14), {}, 0, {}}, &loss),
                     GoodsSave::Done);
            QCOMPARE(stock(), 7.0);
            QVERIFY(GoodsStore::deleteLoss(loss));
            // Deleting the loss gives its 2 back, so the stock goes 9, 7, 9.
            QCOMPARE(stock(), 9.0);
        } else if (action == QLatin1String("typed pair")) {
            // A refused trade must write nothing at all, so this compares the whole tables, our
            // own rows and the accounts included, which namesakes() does not cover.
            const QString all = Seed::snapshot({"spkc", "spcg", "spxs", "spsh", "zhanghao", "shouzhi"});
            // ABC is a category and APPLE a goods name, but no goods has both, so the pair must be
            // refused. The sale after it names existing goods and fails on the account's case
            // alone.
            QCOMPARE(TradeStore::addPurchase(
                         purchase(QStringLiteral("ABC"), QStringLiteral("APPLE"), 1, 4, kCash)),
                     TradeSave::NoGoods);
            QCOMPARE(TradeStore::addSale(sale(kAbc, kApple, 1, 5, QStringLiteral("CASH"))),
                     TradeSave::NoAccount);
            QCOMPARE(Seed::snapshot({"spkc", "spcg", "spxs", "spsh", "zhanghao", "shouzhi"}), all);
        } else if (action == QLatin1String("rename account")) {
            TradeStore::renameAccount(kCash, QStringLiteral("bank"));
            // One purchase was paid from cash and two from Cash; a rename that ignored case would
            // give 3 here, and likewise for the sales below.
            QCOMPARE(
                Db::scalar(QStringLiteral("select count(*) from spcg where zfzh = 'bank' collate binary"))
                    .toInt(),
                1);
            QCOMPARE(
                Db::scalar(QStringLiteral("select count(*) from spxs where srzh = 'bank' collate binary"))
                    .toInt(),
                1);
        } else if (action == QLatin1String("losses")) {
            // Each loss once, valued with its own goods' cost.
            QStringList listed;
            for (const Loss& l : GoodsStore::losses())
                listed << l.splb + QLatin1Char('/') + l.spmc + QLatin1Char('=') + QString::number(l.value);
            // One piece was lost of each goods, so each value equals that goods' cost: 2, 3 and 4.
            // Matching losses to goods without regard to case would pair each loss with all three
            // goods and list nine lines.
            QCOMPARE(listed, (QStringList{"abc/apple=2", "ABC/apple=3", "abc/APPLE=4"}));
        } else if (action == QLatin1String("find goods")) {
            QCOMPARE(GoodsStore::findGoods(QStringLiteral("ABC"), kApple)->id, m_shellApple);
            QCOMPARE(GoodsStore::goodsNamed(QStringLiteral("ABC"), kApple), m_shellApple);
            QCOMPARE(GoodsStore::goodsNamed(kAbc, kApple), m_apple);
            QVERIFY(!GoodsStore::findGoods(QStringLiteral("ABC"), QStringLiteral("APPLE")));
            // Names differing only in case are both listed, and the apple of ABC adds no second
            // apple.
            QCOMPARE(GoodsStore::goodsNames(kAbc), (QStringList{kApple, QStringLiteral("APPLE")}));
        } else {
            // Fails a data row whose action has no branch, which would otherwise pass without
            // having done anything.
            QFAIL("no such action");
        }
        QCOMPARE(namesakes(ofCategory), before);
    }
};

QUORVEL_TEST(TestExactNames)
#include "tst_exactnames.moc"
