#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "finance/DlogCWFZ.h"
#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "finance/TemplateStore.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QCheckBox>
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

// Fails saying what differs when a tab's boxes do not show the record it holds as stored.
#define BOXES_AGREE(t, kind)                                                                                 \
    do {                                                                                                     \
        const QString wrong = boxesAgainstStore(t, kind);                                                    \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                                        \
    } while (false)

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
        QDateEdit* day;
        QPlainTextEdit* note;
        QCheckBox* keep;
        QTreeWidget* list;
        QPushButton *addButton, *modifyButton, *removeButton;
        std::function<void()> click, add, modify, remove, refresh;
        std::function<qint64()> held;
    };

    static Tab tab(Frmcw* w, int kind)
    {
        Tab t;
        if (kind == Income) {
            t.name = w->Text5, t.account = w->Combo2, t.category = w->Combo3, t.amount = w->Text6;
            t.day = w->DTPicker2, t.note = w->RichTextBox5, t.keep = w->Check2, t.list = w->ListView2;
            t.addButton = w->Command4, t.modifyButton = w->Command5, t.removeButton = w->Command6;
            t.click = [w] { w->ListView2_Click(); };
            t.add = [w] { w->Command4_Click(); };
            t.modify = [w] { w->Command5_Click(); };
            t.remove = [w] { w->Command6_Click(); };
            t.refresh = [w] { w->Command15_Click(); };
            t.held = [w] { return w->incomeRecordId(); };
            return t;
        }
        t.name = w->Text7, t.account = w->Combo4, t.category = w->Combo5, t.amount = w->Text8;
        t.day = w->DTPicker3, t.note = w->RichTextBox2, t.keep = w->Check1, t.list = w->ListView3;
        t.addButton = w->Command11, t.modifyButton = w->Command12, t.removeButton = w->Command13;
        t.click = [w] { w->ListView3_Click(); };
        t.add = [w] { w->Command11_Click(); };
        t.modify = [w] { w->Command12_Click(); };
        t.remove = [w] { w->Command13_Click(); };
        t.refresh = [w] { w->Command16_Click(); };
        t.held = [w] { return w->expenseRecordId(); };
        return t;
    }

    // The finance window on the tab of `kind`.
    static Frmcw* openTab(int kind)
    {
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
        return w;
    }

    // A choice box's entries.
    static QStringList entries(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Every box of the tab against the stored row of the record the tab holds, with the highlight on
    // it; holding none, no box offers a value that no longer exists. Empty when all agree.
    static QString boxesAgainstStore(const Tab& t, int kind)
    {
        const qint64 held = t.held();
        QStringList wrong;
        if (ReportRows::selectedId(t.list) != held)
            wrong << QStringLiteral("highlight on %1, held %2").arg(ReportRows::selectedId(t.list)).arg(held);
        if (held == 0) {
            for (const QComboBox* box : {t.account, t.category}) {
                for (const QString& entry : entries(box)) {
                    if (entry.endsWith(Ui::goneMark()))
                        wrong << box->objectName() + QStringLiteral(" offers ") + entry;
                }
            }
            return wrong.join(QStringLiteral("; "));
        }
        const std::optional<MoneyRecord> r = PostingStore::loadRecord(held);
        if (!r)
            return QStringLiteral("record %1 is gone").arg(held);
        const bool accountGone = !PostingStore::accountExists(r->zhanghao);
        const bool categoryGone = !r->leixing.isEmpty() && !FinanceStore::categoryExists(kind, r->leixing);
        const QList<std::pair<QString, QString>> boxes{
            {t.name->text(), r->yuanyin},
            {t.account->currentText(), r->zhanghao + (accountGone ? Ui::goneMark() : QString())},
            {t.category->currentText(), r->leixing + (categoryGone ? Ui::goneMark() : QString())},
            {t.amount->text(), Money::text(r->cents)},
            {t.day->date().toString(Qt::ISODate), r->addtime.toString(Qt::ISODate)},
            {t.note->toPlainText(), r->beizhu}};
        for (const auto& [shown, stored] : boxes) {
            if (shown != stored)
                wrong << QStringLiteral("box shows \"%1\", record %2 holds \"%3\"")
                             .arg(shown)
                             .arg(held)
                             .arg(stored);
        }
        // A gone value is never offered as a plain entry.
        if (accountGone && t.account->findText(r->zhanghao, Qt::MatchExactly) >= 0)
            wrong << QStringLiteral("the account box offers ") + r->zhanghao;
        if (categoryGone && t.category->findText(r->leixing, Qt::MatchExactly) >= 0)
            wrong << QStringLiteral("the category box offers ") + r->leixing;
        return wrong.join(QStringLiteral("; "));
    }

    // A click on the list's empty space below its rows.
    static void clickEmptySpace(QTreeWidget* list)
    {
        list->doItemsLayout();
        const QPoint below(20, list->viewport()->height() - 3);
        QVERIFY(!list->itemAt(below));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    }

    // Replaces a box's text as the user types it.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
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
        // Nothing is held: the account box is filled again and shows the first account.
        QCOMPARE(t.account->currentText(), QStringLiteral("A"));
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
        QCOMPARE(f->messages().last(), QStringLiteral("该收入记录已经不存在！"));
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
        // An account and a category that no longer exist still show as the record's own, marked.
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("gone（已不存在）"));
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("旧类别（已不存在）"));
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
                    FinanceStore::deleteCategory(c.id, c.name);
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
        // Made since the box was filled it is the record's own; deleted, it is marked so.
        const QString shown = deleted ? unlisted + Ui::goneMark() : unlisted;
        QCOMPARE(t.category->currentText(), shown);
        QCOMPARE(t.account->currentText(), QStringLiteral("Bank"));
        QPlainTextEdit* note = kind == Income ? w->RichTextBox5 : w->RichTextBox2;
        note->setPlainText(QStringLiteral("N"));
        QTest::mouseClick(kind == Income ? w->Command5 : w->Command12, Qt::LeftButton);
        const MoneyRecord saved = *PostingStore::loadRecord(own);
        QCOMPARE(saved.leixing, unlisted);
        QCOMPARE(saved.beizhu, QStringLiteral("N"));
        QCOMPARE(t.category->currentText(), shown);
        // The extra entry goes once another record is shown.
        clickAt(t.list, 1);
        QCOMPARE(t.category->currentText(), listed);
        QCOMPARE(t.category->findText(shown), -1);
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

    // After 删除 the highlight moves on and every box shows the record it lands on, so a 修改 then
    // changes only what the user typed, on that record's own account.
    void deleteLoadsNothingAndEveryBoxFollowsTheHeldRecord_data() { kinds_data(); }

    void deleteLoadsNothingAndEveryBoxFollowsTheHeldRecord()
    {
        QFETCH(int, kind);
        const qint64 sign = kind == Income ? 1 : -1;
        const qint64 cash = account("现金", 100000);
        const qint64 bank = account("银行", 50000);
        FinanceStore::ensureCategory(kind, "餐饮");
        FinanceStore::ensureCategory(kind, "交通");
        const qint64 aCash =
            PostingStore::addRecord({0, "a-cash", kind, "现金", "餐饮", 1000, QDate(2026, 12, 13), "午饭"});
        const qint64 bBank =
            PostingStore::addRecord({0, "b-bank", kind, "银行", "交通", 2000, QDate(2026, 12, 10), "地铁"});
        QCOMPARE(balance(cash), 100000 + sign * 1000);
        QCOMPARE(balance(bank), 50000 + sign * 2000);
        Frmcw* w = openTab(kind);
        Tab t = tab(w, kind);
        ListInput::click(t.list, "a-cash");
        QCOMPARE(t.held(), aCash);
        BOXES_AGREE(t, kind);
        // 删除 asks nothing, so nothing is highlighted or held afterwards: the neighbour is not
        // loaded, and a 修改 right away writes nothing.
        QTest::mouseClick(t.removeButton, Qt::LeftButton);
        QVERIFY(!PostingStore::loadRecord(aCash));
        QCOMPARE(balance(cash), qint64(100000));
        QCOMPARE(ListInput::highlighted(t.list), QStringList{});
        QCOMPARE(t.held(), qint64(0));
        typeInto(t.amount, "25");
        QTest::mouseClick(t.modifyButton, Qt::LeftButton);
        QCOMPARE(f->messages().last(),
                 QStringLiteral("没有可修改的%1记录！").arg(kind == Income ? "收入" : "支出"));
        QCOMPARE(PostingStore::loadRecord(bBank)->zhanghao, QStringLiteral("银行"));
        QCOMPARE(balance(bank), 50000 + sign * 2000);
        f->messages().clear();

        ListInput::click(t.list, "b-bank");
        QCOMPARE(t.held(), bBank);
        BOXES_AGREE(t, kind);
        typeInto(t.amount, "25");
        QTest::mouseClick(t.modifyButton, Qt::LeftButton);
        const MoneyRecord saved = *PostingStore::loadRecord(bBank);
        QCOMPARE(saved.yuanyin, QStringLiteral("b-bank"));
        QCOMPARE(saved.zhanghao, QStringLiteral("银行"));
        QCOMPARE(saved.leixing, QStringLiteral("交通"));
        QCOMPARE(saved.cents, qint64(2500));
        QCOMPARE(saved.addtime, QDate(2026, 12, 10));
        QCOMPARE(saved.beizhu, QStringLiteral("地铁"));
        QCOMPARE(balance(bank), 50000 + sign * 2500);
        QCOMPARE(balance(cash), qint64(100000));
        BOXES_AGREE(t, kind);
        for (const RecordingMessageBox::Shown& shown : f->messages().shown)
            QVERIFY2(shown.kind != RecordingMessageBox::Shown::Info, qPrintable(shown.text));
    }

    // A record whose account (deleted in 帐户管理) or category (deleted in 收支类别) no longer exists
    // shows it marked as gone, only while the record is held: 新增 from those boxes is refused and
    // writes nothing, a 修改 of another field keeps it, and once the record is let go the value
    // leaves the box.
    void goneAccountOrCategoryIsMarkedAndNeverChosenAgain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("accountGone"); // else the category is
        QTest::newRow("expense, account") << int(Expense) << true;
        QTest::newRow("income, account") << int(Income) << true;
        QTest::newRow("expense, category") << int(Expense) << false;
        QTest::newRow("income, category") << int(Income) << false;
    }

    void goneAccountOrCategoryIsMarkedAndNeverChosenAgain()
    {
        QFETCH(int, kind);
        QFETCH(bool, accountGone);
        const QString word = kind == Income ? QStringLiteral("收入") : QStringLiteral("支出");
        const qint64 cash = account("现金", 100000);
        account("旧卡", 50000);
        FinanceStore::ensureCategory(kind, "交通");
        FinanceStore::ensureCategory(kind, "旧类");
        const qint64 old =
            PostingStore::addRecord({0, "old", kind, "旧卡", "旧类", 3000, QDate(2026, 12, 13), "N1"});
        PostingStore::addRecord({0, "other", kind, "现金", "交通", 2000, QDate(2026, 12, 12), "N2"});
        Frmcw* w = openWindow();
        if (accountGone) { // through 帐户管理's list and its 删除, the question answered OK
            w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
            ListInput::click(w->ListView1, "旧卡");
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            QVERIFY(!PostingStore::accountExists("旧卡"));
        } else { // as 收支类别 deletes it and closes
            for (const MoneyCategory& c : FinanceStore::categories(kind)) {
                if (c.name == QStringLiteral("旧类"))
                    FinanceStore::deleteCategory(c.id, c.name);
            }
            emit hub().financeChanged({FinanceChange::Categories, kind});
        }
        const qint64 cashBefore = balance(cash);
        const QString rows = QStringLiteral("select count(*) from shouzhi");
        w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
        Tab t = tab(w, kind);
        QComboBox* box = accountGone ? t.account : t.category;
        const QString value = accountGone ? QStringLiteral("旧卡") : QStringLiteral("旧类");
        const auto offered = [box, &value] { return entries(box).filter(value).join(QLatin1Char(',')); };
        QCOMPARE(offered(), QString());
        ListInput::click(t.list, "old");
        QCOMPARE(box->currentText(), value + QStringLiteral("（已不存在）"));
        BOXES_AGREE(t, kind);

        typeInto(t.name, "new");
        typeInto(t.amount, "45");
        t.keep->setChecked(true);
        QTest::mouseClick(t.addButton, Qt::LeftButton);
        QCOMPARE(f->messages().last(),
                 accountGone ? QStringLiteral("帐户“旧卡”已经不存在，这笔%1没有保存！").arg(word)
                             : QStringLiteral("%1类别“旧类”已经不存在，这笔%1没有保存！").arg(word));
        QCOMPARE(Db::scalar(rows).toInt(), 2);
        QCOMPARE(balance(cash), cashBefore);
        QCOMPARE(TemplateStore::templates(kind).size(), 0);

        ListInput::click(t.list, "other");
        BOXES_AGREE(t, kind);
        QCOMPARE(offered(), QString());

        ListInput::click(t.list, "old");
        t.note->setPlainText(QStringLiteral("N9"));
        QTest::mouseClick(t.modifyButton, Qt::LeftButton);
        const MoneyRecord kept = *PostingStore::loadRecord(old);
        QCOMPARE(kept.zhanghao, QStringLiteral("旧卡"));
        QCOMPARE(kept.leixing, QStringLiteral("旧类"));
        QCOMPARE(kept.cents, qint64(3000));
        QCOMPARE(kept.beizhu, QStringLiteral("N9"));
        QCOMPARE(balance(cash), cashBefore);
        BOXES_AGREE(t, kind);

        clickEmptySpace(t.list);
        QCOMPARE(t.held(), qint64(0));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(offered(), QString());
        BOXES_AGREE(t, kind);
    }

    // The other program deletes the account of the record the window holds. The record keeps it
    // when the user leaves the account box alone and no money has to move; a new amount on it, or
    // a record moved or added to an account deleted as well, is refused and writes nothing.
    void anAccountDeletedElsewhereTakesNoMoney_data()
    {
        QTest::addColumn<QString>("pick");   // the account chosen; empty: left alone
        QTest::addColumn<QString>("amount"); // typed; empty: left alone
        QTest::addColumn<bool>("add");       // 新增 instead of 修改
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the record's account afterwards
        QTest::addColumn<qint64>("cents");   // its amount
        QTest::addColumn<qint64>("cash");    // the balance of 现金
        const QString gone = QStringLiteral("帐户“信用卡”已经不存在，这笔支出没有保存！");
        QTest::newRow("note only") << ""
                                   << "" << false << ""
                                   << "银行" << qint64(2000) << qint64(100000);
        QTest::newRow("amount only") << ""
                                     << "25" << false
                                     << QStringLiteral("帐户“银行”已经不存在，不能修改这笔支出的金额！")
                                     << "银行" << qint64(2000) << qint64(100000);
        QTest::newRow("to 现金 with an amount") << "现金"
                                                << "25" << false << ""
                                                << "现金" << qint64(2500) << qint64(97500);
        QTest::newRow("to an account deleted too")
            << "信用卡"
            << "" << false << gone << "银行" << qint64(2000) << qint64(100000);
        QTest::newRow("新增 to an account deleted too")
            << "信用卡"
            << "" << true << gone << "银行" << qint64(2000) << qint64(100000);
    }

    void anAccountDeletedElsewhereTakesNoMoney()
    {
        QFETCH(QString, pick);
        QFETCH(QString, amount);
        QFETCH(bool, add);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(qint64, cents);
        QFETCH(qint64, cash);
        const qint64 cashId = account("现金", 100000);
        account("银行", 50000);
        account("信用卡", 0);
        FinanceStore::ensureCategory(Expense, "交通");
        const qint64 id = PostingStore::addRecord(
            {0, "b-bank", Expense, "银行", "交通", 2000, QDate(2026, 12, 10), "地铁"});
        Frmcw* w = openTab(Expense);
        Tab t = tab(w, Expense);
        ListInput::click(t.list, "b-bank");
        BOXES_AGREE(t, Expense);
        {
            // quorvel_stock deletes two accounts through its own connection.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stock"));
            other.setDatabaseName(f->file(QStringLiteral("mylive.jxq")));
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("delete from zhanghao where zhname in ('银行', '信用卡')")));
            q.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("stock"));

        if (!pick.isEmpty()) {
            QVERIFY(t.account->findText(pick) >= 0); // still listed: the box was filled before
            t.account->setCurrentIndex(t.account->findText(pick));
        }
        if (!amount.isEmpty())
            typeInto(t.amount, amount);
        t.note->setPlainText(QStringLiteral("N9"));
        QTest::mouseClick(add ? t.addButton : t.modifyButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const MoneyRecord r = *PostingStore::loadRecord(id);
        QCOMPARE(r.zhanghao, stored);
        QCOMPARE(r.cents, cents);
        QCOMPARE(r.beizhu, message.isEmpty() ? QStringLiteral("N9") : QStringLiteral("地铁"));
        QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 1);
        QCOMPARE(balance(cashId), cash);
        if (message.isEmpty()) {
            BOXES_AGREE(t, Expense);
        } else { // the box marks what it shows as gone
            QCOMPARE(t.account->currentText(), (pick.isEmpty() ? stored : pick) + Ui::goneMark());
        }
    }

    // Work on another tab leaves the held record's boxes showing it as stored: its account renamed
    // in 帐户管理 follows, its day is not reset when the tab is chosen again, and a 修改 of the
    // amount changes nothing else.
    void anotherTabLeavesTheHeldRecordAsStored()
    {
        const qint64 cash = account("现金", 0);
        FinanceStore::ensureCategory(Income, "工资");
        const qint64 id =
            PostingStore::addRecord({0, "奖金", Income, "现金", "工资", 1000, QDate(2026, 12, 10), "N"});
        Frmcw* w = openTab(Income);
        Tab t = tab(w, Income);
        ListInput::click(t.list, "奖金");
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        ListInput::click(w->ListView1, "现金");
        w->Text1->setText(QStringLiteral("钱包"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        QCOMPARE(t.held(), id);
        BOXES_AGREE(t, Income);
        QCOMPARE(t.account->currentText(), QStringLiteral("钱包"));
        typeInto(t.amount, "12");
        QTest::mouseClick(t.modifyButton, Qt::LeftButton);
        const MoneyRecord r = *PostingStore::loadRecord(id);
        QCOMPARE(r.addtime, QDate(2026, 12, 10));
        QCOMPARE(r.zhanghao, QStringLiteral("钱包"));
        QCOMPARE(r.cents, qint64(1200));
        QCOMPARE(balance(cash), qint64(1200));
        BOXES_AGREE(t, Income);
    }

    // A template whose category was deleted since fills the reason and the amount, not the
    // category, and says so.
    void templateOfAGoneCategoryLeavesTheCategoryBox()
    {
        account("现金", 0);
        FinanceStore::ensureCategory(Expense, "餐饮");
        TemplateStore::remember({0, Expense, "旧类", "书", 3000});
        Frmcw* w = openTab(Expense);
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        DlogCWFZ* picker = Windows::find<DlogCWFZ>();
        QVERIFY(picker);
        const QPoint at = picker->ListView1->visualItemRect(picker->ListView1->topLevelItem(0)).center();
        QTest::mousePress(picker->ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(picker->ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(picker->ListView1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f->messages().last(), QStringLiteral("支出类别“旧类”已经不存在，请另选类别！"));
        QCOMPARE(w->Text7->text(), QStringLiteral("书"));
        QCOMPARE(w->Text8->text(), QStringLiteral("30"));
        QCOMPARE(entries(w->Combo5), QStringList{"餐饮"});
        QCOMPARE(w->Combo5->currentText(), QStringLiteral("餐饮"));
        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QCOMPARE(Db::scalar("select leixing from shouzhi").toString(), QStringLiteral("餐饮"));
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
