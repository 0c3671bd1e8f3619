// Every money box of quorvel_time says why an amount is refused: a text that is no number gets the
// box's own message, a number the books cannot hold exactly (more than two decimals, or at the
// limit) gets the one shared message; nothing is written either way. Negative amounts stay where
// the box takes them.
#include "FinanceSeed.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/BudgetStore.h"
#include "finance/DlogAddYS.h"
#include "finance/Dlogzhuanzhang.h"
#include "platform/Db.h"
#include "platform/MoneyText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using namespace Finance;
using namespace FinanceSeed;

namespace {

// Every row of the tables a money box may write.
QString snapshot()
{
    // Taken before and after an entry, so that a changed, added or missing row in these three
    // tables shows as a difference.
    return Seed::snapshot({"zhanghao", "shouzhi", "yusuan"});
}

// Replaces whatever the box holds by real key events, so the amount passes through the box's own
// key handling as a user's typing would; setText() would bypass that.
void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Item rectangles are in viewport coordinates and the viewport receives the mouse events, so the
// click goes there and not to the list itself. The list must already have a row, since
// topLevelItem(0) is null on an empty one.
void clickFirstRow(QTreeWidget* list)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
}

// Opens the box's window, types `amount` into it and presses its button.
using Entry = std::function<void(const QString& amount)>;

// Turns the box name of a data row into the steps that fill in that box. The names must match
// those in the _data() functions exactly: a name not compared here falls through to the transfer
// dialog at the end.
Entry boxNamed(const QString& name)
{
    if (name == QLatin1String("account add"))
        return [](const QString& amount) {
            Frmcw* w = openWindow();
            w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
            // The other field is filled in directly, so that the amount is the only input under
            // test.
            w->Text1->setText(QStringLiteral("新帐户"));
            type(w->Text4, amount);
            QTest::mouseClick(w->Command3, Qt::LeftButton);
        };
    if (name == QLatin1String("account modify"))
        return [](const QString& amount) {
            Frmcw* w = openWindow();
            w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
            // The first row is 现金, the account seeded first; the click selects the account that
            // Command2 then modifies.
            clickFirstRow(w->ListView1);
            type(w->Text4, amount);
            QTest::mouseClick(w->Command2, Qt::LeftButton);
        };
    // One function serves both tabs. The flag is worked out in the capture because the returned
    // function outlives this call and must not refer to `name`.
    if (name == QLatin1String("income add") || name == QLatin1String("expense add"))
        return [income = name.startsWith(QLatin1String("income"))](const QString& amount) {
            Frmcw* w = openWindow();
            w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
            (income ? w->Text5 : w->Text7)->setText(QStringLiteral("奖金"));
            type(income ? w->Text6 : w->Text8, amount);
            QTest::mouseClick(income ? w->Command4 : w->Command11, Qt::LeftButton);
        };
    if (name == QLatin1String("budget"))
        return [](const QString& amount) {
            Frmcw* w = openWindow();
            // The window is the dialog's parent and owns it. It is opened with show(), not exec(),
            // so the lines below can drive it without an event loop of their own.
            auto* d = new DlogAddYS(w);
            d->show();
            // The budget is entered for a category, so one has to be picked first; init() seeds
            // two.
            clickFirstRow(d->ListView1);
            type(d->Text1, amount);
            QTest::mouseClick(d->Command1, Qt::LeftButton);
            d->close();
        };
    // The transfer dialog, for the name "transfer". It stands on the stack and is gone when the
    // function returns.
    return [](const QString& amount) {
        Dlogzhuanzhang d;
        d.show();
        // Takes the second entry, which exists because init() seeds two accounts.
        d.Combo2->setCurrentIndex(1);
        type(d.Text1, amount);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    };
}

} // namespace

