/*
 * Checks the statistics tab, its CSV export, the budget tab and the dialogs for categories and
 * budgets against a small database with known amounts. Each test seeds the data first and opens
 * the window after that, because the lists are filled on opening and later writes show only once
 * something refreshes them. The tests then act through the click handlers or real mouse clicks and
 * compare list columns, totals, messages and stored rows. Seeded amounts are in cents, while the
 * screens and the raw SQL use yuan. The expected dates and ranges depend on the window taking
 * December 2026 as the current month.
 */
#include "FinanceSeed.h"
#include "support/FileDialogDriver.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"

#include "finance/BudgetStore.h"
#include "finance/DlogAddYS.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "platform/Db.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

namespace {
// A month of records: income 工资 2.5 + 2.5 and 奖金 10.25, expense 餐饮 2.5 + 2.5 and 交通 0.1 x 3,
// with a record on each side of the range that must not count.
void seedMonth()
{
    account("A", 0);
    for (const char* name : {"工资", "奖金"})
        FinanceStore::addCategory(Income, QString::fromUtf8(name));
    for (const char* name : {"餐饮", "交通"})
        FinanceStore::addCategory(Expense, QString::fromUtf8(name));
    // December income is 250 + 250 + 1025 = 1525 cents, shown as 15.25. Expense is 250 + 250 + 3 x
    // 10 = 530 cents, shown as 5.3, so the net is 9.95. Changing one amount here shifts expected
    // values in several tests.
    record(Income, "A", 250, QDate(2026, 12, 1), "一", "工资");
    record(Income, "A", 250, QDate(2026, 12, 13), "二", "工资");
    // The reason text looks like a spreadsheet formula, so that the export test can check how such
    // a cell is written.
    record(Income, "A", 1025, QDate(2026, 12, 5), "=SUM(A1)", "奖金");
    // Dated one day before the month starts, so a range that begins too early would add 999 yuan.
    // The budget tab shows the same 999 as last month's income.
    record(Income, "A", 99900, QDate(2026, 11, 30), "上月", "工资");
    record(Expense, "A", 250, QDate(2026, 12, 2), "饭", "餐饮");
    record(Expense, "A", 250, QDate(2026, 12, 3), "饭", "餐饮");
    // Three times 0.1 is not exactly 0.3 in binary floating point, so a total summed that way
    // could miss 5.3.
    for (int i = 0; i < 3; ++i)
        record(Expense, "A", 10, QDate(2026, 12, 4), "车", "交通");
    // Left out of the December totals, but expected as 777 where November's expense is shown: in
    // the budget dialog and in the budget tab once it is switched to month 11.
    record(Expense, "A", 77700, QDate(2026, 11, 20), "上月", "餐饮");
}
// Looks the category up by name alone, without its kind, so a name used here must belong to one
// kind only.
qint64 categoryId(const QString& name)
{
    return Db::scalar("select id from shouzhitype where typename = ?", {name}).toLongLong();
}
} // namespace

