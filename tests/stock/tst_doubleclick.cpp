// A double-click on the sale entry's save button posts one sale, the first time and after it says
// "继续添加".
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "stock/Dlogtjxsd.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace StockSeed;

class TestDoubleClick : public QObject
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

    void aDoubleClickedSalePostsOnce()
    {
        goods(QStringLiteral("水果"), QStringLiteral("苹果"), 10, 3);
        const qint64 cash = account(QStringLiteral("现金"), 100000);
        auto* d = Windows::get<Dlogtjxsd>();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->Combo1->setCurrentIndex(d->Combo1->findText(QStringLiteral("水果")));
        d->Combo1_Click();
        for (int sale = 1; sale <= 2; ++sale) {
            d->Combo2->setCurrentIndex(d->Combo2->findText(QStringLiteral("苹果")));
            d->Text1->setText(QStringLiteral("1"));
            d->Text2->setText(QStringLiteral("5"));
            d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("现金")));
            d->Combo4->setEditText(QStringLiteral("老李"));
            ListInput::doubleClick(d->Command1);
            QCOMPARE(Db::scalar("select count(*) from spxs").toInt(), sale);
            QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), sale);
            QCOMPARE(balance(cash), 100000 + 500 * sale);
            QCOMPARE(d->Command1->text(), QStringLiteral("继续添加"));
        }
    }
};

QUORVEL_TEST(TestDoubleClick)
#include "tst_doubleclick.moc"
