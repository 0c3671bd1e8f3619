// Purchases and sales with their stock, average cost, balances and finance records.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "stock/GoodsStore.h"
#include "stock/TradeStore.h"

#include <QSqlRecord>
#include <QTest>
#include <map>
#include <random>
#include <set>

using namespace StockSeed;

namespace {

// Runs the trade store against a fresh fixture per test and compares what it left in goods,
// accounts, trade rows and finance records with amounts worked out by hand. A test seeds goods and
// accounts first, because a save naming either one that does not exist is refused, then saves,
// changes or deletes trades and reads the results back. The reason text built from a trade's id
// links the trade to its finance record, so many checks go through it. Two helpers support the
// rest: a text dump of the tables shows that nothing moved, and a field list compares whole rows.
// Later tests add random sequences, injected write failures and paged reads.
const QString kFruit = QStringLiteral("水果");
const QString kApple = QStringLiteral("苹果");
const QString kCash = QStringLiteral("现金");

// Finds a finance record by its exact reason text and gives nullopt when there is none. It follows
// a single id, so tests use it while only one record carries the reason; those that dereference
// the result at once rely on the record being there.
std::optional<MoneyRecord> recordOf(const QString& reason)
{
    const QVariant id = Db::scalar(QStringLiteral("select id from shouzhi where yuanyin=?"), {reason});
    return id.isValid() ? PostingStore::loadRecord(id.toLongLong()) : std::nullopt;
}

int count(const char* table)
{
    // A table name cannot be a bound parameter in SQL, so it is put into the text; the callers
    // pass fixed literals.
    return Db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

// Every row of the tables an action may write, as text.
QString snapshot()
{
    QString out;
    for (const char* table :
         {"spkc", "spcg", "spxs", "spsh", "zhanghao", "shouzhi", "shouzhitype", "gys", "kehu"}) {
        // SQL promises no row order without an order by, so two dumps of unchanged tables could
        // differ without this one.
        QSqlQuery q = Db::exec(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
        while (q.next()) {
            out += QLatin1String(table);
            // The column count comes from the result itself, so the dump takes in each column of
            // the table without naming any.
            for (int i = 0; i < q.record().count(); ++i)
                out += QLatin1Char('|') + q.value(i).toString();
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// Every field a save writes, in one list.
QVariantList fields(const Purchase& p)
{
    // The id is left out, so a stored row can be compared with a Purchase built in the test that
    // has not been given one.
    return {p.splb, p.spmc, p.cgsl, p.cbj, p.zfzh, p.gys, p.cgrq, p.bz};
}
QVariantList fields(const Sale& s)
{
    return {s.splb, s.spmc, s.xssl, s.xsjg, s.srzh, s.xsrq, s.kehu, s.bz};
}

} // namespace

// Qt Test calls the private slots one after the other. A slot whose name ends in _data is not a
// test itself: it supplies the rows for the test of the same name.
class TestTradeStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Qt Test runs this before each test function and before each data row, so no test sees rows
    // left by another.
    void init() { f = std::make_unique<Fixture>(); }
    // Runs after a failed test too, so the fixture is gone before the next init builds its own.
    void cleanup() { f.reset(); }

    void purchaseMovesStockCostBalanceAndRecord()
    {
        // Stock 0 at cost 3. The purchase at 5 must give cost 4, the mean of 3 and 5 without
        // regard to quantity; a mean weighted by stock would give 5 here.
        const qint64 apple = goods(kFruit, kApple, 0, 3);
        const qint64 cash = account(kCash, 100000);
        // The category must be missing at the start, or the check after the purchase could not
        // show that the save created it.
        QVERIFY(!FinanceStore::categoryExists(Finance::Expense, TradeStore::purchaseCategory()));
        qint64 id = 0;
        QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, kCash), &id), TradeSave::Done);
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 10.0);
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 4.0);
        QCOMPARE(balance(cash), 95000);
        // The reason is spelled out here instead of taken from purchaseReason, which pins the
        // stored wording. A changed wording would leave existing records without a link to their
        // trades.
        const MoneyRecord r = *recordOf(QStringLiteral("采购单编号：%1").arg(id));
        QCOMPARE(r.shouzhi, int(Finance::Expense));
        QCOMPARE(r.cents, 5000);
        QCOMPARE(r.leixing, QStringLiteral("采购支出"));
        QCOMPARE(r.zhanghao, kCash);
        QCOMPARE(r.addtime, QDate(2026, 12, 13));
        QCOMPARE(r.beizhu, QStringLiteral("向供货商甲采购苹果"));
        QVERIFY(FinanceStore::categoryExists(Finance::Expense, TradeStore::purchaseCategory()));
        QCOMPARE(TradeStore::suppliers(), QStringList{"供货商甲"});