// The statistics and budget tabs with their dialogs.
class TestReports : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The windows go before the fixture, since they were opened on the database it provides.
        Windows::closeAll();
        f.reset();
    }

    // Totals are exact to the cent and the net is income minus expense.
    void statisticsOfTheMonth()
    {
        seedMonth();
        Frmcw* w = openWindow();
        // No button has been pressed yet: opening the window already runs the statistics for the
        // month.
        QCOMPARE(w->Frame4->title(), QStringLiteral("收入合计：15.25元"));
        QCOMPARE(w->Frame5->title(), QStringLiteral("支出合计：5.3元"));
        QCOMPARE(w->Label19->text(), QStringLiteral("收支总计：9.95元"));
        // Newest first: 13, 5 and 1 December. The record of 30 November is missing from the list.
        QCOMPARE(column(w->ListView4, 3), (QStringList{"二", "=SUM(A1)", "一"}));
        QCOMPARE(w->ListView6->topLevelItemCount(), 2);

        // Unticking one category drops exactly its records.
        w->ListView7->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        // The tick takes effect in the totals when the statistics are run again. Row 1 is 交通, so
        // 530 - 30 = 500 cents remain, and two of the five December expense records.
        w->Command10_Click();
        QCOMPARE(w->Frame5->title(), QStringLiteral("支出合计：5元"));
        QCOMPARE(w->ListView5->topLevelItemCount(), 2);

        w->Check3->setChecked(false);
        // setChecked emits toggled but not clicked, so the click handler is called by hand to pass
        // the new state on to the categories.
        w->Check3_Click();
        w->Check4->setChecked(false);
        w->Check4_Click();
        w->Command10_Click();
        // With no category ticked the result is empty; it must not be taken as "no filter" and
        // count everything.
        QCOMPARE(w->Frame4->title(), QStringLiteral("收入合计：0元"));
        QCOMPARE(w->Frame5->title(), QStringLiteral("支出合计：0元"));
        QCOMPARE(w->Label19->text(), QStringLiteral("收支总计：0元"));
        QCOMPARE(w->ListView4->topLevelItemCount(), 0);

        // The range includes both ends.
        w->Check3->setChecked(true);
        w->Check3_Click();
        w->DTPicker4->setDate(QDate(2026, 12, 13));
        // The start now equals the date of 二, so that record alone is left with its 250 cents. A
        // comparison that excluded the start day would give 0.
        w->Command10_Click();
        QCOMPARE(w->Frame4->title(), QStringLiteral("收入合计：2.5元"));
    }

    // Answers the save dialog with a prepared path, then reads the file back and compares it with
    // the window's own CSV text.
    void exportWritesWhatTheTabShows()
    {
        seedMonth();
        Frmcw* w = openWindow();
        const QString path = f->file(QStringLiteral("统计"));
        // The path has no suffix, and the file is opened below as 统计.csv, so the export has to add
        // the suffix itself.
        f->fileDialogs().paths << path;
        w->Command14_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("导出成功！"));
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with the three-byte UTF-8 mark, by which spreadsheet programs recognise
        // the encoding. It is cut off with mid(3) because statisticsCsv() does not contain it.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        QVERIFY(text.contains(QStringLiteral("\"收入合计：15.25元\"")));
        // The apostrophe in front of =SUM(A1) makes a spreadsheet show the text instead of
        // evaluating it.
        QVERIFY(text.contains(QStringLiteral("\"奖金\",\"10.25\",\"'=SUM(A1)\",\"2026-12-05\"")));
        QVERIFY(text.contains(QStringLiteral("\"收支总计：9.95元\"")));
        QCOMPARE(text, w->statisticsCsv());
    }

    // The other program's first sale and purchase make their categories after the tab was filled:
    // with 全选 ticked they count, in the statistics and in the export; a category the user unticked
    // stays unticked, and with 全选 unticked a new category is not counted.
    void categoriesMadeSinceTheTabWasFilled()
    {
        seedMonth();
        Frmcw* w = openWindow();
        w->ListView7->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // 交通
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        // These statements write yuan and the raw kind numbers, 0 for income and 1 for expense.
        // exec returns an error text, so an empty string means the statement succeeded.
        for (const QString& sql :
             {QStringLiteral("insert into shouzhitype (shouzhi, typename) values (0, '销售收入')"),
              QStringLiteral("insert into shouzhitype (shouzhi, typename) values (1, '采购支出')"),
              QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime) "
                             "values ('销售', 0, 'A', '销售收入', 198.35, '2026-12-06')"),
              QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime) "
                             "values ('采购', 1, 'A', '采购支出', 3333.3, '2026-12-06')")})
            QCOMPARE(other.exec(sql), QString());
        QCOMPARE(w->ListView6->topLevelItemCount(), 2); // as filled

        const QString path = f->file(QStringLiteral("统计"));
        f->fileDialogs().paths << path;
        // The export has to bring in the new categories and rerun the totals before it writes.
        // Income becomes 15.25 + 198.35 = 213.6. Expense becomes 5 + 3333.3 = 3338.3, where the
        // 0.3 of 交通 stays out because its tick was removed.
        w->Command14_Click();
        QCOMPARE(w->Frame4->title(), QStringLiteral("收入合计：213.6元"));
        QCOMPARE(w->Frame5->title(), QStringLiteral("支出合计：3338.3元"));
        QCOMPARE(column(w->ListView6, 1), (QStringList{"工资", "奖金", "销售收入"}));
        QCOMPARE(column(w->ListView7, 1), (QStringList{"餐饮", "交通", "采购支出"}));
        QCOMPARE(w->ListView7->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll().mid(3));
        QVERIFY(text.contains(QStringLiteral("\"收入合计：213.6元\"")));
        QVERIFY(text.contains(QStringLiteral("\"采购支出\",\"3333.3\",\"采购\",\"2026-12-06\"")));

        // 全选 unticked: a category made now is left out until it is ticked.
        w->Check3->setChecked(false);
        w->Check3_Click();
        // Only 工资 is ticked again, so the total expected below is 2.5 + 2.5 = 5. Counting the new
        // 利息 record by mistake would make it 6.
        w->ListView6->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(other.exec(QStringLiteral("insert into shouzhitype (shouzhi, typename) values (0, '利息')")),
                 QString());
        QCOMPARE(
            other.exec(QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                      "addtime) values ('息', 0, 'A', '利息', 1, '2026-12-07')")),
            QString());
        w->Command10_Click();
        QCOMPARE(column(w->ListView6, 1), (QStringList{"工资", "奖金", "销售收入", "利息"}));
        QCOMPARE(w->ListView6->topLevelItem(3)->checkState(0), Qt::Unchecked);
        QCOMPARE(w->Frame4->title(), QStringLiteral("收入合计：5元"));
    }

    // "统计" typed beside an existing "统计.csv": the dialog asks about "统计.csv", and No keeps it.
    void exportAsksBeforeReplacingTheFinalName()
    {
        seedMonth();
        Frmcw* w = openWindow();
        const QString path = f->file(QStringLiteral("统计.csv"));
        {
            // The inner block closes the file before the export starts, so its content is on disk
            // when the dialog looks for an existing name.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Removes the prepared answers of the fixture, so that a real file dialog opens and asks
        // its own question about replacing.
        FileDialogs::install(nullptr);
        // After No the dialog stays open, so it is rejected here; otherwise Command14_Click would
        // go on waiting for it.
        FileDialogDriver driver([&](QFileDialog* d) {
            FileDialogDriver::typeAndAccept(d, f->file(QStringLiteral("统计")));
            if (d->isVisible())
                d->reject();
        });
        w->Command14_Click();
        QCOMPARE(driver.questions.size(), 1);
        QVERIFY(driver.questions.first().contains(QStringLiteral("统计.csv")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
        // A cancelled export says nothing, neither success nor failure.
        QVERIFY(f->messages().texts().isEmpty());
    }

    // Whole-number columns are rounded once; the difference is red when income falls short or
    // expense runs over.
    void budgetTabs()
    {
        seedMonth();
        // Budgets are given in cents, so 500 is 5 yuan, 250 is 2.5 and 2999950 is 29999.5.
        BudgetStore::setBudget(2026, 12, categoryId("工资"), 500);     // actual 5: meets it exactly
        BudgetStore::setBudget(2026, 12, categoryId("餐饮"), 250);     // actual 5: over
        BudgetStore::setBudget(2026, 12, categoryId("交通"), 2999950); // rounds once to 30000
        Frmcw* w = openWindow();
        const QTreeWidget* income = w->ListView8;
        QCOMPARE(column(income, 1), (QStringList{"工资", "奖金"}));
        QCOMPARE(column(income, 2), (QStringList{"999", "0"})); // last month, unrounded
        QCOMPARE(column(income, 3), (QStringList{"5", "0"}));
        QCOMPARE(column(income, 4), (QStringList{"5", "10"}));
        // Actual income of 10.25 shows as 10 in the whole-number column, and with no budget the
        // difference is 10 as well.
        QCOMPARE(column(income, 5), (QStringList{"0", "10"}));
        // A difference of 0 is red for income too; the row with 10 above its budget is grey.
        QCOMPARE(income->topLevelItem(0)->foreground(5).color(), QColor(255, 0, 0));
        QCOMPARE(income->topLevelItem(1)->foreground(5).color(), QColor(115, 115, 115));
        const QTreeWidget* expense = w->ListView9;
        // Halves go to the even number: 2.5 shows as 2 and 29999.5 as 30000.
        QCOMPARE(column(expense, 3), (QStringList{"2", "30000"}));
        QCOMPARE(column(expense, 4), (QStringList{"5", "0"}));
        // The difference is taken between the rounded columns, so the visible numbers add up: 5 -
        // 2 = 3 and 0 - 30000 = -30000. Rounding the exact -29999.2 would show -29999 instead.
        QCOMPARE(column(expense, 5), (QStringList{"3", "-30000"}));
        QCOMPARE(expense->topLevelItem(0)->foreground(5).color(), QColor(255, 0, 0));
        QCOMPARE(expense->topLevelItem(1)->foreground(5).color(), QColor(115, 115, 115));

        w->Combo7->setCurrentText(QStringLiteral("11"));
        // Picking a month in the box is not enough; this click applies it, and the November
        // expense of 777 appears as the actual value.
        w->Command18_Click();
        QCOMPARE(column(w->ListView9, 4), (QStringList{"777", "0"}));
    }

    // Walks through the budget dialog: refused values, saving twice for one category, moving
    // between months, and the refresh of the tab on closing.
    void budgetMaker()
    {
        seedMonth();
        Frmcw* w = openWindow();
        auto* d = new DlogAddYS(w);
        d->show(); // closing a dialog that is not shown does not finish it
        QCOMPARE(d->Label3->text(), QStringLiteral("当前显示的月份：2026年12月"));
        // Column 3 holds the actual sums of the month before the one displayed, here November.
        QCOMPARE(column(d->ListView2, 3), (QStringList{"777", "0"}));
        // A minus inside the number or standing alone is refused, while a leading one is accepted,
        // as -200.5 below shows.
        const QList<QPair<QString, QString>> refused{{"  ", "请输入预算数值！"},
                                                     {"12a", "输入的值必须是一个数字！"},
                                                     {"5-3", "输入的值必须是一个数字！"},
                                                     {"-", "输入的值必须是一个数字！"}};
        for (const auto& [value, message] : refused) {
            d->Text2->setText(value);
            d->Command4_Click();
            QCOMPARE(f->messages().last(), message);
        }
        QCOMPARE(Db::scalar("select count(*) from yusuan").toInt(), 0);
        clickRow(d->ListView2, 1, [d] { d->ListView2_Click(); });
        QCOMPARE(d->Label4->text(), QStringLiteral("当前项：交通"));
        // Surrounding spaces are ignored. The second save needs no new click on the row and
        // replaces the 800, so the table still holds one budget.
        d->Text2->setText(QStringLiteral(" 800 "));
        d->Command4_Click();
        d->Text2->setText(QStringLiteral("-200.5"));
        d->Command4_Click();
        QCOMPARE(Db::scalar("select count(*) from yusuan").toInt(), 1);
        QCOMPARE(d->ListView2->topLevelItem(1)->text(4), QStringLiteral("-200.5"));
        QVERIFY(d->Text2->text().isEmpty());

        d->Command3_Click();
        // The second click goes no further: the dialog stays at January 2027, one month after
        // December 2026.
        d->Command3_Click();
        QCOMPARE(d->Label3->text(), QStringLiteral("当前显示的月份：2027年1月"));
        QCOMPARE(column(d->ListView2, 1), (QStringList{"餐饮", "交通"}));
        // In January, column 2 shows the budget of the month before, so the -200.5 saved for
        // December turns up here.
        QCOMPARE(d->ListView2->topLevelItem(1)->text(2), QStringLiteral("-200.5"));
        d->Text1->setText(QStringLiteral("3000"));
        // The value is valid, but the earlier choice of an expense row does not count for income:
        // each side needs its own.
        d->Command1_Click(); // no income item chosen yet
        QCOMPARE(f->messages().last(), QStringLiteral("请先选择要做预算的项目！"));
        clickRow(d->ListView1, 0, [d] { d->ListView1_Click(); });
        d->Text1->setText(QStringLiteral("3000"));
        d->Command1_Click();
        // Stored under the displayed month, January 2027, and not under the current one: 3000 yuan
        // are 300000 cents.
        QCOMPARE(BudgetStore::monthBudget(2027, 1, "工资"), qint64(300000));
        d->Command2_Click();
        QCOMPARE(d->Label3->text(), QStringLiteral("当前显示的月份：2026年12月"));
        // The tab rounds to whole yuan with halves to the even number, so the saved -200.5 is
        // expected as -200.
        d->close();
        // Closing refreshes the budget tab for its own year and month.
        QCOMPARE(w->ListView9->topLevelItem(1)->text(3), QStringLiteral("-200"));
    }

    // A category deleted by the other program after the dialog listed it: 修改 and 确定 write nothing
    // and name the category gone; its row leaves the list and nothing stays highlighted.
    void categoryDeletedElsewhere_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The kind is not used in this row, since account types have their own table and no income
        // or expense side.
        QTest::newRow("帐户类别") << "帐户类别" << int(Expense) << "帐户类别“旧类”已经不存在，修改没有保存！";
        QTest::newRow("收入类别") << "类别" << int(Income) << "收入类别“旧类”已经不存在，修改没有保存！";
        QTest::newRow("支出类别") << "类别" << int(Expense) << "支出类别“旧类”已经不存在，修改没有保存！";
        QTest::newRow("收入预算") << "预算" << int(Income) << "收入类别“旧类”已经不存在，预算没有保存！";
        QTest::newRow("支出预算") << "预算" << int(Expense) << "支出类别“旧类”已经不存在，预算没有保存！";
    }

    // Runs one scenario on three dialog classes by reducing each to its list, text box and save
    // button.
    void categoryDeletedElsewhere()
    {
        QFETCH(QString, window);
        QFETCH(int, kind);
        QFETCH(QString, message);
        const bool account = window == QStringLiteral("帐户类别");
        const char* table = account ? "zhanghaotype" : "shouzhitype";
        qint64 gone = 0;
        if (account) {
            gone = FinanceStore::addAccountType(QStringLiteral("旧类"));
            FinanceStore::addAccountType(QStringLiteral("别的"));
        } else {
            FinanceStore::addCategory(kind, QStringLiteral("旧类"), &gone);
            FinanceStore::addCategory(kind, QStringLiteral("别的"));
        }
        Frmcw* w = openWindow();
        QDialog* d = nullptr;
        QTreeWidget* list = nullptr;
        QLineEdit* box = nullptr;
        QPushButton* button = nullptr;
        if (account) {
            auto* z = new Dlogzhlb(w);
            d = z, list = z->ListView1, box = z->Text1, button = z->Command2;
        } else if (window == QStringLiteral("类别")) {
            auto* c = new Dlogszlb(kind, w);
            d = c, list = c->ListView1, box = c->Text1, button = c->Command2;
        } else {
            auto* b = new DlogAddYS(w);
            // The tab has to be in front before the click below, because real mouse input needs a
            // visible list.
            b->SSTab1->setCurrentIndex(kind == Income ? 0 : 1);
            d = b, list = kind == Income ? b->ListView1 : b->ListView2;
            box = kind == Income ? b->Text1 : b->Text2;
            button = kind == Income ? b->Command1 : b->Command4;
        }
        d->show();
        ListInput::click(list, "旧类");
        // 800 is valid both as a category name and as a budget amount, so the save cannot be
        // refused because of the text.
        box->setText(QStringLiteral("800"));
        // Deleted after the row was chosen, so the dialog goes into the save with an id that no
        // longer has a row.
        Db::exec(QStringLiteral("delete from %1 where id = ?").arg(table), {gone});
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{message});
        QCOMPARE(column(list, 1), QStringList{"别的"});
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from yusuan")).toInt(), 0);
        // Neither a rename nor a new category may have left the typed text behind as a name.
        QCOMPARE(
            Db::scalar(QStringLiteral("select count(*) from %1 where typename = '800'").arg(table)).toInt(),
            0);
        // The cast gives null for the two category dialogs, so the label is checked for the budget
        // dialog only.
        if (auto* b = qobject_cast<DlogAddYS*>(d)) {
            QCOMPARE((kind == Income ? b->Label2 : b->Label4)->text(), QStringLiteral("当前更新：未选择"));
        }
        QCOMPARE(box->text(), QStringLiteral("800")); // the value typed is not lost
    }

    // A category renamed elsewhere: the budget goes to the name it has now, which the row then shows.
    void budgetOfACategoryRenamedElsewhere()
    {
        qint64 food = 0;
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"), &food);
        auto* d = new DlogAddYS(openWindow());
        d->show();
        d->SSTab1->setCurrentIndex(1);
        ListInput::click(d->ListView2, "餐饮");
        // Renamed after the click, so the dialog still has the old name. The save must find the
        // category by its id, or the 50 yuan would be lost or filed under 餐饮.
        FinanceSeed::renameCategory(food, QStringLiteral("吃饭"));
        d->Text2->setText(QStringLiteral("50"));
        QTest::mouseClick(d->Command4, Qt::LeftButton);
        QCOMPARE(BudgetStore::monthBudget(2026, 12, QStringLiteral("吃饭")), qint64(5000));
        QCOMPARE(column(d->ListView2, 1), QStringList{"吃饭"});
        QCOMPARE(d->Label4->text(), QStringLiteral("当前项：吃饭"));
        QVERIFY(f->messages().texts().isEmpty());
    }

    // Follows the expense category dialog through adding, renaming and deleting, and checks that
    // the window's lists and category box follow.
    void incomeAndExpenseCategories()
    {
        // An income category, yet its name is refused below for an expense category: names are
        // unique across both kinds, compared without surrounding spaces.
        FinanceStore::addCategory(Income, QStringLiteral("工资"));
        Frmcw* w = openWindow();
        auto* d = new Dlogszlb(Expense, w);
        d->show(); // closing a dialog that is not shown does not finish it
        QCOMPARE(d->windowTitle(), QStringLiteral("支出类别管理"));
        const QList<QPair<QString, QString>> refused{{"", "请输入类别名称！"},
                                                     {"   ", "请输入类别名称！"},
                                                     {" 工资 ", "已经有相同的类别名称，请更换类别名称！"}};
        for (const auto& [name, message] : refused) {
            d->Text1->setText(name);
            d->Command1_Click();
            QCOMPARE(f->messages().last(), message);
        }
        // The box still holds text, so the message is about the missing choice of a row.
        d->Command2_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请选择要修改的类别！"));
        d->Text1->setText(QStringLiteral(" 餐饮 "));
        d->Command1_Click();
        QVERIFY(d->Text1->text().isEmpty());
        QCOMPARE(column(d->ListView1, 1), QStringList{"餐饮"});
        QCOMPARE(column(w->ListView7, 1), QStringList{"餐饮"}); // the statistics list follows at once
        d->Text1->setText(QStringLiteral("交通"));
        d->Command1_Click();
        clickRow(d->ListView1, 0, [d] { d->ListView1_Click(); });
        d->Text1->setText(QStringLiteral("工资"));
        d->Command2_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("已经有相同的类别名称，请更换类别名称！"));
        d->Text1->setText(QStringLiteral("吃饭"));
        // A refused rename keeps the row chosen, so the second attempt works without another
        // click.
        d->Command2_Click();
        QCOMPARE(column(d->ListView1, 1), (QStringList{"吃饭", "交通"}));
        clickRow(d->ListView1, 1, [d] { d->Command3_Click(); });
        QCOMPARE(column(d->ListView1, 1), QStringList{"吃饭"});
        d->close();
        // 交通 was deleted and 餐饮 renamed, so one entry is left, and the box has it selected.
        QCOMPARE(w->Combo5->count(), 1);
        QCOMPARE(w->Combo5->currentText(), QStringLiteral("吃饭"));

        // The last category deleted leaves the tab's choice empty.
        auto* again = new Dlogszlb(Expense, w);
        again->show(); // closing a dialog that is not shown does not finish it
        clickRow(again->ListView1, 0, [again] { again->Command3_Click(); });
        // After the deletion no row is chosen, so a second click asks for a choice and does not
        // act on the id just deleted.
        again->Command3_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请选择要删除的类别！"));
        again->close();
        QCOMPARE(w->Combo5->count(), 0);
    }
};

QUORVEL_TEST(TestReports)
#include "tst_reports.moc"
