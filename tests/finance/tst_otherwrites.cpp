// What the other program commits reaches the finance window as if another window of quorvel_time had
// written it: the lists refill and keep their highlight, the boxes the user left alone follow, the
// boxes typed in stay. Own commits are never announced again, and nothing is announced while nothing
// changed; a commit reaches only the windows that show what it changed. The other program is a second
// connection to the same file.
#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "ui/OtherWrites.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Finance;
using namespace FinanceSeed;

namespace {
const QDate kToday(2026, 12, 13);
} // namespace

class TestOtherWrites : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    // 帐户管理 on 现金; quorvel_stock posts a sale to it (its balance and a record of a category it
    // makes), adds an account and changes 现金's note, while the user has typed a number.
    void accountsFollowTheOtherProgram()
    {
        FinanceStore::addAccountType(QStringLiteral("现金"));
        const qint64 cash = account(QStringLiteral("现金"), 173761);
        account(QStringLiteral("银行"), 50000);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        ListInput::click(w->ListView1, QStringLiteral("现金"));
        w->Text2->setText(QStringLiteral("6222"));
        QVERIFY(!OtherWrites::check());

        OtherProgram p(f->database());
        QCOMPARE(p.exec(QStringLiteral("update zhanghao set moneys = 1571.11, beizhu = '柜台' where id = ?"),
                        {cash}),
                 QString());
        QCOMPARE(p.exec(QStringLiteral(
                     "insert into zhanghao (zhname, leixing, moneys) values ('新卡', '现金', 1)")),
                 QString());
        QCOMPARE(p.exec(QStringLiteral("insert into shouzhitype (typename, shouzhi) values ('销售收入', 0)")),
                 QString());
        QCOMPARE(p.exec(QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                       "addtime) values ('销售', 0, '现金', '销售收入', 5, ?)"),
                        {Db::dateText(kToday)}),
                 QString());
        QCOMPARE(column(w->ListView1, 3), (QStringList{"1737.61", "500"})); // not told yet

        QVERIFY(OtherWrites::check());
        QCOMPARE(column(w->ListView1, 1), (QStringList{"现金", "银行", "新卡"}));
        QCOMPARE(column(w->ListView1, 3), (QStringList{"1571.11", "500", "1"}));
        QCOMPARE(w->Frame1->title(), QStringLiteral("帐号列表 帐户总金额：2072元"));
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{"现金"});
        QCOMPARE(w->Text4->text(), QStringLiteral("1571.11")); // untouched boxes follow
        QCOMPARE(w->RichTextBox3->toPlainText(), QStringLiteral("柜台"));
        QCOMPARE(w->Text1->text(), QStringLiteral("现金"));
        QCOMPARE(w->Text2->text(), QStringLiteral("6222")); // the typed box stays
        // The record tabs offer the new account and category, and list the sale, once shown: a tab
        // not on screen follows when it is.
        QVERIFY(w->Combo2->findText(QStringLiteral("新卡")) < 0);
        QVERIFY(w->Combo3->findText(QStringLiteral("销售收入")) < 0);
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        QVERIFY(w->Combo2->findText(QStringLiteral("新卡")) >= 0);
        QVERIFY(w->Combo3->findText(QStringLiteral("销售收入")) >= 0);
        QCOMPARE(column(w->ListView2, 1), QStringList{"销售"});
        w->SSTab1->setCurrentIndex(Frmcw::ReportTab); // entering it refills nothing itself
        QCOMPARE(column(w->ListView6, 1), QStringList{"销售收入"});
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);

        // Said once; the window's own save is not the other program's.
        QVERIFY(!OtherWrites::check());
        w->Text4->setText(QStringLiteral("1571.11"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(PostingStore::loadAccount(cash)->haoma, QStringLiteral("6222"));
        QCOMPARE(PostingStore::loadAccount(cash)->beizhu, QStringLiteral("柜台"));
        QVERIFY(!OtherWrites::check());
    }

    // The held income record: the other program changes its amount and deletes the other record; a
    // record deleted while held is let go with its boxes.
    void recordsFollowTheOtherProgram()
    {
        account(QStringLiteral("现金"), 10000);
        FinanceStore::addCategory(Income, QStringLiteral("工资"));
        const qint64 pay = record(Income, QStringLiteral("现金"), 500, kToday, QStringLiteral("工资"));
        const qint64 bonus = record(Income, QStringLiteral("现金"), 700, kToday, QStringLiteral("奖金"));
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        ListInput::click(w->ListView2, QStringLiteral("工资"));
        w->RichTextBox5->setPlainText(QStringLiteral("typed"));
        OtherProgram p(f->database());
        // What the list does not show (a note, an expense): its rows stay the very same.
        const QTreeWidgetItem* shown = w->ListView2->topLevelItem(0);
        QCOMPARE(p.exec(QStringLiteral("update shouzhi set beizhu = 'y' where id = ?"), {bonus}), QString());
        QCOMPARE(p.exec(QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                       "addtime) values ('午饭', 1, '现金', '餐饮', 1, ?)"),
                        {Db::dateText(kToday)}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->ListView2->topLevelItem(0), shown);
        QCOMPARE(w->ListView2->topLevelItemCount(), 2);
        QCOMPARE(ListInput::highlighted(w->ListView2), QStringList{"工资"});
        QCOMPARE(p.exec(QStringLiteral("update shouzhi set moneys = 6, beizhu = 'x' where id = ?"), {pay}),
                 QString());
        QCOMPARE(p.exec(QStringLiteral("delete from shouzhi where id = ?"), {bonus}), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(column(w->ListView2, 1), QStringList{"工资"});
        QCOMPARE(ListInput::highlighted(w->ListView2), QStringList{"工资"});
        QCOMPARE(w->Text6->text(), QStringLiteral("6"));
        QCOMPARE(w->RichTextBox5->toPlainText(), QStringLiteral("typed"));
        QCOMPARE(w->incomeRecordId(), pay);

        QCOMPARE(p.exec(QStringLiteral("delete from shouzhi where id = ?"), {pay}), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        QCOMPARE(w->incomeRecordId(), qint64(0));
    }

    // Running, the program looks by itself: a commit of the other program shows within a few seconds.
    void theRunningProgramLooksByItself()
    {
        const qint64 cash = account(QStringLiteral("现金"), 100);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        OtherWrites::watch();
        OtherProgram p(f->database());
        QCOMPARE(p.exec(QStringLiteral("update zhanghao set moneys = 2 where id = ?"), {cash}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(column(w->ListView1, 3), QStringList{"2"}, 5000);
        for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("otherWritesTimer")))
            delete t;
    }

    // Only the windows that show what the other program changed follow it: the finance window reads
    // nothing for goods, and follows money records and a writer that does not say what it wrote.
    void financeFollowsMoneyNotGoods()
    {
        account(QStringLiteral("现金"), 10000);
        record(Income, QStringLiteral("现金"), 500, QDate(2026, 12, 13), QStringLiteral("工资"));
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        QCOMPARE(column(w->ListView2, 1), QStringList{"工资"});
        OtherProgram stock(f->database());
        OtherProgram shell(f->database(), OtherProgram::Silent);
        const auto statementsOfCheck = [] {
            const quint64 before = Db::statementCount();
            const bool told = OtherWrites::check();
            return told ? qint64(Db::statementCount() - before) : qint64(-1);
        };
        const QString goods =
            QStringLiteral("insert into spkc (spmc, splb, spsl, cbj) values ('笔', '文具', 1, 2)");
        const QString money =
            QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                           "addtime) values ('销售', 0, '现金', '工资', 5, '2026-12-13')");

        QCOMPARE(stock.exec(goods), QString());
        QCOMPARE(statementsOfCheck(), qint64(1)); // the look itself, and no read of any list
        QCOMPARE(column(w->ListView2, 1), QStringList{"工资"});

        QCOMPARE(stock.exec(money), QString());
        QVERIFY(statementsOfCheck() > 1);
        QCOMPARE(column(w->ListView2, 1), (QStringList{"销售", "工资"}));

        // A writer that does not say what it wrote: anything may have changed.
        QCOMPARE(shell.exec(goods), QString());
        QVERIFY(statementsOfCheck() > 1);
        QCOMPARE(shell.exec(money), QString());
        QVERIFY(statementsOfCheck() > 1);
        QCOMPARE(column(w->ListView2, 1), (QStringList{"销售", "销售", "工资"}));
    }
};

QUORVEL_TEST(TestOtherWrites)
#include "tst_otherwrites.moc"
