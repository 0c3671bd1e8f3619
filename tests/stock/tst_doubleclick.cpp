// A burst of clicks or Space presses on the sale entry's save button posts one sale, the first time
// and after it says "继续添加".
#include "StockSeed.h"
#include "support/Burst.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "stock/Dlogtjxsd.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

using namespace StockSeed;

class TestDoubleClick : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(400); }
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    void aBurstPostsOneSale_data()
    {
        // c: a click, s: Space; each with the gap before it in ms (a burst a second after the last)
        QTest::addColumn<QString>("keys");
        QTest::newRow("double-click") << "c1000 c150";
        QTest::newRow("triple-click") << "c1000 c150 c150";
        QTest::newRow("Space twice") << "s1000 s150";
    }
    void aBurstPostsOneSale()
    {
        QFETCH(QString, keys);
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
            Burst::press(d->Command1, keys);
            QCOMPARE(Db::scalar("select count(*) from spxs").toInt(), sale);
            QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), sale);
            QCOMPARE(balance(cash), 100000 + 500 * sale);
            QCOMPARE(d->Command1->text(), QStringLiteral("继续添加"));
        }
    }
};

QUORVEL_TEST(TestDoubleClick)
#include "tst_doubleclick.moc"
