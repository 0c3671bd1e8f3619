// A name is found as itself, case and all: renames, postings, budgets and templates write only the
// rows of the very name they act on, never those of a namesake in other case (which another tool may
// well have written: the columns compare case-blind), and the statistics' ticks go with their
// category, whatever it is called now.
#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/BudgetStore.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/TemplateStore.h"
#include "platform/Db.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

namespace {

const QDate kDay(2026, 12, 13);

void type(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setModified(true);
}

// A row written behind every store, as another tool would; its rowid.
qint64 behind(const QString& sql)
{
    return Db::insert(sql);
}

// The rows at `rowids` of `table`, as text.
QString rows(const QString& table, const QList<qint64>& rowids)
{
    QString out;
    for (const qint64 rowid : rowids) {
        QSqlQuery q = Db::exec(QStringLiteral("select * from %1 where rowid = ?").arg(table), {rowid});
        out += table + QLatin1Char(':');
        if (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

MoneyRecord posting(const QString& reason, const QString& account, const QString& category)
{
    return MoneyRecord{0, reason, Expense, account, category, 1200, kDay, QStringLiteral("向甲采购乙")};
}

} // namespace

class TestExactNames : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    // 管理帐号类别 with the kinds card and Card, an account of each (and one of a kind CARD nobody
    // keeps): a rename moves the accounts of the renamed kind only.
    void accountKindRenameMovesItsOwnAccounts_data()
    {
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("to");
        QTest::newRow("card to debit") << "card"
                                       << "debit";
        QTest::newRow("Card to debit") << "Card"
                                       << "debit";
        QTest::newRow("card to CARD") << "card"
                                      << "CARD";
    }

    void accountKindRenameMovesItsOwnAccounts()
    {
        QFETCH(QString, renamed);
        QFETCH(QString, to);
        const QHash<QString, qint64> kinds{{"card", FinanceStore::addAccountType(QStringLiteral("card"))},
                                           {"Card", FinanceStore::addAccountType(QStringLiteral("Card"))}};
        const QHash<QString, qint64> accounts{
            {"card", account(QStringLiteral("甲"), 0, QStringLiteral("card"))},
            {"Card", account(QStringLiteral("乙"), 0, QStringLiteral("Card"))},
            {"CARD", behind("insert into zhanghao (zhname, leixing, moneys) values ('丙', 'CARD', 0)")}};
        auto* d = new Dlogzhlb;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        auto* list = d->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        ListInput::click(list, renamed);
        type(d->findChild<QLineEdit*>(QStringLiteral("Text1")), to);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY(f->messages().texts().isEmpty());
        QCOMPARE(FinanceStore::accountType(kinds.value(renamed))->name, to);
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
            QCOMPARE(PostingStore::loadAccount(it.value())->leixing, it.key() == renamed ? to : it.key());
    }

    // Beside each name the stores act on stands a namesake in other case written behind them: its
    // account, records, kind, category, budget and templates. Whatever is done to the first, the
    // namesake's rows stay as they were, and the act still does its own work.
    void namesakesInOtherCaseAreNeverWritten_data()
    {
        QTest::addColumn<QString>("act");
        for (const char* act : {"account rename", "account kind rename", "category rename",
                                "purchase record reversed by reason", "purchase record found and deleted",
                                "budget set", "template kept", "record of a category of other case",
                                "account of a kind of other case", "account renamed onto orphan records"})
            QTest::newRow(act) << QString::fromLatin1(act);
    }

    void namesakesInOtherCaseAreNeverWritten()
    {
        QFETCH(QString, act);
        // abc is renamed, pay takes the purchase postings, wallet is renamed onto records of no account.
        const qint64 kind = FinanceStore::addAccountType(QStringLiteral("card"));
        const qint64 abc = account(QStringLiteral("abc"), 0, QStringLiteral("card"));
        const qint64 pay = account(QStringLiteral("pay"), 10000);
        const qint64 wallet = account(QStringLiteral("wallet"), 0);
        qint64 food = 0;
        FinanceStore::addCategory(Expense, QStringLiteral("Food"), &food);
        PostingStore::addRecord(
            posting(QStringLiteral("午饭"), QStringLiteral("abc"), QStringLiteral("Food")));

        // The namesakes, each made before the rows the stores act on, so a case-blind find meets
        // them first.
        QHash<QString, QList<qint64>> namesakes;
        namesakes["zhanghao"] << behind(
            "insert into zhanghao (zhname, leixing, moneys) values ('ABC', 'CARD', 50)");
        namesakes["zhanghaotype"] << behind("insert into zhanghaotype (typename) values ('CARD')");
        namesakes["shouzhitype"] << behind("insert into shouzhitype (shouzhi, typename) values (1, 'FOOD')");
        namesakes["yusuan"] << behind(
            "insert into yusuan (y_year, y_month, y_type, y_value) values (2026, 12, 'FOOD', 70)");
        namesakes["zidong"]
            << behind("insert into zidong (shouzhi, leixing, yuanyin, moneys) values (1, 'FOOD', 'lunch', 9)")
            << behind(
                   "insert into zidong (shouzhi, leixing, yuanyin, moneys) values (1, 'Food', 'LUNCH', 9)");
        const QString recordSql = QStringLiteral(
            "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime, beizhu) "
            "values ('%1', 1, '%2', '%3', 12, '2026-12-13', '向甲采购乙')");
        // Each differs from what an act looks for in the case of one name only.
        const std::tuple<const char*, const char*, const char*> records[] = {
            {"午饭", "ABC", "FOOD"}, {"po-7", "pay", "Food"}, {"po-8", "pay", "Food"},
            {"PO-8", "PAY", "Food"}, {"PO-8", "pay", "FOOD"}, {"旧", "Wallet", "Food"}};
        for (const auto& [reason, acct, category] : records)
            namesakes["shouzhi"] << behind(recordSql.arg(QString::fromUtf8(reason), QString::fromUtf8(acct),
                                                         QString::fromUtf8(category)));
        const auto namesakeRows = [&] {
            QString out;
            for (auto it = namesakes.cbegin(); it != namesakes.cend(); ++it)
                out += rows(it.key(), it.value());
            return out;
        };
        const QString before = namesakeRows();
        const auto recordsOf = [](const QString& column, const QString& name) {
            return Db::scalar(
                       QStringLiteral("select count(*) from shouzhi where %1 = ? collate binary").arg(column),
                       {name})
                .toInt();
        };

        if (act == "account rename") {
            Account a = *PostingStore::loadAccount(abc);
            a.zhname = QStringLiteral("xyz");
            QCOMPARE(PostingStore::updateAccount(abc, a, false), AccountChange::Done);
            QCOMPARE(recordsOf("zhanghao", "xyz"), 1);
            QCOMPARE(recordsOf("zhanghao", "abc"), 0);
        } else if (act == "account kind rename") {
            QVERIFY(renameAccountType(kind, QStringLiteral("debit")));
            QCOMPARE(PostingStore::loadAccount(abc)->leixing, QStringLiteral("debit"));
        } else if (act == "category rename") {
            QCOMPARE(renameCategory(food, QStringLiteral("Meal")), MoneyCategoryChange::Done);
            QCOMPARE(renameCategory(food, QStringLiteral("FOOD")), MoneyCategoryChange::NameTaken);
            QCOMPARE(FinanceStore::category(food)->name, QStringLiteral("Meal"));
        } else if (act == "purchase record reversed by reason") {
            PostingStore::addRecord(
                posting(QStringLiteral("PO-7"), QStringLiteral("pay"), QStringLiteral("Food")));
            QCOMPARE(PostingStore::deleteRecordsByReason(QStringLiteral("PO-7")), 1);
            QCOMPARE(balance(pay), qint64(10000));
        } else if (act == "purchase record found and deleted") {
            const MoneyRecord r =
                posting(QStringLiteral("PO-8"), QStringLiteral("pay"), QStringLiteral("Food"));
            const qint64 own = PostingStore::addRecord(r);
            const std::optional<MoneyRecord> found = PostingStore::findRecord(r);
            QVERIFY(found);
            QCOMPARE(found->id, own);
            QVERIFY(PostingStore::deleteRecord(found->id));
            QCOMPARE(balance(pay), qint64(10000));
        } else if (act == "budget set") {
            QCOMPARE(BudgetStore::setBudget(2026, 12, food, 9000), std::optional<QString>("Food"));
            QCOMPARE(BudgetStore::monthBudget(2026, 12, QStringLiteral("Food")), qint64(9000));
            QCOMPARE(BudgetStore::monthBudgets(2026, 12).value(QStringLiteral("Food")), qint64(9000));
            // Each name's records count under it alone.
            QCOMPARE(BudgetStore::monthActual(2026, 12, QStringLiteral("Food")), qint64(1200 * 5));
            QCOMPARE(BudgetStore::monthActuals(2026, 12).value(QStringLiteral("FOOD")), qint64(1200 * 2));
        } else if (act == "template kept") {
            QVERIFY(
                TemplateStore::remember({0, Expense, QStringLiteral("Food"), QStringLiteral("lunch"), 1500}));
            QVERIFY(!TemplateStore::remember(
                {0, Expense, QStringLiteral("Food"), QStringLiteral("lunch"), 1600}));
            QCOMPARE(TemplateStore::templates(Expense, QStringLiteral("Food")).size(), 2); // lunch and LUNCH
        } else if (act == "record of a category of other case") {
            // Food and FOOD are kept; food is neither, and a record is not filed under it.
            QCOMPARE(PostingStore::addCheckedRecord(
                         posting(QStringLiteral("晚饭"), QStringLiteral("pay"), QStringLiteral("food")))
                         .check,
                     RecordCheck::NoCategory);
            QCOMPARE(recordsOf("yuanyin", "晚饭"), 0);
        } else if (act == "account of a kind of other case") {
            Account a;
            a.zhname = QStringLiteral("新");
            a.leixing = QStringLiteral("Card");
            QCOMPARE(PostingStore::addCheckedAccount(a), AccountChange::NoCategory);
            QCOMPARE(PostingStore::accountNamed(QStringLiteral("新")), qint64(0));
        } else if (act == "account renamed onto orphan records") {
            // The records of Wallet belong to no account: wallet renamed Wallet would adopt them.
            Account a = *PostingStore::loadAccount(wallet);
            a.zhname = QStringLiteral("Wallet");
            QCOMPARE(PostingStore::updateAccount(wallet, a, false), AccountChange::NameInRecords);
            QCOMPARE(PostingStore::loadAccount(wallet)->zhname, QStringLiteral("wallet"));
        } else {
            QFAIL("no such act");
        }
        QCOMPARE(namesakeRows(), before);
    }

    // 报表查询 with 餐饮 unticked: renamed (in 支出类别管理 or by the other program), or its name
    // swapped with 交通's, it stays unticked under its new name, and 刷新收支统计 counts the records
    // of the categories ticked.
    void ticksGoWithTheirCategory_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("total");
        // 餐饮 2.5, 交通 0.1 and 吃饭 40 (records filed before) this month.
        QTest::newRow("renamed in 支出类别管理")
            << "dialog" << QStringList{"吃饭", "交通"} << "支出合计：0.1元";
        QTest::newRow("renamed by the other program")
            << "other" << QStringList{"吃饭", "交通"} << "支出合计：0.1元";
        QTest::newRow("names swapped by the other program")
            << "swap" << QStringList{"交通", "餐饮"} << "支出合计：2.5元";
    }

    void ticksGoWithTheirCategory()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, names);
        QFETCH(QString, total);
        account(QStringLiteral("A"), 0);
        qint64 food = 0;
        qint64 travel = 0;
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"), &food);
        FinanceStore::addCategory(Expense, QStringLiteral("交通"), &travel);
        record(Expense, QStringLiteral("A"), 250, kDay, QStringLiteral("饭"), QStringLiteral("餐饮"));
        record(Expense, QStringLiteral("A"), 10, kDay, QStringLiteral("车"), QStringLiteral("交通"));
        record(Expense, QStringLiteral("A"), 4000, kDay, QStringLiteral("宴"), QStringLiteral("吃饭"));
        Frmcw* w = openWindow();
        QCOMPARE(w->Frame5->title(), QStringLiteral("支出合计：2.6元"));
        ListInput::row(w->ListView7, QStringLiteral("餐饮"))->setCheckState(0, Qt::Unchecked);

        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        if (how == "dialog") {
            auto* d = new Dlogszlb(Expense, w);
            d->show();
            ListInput::click(d->ListView1, QStringLiteral("餐饮"));
            type(d->Text1, QStringLiteral("吃饭"));
            QTest::mouseClick(d->Command2, Qt::LeftButton);
            d->close();
            QVERIFY(f->messages().texts().isEmpty());
        } else if (how == "other") {
            QCOMPARE(
                other.exec(QStringLiteral("update shouzhitype set typename = '吃饭' where id = ?"), {food}),
                QString());
        } else {
            QCOMPARE(
                other.exec(QStringLiteral("update shouzhitype set typename = '交通' where id = ?"), {food}),
                QString());
            QCOMPARE(
                other.exec(QStringLiteral("update shouzhitype set typename = '餐饮' where id = ?"), {travel}),
                QString());
        }
        QTest::mouseClick(w->Command10, Qt::LeftButton);
        QCOMPARE(column(w->ListView7, 1), names);
        QCOMPARE(ReportRows::id(w->ListView7->topLevelItem(0)), food);
        QCOMPARE(w->ListView7->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(w->ListView7->topLevelItem(1)->checkState(0), Qt::Checked);
        QCOMPARE(w->Frame5->title(), total);
    }
};

QUORVEL_TEST(TestExactNames)
#include "tst_exactnames.moc"
