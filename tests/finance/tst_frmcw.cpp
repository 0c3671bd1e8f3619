/*
 * Drives the finance window and its category and transfer dialogs on a seeded database, and checks
 * the widgets, the messages and the stored rows. A typical test seeds accounts and records, opens
 * the window, fills boxes, and then calls a click handler or sends real mouse and key events.
 * Amounts pass to the store helpers as whole cents, while the boxes, lists and money columns hold
 * yuan, so 1250 appears as 12.5. Seeding normally precedes opening the window, because the lists
 * and boxes are compared as filled from the store. Several tests change the database behind an
 * open window or dialog to pin down what a later save may overwrite.
 */
#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "finance/Dlogzhlb.h"
#include "finance/Dlogzhuanzhang.h"
#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

// The finance window as a whole, its accounts tab, the account categories and transfers.
class TestFrmcw : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Qt Test runs this before every test function and again for every data row, so accounts
    // seeded for one row are not there for the next.
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The windows go first, while the fixture they were opened under still exists; resetting
        // it first would leave them open without it.
        Windows::closeAll();
        f.reset();
    }

    void loadsOnTheStatisticsTabWithThisMonth()
    {
        Frmcw* w = openWindow();
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->SSTab1->tabText(4), QStringLiteral("预算管理"));
        QCOMPARE(w->Combo6->count(), 12);
        QCOMPARE(w->Combo6->itemText(0), QStringLiteral("2016"));
        QCOMPARE(w->Combo6->currentText(), QStringLiteral("2026"));
        QCOMPARE(w->Combo7->currentText(), QStringLiteral("12"));
        // The expected dates are literals, so they hold only while the program's today is
        // 2026-12-13. DTP6 starts on the first of that month, the other two on the day itself.
        QCOMPARE(w->DTP6->date(), QDate(2026, 12, 1));
        QCOMPARE(w->DTP9->date(), QDate(2026, 12, 13));
        QCOMPARE(w->DTPicker3->date(), QDate(2026, 12, 13));
        QCOMPARE(w->Frame1->title(), QStringLiteral("帐号列表 帐户总金额：0元"));
        // With no account seeded nothing can be preselected, hence -1; once accounts exist the
        // first one is selected, as accountTotalRoundsOnce checks.
        QCOMPARE(w->Combo2->currentIndex(), -1);
        QVERIFY(!w->Check2->isChecked());
        w->Label22_Click();
        QVERIFY(f->desktop().opened.last().toString().endsWith(QStringLiteral("/shuoming/9.asp.html")) ||
                f->desktop().opened.last().toString().contains(QStringLiteral("shuoming/9.asp")));
    }

    // The total adds exact amounts and rounds once, a half going to the even neighbour.
    void accountTotalRoundsOnce_data()
    {
        QTest::addColumn<QList<qint64>>("balances");
        QTest::addColumn<QString>("caption");
        // The balances are cents: 150 + 150 = 300 gives 3. Rounding each 1.5 to 2 before adding
        // would give 4.
        QTest::newRow("1.5 and 1.5") << QList<qint64>{150, 150} << QStringLiteral("帐号列表 帐户总金额：3元");
        // Here early rounding would err the other way: each 10.5 goes to the even 10, making 20,
        // while the exact sum is 21.
        QTest::newRow("10.5 and 10.5")
            << QList<qint64>{1050, 1050} << QStringLiteral("帐号列表 帐户总金额：21元");
        // Half a yuan lies between 0 and 1 and goes to 0, the even one; rounding halves up would
        // show 1.
        QTest::newRow("0.5") << QList<qint64>{50} << QStringLiteral("帐号列表 帐户总金额：0元");
        // -250 + 1 is -249 cents, or -2.49, whose nearest whole yuan is -2. Rounding downwards
        // would show -3.
        QTest::newRow("negative") << QList<qint64>{-250, 1} << QStringLiteral("帐号列表 帐户总金额：-2元");
    }

    void accountTotalRoundsOnce()
    {
        QFETCH(QList<qint64>, balances);
        QFETCH(QString, caption);
        for (int i = 0; i < balances.size(); ++i)
            account(QStringLiteral("帐户%1").arg(i), balances[i]);
        Frmcw* w = openWindow();
        QCOMPARE(w->Frame1->title(), caption);
        // Rounding concerns the caption alone; the list row keeps the exact balance, such as 1.5
        // for 150 cents.
        QCOMPARE(w->ListView1->topLevelItem(0)->text(3), Money::text(balances[0]));
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("帐户0"));
        QCOMPARE(w->Combo4->count(), balances.size());
    }

    void accountEditMessages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString amountMessage = QStringLiteral("请输入金额，或金额中含有非数字和小数点的字符！");
        // The test holds an account when it saves, so this message follows from the two blank
        // boxes and not from a missing selection. The amount is two spaces, which shows that
        // blanks count as empty here.
        QTest::newRow("both empty") << ""
                                    << "  " << QStringLiteral("请先在要修改的帐户上双击鼠标左键！");
        QTest::newRow("no name") << ""
                                 << "12" << QStringLiteral("请输入帐号名称！");
        QTest::newRow("12a") << "钱包"
                             << "12a" << amountMessage;
        QTest::newRow("empty amount") << "钱包"
                                      << "" << amountMessage;
        // This and 5-3 are made of characters that occur in valid amounts, yet neither is a
        // number, so a check of single characters would not be enough to refuse them.
        QTest::newRow("1.2.3") << "钱包"
                               << "1.2.3" << amountMessage;
        QTest::newRow("5-3") << "钱包"
                             << "5-3" << amountMessage;
        QTest::newRow("name of another account")
            << "银行"
            << "12" << QStringLiteral("已经有相同名称的帐户，请更换帐户名称！");
        // No account has this name, only a record. Accepting it would attach that record to the
        // renamed account, since records refer to their account by name.
        QTest::newRow("name of a deleted account's records")
            << "旧帐户"
            << "12" << QStringLiteral("已经有收支记录使用这个帐户名称，请更换帐户名称！");
    }

    void accountEditMessages()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        const qint64 cash = account("现金", 1000);
        account("银行", 0);
        record(Income, "旧帐户", 100); // its account was deleted
        Frmcw* w = openWindow();
        clickRow(w->ListView1, 0, [w] { w->ListView1_Click(); });
        w->Text1->setText(name);
        w->Text4->setText(amount);
        w->Command2_Click();
        QCOMPARE(f->messages().last(), message);
        // A refused edit writes nothing, not even the field that was valid: with 12a typed, the
        // acceptable new name must not reach the store either.
        QCOMPARE(PostingStore::loadAccount(cash)->zhname, QStringLiteral("现金"));
        QCOMPARE(balance(cash), qint64(1000));
    }

    void accountEditRenamesAndSetsBalanceOnlyWhenChanged()
    {
        const qint64 cash = account("现金", 1000);
        record(Income, "现金", 250);
        Frmcw* w = openWindow();
        clickRow(w->ListView1, 0, [w] { w->ListView1_Click(); });
        // The opening 1000 cents plus the income of 250 make 1250, shown without a trailing zero.
        // This is the amount the box holds when the next posting arrives.
        QCOMPARE(w->Text4->text(), QStringLiteral("12.5"));
        // Another program posts meanwhile; keeping the amount keeps that posting.
        record(Expense, "现金", 50);
        // The surrounding blanks are trimmed before saving, and the box is then refilled with the
        // trimmed name.
        w->Text1->setText(QStringLiteral(" 钱包 "));
        w->Command2_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(w->Text1->text(), QStringLiteral("钱包"));
        // 1250 - 50 = 1200. Writing the untouched 12.5 back from the box would have restored 1250
        // and lost the expense.
        QCOMPARE(balance(cash), qint64(1200));
        // Records carry the account name as text, so a rename has to update them too: the income
        // and the later expense make two.
        QCOMPARE(Db::scalar("select count(*) from shouzhi where zhanghao = '钱包'").toInt(), 2);
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("钱包"));
        w->Text4->setText(QStringLiteral("500"));
        w->Command2_Click();
        // A changed amount replaces the balance outright instead of adding to it: 500 yuan is
        // stored as 50000 cents, whatever the records add up to.
        QCOMPARE(balance(cash), qint64(50000));
        QCOMPARE(w->Frame1->title(), QStringLiteral("帐号列表 帐户总金额：500元"));
    }

    // A balance typed while another program posted to the account is not written over that
    // posting: the save is refused, says so and shows the stored balance, whatever was typed (even
    // the amount shown before). Saved again as shown, the other fields go through; a box left alone
    // never writes the balance.
    // An account whose category was deleted shows it marked as gone, through a refill of the
    // categories too; a change of its number keeps it, no new account takes it, and once the
    // account is let go the value leaves the box.
    void goneAccountCategoryIsMarkedAndKeptOnlyByItsAccount()
    {
        FinanceStore::addAccountType(QStringLiteral("现金"));
        // The category must exist while the account is set up and is deleted before the window
        // opens, so the window meets an account whose category name is already missing from the
        // table.
        const qint64 old = FinanceStore::addAccountType(QStringLiteral("旧类型"));
        const qint64 a = account("Bank", 100, QStringLiteral("旧类型"));
        account("Wallet", 100);
        FinanceStore::deleteAccountType(old, QStringLiteral("旧类型"));
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        ListInput::click(w->ListView1, "Wallet");
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("现金"));
        ListInput::click(w->ListView1, "Bank");
        QCOMPARE(w->accountId(), a);
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("旧类型（已不存在）"));
        // The signal announces changed categories without any change in the table. The refill
        // finds only 现金 there, so the marked entry has to be added again for the account still
        // held.
        emit hub().financeChanged(FinanceChange(FinanceChange::AccountTypes));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("旧类型（已不存在）"));
        w->Text2->setText(QStringLiteral("123"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(PostingStore::loadAccount(a)->haoma, QStringLiteral("123"));
        // The suffix in the box is for display. Saving must store the bare name, or the account
        // would end up in a category called 旧类型（已不存在）.
        QCOMPARE(PostingStore::loadAccount(a)->leixing, QStringLiteral("旧类型"));

        w->Text1->setText(QStringLiteral("Card"));
        // Command3 adds a new account from the same boxes. The category that Command2 just kept
        // for Bank is refused here, and the number of accounts stays at two.
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("帐户类别“旧类型”已经不存在，请另选类别！"));
        QCOMPARE(PostingStore::accounts().size(), 2);

        // The layout is brought up to date first, so that itemAt answers for the final row
        // positions.
        w->ListView1->doItemsLayout();
        // A point three pixels above the bottom edge lies in the empty area as long as the two
        // rows do not fill the list; the next check makes sure of that before the click.
        const QPoint below(20, w->ListView1->viewport()->height() - 3);
        QVERIFY(!w->ListView1->itemAt(below));
        QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(w->accountId(), qint64(0));
        QCOMPARE(w->Combo1->currentIndex(), -1);
        // Only 现金 is left: the marked entry was there for the held account and goes when that
        // account is let go.
        QCOMPARE(w->Combo1->count(), 1);
    }

    void accountBalanceTypedOverAnotherProgramsPostingIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a new balance") << QStringLiteral("1029.29");
        // Retyping the same figure leaves the text as it was, so comparing the text with the
        // amount first shown could not tell this case from a box left alone.
        QTest::newRow("the balance shown") << QStringLiteral("1029.28");
    }

    void accountBalanceTypedOverAnotherProgramsPostingIsRefused()
    {
        QFETCH(QString, typed);
        const qint64 a = account("现金包", 102928);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        QTreeWidgetItem* row = w->ListView1->topLevelItem(0);
        QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {},
                          w->ListView1->visualItemRect(row).center());
        QCOMPARE(w->Text4->text(), QStringLiteral("1029.28"));
        {
            // quorvel_stock sells 1 x 100 into the account through its own connection.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stock"));
            other.setDatabaseName(f->file(QStringLiteral("mylive.jxq")));
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                          "addtime) values ('销售单编号：1', 0, '现金包', '销售收入', 100, "
                                          "'2026-12-13')")));
            // A sale consists of the record and the balance change, both made here by hand. The
            // column holds yuan, so 1029.28 becomes 1129.28, which balance() reports as 112928
            // cents.
            QVERIFY(
                q.exec(QStringLiteral("update zhanghao set moneys = moneys + 100 where zhname = '现金包'")));
            q.finish();
            other.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery object using a connection when it is removed. The
        // inner block ends before this line for that reason.
        QSqlDatabase::removeDatabase(QStringLiteral("stock"));
        w->Text4->selectAll();
        // Real key presses replace the selected text, so the box goes through the same editing as
        // under a user's hands, even when it ends up with the same figure.
        QTest::keyClicks(w->Text4, typed);
        w->Text2->setText(QStringLiteral("6222"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(),
                 QStringLiteral(
                     "帐户的余额在显示之后已经变动，现为1129.28元，这次修改没有保存，请核对后再修改！"));
        QCOMPARE(balance(a), qint64(112928));
        QCOMPARE(w->Text4->text(), QStringLiteral("1129.28"));
        // The refusal covers the whole save: the number typed into Text2 is not stored, although
        // nothing was wrong with it.
        QCOMPARE(Db::scalar("select haoma from zhanghao where id = ?", {a}).toString(), QString());
        // The box now shows 1129.28 and has not been typed in since, so this save stores the
        // number and leaves the balance alone.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(Db::scalar("select haoma from zhanghao where id = ?", {a}).toString(),
                 QStringLiteral("6222"));
        QCOMPARE(balance(a), qint64(112928));
        record(Income, "现金包", 500);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // 112928 + 500 = 113428. The box still shows 1129.28, and writing that back would have
        // dropped the income.
        QCOMPARE(balance(a), qint64(113428));
    }

    // A balance that cannot be read is never taken as 0: the posting is refused with a message.
    void postingOnAnUnreadableBalanceIsRefused()
    {
        const qint64 a = account("A", 0);
        // 1e20 yuan would be 1e22 cents, far beyond the roughly 9.2e18 a qint64 can hold, so no
        // conversion to cents can represent it.
        Db::exec("update zhanghao set moneys = 1e20 where id = ?", {a});
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        w->Text5->setText(QStringLiteral("奖金"));
        w->Text6->setText(QStringLiteral("5"));
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QVERIFY2(f->messages().last().contains(QStringLiteral("帐户“A”的金额超出可以记录的范围")),
                 qPrintable(f->messages().last()));
        QCOMPARE(Db::scalar("select moneys from zhanghao where id = ?", {a}).toDouble(), 1e20);
        // A posting is a record plus a balance change. With the balance refused there must be no
        // record either, or the two would disagree.
        QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 0);
    }

    // A balance stored beyond the limit or as text is never shown or saved as 0: the list shows
    // what is stored, the caption says the total leaves it out, the amount box gets the stored text,
    // and a save that leaves that box alone keeps the stored balance.
    void unreadableBalanceIsShownAsStoredAndKept_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // The stored number is expected in plain digits, not as 1e+15, since the same text appears
        // in the list and in the amount box.
        QTest::newRow("1e15") << QVariant(1e15) << QStringLiteral("1000000000000000");
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << QStringLiteral("abc");
    }

    void unreadableBalanceIsShownAsStoredAndKept()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        account("现金", 1250);
        const qint64 odd = account("旧帐", 0);
        Db::exec("update zhanghao set moneys = ? where id = ?", {stored, odd});
        QCOMPARE(PostingStore::loadAccount(odd)->unreadable, shown);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        QCOMPARE(column(w->ListView1, 3), (QStringList{"12.5", shown + QStringLiteral("（无法读取）")}));
        // Only the readable 12.5 is added up, and its half goes to the even 12; the account left
        // out is counted in the brackets.
        QCOMPARE(w->Frame1->title(),
                 QStringLiteral("帐号列表 帐户总金额：12元（不含1个金额无法读取的帐户）"));
        QTreeWidgetItem* row = w->ListView1->topLevelItem(1);
        QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {},
                          w->ListView1->visualItemRect(row).center());
        QCOMPARE(w->Text4->text(), shown);
        w->Text2->setText(QStringLiteral("6222"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(Db::scalar("select haoma from zhanghao where id = ?", {odd}).toString(),
                 QStringLiteral("6222"));
        // The raw stored value is compared, not an amount read from it, so a save that turned abc
        // into 0 would fail here.
        QCOMPARE(Db::scalar("select moneys from zhanghao where id = ?", {odd}), stored);
        // Typing a balance over it writes what was typed.
        w->Text4->selectAll();
        QTest::keyClicks(w->Text4, QStringLiteral("30"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(balance(odd), qint64(3000));
        // Both balances can be read now, so the remark about the omitted account is gone: 12.5 +
        // 30 = 42.5, which goes to the even 42.
        QCOMPARE(w->Frame1->title(), QStringLiteral("帐号列表 帐户总金额：42元"));
    }

    // Every column of the account and record lists is as wide as its design width or as its longest
    // value, whichever is wider: no category, account or amount is cut.
    void listColumnsShowTheirValuesWhole()
    {
        account("招商银行一卡通工资帐户", 123456789, QStringLiteral("中国工商银行信用卡附属卡"));
        account("现金", 500);
        record(Income, "招商银行一卡通工资帐户", 1999, QDate(2026, 12, 13), QStringLiteral("奖金"),
               QStringLiteral("工资奖金补贴及其他劳务收入"));
        record(Expense, "现金", 300, QDate(2026, 12, 13), QStringLiteral("午饭"), QStringLiteral("餐饮"));
        Frmcw* w = openWindow();
        // The numbers are design widths in twips for the columns from 1 on; column 0 is not
        // checked, hence widths[c - 1] below.
        const std::pair<QTreeWidget*, QList<int>> lists[] = {{w->ListView1, {2540, 2540, 4304, 2540}},
                                                             {w->ListView2, {2540, 2540, 2540, 2540, 2540}},
                                                             {w->ListView3, {2540, 2540, 2540, 2540, 2540}}};
        for (const auto& [list, widths] : lists) {
            // Without this check an empty list would pass, because the loop over its rows would
            // compare nothing.
            QCOMPARE(list->topLevelItemCount() > 0, true);
            for (int c = 1; c <= widths.size(); ++c) {
                const int width = list->columnWidth(c);
                QVERIFY2(width >= twips(widths[c - 1]), qPrintable(list->headerItem()->text(c)));
                for (int r = 0; r < list->topLevelItemCount(); ++r) {
                    const QString text = list->topLevelItem(r)->text(c);
                    // The column must be strictly wider than the text; an equal width would leave
                    // no room for the cell's margins.
                    QVERIFY2(width > list->fontMetrics().horizontalAdvance(text), qPrintable(text));
                }
            }
        }
    }

    void accountAddAndDelete()
    {
        Frmcw* w = openWindow();
        w->Text1->setText(QStringLiteral("信用卡"));
        // An account may start below zero, as a credit card does; transfers, by contrast, refuse a
        // negative amount.
        w->Text4->setText(QStringLiteral("-300.5"));
        w->Command3_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("新增成功！"));
        QCOMPARE(column(w->ListView1, 1), QStringList{"信用卡"});
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("信用卡"));
        // The boxes still hold the account just added, so a second click offers the same name
        // again and is refused.
        w->Command3_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("已经有相同名称的帐户，请更换帐户名称！"));
        record(Income, "信用卡", 100);

        // One queued answer serves one question: the first delete is cancelled, and with the queue
        // empty the next question is answered with OK.
        f->messages().answers << MessageBox::Cancel;
        w->Command1_Click();
        QCOMPARE(f->messages().last(),
                 QStringLiteral("如果帐户余额非零，删除可能会导致您财务混乱，您确认删除帐户“信用卡”吗？"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
        w->Command1_Click(); // OK
        QCOMPARE(w->ListView1->topLevelItemCount(), 0);
        QCOMPARE(w->Combo2->count(), 0);
        // The boxes no longer show the deleted account.
        QCOMPARE(w->Text1->text(), QString());
        QCOMPARE(w->Text4->text(), QString());
        // Its records stay, with its name.
        QCOMPARE(Db::scalar("select zhanghao from shouzhi").toString(), QStringLiteral("信用卡"));
        w->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可删除的帐户！"));
        // A new account may not adopt the deleted one's records.
        w->Text1->setText(QStringLiteral("信用卡"));
        w->Text4->setText(QStringLiteral("1"));
        w->Command3_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("已经有收支记录使用这个帐户名称，请更换帐户名称！"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 0);
    }

    void accountCategories()
    {
        const qint64 cash = FinanceStore::addAccountType(QStringLiteral("现金"));
        FinanceStore::addAccountType(QStringLiteral("银行卡"));
        const qint64 acc = account("钱包", 0, QStringLiteral("现金"));
        Frmcw* w = openWindow();
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("现金"));
        auto* d = new Dlogzhlb(w);
        d->show(); // closing a dialog that is not shown does not finish it
        d->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入帐户类别名称！"));
        d->Text1->setText(QStringLiteral("现金"));
        // The combo then holds 现金, 银行卡 and 现金 again. The rename below must therefore go by the
        // selected row, since the name no longer identifies one category.
        d->Command1_Click(); // a second category of the same name is allowed
        QCOMPARE(w->Combo1->count(), 3);
        clickRow(d->ListView1, 0, [d] { d->ListView1_Click(); });
        d->Text1->setText(QStringLiteral("零钱"));
        d->Command2_Click();
        QCOMPARE(PostingStore::loadAccount(acc)->leixing, QStringLiteral("零钱"));
        QCOMPARE(d->ListView1->topLevelItem(0)->text(1), QStringLiteral("零钱"));
        QCOMPARE(w->Combo1->itemText(0), QStringLiteral("零钱"));
        QCOMPARE(w->ListView1->topLevelItem(0)->text(2), QStringLiteral("零钱")); // the account went along
        clickRow(d->ListView1, 0, [d] { d->Command3_Click(); });
        // The ids were given out in sequence, so cash + 1 is 银行卡: the selected first row was
        // deleted, and the second 现金 remains after it.
        QCOMPARE(FinanceStore::accountTypes().first().id, cash + 1);
        QCOMPARE(w->Combo1->count(), 2);
        // Deleting a category does not touch the accounts that use it; they keep the name as text,
        // unlike a rename, which they follow.
        QCOMPARE(PostingStore::loadAccount(acc)->leixing, QStringLiteral("零钱"));
        d->close();
    }

    void transferMessages_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("in"); // index of the in account
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << 1 << QStringLiteral("请输入转帐金额！");
        QTest::newRow("12a") << "12a" << 1 << QStringLiteral("转帐金额只能输入数字或者小数点！");
        // Blanks are not trimmed from a transfer amount, so a leading space fails the check for
        // digits and points.
        QTest::newRow("blank before") << " 12" << 1 << QStringLiteral("转帐金额只能输入数字或者小数点！");
        // The minus sign gets past the character check, as does the lone point below, and both are
        // then refused as not being a valid amount.
        QTest::newRow("negative") << "-5" << 1
                                  << QStringLiteral("转帐金额必须是一个不小于零的数字，最多两位小数！");
        QTest::newRow("lone point") << "." << 1
                                    << QStringLiteral("转帐金额必须是一个不小于零的数字，最多两位小数！");
        // Zero is accepted as an amount, so the refusal comes from the accounts: index 0 picks A,
        // which the out box already shows.
        QTest::newRow("same account") << "0" << 0 << QStringLiteral("转出帐户和转入帐户不能是一个帐户");
        // A holds 10000 cents and 100.01 is 10001, one cent too much. Exactly 100 passes, as
        // transferMovesBothBalancesAndTheWindowShowsThem shows.
        QTest::newRow("too much") << "100.01" << 1 << QStringLiteral("转出帐户金额没有那么多的钱！");
    }

    void transferMessages()
    {
        QFETCH(QString, amount);
        QFETCH(int, in);
        QFETCH(QString, message);
        account("A", 10000);
        account("B", 0);
        Dlogzhuanzhang d;
        d.Text1->setText(amount);
        d.Combo2->setCurrentIndex(in);
        d.Command1_Click();
        QCOMPARE(f->messages().last(), message);
        QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 0);
    }

    // A balance that cannot be read (text, or beyond the amounts the books hold) takes no transfer
    // either way, and the dialog says which balance it cannot read.
    void transferWithAnUnreadableBalanceSaysSo_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("out"); // the unreadable account is the out account
        QTest::addColumn<QString>("message");
        const QString outMessage = QStringLiteral("转出帐户“B”的余额无法读取，不能转帐！");
        const QString inMessage = QStringLiteral("转入帐户“B”的余额无法读取，不能转帐！");
        QTest::newRow("out of text") << QVariant(QStringLiteral("abc")) << true << outMessage;
        QTest::newRow("into text") << QVariant(QStringLiteral("abc")) << false << inMessage;
        QTest::newRow("out of 1e20") << QVariant(1e20) << true << outMessage;
        QTest::newRow("into 1e20") << QVariant(1e20) << false << inMessage;
    }

    void transferWithAnUnreadableBalanceSaysSo()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, out);
        QFETCH(QString, message);
        const qint64 a = account("A", 10000);
        const qint64 b = account("B", 0);
        Db::exec("update zhanghao set moneys = ? where id = ?", {stored, b});
        Dlogzhuanzhang d;
        d.show();
        // A is entry 0 and B, the unreadable one, is entry 1, so the flag swaps the two sides. The
        // 5 yuan are well within A's 100, which leaves B's balance as the reason for the refusal.
        d.Combo1->setCurrentIndex(out ? 1 : 0);
        d.Combo2->setCurrentIndex(out ? 0 : 1);
        d.Text1->setText(QStringLiteral("5"));
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QCOMPARE(f->messages().last(), message);
        QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 0);
        QCOMPARE(balance(a), qint64(10000));
        QCOMPARE(Db::scalar("select moneys from zhanghao where id = ?", {b}), stored);
    }

    void transferMovesBothBalancesAndTheWindowShowsThem()
    {
        const qint64 a = account("A", 10000);
        const qint64 b = account("B", 0);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab); // 转帐管理 is on it
        auto* d = new Dlogzhuanzhang(w);
        d->show(); // closing a dialog that is not shown does not finish it
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("A"));
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("A"));
        d->Combo2->setCurrentIndex(1);
        d->Text1->setText(QStringLiteral("100"));
        d->Command1_Click();
        // A successful transfer shows no message; the rows added to the dialog's list are the only
        // sign of it.
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(balance(a), qint64(0));
        QCOMPARE(balance(b), qint64(10000));
        // One transfer writes two records, the outgoing one first, with opposite signs so that
        // together they add up to zero.
        QCOMPARE(column(d->ListView1, 1), (QStringList{"转帐支出", "转帐收入"}));
        QCOMPARE(column(d->ListView1, 3), (QStringList{"-100", "100"}));
        // A second click is a second transfer, refused now for want of money.
        d->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("转出帐户金额没有那么多的钱！"));
        // An account deleted while the dialog is open is refused without failing.
        PostingStore::deleteAccount(b);
        d->Combo1->setCurrentIndex(1);
        d->Combo2->setCurrentIndex(0);
        d->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("转出帐户或转入帐户已经不存在！"));
        // The window still shows the balances from before the transfer. It reads them again when
        // the dialog closes, which leaves A at 0 and B gone.
        QCOMPARE(column(w->ListView1, 3), (QStringList{"100", "0"}));
        d->close();
        QCOMPARE(column(w->ListView1, 3), QStringList{"0"});
    }

    // An account deleted elsewhere while its delete question is up is said gone and leaves the list;
    // the other account stays.
    void deleteOfAnAccountGoneWhileAsked()
    {
        const qint64 a = account("A", 100);
        account("B", 0);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        w->ListView1->setCurrentItem(ReportRows::rowOf(w->ListView1, a));
        // The callback runs while the question is open, after the row was chosen and before the
        // delete is carried out, so the confirmed id no longer exists in the store.
        f->messages().whileAsked = [a] { PostingStore::deleteAccount(a); };
        w->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("该帐户已经不存在！"));
        QCOMPARE(column(w->ListView1, 1), QStringList{"B"});
        QCOMPARE(Db::scalar("select count(*) from zhanghao").toInt(), 1);
    }

    void transferWithoutAccountsIsRefused()
    {
        Dlogzhuanzhang d;
        // The amount is valid, so the missing accounts are the reason for the refusal; with both
        // combos empty there is no entry to read an account from.
        d.Text1->setText(QStringLiteral("5"));
        d.Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可以转帐的帐户，请先在帐户管理中新增帐户！"));
    }
};

QUORVEL_TEST(TestFrmcw)
#include "tst_frmcw.moc"
