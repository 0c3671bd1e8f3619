#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "finance/BudgetStore.h"
#include "finance/DlogAddYS.h"
#include "platform/Db.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;
using namespace ListInput;

// The finance lists keep their highlight on the record the edit area holds, and their buttons act on
// the highlighted row.
class TestHighlightedRow : public QObject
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

    // A tab switch refills the accounts; the highlight returns to the clicked account, which 删除
    // names and deletes.
    void accountSurvivesATabSwitch()
    {
        const qint64 a = account(QStringLiteral("A"), 11000);
        const qint64 b = account(QStringLiteral("B"), 500);
        Db::exec(QStringLiteral("update zhanghao set haoma = '6222', beizhu = '旧卡' where id = ?"), {b});
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(1);
        click(w->ListView1, QStringLiteral("B"));
        QCOMPARE(w->Text1->text(), QStringLiteral("B"));
        w->SSTab1->setCurrentIndex(0);
        w->SSTab1->setCurrentIndex(1);
        QCOMPARE(highlighted(w->ListView1), QStringList{"B"});
        w->Command1->click();
        QCOMPARE(f->messages().last(),
                 QStringLiteral("如果帐户余额非零，删除可能会导致您财务混乱，您确认删除帐户“B”吗？"));
        QVERIFY(PostingStore::loadAccount(a));
        QVERIFY(!PostingStore::loadAccount(b));
        // Nothing highlighted, nothing held, and no box shows the deleted account.
        QVERIFY(highlighted(w->ListView1).isEmpty());
        QCOMPARE(w->accountId(), qint64(0));
        for (const QString& shown : {w->Text1->text(), w->Combo1->currentText(), w->Text4->text(),
                                     w->Text2->text(), w->RichTextBox3->toPlainText()})
            QCOMPARE(shown, QString());

        // The deleted account was the one held: no account is highlighted, none is deleted.
        w->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可删除的帐户！"));
        QVERIFY(PostingStore::loadAccount(a));
    }

    // A key move on the expense list loads the record it highlights, so 删除 takes what the edit
    // area shows.
    void recordFollowsTheKeyboard()
    {
        account(QStringLiteral("现金"), 100000);
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"));
        const qint64 lunch = record(Expense, QStringLiteral("现金"), 2000, QDate(2026, 12, 13),
                                    QStringLiteral("lunch"), QStringLiteral("餐饮"));
        const qint64 rent = record(Expense, QStringLiteral("现金"), 90000, QDate(2026, 12, 13),
                                   QStringLiteral("rent"), QStringLiteral("餐饮"));
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(3);
        QTreeWidget* list = w->ListView3;
        ListInput::click(list, QStringLiteral("rent"));
        QCOMPARE(w->Text7->text(), QStringLiteral("rent"));
        const bool rentFirst = list->indexOfTopLevelItem(row(list, QStringLiteral("rent"))) == 0;
        key(list, rentFirst ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(highlighted(list), QStringList{"lunch"});
        QCOMPARE(w->Text7->text(), QStringLiteral("lunch"));
        w->Command13->click();
        QVERIFY(!PostingStore::loadRecord(lunch));
        QVERIFY(PostingStore::loadRecord(rent));
    }

    // The label, the highlight and the value entered name one item, also after 下月.
    void budgetValueGoesToTheNamedItem()
    {
        FinanceStore::addCategory(Expense, QStringLiteral("Food"));
        FinanceStore::addCategory(Expense, QStringLiteral("Rent"));
        Frmcw* w = openWindow();
        auto* d = new DlogAddYS(w);
        d->show();
        QCOMPARE(highlighted(d->ListView2), QStringList());
        QCOMPARE(d->Label4->text(), QStringLiteral("当前更新：未选择"));
        click(d->ListView2, QStringLiteral("Rent"));
        QCOMPARE(d->Label4->text(), QStringLiteral("当前项：Rent"));
        d->Command3->click();
        QCOMPARE(highlighted(d->ListView2), QStringList{"Rent"});
        d->Text2->setText(QStringLiteral("100"));
        d->Command4->click();
        QCOMPARE(BudgetStore::monthBudget(2027, 1, QStringLiteral("Rent")), qint64(10000));
        QCOMPARE(BudgetStore::monthBudget(2027, 1, QStringLiteral("Food")), qint64(0));

        key(d->ListView2, Qt::Key_Up);
        QCOMPARE(d->Label4->text(), QStringLiteral("当前项：Food"));
        d->close();
    }
};

QUORVEL_TEST(TestHighlightedRow)
#include "tst_highlightedrow.moc"
