#include "FinanceSeed.h"
#include "support/TestRegistry.h"

#include "finance/DlogCWFZ.h"
#include "finance/FinanceStore.h"
#include "finance/TemplateStore.h"
#include "platform/Db.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

// The income and expense tabs: the twin record lists, their edit areas and the templates.
class TestRecords : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    struct Tab
    {
        QLineEdit* name;
        QComboBox* account;
        QComboBox* category;
        QLineEdit* amount;
        QTreeWidget* list;
        std::function<void()> click, add, modify, remove, refresh;
    };

    static Tab tab(Frmcw* w, int kind)
    {
        if (kind == Income)
            return {w->Text5,
                    w->Combo2,
                    w->Combo3,
                    w->Text6,
                    w->ListView2,
                    [w] { w->ListView2_Click(); },
                    [w] { w->Command4_Click(); },
                    [w] { w->Command5_Click(); },
                    [w] { w->Command6_Click(); },
                    [w] { w->Command15_Click(); }};
        return {w->Text7,
                w->Combo4,
                w->Combo5,
                w->Text8,
                w->ListView3,
                [w] { w->ListView3_Click(); },
                [w] { w->Command11_Click(); },
                [w] { w->Command12_Click(); },
                [w] { w->Command13_Click(); },
                [w] { w->Command16_Click(); }};
    }

    // A click on a row's first cells, as the user clicks it (wide rows reach past the viewport).
    static void clickAt(QTreeWidget* list, int row)
    {
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("income") << int(Income);
        QTest::newRow("expense") << int(Expense);
    }

    // The messages of modify and add, in each tab's order.
    void checks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString number = QStringLiteral("金额一栏必须输入数字或小数点！");
        const QString noIncomeAccount =
            QStringLiteral("请选择收入帐户,如果收入帐户为空,请到帐户管理中新增一个帐户!");
        const QString noExpenseAccount =
            QStringLiteral("请选择支出的帐户，如果没有帐户，请到帐户管理中添加！");
        QTest::newRow("income no reason") << int(Income) << true << ""
                                          << "5" << QStringLiteral("请输入收入原因！");
        QTest::newRow("expense no amount") << int(Expense) << true << "x"
                                           << "" << QStringLiteral("请输入支出金额！");
        QTest::newRow("amount with a blank") << int(Income) << true << " "
                                             << "5 " << number;
        QTest::newRow("lone minus") << int(Expense) << true << "x"
                                    << "-" << number;
        QTest::newRow("1,000") << int(Income) << true << "x"
                               << "1,000" << number;
        QTest::newRow("income: number before account") << int(Income) << false << "x"
                                                       << "12a" << number;
        QTest::newRow("expense: account before number") << int(Expense) << false << "x"
                                                        << "12a" << noExpenseAccount;
        QTest::newRow("income no account") << int(Income) << false << "x"
                                           << "5" << noIncomeAccount;
    }

    void checks()
    {
        QFETCH(int, kind);
        QFETCH(bool, accounts);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        if (accounts)
            account("A", 0);
        Frmcw* w = openWindow();
        Tab t = tab(w, kind);
        t.name->setText(name);
        t.amount->setText(amount);
        t.add();
        QCOMPARE(f->messages().last(), message);
        QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 0);
    }

    void emptyListRefusesModifyAndDelete_data() { kinds_data(); }

    void emptyListRefusesModifyAndDelete()
    {
        QFETCH(int, kind);
        Frmcw* w = openWindow();
        Tab t = tab(w, kind);
        const QString word = kind == Income ? QStringLiteral("收入") : QStringLiteral("支出");
        t.modify();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可修改的%1记录！").arg(word));
        t.remove();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可删除的%1记录！").arg(word));
    }

    void listShowsTheRangeNewestFirst()
    {
        const qint64 a = account("A", 0);
        const qint64 b = account("B", 0);
        record(Income, "A", 100, QDate(2026, 12, 1), "首日");
        record(Income, "A", 200, QDate(2026, 12, 13), "今天");
        record(Income, "A", 300, QDate(2026, 11, 30), "上月");
        record(Expense, "A", 400, QDate(2026, 12, 5), "支出");
        QCOMPARE(PostingStore::transfer(a, b, 100), TransferResult::Done); // transfers are listed in neither
        Frmcw* w = openWindow();
        QCOMPARE(column(w->ListView2, 1), (QStringList{"今天", "首日"}));
        QCOMPARE(column(w->ListView2, 4), (QStringList{"2", "1"}));
        QCOMPARE(column(w->ListView3, 1), QStringList{"支出"});
        w->DTP6->setDate(QDate(2026, 12, 14));
        w->Command15_Click();
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
    }

    // Save and delete move the balances by the stored values, on the kind's side.
    void addModifyDelete_data() { kinds_data(); }

    void addModifyDelete()
    {
        QFETCH(int, kind);
        const qint64 sign = kind == Income ? 1 : -1;
        const qint64 a = account("A", 0);
        const qint64 b = account("B", 0);
        Frmcw* w = openWindow();
        Tab t = tab(w, kind);
        t.name->setText(QStringLiteral("奖金"));
        t.amount->setText(QStringLiteral("100"));
        t.add();
        QCOMPARE(balance(a), sign * 10000);
        QCOMPARE(column(t.list, 1), QStringList{"奖金"});

        // Move it to B with 80: A gets its 100 back, B gets 80.
        t.account->setCurrentIndex(1);
        t.amount->setText(QStringLiteral("080"));
        t.modify();
        QCOMPARE(balance(a), qint64(0));
        QCOMPARE(balance(b), sign * 8000);
        QCOMPARE(column(t.list, 4), QStringList{"80"});
        // The edit area keeps the record's own account for a second change.
        QCOMPARE(t.account->currentText(), QStringLiteral("B"));
        t.modify();
        QCOMPARE(balance(b), sign * 8000);
        QCOMPARE(balance(a), qint64(0));

        t.remove();
        QCOMPARE(balance(b), qint64(0));
        QCOMPARE(t.list->topLevelItemCount(), 0);
        QCOMPARE(t.account->currentText(), QStringLiteral("B"));
        // The edit area's record is gone: modify no longer has one.
        t.modify();
        QVERIFY(f->messages().last().startsWith(QStringLiteral("没有可修改的")));
    }

    // After a refresh the highlight returns to the record shown; modify changes that record.
    void modifyChangesTheRecordItWasOpenedFor()
    {
        const qint64 a = account("A", 0);
        const qint64 older = record(Income, "A", 100, QDate(2026, 12, 2), "旧");
        const qint64 newer = record(Income, "A", 200, QDate(2026, 12, 10), "新");
        Frmcw* w = openWindow();
        clickRow(w->ListView2, 1, [w] { w->ListView2_Click(); });
        QCOMPARE(w->Text5->text(), QStringLiteral("旧"));
        QCOMPARE(w->incomeRecordId(), older);
        w->Command15_Click();
        QCOMPARE(w->ListView2->selectedItems().value(0)->text(1), QStringLiteral("旧"));
        w->Text6->setText(QStringLiteral("1.5"));
        w->Command5_Click();
        QCOMPARE(PostingStore::loadRecord(older)->cents, qint64(150));
        QCOMPARE(PostingStore::loadRecord(newer)->cents, qint64(200));
        QCOMPARE(balance(a), qint64(350));
        // A record deleted elsewhere is not written again.
        PostingStore::deleteRecord(older);
        w->Command5_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可修改的收入记录！"));
        QVERIFY(!PostingStore::loadRecord(older));
    }

    void clickShowsTheRecordAndKeepsMissingChoices()
    {
        account("A", 0);
        account("B", 0);
        FinanceStore::ensureCategory(Income, "工资");
        record(Income, "gone", 100, QDate(2026, 12, 13), "旧帐户", "旧类别");
        Frmcw* w = openWindow();
        w->Combo2->setCurrentIndex(1);
        clickRow(w->ListView2, 0, [w] { w->ListView2_Click(); });
        QCOMPARE(w->Text5->text(), QStringLiteral("旧帐户"));
        // An account and a category the boxes do not list still show as the record's own.
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("gone"));
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("旧类别"));
        QCOMPARE(w->Text6->text(), QStringLiteral("1"));
        QVERIFY(w->RichTextBox5->toPlainText().isEmpty());
    }

    // A record whose category the box does not list (made by the other program after the window
    // was filled, or deleted since): a click shows the record's own category, a modify of another
    // field keeps it, and a click on a listed record after it shows that one's.
    void modifyKeepsACategoryTheBoxDoesNotList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("income, made later") << int(Income) << false;
        QTest::newRow("income, deleted") << int(Income) << true;
        QTest::newRow("expense, made later") << int(Expense) << false;
        QTest::newRow("expense, deleted") << int(Expense) << true;
    }

    void modifyKeepsACategoryTheBoxDoesNotList()
    {
        QFETCH(int, kind);
        QFETCH(bool, deleted);
        account("Bank", 10000);
        const QString listed = QStringLiteral("Salary"), unlisted = QStringLiteral("采购支出");
        FinanceStore::ensureCategory(kind, listed);
        if (deleted)
            FinanceStore::ensureCategory(kind, unlisted);
        const qint64 own = record(kind, "Bank", 3000, QDate(2026, 12, 13), "采购单编号：4", unlisted);
        record(kind, "Bank", 100, QDate(2026, 12, 12), "other", listed);
        if (deleted) {
            for (const MoneyCategory& c : FinanceStore::categories(kind)) {
                if (c.name == unlisted)
                    FinanceStore::deleteCategory(c.id);
            }
        }
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
        Tab t = tab(w, kind);
        if (!deleted) // the other program makes the category once the window is filled
            FinanceStore::ensureCategory(kind, unlisted);
        t.refresh();
        QCOMPARE(column(t.list, 3), QStringList({unlisted, listed}));
        // The listed record first, so the box shows a listed entry before the other is clicked.
        clickAt(t.list, 1);
        QCOMPARE(t.category->currentText(), listed);
        clickAt(t.list, 0);
        QCOMPARE(t.category->currentText(), unlisted);
        QCOMPARE(t.account->currentText(), QStringLiteral("Bank"));
        QPlainTextEdit* note = kind == Income ? w->RichTextBox5 : w->RichTextBox2;
        note->setPlainText(QStringLiteral("N"));
        QTest::mouseClick(kind == Income ? w->Command5 : w->Command12, Qt::LeftButton);
        const MoneyRecord saved = *PostingStore::loadRecord(own);
        QCOMPARE(saved.leixing, unlisted);
        QCOMPARE(saved.beizhu, QStringLiteral("N"));
        QCOMPARE(t.category->currentText(), unlisted);
        // The extra entry goes once another record is shown.
        clickAt(t.list, 1);
        QCOMPARE(t.category->currentText(), listed);
        QCOMPARE(t.category->findText(unlisted), -1);
    }

    // A modify writes what the user changed; what the other program wrote since the click stays,
    // and the boxes show the record as stored after the save.
    void modifyWritesOnlyWhatTheUserChanged()
    {
        const qint64 a = account("A", 10000);
        account("B", 0);
        FinanceStore::ensureCategory(Expense, "餐饮");
        FinanceStore::ensureCategory(Expense, "交通");
        const qint64 id = record(Expense, "A", 500, QDate(2026, 12, 13), "午饭", "餐饮");
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::ExpenseTab);
        clickAt(w->ListView3, 0);
        QCOMPARE(w->expenseRecordId(), id);
        // Elsewhere: the category and the amount change.
        MoneyRecord elsewhere = *PostingStore::loadRecord(id);
        elsewhere.leixing = QStringLiteral("交通");
        elsewhere.cents = 700;
        PostingStore::changeRecord(id, elsewhere);
        w->RichTextBox2->setPlainText(QStringLiteral("N"));
        w->Command12_Click();
        const MoneyRecord saved = *PostingStore::loadRecord(id);
        QCOMPARE(saved.leixing, QStringLiteral("交通"));
        QCOMPARE(saved.cents, qint64(700));
        QCOMPARE(saved.beizhu, QStringLiteral("N"));
        QCOMPARE(balance(a), qint64(9300));
        QCOMPARE(w->Combo5->currentText(), QStringLiteral("交通"));
        QCOMPARE(w->Text8->text(), QStringLiteral("7"));
        QCOMPARE(w->ListView3->topLevelItem(0)->text(3), QStringLiteral("交通"));
    }

    void keepBoxSavesATemplateThatFillsTheTab()
    {
        account("A", 0);
        FinanceStore::ensureCategory(Expense, "餐饮");
        FinanceStore::ensureCategory(Expense, "交通");
        Frmcw* w = openWindow();
        w->Check1->setChecked(true);
        w->Combo5->setCurrentIndex(0);
        w->Text7->setText(QStringLiteral(" 午饭 "));
        w->Text8->setText(QStringLiteral("15.5"));
        w->Command11_Click();
        w->Text8->setText(QStringLiteral("99"));
        w->Command11_Click(); // same kind, category and reason: the first amount stays
        const QList<FillTemplate> kept = TemplateStore::templates(Expense);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].yuanyin, QStringLiteral("午饭"));
        QCOMPARE(kept[0].cents, qint64(1550));

        w->Combo5->setCurrentIndex(1);
        w->Text7->clear();
        w->Command21_Click();
        DlogCWFZ* picker = Windows::find<DlogCWFZ>();
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(picker->Frame1->title(), QStringLiteral("请从下面列表中双击您要选择的支出项目"));
        QCOMPARE(picker->Combo1->count(), 3);
        QCOMPARE(column(picker->ListView1, 1), QStringList{"午饭"});
        picker->Combo1->setCurrentIndex(2); // 交通
        picker->Combo1_Click();
        QCOMPARE(picker->ListView1->topLevelItemCount(), 0);
        picker->ListView1_DblClick();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可选择的项目"));
        picker->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可以删除的项目"));
        picker->Combo1->setCurrentIndex(0);
        picker->Combo1_Click();
        picker->ListView1_DblClick();
        QCOMPARE(w->Combo5->currentText(), QStringLiteral("餐饮"));
        QCOMPARE(w->Text7->text(), QStringLiteral("午饭"));
        QCOMPARE(w->Text8->text(), QStringLiteral("15.5"));
        QTRY_VERIFY(!Windows::find<DlogCWFZ>());

        // The income picker lists income templates only.
        w->Command20_Click();
        QCOMPARE(Windows::find<DlogCWFZ>()->ListView1->topLevelItemCount(), 0);
    }
};

QUORVEL_TEST(TestRecords)
#include "tst_records.moc"