// Both tests are table driven: a row names a box and an amount, boxNamed() supplies the steps, and
// the test then looks at the message shown or at the value stored. Each row starts from the same
// seeded books, as init() and cleanup() run around it.
class TestMoneyBoxes : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // Amounts are in cents, so this is 10000 yuan, enough to cover the transfer of 0.05.
        account("现金", 1'000'000);
        account("银行", 0);
        // One category of each kind, for the income and expense tabs and for the budget list.
        FinanceStore::addCategory(Income, QStringLiteral("工资"));
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"));
    }
    void cleanup()
    {
        // Windows go first, while the fixture they were opened under is still there.
        Windows::closeAll();
        f.reset();
    }

    void amountsTheBooksCannotHoldAreRefusedSayingWhy_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString exact = MoneyText::inexactMessage();
        // The message each box gives for a text that is no number; the wording differs between
        // windows, so it is spelled out per box.
        const QList<std::pair<const char*, QString>> boxes{
            {"account add", QStringLiteral("请输入金额，或金额中含有非数字和小数点的字符！")},
            {"account modify", QStringLiteral("请输入金额，或金额中含有非数字和小数点的字符！")},
            {"income add", QStringLiteral("金额一栏必须输入数字或小数点！")},
            {"expense add", QStringLiteral("金额一栏必须输入数字或小数点！")},
            {"budget", QStringLiteral("输入的值必须是一个数字！")},
            {"transfer", QStringLiteral("转帐金额只能输入数字或者小数点！")}};
        for (const auto& [box, notNumber] : boxes) {
            // The first two and the last have three decimals, and the third is exactly the limit.
            // "-0.001" shows that a negative amount is held to the same two decimals.
            for (const char* amount : {"0.005", "100.005", "1000000000000", "-0.001"}) {
                if (QLatin1String(box) == QLatin1String("transfer") && amount[0] == '-')
                    continue; // no negative transfer: its own message, below
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(box), QLatin1String(amount))))
                    << QString::fromLatin1(box) << QString::fromLatin1(amount) << exact;
            }
            QTest::newRow(qPrintable(QStringLiteral("%1 abc").arg(QLatin1String(box))))
                << QString::fromLatin1(box) << QStringLiteral("abc") << notNumber;
        }
        // Two decimals at most and far below the limit, so only the sign is left to refuse.
        QTest::newRow("transfer -5") << "transfer"
                                     << "-5"
                                     << QStringLiteral("转帐金额必须是一个不小于零的数字，最多两位小数！");
    }

    void amountsTheBooksCannotHoldAreRefusedSayingWhy()
    {
        QFETCH(QString, box);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        // Taken after init() has seeded the books and before the box is touched, so the comparison
        // at the end covers just what the button did.
        const QString before = snapshot();
        boxNamed(box)(amount);
        QCOMPARE(f->messages().last(), message);
        QCOMPARE(snapshot(), before);
    }

    // The same boxes take an amount of two decimals just under the limit, and a negative one where
    // they take negatives.
    void amountsTheBooksHoldAreTaken_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("sql"); // what the box wrote
        QTest::addColumn<double>("value");
        // One cent under the limit that the refusal test enters as "1000000000000".
        QTest::newRow("account add") << "account add"
                                     << "999999999999.99"
                                     << "select moneys from zhanghao where zhname='新帐户'"
                                     << 999999999999.99;
        QTest::newRow("account modify negative")
            << "account modify"
            << "-12.5"
            << "select moneys from zhanghao where zhname='现金'" << -12.5;
        // init() writes no records, so the one the box adds is the only income there is to find.
        QTest::newRow("income add") << "income add"
                                    << "100.01"
                                    << "select moneys from shouzhi where shouzhi=0" << 100.01;
        QTest::newRow("expense add negative") << "expense add"
                                              << "-0.5"
                                              << "select moneys from shouzhi where shouzhi=1" << -0.5;
        QTest::newRow("budget negative") << "budget"
                                         << "-200"
                                         << "select y_value from yusuan" << -200.0;
        // Reads the record of the receiving side, which is found by its fixed text.
        QTest::newRow("transfer") << "transfer"
                                  << "0.05"
                                  << "select moneys from shouzhi where yuanyin='转帐收入'" << 0.05;
    }

    void amountsTheBooksHoldAreTaken()
    {
        QFETCH(QString, box);
        QFETCH(QString, amount);
        QFETCH(QString, sql);
        QFETCH(double, value);
        boxNamed(box)(amount);
        // Reads the value back from the database, not from the window. None of the expected values
        // is 0, so a result that converts to 0 fails the row.
        QCOMPARE(Db::scalar(sql).toDouble(), value);
    }
};

QUORVEL_TEST(TestMoneyBoxes)
#include "tst_moneyboxes.moc"