        // A second purchase at 7 makes the cost 5.5; deleting the first gives 6, the Part's plain mean.
        qint64 second = 0;
        TradeStore::addPurchase(purchase(kFruit, kApple, 2, 7, kCash), &second);
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 5.5);
        // The same supplier bought from twice is still listed once.
        QCOMPARE(TradeStore::suppliers(), QStringList{"供货商甲"});
        QVERIFY(TradeStore::deletePurchase(id));
        // The expected 6 is 2 × 5.5 − 5, the plain mean taken backwards. Only the purchase at 7 is
        // left, yet the cost is not 7, because the starting cost of 3 still has its share.
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 6.0);
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 2.0);
        // 100000 less 5000 and 1400 is 93600, and the deleted purchase gives its 5000 back.
        QCOMPARE(balance(cash), 98600);
        QVERIFY(!recordOf(TradeStore::purchaseReason(id)));
        // A second delete of the same id reports false, so the caller can tell that there was
        // nothing to reverse.
        QVERIFY(!TradeStore::deletePurchase(id));
        // Two purchases share one category row, and deleting a purchase does not take the category
        // away.
        QCOMPARE(count("shouzhitype"), 1);
    }

    void changedPurchaseIsReversedThenPosted()
    {
        const qint64 apple = goods(kFruit, kApple, 0, 3);
        const qint64 cash = account(kCash, 100000);
        const qint64 bank = account(QStringLiteral("银行"), 0);
        qint64 id = 0;
        TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, kCash), &id);
        Purchase p = purchase(kFruit, kApple, 12, 5, kCash);
        QCOMPARE(changePurchase(id, p), TradeSave::Done);
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 12.0);
        // The cost stays 4: taking the purchase at 5 out leads back to 3 (2 × 4 − 5), and putting
        // it in again gives 4. Posting without the reversal would give 4.5.
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 4.0);
        QCOMPARE(balance(cash), 94000);
        QCOMPARE(recordOf(TradeStore::purchaseReason(id))->cents, 6000);
        // The change must leave one record, not the old one beside a new one.
        QCOMPARE(count("shouzhi"), 1);
        // Moved to another account with an amount that keeps its cents.
        p.zfzh = QStringLiteral("银行");
        p.cbj = 0.1;
        // 3 × 0.1 is slightly more than 0.3 in binary floating point, and must still post as
        // exactly 30 cents.
        p.cgsl = 3;
        QCOMPARE(changePurchase(id, p), TradeSave::Done);
        // The old account gets its whole 6000 back, and the new one is charged only the new
        // amount.
        QCOMPARE(balance(cash), 100000);
        QCOMPARE(balance(bank), -30);
        // The unit price is stored as entered, not rounded or worked back from the posted amount.
        QCOMPARE(TradeStore::loadPurchase(id)->cbj, 0.1);
    }

    // A save writes every field into its own column, and nothing into another row.
    void saveWritesEveryColumn()
    {
        const QString drinks = QStringLiteral("饮料");
        const QString bank = QStringLiteral("银行");
        goods(kFruit, kApple, 0, 3);
        goods(drinks, QStringLiteral("可乐"), 0, 2);
        account(kCash, 100000);
        account(bank, 100000);
        qint64 ids[4] = {};
        TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, kCash), &ids[0]);
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 5, kCash), &ids[1]);
        TradeStore::addSale(sale(kFruit, kApple, 3, 20, kCash), &ids[2]);
        TradeStore::addSale(sale(kFruit, kApple, 1, 20, kCash), &ids[3]);
        // Taken before the changes. The neighbouring rows hold the same goods and account as the
        // changed ones, so an update with too wide a condition would show up here.
        const QVariantList others{fields(*TradeStore::loadPurchase(ids[1])),
                                  fields(*TradeStore::loadSale(ids[3]))};

        // The new values differ from the saved ones and from each other, so a column left out of
        // the update, or two columns swapped, makes the field lists unequal.
        Purchase p = purchase(drinks, QStringLiteral("可乐"), 7, 2.5, bank, QDate(2026, 11, 2));
        p.gys = QStringLiteral("供货商丙");
        p.bz = QStringLiteral("备注p");
        Sale s = sale(drinks, QStringLiteral("可乐"), 4, 9.5, bank, QDate(2026, 11, 3));
        s.kehu = QStringLiteral("客户丙");
        s.bz = QStringLiteral("备注s");
        QCOMPARE(changePurchase(ids[0], p), TradeSave::Done);
        QCOMPARE(changeSale(ids[2], s), TradeSave::Done);
        QCOMPARE(fields(*TradeStore::loadPurchase(ids[0])), fields(p));
        QCOMPARE(fields(*TradeStore::loadSale(ids[2])), fields(s));
        // The extra parentheses keep the commas inside the braces from being read as macro
        // argument separators.
        QCOMPARE(
            (QVariantList{fields(*TradeStore::loadPurchase(ids[1])), fields(*TradeStore::loadSale(ids[3]))}),
            others);
    }

    void saleMovesStockBalanceAndRecord()
    {
        const qint64 apple = goods(kFruit, kApple, 2, 3);
        const qint64 cash = account(kCash, 0);
        qint64 id = 0;
        QCOMPARE(TradeStore::addSale(sale(kFruit, kApple, 3, 20, kCash), &id), TradeSave::Done);
        // Selling 3 out of a stock of 2 is allowed and leaves the stock at −1.
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, -1.0);
        // A sale leaves the average cost alone; only purchases move it.
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 3.0);
        QCOMPARE(balance(cash), 6000);
        const MoneyRecord r = *recordOf(QStringLiteral("销售单编号：%1").arg(id));
        QCOMPARE(r.shouzhi, int(Finance::Income));
        QCOMPARE(r.leixing, QStringLiteral("销售收入"));
        QCOMPARE(r.beizhu, QStringLiteral("向客户乙销售苹果的收入！"));
        QCOMPARE(changeSale(id, sale(kFruit, kApple, 4, 20, kCash)), TradeSave::Done);
        // The first sale's 3 come back before the 4 go out: −1 + 3 − 4 = −2. The balance follows
        // the same way, 6000 − 6000 + 8000.
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, -2.0);
        QCOMPARE(balance(cash), 8000);
        QCOMPARE(recordOf(TradeStore::saleReason(id))->cents, 8000);
        QVERIFY(TradeStore::deleteSale(id));
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 2.0);
        QCOMPARE(balance(cash), 0);
        QCOMPARE(count("shouzhi"), 0);
        QCOMPARE(count("spxs"), 0);
        // No customer is a customer of no name: nothing is remembered for it.
        Sale anonymous = sale(kFruit, kApple, 1, 1, kCash);
        anonymous.kehu.clear();
        TradeStore::addSale(anonymous);
        // The customer of the deleted sale is still remembered, so the list holds that name and no
        // empty one.
        QCOMPARE(TradeStore::customers(), QStringList{"客户乙"});
    }

    // A purchase's money comes back only from its own record. Once the user changed that record's
    // amount and account, or its reason, in the finance window, it is the user's record and stays;
    // a record the user deleted gives nothing back twice.
    void reversalFollowsTheFinanceRecord()
    {
        goods(kFruit, kApple, 0, 3);
        const qint64 cash = account(kCash, 100000);
        const qint64 bank = account(QStringLiteral("银行"), 0);
        qint64 edited = 0;
        qint64 removed = 0;
        qint64 unlinked = 0;
        TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, kCash), &edited);
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 5, kCash), &removed);
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 5, kCash), &unlinked);
        // The three purchases cost 5000, 500 and 500.
        QCOMPARE(balance(cash), 94000);

        MoneyRecord r = *recordOf(TradeStore::purchaseReason(edited));
        r.cents = 3000;
        // Editing the record moves the money by itself: cash gets the 5000 back and the bank pays
        // 3000.
        r.zhanghao = QStringLiteral("银行");
        PostingStore::changeRecord(r.id, r);
        PostingStore::deleteRecord(recordOf(TradeStore::purchaseReason(removed))->id);
        MoneyRecord u = *recordOf(TradeStore::purchaseReason(unlinked));
        u.yuanyin = QStringLiteral("改过的说明");
        PostingStore::changeRecord(u.id, u);
        // 94000 + 5000 from the edited record + 500 from the deleted one. Changing only a reason
        // moves no money.
        QCOMPARE(balance(cash), 99500);
        QCOMPARE(balance(bank), -3000);

        // None of the three purchases has a record it can still claim, so each delete succeeds
        // without touching a balance.
        for (qint64 id : {edited, removed, unlinked})
            QVERIFY(TradeStore::deletePurchase(id));
        QCOMPARE(balance(bank), -3000); // the edited record keeps its 30
        QCOMPARE(balance(cash), 99500); // the unlinked record keeps its 5
        // The edited and the renamed record outlive their purchases; the third was deleted by hand
        // above.
        QCOMPARE(count("shouzhi"), 2);
    }

    // Records the user made with a trade's reason text (freight for that purchase, say), even under
    // the trade's own category, stay as they are when the trade is changed or deleted: the trade
    // finds its posting by its account, category, amount and reason, and touches that one row.
    void aTradeTouchesOnlyItsOwnPosting_data()
    {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<bool>("remove");
        QTest::newRow("purchase changed") << true << false;
        QTest::newRow("purchase deleted") << true << true;
        QTest::newRow("sale changed") << false << false;
        QTest::newRow("sale deleted") << false << true;
    }

    void aTradeTouchesOnlyItsOwnPosting()
    {
        // This local bool hides the seed function of the same name, which is why the calls below
        // are written ::purchase.
        QFETCH(bool, purchase);
        QFETCH(bool, remove);
        goods(kFruit, kApple, 10, 3);
        const qint64 cash = account(kCash, 100000);
        qint64 id = 0;
        if (purchase)
            TradeStore::addPurchase(::purchase(kFruit, kApple, 2, 10, kCash), &id);
        else
            TradeStore::addSale(sale(kFruit, kApple, 2, 10, kCash), &id);
        const QString reason = purchase ? TradeStore::purchaseReason(id) : TradeStore::saleReason(id);
        const int kind = purchase ? Finance::Expense : Finance::Income;
        const QString category = purchase ? TradeStore::purchaseCategory() : TradeStore::saleCategory();
        // Read now, while the trade's posting is the only record with this reason. Once the
        // hand-made ones exist, a lookup by reason could return one of those.
        const qint64 trade = recordOf(reason)->id;
        // Made by hand: freight under another category, one under the trade's category with
        // another amount, and one like the trade's posting but on another account.
        const QString bank = QStringLiteral("银行");
        account(bank, 0);
        // Each of these differs from the trade's posting of 2000 on cash in at least one thing:
        // the first in category and amount, the second in amount alone, the third in account
        // alone. A match that ignored one of the last two would pick the wrong row.
        const QList<qint64> made{
            PostingStore::addRecord({0, reason, Finance::Expense, kCash, QStringLiteral("餐饮"), 5000,
                                     QDate(2026, 12, 13), QStringLiteral("运费")}),
            PostingStore::addRecord({0, reason, kind, kCash, category, 3000, QDate(2026, 12, 13), {}}),
            PostingStore::addRecord({0, reason, kind, bank, category, 2000, QDate(2026, 12, 13), {}})};
        QList<MoneyRecord> before;
        for (qint64 r : made)
            before << *PostingStore::loadRecord(r);
        // Taken after the hand-made records have moved the balance, so any later difference comes
        // from the trade alone.
        const qint64 cashBefore = balance(cash);
        if (remove) {
            QVERIFY(purchase ? TradeStore::deletePurchase(id) : TradeStore::deleteSale(id));
            QVERIFY(!PostingStore::loadRecord(trade));
            QCOMPARE(balance(cash), cashBefore + (purchase ? 2000 : -2000));
        } else {
            // Same goods, quantity, price and account, with only the note changed. The reversal
            // and the new posting therefore cancel out, and the cash balance must end where it
            // was.
            Purchase p = ::purchase(kFruit, kApple, 2, 10, kCash);
            Sale s = sale(kFruit, kApple, 2, 10, kCash);
            p.bz = s.bz = QStringLiteral("改了备注");
            QCOMPARE(purchase ? changePurchase(id, p) : changeSale(id, s), TradeSave::Done);
            // Looks by content and not by the old id, so it holds whether the posting was updated
            // or replaced. The column holds whole units, so 2000 cents are 20, and no hand-made
            // record fits the four conditions.
            QCOMPARE(
                Db::scalar(QStringLiteral("select count(*) from shouzhi where yuanyin=? and zhanghao=? and "
                                          "leixing=? and moneys=20"),
                           {reason, kCash, category})
                    .toInt(),
                1);
            QCOMPARE(balance(cash), cashBefore);
        }
        for (int i = 0; i < made.size(); ++i) {
            const std::optional<MoneyRecord> after = PostingStore::loadRecord(made[i]);
            // The index is printed on failure to tell which of the three records disappeared.
            QVERIFY2(after, qPrintable(QString::number(i)));
            QCOMPARE(after->cents, before[i].cents);
            QCOMPARE(after->zhanghao, before[i].zhanghao);
            QCOMPARE(after->leixing, before[i].leixing);
        }
        // The bank account was added last. It holds only the hand-made 2000, negative for an
        // expense and positive for an income, so the trade never reached it.
        QCOMPARE(balance(PostingStore::accounts().last().id), qint64(2000) * (purchase ? -1 : 1));
        // Three hand-made records, plus the trade's own posting when it was changed and not
        // deleted.
        QCOMPARE(count("shouzhi"), remove ? 3 : 4);
    }

    void refusedSavesWriteNothing()
    {
        goods(kFruit, kApple, 5, 3);
        account(kCash, 100000);
        qint64 pid = 0;
        qint64 sid = 0;
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 1, kCash), &pid);
        TradeStore::addSale(sale(kFruit, kApple, 1, 1, kCash), &sid);
        // Taken after one purchase and one sale have been saved, so the refused changes below have
        // existing rows they could damage.
        const QString before = snapshot();
        const Purchase noGoods = purchase(kFruit, QStringLiteral("梨"), 1, 1, kCash);
        const Purchase noAccount = purchase(kFruit, kApple, 1, 1, QStringLiteral("没有的帐户"));
        // The amount would be 1e18, which must be refused instead of posted.
        const Purchase huge = purchase(kFruit, kApple, 1e9, 1e9, kCash);
        QCOMPARE(TradeStore::addPurchase(noGoods), TradeSave::NoGoods);
        QCOMPARE(TradeStore::addPurchase(noAccount), TradeSave::NoAccount);
        QCOMPARE(TradeStore::addPurchase(huge), TradeSave::TooLarge);
        // The record would post 0.01 for a row worth 0.005: a row and its posting hold one amount.
        QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, 1, 0.005, kCash)), TradeSave::NotCents);
        // 0.5 × 0.01 is 0.005, half a cent: the price alone is whole cents, so the check has to
        // look at the product.
        QCOMPARE(changeSale(sid, sale(kFruit, kApple, 0.5, 0.01, kCash)), TradeSave::NotCents);
        QCOMPARE(changePurchase(pid, noGoods), TradeSave::NoGoods);
        // The goods are missing as well, so this also fixes the order of the checks: a purchase
        // that no longer exists is reported before its goods are looked up.
        QCOMPARE(changePurchase(pid + 100, noGoods), TradeSave::Gone);
        QCOMPARE(TradeStore::addSale(sale(kFruit, kApple, 1, 1, QStringLiteral("无"))), TradeSave::NoAccount);
        // Apple exists only under the fruit category. Goods are found by category and name
        // together, so the name alone is not enough.
        QCOMPARE(changeSale(sid, sale(QStringLiteral("蔬菜"), kApple, 1, 1, kCash)), TradeSave::NoGoods);
        QCOMPARE(changeSale(sid + 100, sale(kFruit, kApple, 1, 1, kCash)), TradeSave::Gone);
        QVERIFY(!TradeStore::deleteSale(sid + 100));
        QCOMPARE(snapshot(), before);
    }

    // An account renamed in the finance window: its purchases and sales follow in the same
    // transaction, so changing or deleting them later still finds the account.
    void accountRenameCarriesToPurchasesAndSales()
    {
        goods(kFruit, kApple, 5, 3);
        const qint64 wallet = account(QStringLiteral("钱包"), 100000);
        account(kCash, 100000);
        qint64 p1 = 0, p2 = 0, s1 = 0;
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 2, QStringLiteral("钱包")), &p1);
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 2, kCash), &p2);
        TradeStore::addSale(sale(kFruit, kApple, 1, 3, QStringLiteral("钱包")), &s1);
        Account renamed = *PostingStore::loadAccount(wallet);
        renamed.zhname = QStringLiteral("现金包");
        QCOMPARE(PostingStore::updateAccount(wallet, renamed, false), AccountChange::Done);
        QCOMPARE(TradeStore::loadPurchase(p1)->zfzh, QStringLiteral("现金包"));
        // The purchase paid from the other account keeps its name, so the rename reaches only rows
        // that carried the old one.
        QCOMPARE(TradeStore::loadPurchase(p2)->zfzh, kCash);
        QCOMPARE(TradeStore::loadSale(s1)->srzh, QStringLiteral("现金包"));
        QCOMPARE(recordOf(TradeStore::purchaseReason(p1))->zhanghao, QStringLiteral("现金包"));
        // Loaded again after the rename, so it carries the new account name. A copy from before
        // would name an account that no longer exists.
        Purchase changed = *TradeStore::loadPurchase(p1);
        changed.cgsl = 2;
        QCOMPARE(changePurchase(p1, changed), TradeSave::Done);
        // The changed purchase now costs 2 × 2, so 400 goes out in place of 200, and the sale's
        // 300 is still in.
        QCOMPARE(balance(wallet), qint64(100000 - 400 + 300));
        QVERIFY(TradeStore::deleteSale(s1));
        QCOMPARE(balance(wallet), qint64(100000 - 400));

        // A failing trade update takes the whole rename back.
        Db::exec(
            QStringLiteral("create trigger fail before update on spxs begin select raise(abort, 'x'); end"));
        // SQLite fires the trigger once per updated row, so a sale on this account must exist or
        // the rename would meet no failure. The insert itself gets through, as the trigger watches
        // updates only.
        TradeStore::addSale(sale(kFruit, kApple, 1, 3, QStringLiteral("现金包")));
        const QString before = snapshot();
        renamed.zhname = QStringLiteral("零钱");
        QVERIFY_THROWS_EXCEPTION(DbError, PostingStore::updateAccount(wallet, renamed, false));
        // The account row and the purchases may be written before the sales fail, and must be back
        // under the old name.
        QCOMPARE(snapshot(), before);
    }

    void lists()
    {
        goods(kFruit, kApple, 5, 3);
        account(kCash, 0);
        const QDate today(2026, 12, 13);
        qint64 old = 0;
        qint64 edge = 0;
        qint64 now = 0;
        // One day before the range starts, one on its first day and one on its last: both ends
        // count as inside.
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 1, kCash, today.addDays(-31)), &old);
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 1, kCash, today.addDays(-30)), &edge);
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 1, kCash, today), &now);
        QList<qint64> ids;
        for (const Purchase& p : TradeStore::purchases(today.addDays(-30), today))
            ids << p.id;
        // Purchases come oldest first, while the sales below come newest first.
        QCOMPARE(ids, (QList<qint64>{edge, now}));

        Sale a = sale(kFruit, kApple, 1, 2, kCash, today.addDays(-2));
        Sale b = sale(kFruit, kApple, 1, 2, kCash, today);
        b.kehu = QStringLiteral("丙");
        qint64 ia = 0;
        qint64 ib = 0;
        TradeStore::addSale(a, &ia);
        TradeStore::addSale(b, &ib);
        auto saleIds = [](const QList<Sale>& rows) {
            QList<qint64> r;
            for (const Sale& s : rows)
                r << s.id;
            return r;
        };
        QCOMPARE(saleIds(TradeStore::sales(today.addDays(-30), today)), (QList<qint64>{ib, ia}));
        // An empty optional sets no condition, so this search returns the same rows as the plain
        // list.
        SaleQuery q{today.addDays(-30), today, {}, {}, {}, {}, {}};
        QCOMPARE(saleIds(TradeStore::searchSales(q)), (QList<qint64>{ib, ia}));
        q.kehu = QStringLiteral("丙");
        QCOMPARE(saleIds(TradeStore::searchSales(q)), QList<qint64>{ib});
        // Reset, not set to an empty string: an empty string would still be a condition.
        q.kehu.reset();
        q.id = ia;
        q.splb = kFruit;
        q.spmc = kApple;
        q.srzh = kCash;
        QCOMPARE(saleIds(TradeStore::searchSales(q)), QList<qint64>{ia});
        // The quote must reach the database as part of the value. Pasted into the SQL text it
        // would break the statement instead of matching nothing.
        q.spmc = QStringLiteral("苹果'");
        QVERIFY(TradeStore::searchSales(q).isEmpty());
    }

    // Random purchases, sales, losses, their changes and deletes, goods set by hand and records
    // edited in the finance window: stock and balances always add up.
    void generatedSequencesKeepTheBooks()
    {
        // Two goods share a name and two share a category, so a lookup by only one of them would
        // move the wrong stock.
        const QList<qint64> goodsIds{goods(kFruit, kApple, 10, 3), goods(kFruit, QStringLiteral("梨"), 0, 2),
                                     goods(QStringLiteral("饮料"), kApple, 4, 1.5)};
        const QStringList accounts{kCash, QStringLiteral("银行")};
        const std::map<QString, qint64> accountBase{{kCash, 100000}, {QStringLiteral("银行"), 5000}};
        for (const auto& [name, cents] : accountBase)
            account(name, cents);
        // Stock not explained by live rows. The expected stock is this base plus the effects of
        // the purchases, sales and losses that still exist.
        std::map<qint64, double> goodsBase;
        for (qint64 id : goodsIds)
            goodsBase[id] = GoodsStore::loadGoods(id)->spsl;

        // Live rows: id -> (goods id, stock effect).
        std::map<qint64, std::pair<qint64, double>> buys, sells, losses;
        // Records edited in the finance window, which no trade takes for its own any more, and the
        // reasons of live trades left without a record of their own by that.
        std::set<qint64> byHand;
        std::set<QString> unposted;
        // A fixed seed gives the same number sequence in each run. The remainder is used because
        // the results of the standard distributions may differ between libraries.
        std::mt19937 rng(24);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        // The map must not be empty, as pick(0) would divide by zero; the callers test for that
        // first.
        auto anyOf = [&](auto& rows) {
            auto it = rows.begin();
            std::advance(it, pick(int(rows.size())));
            return it;
        };
        auto liveEffect = [&](qint64 g) {
            double sum = 0;
            for (auto* rows : {&buys, &sells, &losses})
                for (const auto& [id, row] : *rows)
                    if (row.first == g)
                        sum += row.second;
            return sum;
        };
        for (int step = 0; step < 300; ++step) {
            const qint64 g = goodsIds.at(pick(3));
            const Goods gd = *GoodsStore::loadGoods(g);
            // Whole quantities from 1 to 20 and prices from 0.01 to 100.00 give amounts in whole
            // cents, so no save is refused, and the stock sums stay exact.
            const double qty = 1 + pick(20);
            const double price = (1 + pick(10000)) / 100.0;
            const QString acc = accounts.at(pick(2));
            switch (pick(10)) {
            case 0:
            case 1: {
                qint64 id = 0;
                QCOMPARE(TradeStore::addPurchase(purchase(gd.splb, gd.spmc, qty, price, acc), &id),
                         TradeSave::Done);
                buys[id] = {g, qty};
                break;
            }
            case 2:
            case 3: {
                qint64 id = 0;
                QCOMPARE(TradeStore::addSale(sale(gd.splb, gd.spmc, qty, price, acc), &id), TradeSave::Done);
                sells[id] = {g, -qty};
                break;
            }
            case 4: {
                Loss l;
                l.splb = gd.splb;
                l.spmc = gd.spmc;
                l.shsl = qty;
                l.shrq = QDate(2026, 12, 13);
                qint64 id = 0;
                QCOMPARE(GoodsStore::addLoss(l, &id), GoodsSave::Done);
                losses[id] = {g, -qty};
                break;
            }
            case 5:
                if (!buys.empty()) {
                    auto it = anyOf(buys);
                    QCOMPARE(changePurchase(it->first, purchase(gd.splb, gd.spmc, qty, price, acc)),
                             TradeSave::Done);
                    // The change may move the purchase to other goods, so the goods id is replaced
                    // along with the quantity.
                    it->second = {g, qty};
                    // The change posts a new record for the trade, so it has one of its own again,
                    // even if its earlier one was edited by hand.
                    unposted.erase(TradeStore::purchaseReason(it->first));
                }
                break;
            case 6:
                if (!sells.empty()) {
                    auto it = anyOf(sells);
                    QCOMPARE(changeSale(it->first, sale(gd.splb, gd.spmc, qty, price, acc)), TradeSave::Done);
                    it->second = {g, -qty};
                    unposted.erase(TradeStore::saleReason(it->first));
                }
                break;
            case 7:
                if (!buys.empty()) {
                    auto it = anyOf(buys);
                    QVERIFY(TradeStore::deletePurchase(it->first));
                    // A deleted trade no longer counts as one without a record. Its hand-edited
                    // record, if there is one, stays and is still counted in byHand.
                    unposted.erase(TradeStore::purchaseReason(it->first));
                    buys.erase(it);
                }
                if (!losses.empty()) {
                    auto it = anyOf(losses);
                    QVERIFY(GoodsStore::deleteLoss(it->first));
                    losses.erase(it);
                }
                break;
            case 8:
                if (!sells.empty()) {
                    auto it = anyOf(sells);
                    QVERIFY(TradeStore::deleteSale(it->first));
                    unposted.erase(TradeStore::saleReason(it->first));
                    sells.erase(it);
                }
                break;
            case 9: {
                // Set by hand, or a posted record edited in the finance window.
                if (pick(2) == 0) {
                    Goods changed = gd;
                    changed.spsl = pick(50);
                    QCOMPARE(changeGoods(changed), GoodsSave::Done);
                    // The base is moved so that the sum fits the stock just set. Set to 30 with
                    // live rows worth 12, the base becomes 18; deleting a purchase of 5 later must
                    // then leave 25.
                    goodsBase[g] = changed.spsl - liveEffect(g);
                } else if (const QVariant rid =
                               Db::scalar(QStringLiteral("select id from shouzhi order by random() limit 1"));
                           rid.isValid()) {
                    MoneyRecord r = *PostingStore::loadRecord(rid.toLongLong());
                    r.cents = pick(100000);
                    r.zhanghao = accounts.at(pick(2));
                    QVERIFY(PostingStore::changeRecord(r.id, r));
                    // Only the first edit takes a record away from its trade. On a second edit the
                    // trade may already have a new record, and adding its reason again would make
                    // the final count one too low.
                    if (byHand.insert(r.id).second)
                        unposted.insert(r.yuanyin);
                }
                break;
            }
            }
            for (qint64 id : goodsIds)
                QCOMPARE(GoodsStore::loadGoods(id)->spsl, goodsBase[id] + liveEffect(id));
            // A balance must equal the opening amount plus the signed effect of the records now on
            // that account, whether a trade or a hand edit put them there.
            for (const Account& a : PostingStore::accounts()) {
                qint64 sum = accountBase.at(a.zhname);
                QSqlQuery q = Db::exec(QStringLiteral("select shouzhi, moneys from shouzhi where zhanghao=?"),
                                       {a.zhname});
                while (q.next())
                    sum += PostingStore::effect(q.value(0).toInt(), Money::fromVariant(q.value(1)));
                QCOMPARE(a.cents, sum);
            }
        }
        QCOMPARE(count("spcg"), int(buys.size()));
        QCOMPARE(count("spxs"), int(sells.size()));
        // Each live trade has one record unless its record was edited by hand, and edited records
        // stay for good. With 5 trades and one edited record that is 5 − 1 + 1 = 5; changing that
        // trade gives it a new record, so 5 − 0 + 1 = 6. Losses post nothing.
        QCOMPARE(count("shouzhi"), int(buys.size() + sells.size() - unposted.size() + byHand.size()));
    }

    // A failure at any write of an action leaves every table as it was.
    void injectedFailureChangesNothing()
    {
        // Names of the actions that failed at least once.
        QSet<QString> failed;
        for (const char* table :
             {"spkc", "spcg", "spxs", "zhanghao", "shouzhi", "shouzhitype", "gys", "kehu"}) {
            for (const char* op : {"insert", "update", "delete"}) {
                // The assignment below would build the new fixture before destroying the old one,
                // so the old one has to go first.
                f.reset(); // one connection at a time
                f = std::make_unique<Fixture>();
                goods(kFruit, kApple, 5, 3);
                account(kCash, 100000);
                qint64 p1 = 0, p2 = 0, s1 = 0, s2 = 0;
                TradeStore::addPurchase(purchase(kFruit, kApple, 1, 2, kCash), &p1);
                TradeStore::addPurchase(purchase(kFruit, kApple, 2, 2, kCash), &p2);
                TradeStore::addSale(sale(kFruit, kApple, 1, 3, kCash), &s1);
                TradeStore::addSale(sale(kFruit, kApple, 2, 3, kCash), &s2);
                // Without its record, changing this purchase later has to insert a new one instead
                // of only dealing with the old.
                PostingStore::deleteRecordsByReason(TradeStore::purchaseReason(p1));
                // With these tables emptied, the actions have to create category, supplier and
                // customer again, which gives the insert triggers on them something to stop.
                Db::runScript(QStringLiteral("delete from shouzhitype; delete from gys; delete from kehu"));
                // Created only after the seeding, which writes to the same tables and would
                // otherwise fail itself.
                Db::exec(QStringLiteral(
                             "create trigger fail before %1 on %2 begin select raise(abort, 'injected'); end")
                             .arg(QLatin1String(op), QLatin1String(table)));
                const std::vector<std::pair<QString, std::function<void()>>> actions{
                    {"add purchase", [&] { TradeStore::addPurchase(purchase(kFruit, kApple, 3, 4, kCash)); }},
                    {"change purchase", [&] { changePurchase(p1, purchase(kFruit, kApple, 4, 4, kCash)); }},
                    {"delete purchase", [&] { TradeStore::deletePurchase(p2); }},
                    {"add sale", [&] { TradeStore::addSale(sale(kFruit, kApple, 3, 4, kCash)); }},
                    {"change sale", [&] { changeSale(s1, sale(kFruit, kApple, 4, 4, kCash)); }},
                    {"delete sale", [&] { TradeStore::deleteSale(s2); }}};
                for (const auto& [name, action] : actions) {
                    // Taken again for each action, because those before it that did not meet the
                    // trigger have changed the tables.
                    const QString before = snapshot();
                    try {
                        action();
                    } catch (const DbError&) {
                        failed << name;
                        QCOMPARE(snapshot(), before);
                    }
                }
            }
        }
        // Each of the six actions must have failed somewhere; otherwise its rollback was never
        // tried and the test would pass without proving anything.
        QCOMPARE(failed.size(), 6);
    }

    // The lists read a page at a time: the pages in a row are the whole list in its order, and the
    // totals the store sums are those of the rows, each rounded to the cent half away from zero.
    void pagesAndTotalsMatchTheWholeList()
    {
        goods(kFruit, kApple, 1000, 3);
        account(kCash, 0);
        // Quantities and prices whose products fall on half cents, and rows outside the 30 days.
        const QList<std::pair<double, double>> amounts{{1.5, 0.05}, {3, 0.25}, {0.5, 0.01}, {7, 19.99},
                                                       {2.5, 0.03}, {1, 0.07}, {4.5, 1.11}};
        Db::Transaction t;
        for (int i = 0; i < 40; ++i) {
            const auto [quantity, price] = amounts.at(i % amounts.size());
            // The remainder keeps the sign of the negative left side, so the offsets run from 0 to
            // −42 in steps of 3 and then start again. Two or three rows share each day, so pages
            // can break between rows of one date, and the key must tell those apart.
            const QVariant day = Db::dateValue(QDate(2026, 12, 13).addDays(-(i * 3) % 45));
            // Written as stored by an earlier build: prices of more decimals pass here.
            for (const char* sql :
                 {"insert into spxs (splb, spmc, xssl, xsjg, srzh, xsrq) values (?, ?, ?, ?, ?, ?)",
                  "insert into spcg (splb, spmc, cgsl, cbj, zfzh, cgrq) values (?, ?, ?, ?, ?, ?)"})
                Db::insert(QString::fromUtf8(sql), {kFruit, kApple, quantity, price, kCash, day});
        }
        t.commit();
        const QDate from(2026, 11, 13), to(2026, 12, 13);
        // Reads seven rows at a time, starting from a default key and going on from the key of the
        // last row seen. A page with fewer than seven rows ends the loop; if the list is an exact
        // multiple of seven, that is an empty page.
        auto pagedIds = [](auto read) {
            QList<qint64> ids;
            PageKey after;
            for (;;) {
                const auto page = read(after, 7);
                for (const auto& row : page)
                    ids << row.id;
                if (page.size() < 7)
                    return ids;
                after = page.last().key;
            }
        };
        QList<qint64> whole;
        qint64 cents = 0;
        for (const Sale& s : TradeStore::sales(from, to)) {
            whole << s.id;
            cents += Money::fromValue(s.xssl * s.xsjg);
        }
        // Guards the test data: the range must need more than one page and must leave some rows
        // out. Here 32 of the 40 sales are inside, read as four full pages and one of four.
        QVERIFY(whole.size() > 7 && whole.size() < 40);
        QCOMPARE(pagedIds([&](const PageKey& a, int n) { return TradeStore::sales(from, to, n, a); }), whole);
        QCOMPARE(TradeStore::salesCents(from, to), cents);

        whole.clear();
        cents = 0;
        for (const Purchase& p : TradeStore::purchases(from, to)) {
            whole << p.id;
            cents += Money::fromValue(p.cgsl * p.cbj);
        }
        QCOMPARE(pagedIds([&](const PageKey& a, int n) { return TradeStore::purchases(from, to, n, a); }),
                 whole);
        QCOMPARE(TradeStore::purchasesCents(from, to), cents);

        // Starts before the oldest row, so the search pages through all 40 sales, the ones outside
        // the earlier range included.
        SaleQuery q{QDate(2026, 10, 1), to, {}, {}, {}, {}, {}};
        whole.clear();
        for (const Sale& s : TradeStore::searchSales(q))
            whole << s.id;
        QCOMPARE(pagedIds([&](const PageKey& a, int n) { return TradeStore::searchSales(q, n, a); }), whole);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QUORVEL_TEST(TestTradeStore)
#include "tst_tradestore.moc"
