/*
 * Checks month totals, monthly budgets, category rules and fill templates against a real database
 * reached through the stores. Each test writes rows through the stores or plain SQL, then reads
 * them back through the store functions or a row count. Records refer to a category by name while
 * budgets are set by category id, so several tests rename or delete a category between the write
 * and the read. Amounts are whole cents throughout, which lets sums be compared exactly.
 */
#include "FinanceSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "finance/BudgetStore.h"
#include "finance/FinanceStore.h"
#include "finance/PostingStore.h"
#include "finance/TemplateStore.h"
#include "platform/Db.h"

#include <QTest>

using namespace Finance;

namespace {
// Only kind, category, amount and day vary here, because those are what the totals under test
// depend on. The new record's id is dropped.
void post(int kind, const QString& category, qint64 cents, const QDate& day)
{
    PostingStore::addRecord(
        MoneyRecord{0, QStringLiteral("r"), kind, QStringLiteral("A"), category, cents, day, {}});
}
} // namespace

// Budgets, categories and templates: the reads and rules below the budget, statistics and
// template windows.
class TestBudgetStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Qt Test runs this before every test function and every data row. Row counts and fixed ids
    // such as loadAccount(1) below rely on starting without rows from an earlier test.
    void init() { f = std::make_unique<Fixture>(); }
    // Destroys the fixture before the next init() builds one. Without the reset, make_unique would
    // construct the new fixture while the old one was still alive.
    void cleanup() { f.reset(); }

    // The month's first and last day count, the days around them do not, whatever the month's length.
    void monthActualCoversTheCalendarMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // The last day is written out rather than computed, so the expected month length does not
        // come from the same arithmetic as the code under test.
        QTest::addColumn<QDate>("last");
        QTest::newRow("leap February") << 2024 << 2 << QDate(2024, 2, 29);
        QTest::newRow("February") << 2023 << 2 << QDate(2023, 2, 28);
        // The day after this one falls in the next year, so the year boundary is covered too.
        QTest::newRow("December") << 2023 << 12 << QDate(2023, 12, 31);
        QTest::newRow("April") << 2026 << 4 << QDate(2026, 4, 30);
    }

    void monthActualCoversTheCalendarMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, last);
        const QDate first(year, month, 1);
        post(Expense, "餐饮", 150, first);
        post(Expense, "餐饮", 150, last);
        // The neighbouring days carry a large amount so a leak is obvious: 150 + 150 gives 300,
        // while one stray day would give 100300.
        post(Expense, "餐饮", 100000, first.addDays(-1));
        post(Expense, "餐饮", 100000, last.addDays(1));
        post(Expense, "交通", 7, first);
        QCOMPARE(BudgetStore::monthActual(year, month, "餐饮"), qint64(300));
        QCOMPARE(BudgetStore::monthActual(year, month, "没有"), qint64(0));
    }

    void budgetsAreOneRowPerMonthAndCategory()
    {
        qint64 food = 0;
        FinanceStore::addCategory(Expense, "餐饮", &food);
        QCOMPARE(BudgetStore::monthBudget(2026, 12, "餐饮"), qint64(0));
        QCOMPARE(BudgetStore::setBudget(2026, 12, food, 80000), std::optional<QString>("餐饮"));
        // Setting the same month again replaces the amount, so the three calls leave two rows:
        // 90050 for December and -20000 for January.
        BudgetStore::setBudget(2026, 12, food, 90050);
        BudgetStore::setBudget(2027, 1, food, -20000);
        QCOMPARE(Db::scalar("select count(*) from yusuan").toInt(), 2);
        QCOMPARE(BudgetStore::monthBudget(2026, 12, "餐饮"), qint64(90050));
        QCOMPARE(BudgetStore::monthBudget(2027, 1, "餐饮"), qint64(-20000));
        // A row whose amount was never filled in must read as 0, just like a month without a row.
        Db::exec("insert into yusuan (y_year, y_month, y_type) values (2026, 11, '餐饮')");
        QCOMPARE(BudgetStore::monthBudget(2026, 11, "餐饮"), qint64(0));
        // Exact sums however many small amounts: ten 0.1 make 1, not 0.9999.
        for (int i = 0; i < 10; ++i)
            post(Income, "利息", 10, QDate(2026, 12, 1));
        QCOMPARE(BudgetStore::monthActual(2026, 12, "利息"), qint64(100));
    }

    // A budget goes to the category's name as it is now, and to no category deleted meanwhile.
    void budgetsFollowTheCategory()
    {
        qint64 food = 0;
        FinanceStore::addCategory(Expense, "餐饮", &food);
        QCOMPARE(FinanceSeed::renameCategory(food, "吃饭"), MoneyCategoryChange::Done);
        QCOMPARE(BudgetStore::setBudget(2026, 12, food, 500), std::optional<QString>("吃饭"));
        QCOMPARE(BudgetStore::monthBudget(2026, 12, "吃饭"), qint64(500));
        FinanceStore::deleteCategory(food, "吃饭");
        // The first call would overwrite the existing December row and the second would insert a
        // new one. Both must be refused, which the single row still holding 500 confirms.
        QCOMPARE(BudgetStore::setBudget(2026, 12, food, 700), std::nullopt);
        QCOMPARE(BudgetStore::setBudget(2026, 11, food, 700), std::nullopt);
        QCOMPARE(Db::scalar("select count(*) from yusuan").toInt(), 1);
        QCOMPARE(BudgetStore::monthBudget(2026, 12, "吃饭"), qint64(500));
    }

    void categoryNamesAreUniqueAcrossKinds()
    {
        qint64 wage = 0;
        QCOMPARE(FinanceStore::addCategory(Income, "工资", &wage), MoneyCategoryChange::Done);
        QCOMPARE(FinanceStore::addCategory(Expense, "工资"), MoneyCategoryChange::NameTaken);
        QCOMPARE(FinanceStore::addCategory(Income, "工资"), MoneyCategoryChange::NameTaken);
        qint64 food = 0;
        QCOMPARE(FinanceStore::addCategory(Expense, "餐饮", &food), MoneyCategoryChange::Done);
        QCOMPARE(FinanceSeed::renameCategory(food, "工资"), MoneyCategoryChange::NameTaken);
        QCOMPARE(FinanceSeed::renameCategory(food, "餐饮"), MoneyCategoryChange::Done); // its own name
        post(Expense, "餐饮", 100, QDate(2026, 12, 1));
        QCOMPARE(FinanceSeed::renameCategory(food, "吃饭"), MoneyCategoryChange::Done);
        // Records keep the name they were filed under.
        QCOMPARE(PostingStore::records(Expense, QDate(2026, 12, 1), QDate(2026, 12, 1)).first().leixing,
                 QStringLiteral("餐饮"));
        FinanceStore::deleteCategory(food, "吃饭");
        // The helper finds no stored name for a deleted id and passes the new name as the one
        // seen. The result must still be Gone, not a name conflict.
        QCOMPARE(FinanceSeed::renameCategory(food, "x"), MoneyCategoryChange::Gone);
        QCOMPARE(FinanceStore::categories(Expense).size(), 0);
        QCOMPARE(FinanceStore::categories(Income).first().id, wage);
    }

    void templatesKeepTheFirstAmountAndSort()
    {
        QVERIFY(TemplateStore::remember({0, Expense, "餐饮", "午饭", 1500}));
        // Kind, category and reason identify a template, and the amount does not. The repeat
        // returns false and leaves 1500 in place, while the same words under Income below count as
        // new.
        QVERIFY(!TemplateStore::remember({0, Expense, "餐饮", "午饭", 2000}));
        QVERIFY(TemplateStore::remember({0, Expense, "餐饮", "早饭", 500}));
        QVERIFY(TemplateStore::remember({0, Expense, "交通", "地铁", 400}));
        QVERIFY(TemplateStore::remember({0, Income, "餐饮", "午饭", 1}));
        QList<FillTemplate> all = TemplateStore::templates(Expense);
        QCOMPARE(all.size(), 3);
        // Entered last but listed first, so the order is not that of entry.
        QCOMPARE(all[0].yuanyin, QStringLiteral("地铁"));
        QCOMPARE(all[1].yuanyin, QStringLiteral("午饭"));
        QCOMPARE(all[1].cents, qint64(1500));
        QCOMPARE(TemplateStore::templates(Expense, "餐饮").size(), 2);
        TemplateStore::deleteTemplate(all[0].id);
        QCOMPARE(TemplateStore::templates(Expense).size(), 2);

        // A kept template is written with its record or not at all.
        PostingStore::addAccount(Account{0, "A", {}, 0, {}, {}, {}});
        FinanceStore::ensureCategory(Expense, "学习");
        // Makes every template insert fail, so the call below throws. The balance staying at 0
        // shows that the record was undone along with it.
        Db::exec(
            "create temp trigger refuse before insert on main.zidong begin select raise(abort, 'no'); end");
        const MoneyRecord r{0, "书", Expense, "A", "学习", 3000, QDate(2026, 12, 13), {}};
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 TemplateStore::addRecordKeeping(r, true, {0, Expense, "学习", "书", 3000}));
        QCOMPARE(PostingStore::loadAccount(1)->cents, qint64(0));
        // Without keeping the template the trigger is never hit, so the same record goes through
        // and takes the account from 0 to -3000.
        TemplateStore::addRecordKeeping(r, false, {});
        QCOMPARE(PostingStore::loadAccount(1)->cents, qint64(-3000));
    }
};

QUORVEL_TEST(TestBudgetStore)
#include "tst_budgetstore.moc"
