// What quorvel_time commits reaches quorvel_stock's windows as if another window of this program had
// written it: an account renamed there shows in the trade lists, which keep their highlight, and in
// the modify dialog's untouched account box, while a box typed in stays; the entry dialogs offer the
// accounts and relation categories stored now. quorvel_time is a second connection to the same file.
#include "StockSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "stock/Dlgxgxsd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/MDIForm1.h"
#include "stock/StockPage.h"
#include "stock/StockStartup.h"
#include "stock/dlgxgcgd.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace StockSeed;

namespace {
const QString kFruit = QStringLiteral("水果");
const QString kApple = QStringLiteral("苹果");

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
} // namespace

class TestOtherWrites : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<OtherProgramFixture>();
        goods(kFruit, kApple, 50, 3);
        account(QStringLiteral("现金"), 100000);
        account(QStringLiteral("银行"), 100000);
    }
    void cleanup() { f.reset(); }

    void aTradeFollowsAnAccountRenamedInQuorvelTime_data()
    {
        QTest::addColumn<bool>("isSale");
        QTest::newRow("销售管理, 修改销售单") << true;
        QTest::newRow("采购管理, 修改采购单") << false;
    }

    // Two trades on 现金, the second highlighted and open in its modify dialog with its note typed;
    // quorvel_time renames 现金 to 钱包 (its records and trades follow, as its 修改 does) and adds 新卡.
    void aTradeFollowsAnAccountRenamedInQuorvelTime()
    {
        QFETCH(bool, isSale);
        for (int i = 1; i <= 2; ++i) {
            if (isSale)
                QCOMPARE(TradeStore::addSale(sale(kFruit, kApple, i, 8, QStringLiteral("现金"))),
                         TradeSave::Done);
            else
                QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, i, 5, QStringLiteral("现金"))),
                         TradeSave::Done);
        }
        MDIForm1* m = StockStartup::showFrame();
        (isSale ? m->xsgl : m->cggl)->trigger();
        StockPage* page = m->ActiveForm();
        const int accountColumn = isSale ? 7 : 6;
        ListInput::click(page->ListView1, page->ListView1->topLevelItem(1));
        const qint64 held = ReportRows::selectedId(page->ListView1);
        page->Toolbar1_ButtonClick(2);
        TradeForm* d = isSale ? static_cast<TradeForm*>(Windows::find<Dlgxgxsd>())
                              : static_cast<TradeForm*>(Windows::find<dlgxgcgd>());
        QVERIFY(d && d->isVisible());
        d->Text3->setText(QStringLiteral("typed"));
        OtherWrites::check();

        OtherProgram time(f->database());
        for (const char* sql : {"update zhanghao set zhname = '钱包' where zhname = '现金'",
                                "update shouzhi set zhanghao = '钱包' where zhanghao = '现金'",
                                "update spxs set srzh = '钱包' where srzh = '现金'",
                                "update spcg set zfzh = '钱包' where zfzh = '现金'",
                                "insert into zhanghao (zhname, leixing, moneys) values ('新卡', '现金', 0)"})
            QCOMPARE(time.exec(QString::fromUtf8(sql)), QString());
        QCOMPARE(column(page->ListView1, accountColumn), (QStringList{"现金", "现金"})); // not told yet

        QVERIFY(OtherWrites::check());
        QCOMPARE(column(page->ListView1, accountColumn), (QStringList{"钱包", "钱包"}));
        QCOMPARE(ReportRows::selectedId(page->ListView1), held);
        QCOMPARE(Ui::choiceText(d->Combo3), QStringLiteral("钱包")); // untouched: follows
        QVERIFY(!Ui::showsGone(d->Combo3));
        QVERIFY(items(d->Combo3).contains(QStringLiteral("新卡")));
        QVERIFY(!items(d->Combo3).contains(QStringLiteral("现金")));
        QCOMPARE(d->Text3->text(), QStringLiteral("typed")); // typed: stays

        // The save writes the note typed here and keeps the account as stored now.
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{});
        const QString table = isSale ? QStringLiteral("spxs") : QStringLiteral("spcg");
        const QString accountField = isSale ? QStringLiteral("srzh") : QStringLiteral("zfzh");
        QCOMPARE(
            Db::scalar(QStringLiteral("select %1 || '/' || bz from %2 where id = ?").arg(accountField, table),
                       {held})
                .toString(),
            QStringLiteral("钱包/typed"));
        QVERIFY(!OtherWrites::check()); // its own save is not the other program's
    }

    // 添加销售单 open with 银行 chosen: quorvel_time adds an account and a relation category, then
    // deletes 银行.
    void theEntryDialogOffersWhatIsStoredNow()
    {
        StockStartup::showFrame();
        auto* d = Windows::get<Dlogtjxsd>();
        d->show();
        d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("银行")));
        OtherWrites::check();
        OtherProgram time(f->database());
        QCOMPARE(time.exec(QStringLiteral(
                     "insert into zhanghao (zhname, leixing, moneys) values ('新卡', '现金', 0)")),
                 QString());
        QCOMPARE(time.exec(QStringLiteral("insert into gxlb (gxlb) values ('同事')")), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(items(d->Combo3), (QStringList{"选择帐号", "现金", "银行", "新卡"}));
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("银行"));
        QVERIFY(items(d->Combo5).contains(QStringLiteral("同事")));

        QCOMPARE(time.exec(QStringLiteral("delete from zhanghao where zhname = '银行'")), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(items(d->Combo3), (QStringList{"选择帐号", "现金", "新卡"}));
        // Never offered for a new sale: a box the user left alone shows its first entry again.
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("选择帐号"));
    }
};

QUORVEL_TEST(TestOtherWrites)
#include "tst_otherwrites.moc"
