// A commit of the other program reaches the windows that show what it changed, and only those: the
// finance window reads nothing for goods, and follows money records and an unannounced writer.
#include "FinanceSeed.h"
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "ui/OtherWrites.h"

#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

class TestKindsFollowed : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        OtherWrites::check(); // where the file stands before the test
    }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    void financeFollowsMoneyNotGoods()
    {
        account(QStringLiteral("现金"), 10000);
        record(Income, QStringLiteral("现金"), 500, QDate(2026, 12, 13), QStringLiteral("工资"));
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        QCOMPARE(column(w->ListView2, 1), QStringList{"工资"});
        OtherProgram stock(f->file(QStringLiteral("mylive.jxq")));
        OtherProgram shell(f->file(QStringLiteral("mylive.jxq")), OtherProgram::Silent);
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

QUORVEL_TEST(TestKindsFollowed)
#include "tst_kindsfollowed.moc"
