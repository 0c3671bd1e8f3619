// The money boxes of quorvel_stock (a purchase's unit cost, a sale's price, a goods' average cost)
// follow the rule every money box shares: what is no number gets the box's own message, a number
// of more than two decimals or at the limit gets the shared message, and nothing is written. A
// purchase or sale whose quantity times price is no whole number of cents is refused too, so a
// trade row and its finance record always hold the same amount.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/FinanceStore.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "platform/MoneyText.h"
#include "stock/DlgAddkc.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlgxgxsd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/dlgxgcgd.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace StockSeed;

namespace {

const QString kFruit = QStringLiteral("水果");
const QString kApple = QStringLiteral("苹果");
const QString kCash = QStringLiteral("现金");
const QString kQuantityDigits = QStringLiteral("数量的有效数字不能超过15位，否则无法按输入的数量记帐！");

QString snapshot()
{
    return Seed::snapshot({"spkc", "spcg", "spxs", "zhanghao", "shouzhi"});
}

void choose(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
}

// Fills a purchase or sale entry dialog with apples, `quantity` at `price`, paid from cash, and saves.
template <typename Dialog> void trade(const QString& quantity, const QString& price)
{
    auto* d = Windows::get<Dialog>();
    d->show();
    choose(d->Combo1, kFruit);
    d->Combo1_Click();
    choose(d->Combo2, kApple);
    d->Text1->setText(quantity);
    d->Text2->setText(price);
    choose(d->Combo3, kCash);
    d->Combo4->setEditText(QStringLiteral("老李"));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
}

// A purchase or sale of 2 apples at 0.005 paid with cash, as an earlier build stored it.
qint64 olderTrade(const char* table, const char* quantity, const char* price, const char* account,
                  const char* day, const char* party)
{
    return Db::insert(QStringLiteral("insert into %1 (splb, spmc, %2, %3, %4, %5, %6, bz) values (?, ?, 2, "
                                     "0.005, ?, '2026-12-01', ?, '')")
                          .arg(QLatin1String(table), QLatin1String(quantity), QLatin1String(price),
                               QLatin1String(account), QLatin1String(day), QLatin1String(party)),
                      {kFruit, kApple, kCash, QStringLiteral("老李")});
}

void addGoods(const QString& cost)
{
    auto* d = Windows::get<DlgAddkc>();
    d->show();
    d->Combo1->setEditText(kFruit);
    d->Text1->setText(QStringLiteral("梨"));
    d->Text2->setText(cost);
    d->Text3->setText(QStringLiteral("1"));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
}

} // namespace

class TestStockMoneyBoxes : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        goods(kFruit, kApple, 10, 3);
        account(kCash, 100000);
    }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    void amountsTheBooksCannotHoldAreRefusedSayingWhy_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString exact = MoneyText::inexactMessage();
        const QList<std::pair<const char*, QString>> boxes{
            {"purchase", QStringLiteral("商品成本价不能为空或者有数字和小数点外的字符输入！")},
            {"sale", QStringLiteral("销售商品的单价不能为空或数字和小数点以外的字符！")},
            {"goods cost", QStringLiteral("平均成本价只能输入数字！")}};
        for (const auto& [box, notNumber] : boxes) {
            for (const char* amount : {"0.005", "100.005", "1000000000000", "2.505"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(box), QLatin1String(amount))))
                    << QString::fromLatin1(box) << "1" << QString::fromLatin1(amount) << exact;
            QTest::newRow(qPrintable(QStringLiteral("%1 abc").arg(QLatin1String(box))))
                << QString::fromLatin1(box) << "1"
                << "abc" << notNumber;
        }
        // Two decimals each, but the product has three: the posting could not equal the row.
        const QString cents =
            QStringLiteral("数量和单价的乘积超过两位小数，无法按分记帐，请调整数量或单价！");
        QTest::newRow("purchase 0.5 x 0.01") << "purchase"
                                             << "0.5"
                                             << "0.01" << cents;
        QTest::newRow("sale 0.3 x 0.05") << "sale"
                                         << "0.3"
                                         << "0.05" << cents;
        // Half a cent over 5,000 yuan, a hundredth of a cent over 1,000 and fractions of a cent
        // right under the limit: computed from the decimals as typed, never within a tolerance.
        const QString tooLarge = QStringLiteral("数量和单价的乘积太大，无法记帐！");
        const struct
        {
            const char* box;
            const char* quantity;
            const char* price;
            QString message;
        } products[] = {{"purchase", "2.5", "2000.01", cents},
                        {"purchase", "1.001", "999.99", cents},
                        {"sale", "2.5", "2000.01", cents},
                        {"purchase", "1.5", "666666666666.65", cents},
                        {"sale", "0.7", "999999999999.99", cents},
                        {"sale", "0.999999", "999999999999.99", cents},
                        {"purchase", "3", "333333333333.34", tooLarge},
                        {"sale", "1.0000000000000001", "100", kQuantityDigits}};
        for (const auto& p : products)
            QTest::newRow(
                qPrintable(QStringLiteral("%1 %2 x %3")
                               .arg(QLatin1String(p.box), QLatin1String(p.quantity), QLatin1String(p.price))))
                << QString::fromLatin1(p.box) << QString::fromLatin1(p.quantity)
                << QString::fromLatin1(p.price) << p.message;
    }

    void amountsTheBooksCannotHoldAreRefusedSayingWhy()
    {
        QFETCH(QString, box);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        const QString before = snapshot();
        if (box == QLatin1String("purchase"))
            trade<Dlgcgtd>(quantity, amount);
        else if (box == QLatin1String("sale"))
            trade<Dlogtjxsd>(quantity, amount);
        else
            addGoods(amount);
        QCOMPARE(f->messages().last(), message);
        QCOMPARE(snapshot(), before);
    }

    // An average cost the purchases left with more decimals stays as stored when the user changes
    // something else; typed over, it follows the money rule.
    void aStoredAverageCostOfMoreDecimalsStays()
    {
        const qint64 id = goods(kFruit, QStringLiteral("梨"), 4, 3.875);
        auto* d = Windows::get<Dlgxgsp>();
        QVERIFY(d->load(id));
        d->show();
        d->Text2->setText(QStringLiteral("2.505"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().last(), MoneyText::inexactMessage());
        d->Text2->setText(QStringLiteral("3.875"));
        d->Text1->setText(QStringLiteral("鸭梨"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().shown.size(), 1);
        QCOMPARE(GoodsStore::loadGoods(id)->spmc, QStringLiteral("鸭梨"));
        QCOMPARE(GoodsStore::loadGoods(id)->cbj, 3.875);
    }

    // A purchase or sale an earlier build stored with a price of more decimals saves when only its
    // note changes: the price box still shows it, and the posting keeps its amount, record and
    // balance. A new quantity makes a new amount, which must again be whole cents.
    void aStoredPriceOfMoreDecimalsStays_data()
    {
        QTest::addColumn<bool>("purchase");
        QTest::newRow("purchase") << true;
        QTest::newRow("sale") << false;
    }

    void aStoredPriceOfMoreDecimalsStays()
    {
        QFETCH(bool, purchase);
        const qint64 id = purchase ? olderTrade("spcg", "cgsl", "cbj", "zfzh", "cgrq", "gys")
                                   : olderTrade("spxs", "xssl", "xsjg", "srzh", "xsrq", "kehu");
        const QString reason = purchase ? TradeStore::purchaseReason(id) : TradeStore::saleReason(id);
        const int kind = purchase ? Finance::Expense : Finance::Income;
        const QString category = purchase ? TradeStore::purchaseCategory() : TradeStore::saleCategory();
        FinanceStore::ensureCategory(kind, category);
        const qint64 posting = PostingStore::addRecord(
            {0, reason, kind, kCash, category, 1, QDate(2026, 12, 1),
             purchase ? QStringLiteral("向老李采购") + kApple
                      : QStringLiteral("向老李销售") + kApple + QStringLiteral("的收入！")});
        const qint64 balanceBefore = PostingStore::accounts().first().cents;
        TradeForm* d = nullptr;
        if (purchase) {
            auto* p = Windows::get<dlgxgcgd>();
            QVERIFY(p->load(id));
            d = p;
        } else {
            auto* s = Windows::get<Dlgxgxsd>();
            QVERIFY(s->load(id));
            d = s;
        }
        d->show();
        QCOMPARE(d->Text2->text(), QStringLiteral("0.005"));
        d->Text1->setText(QStringLiteral("3"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().last(),
                 QStringLiteral("数量和单价的乘积超过两位小数，无法按分记帐，请调整数量或单价！"));
        d->Text1->setText(QStringLiteral("2"));
        d->Text3->setText(QStringLiteral("运费另付"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().shown.size(), 1);
        const QString table = QLatin1String(purchase ? "spcg" : "spxs");
        const QString price = QLatin1String(purchase ? "cbj" : "xsjg");
        QCOMPARE(Db::scalar(QStringLiteral("select bz from %1").arg(table)).toString(),
                 QStringLiteral("运费另付"));
        QCOMPARE(Db::scalar(QStringLiteral("select %1 from %2").arg(price, table)).toDouble(), 0.005);
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from shouzhi")).toInt(), 1);
        const std::optional<MoneyRecord> kept = PostingStore::loadRecord(posting);
        QVERIFY(kept);
        QCOMPARE(kept->cents, qint64(1));
        QCOMPARE(kept->yuanyin, reason);
        QCOMPARE(PostingStore::accounts().first().cents, balanceBefore);
        d->Text2->setText(QStringLiteral("0.006"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().last(), MoneyText::inexactMessage());
    }

    // What the boxes take, the row and its finance record hold alike, to the cent.
    void aTradeRowAndItsPostingHoldOneAmount_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("purchase 3 x 0.1") << "purchase"
                                          << "3"
                                          << "0.1" << qint64(30);
        QTest::newRow("purchase 0.5 x 0.02") << "purchase"
                                             << "0.5"
                                             << "0.02" << qint64(1);
        QTest::newRow("sale 2 x 19.99 with blanks") << "sale"
                                                    << "2"
                                                    << " 19.99 " << qint64(3998);
        QTest::newRow("purchase near the limit") << "purchase"
                                                 << "3"
                                                 << "333333333333.33" << qint64(99999999999999);
        QTest::newRow("sale near the limit") << "sale"
                                             << "1.25"
                                             << "799999999199.92" << qint64(99999999899990);
        QTest::newRow("sale of 0.001 x 990") << "sale"
                                             << "0.001"
                                             << "990" << qint64(99);
    }

    void aTradeRowAndItsPostingHoldOneAmount()
    {
        QFETCH(QString, box);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(qint64, cents);
        const bool purchase = box == QLatin1String("purchase");
        if (purchase)
            trade<Dlgcgtd>(quantity, price);
        else
            trade<Dlogtjxsd>(quantity, price);
        const QString row = purchase ? QStringLiteral("select cgsl * cbj from spcg")
                                     : QStringLiteral("select xssl * xsjg from spxs");
        QCOMPARE(qRound64(Db::scalar(row).toDouble() * 100), cents);
        QCOMPARE(qRound64(Db::scalar(QStringLiteral("select moneys from shouzhi")).toDouble() * 100), cents);
    }
};

QUORVEL_TEST(TestStockMoneyBoxes)
#include "tst_stockmoneyboxes.moc"
