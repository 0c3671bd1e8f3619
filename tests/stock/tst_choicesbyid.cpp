// The goods and account picked in the trade entry dialogs and in 商品损耗 follow their entries by id:
// renamed by quorvel_time or the other program, the pick shows and saves the present name; deleted,
// it shows marked as gone and the save writes nothing. The other program is a second connection.
#include "StockSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/FrmSh.h"
#include "stock/StockStartup.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace StockSeed;

namespace {

const QString kFruit = QStringLiteral("水果");

QString snapshot()
{
    return Seed::snapshot({"spcg", "spxs", "spsh", "spkc", "zhanghao", "shouzhi"});
}

} // namespace

class TestChoicesById : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    // 采购填单, 添加销售单 and 商品损耗: goods 苹果 (and account 现金) picked; elsewhere they are renamed
    // (the trades and records follow, as quorvel_time's and 修改商品's renames carry them) or deleted;
    // the save writes the present names, or says they are gone and writes nothing.
    void aPickFollowsItsEntryById_data()
    {
        QTest::addColumn<QString>("form");  // "purchase", "sale", "loss"
        QTest::addColumn<QString>("entry"); // "goods" or "account"
        QTest::addColumn<bool>("deleted");
        for (const char* form : {"purchase", "sale", "loss"}) {
            for (const char* entry : {"goods", "account"}) {
                if (QByteArray(form) == "loss" && QByteArray(entry) == "account")
                    continue; // a loss names no account
                QTest::addRow("%s, %s renamed", form, entry) << form << entry << false;
                QTest::addRow("%s, %s deleted", form, entry) << form << entry << true;
            }
        }
    }
    void aPickFollowsItsEntryById()
    {
        QFETCH(QString, form);
        QFETCH(QString, entry);
        QFETCH(bool, deleted);
        goods(kFruit, QStringLiteral("香蕉"), 50, 2);
        const qint64 apple = goods(kFruit, QStringLiteral("苹果"), 50, 3);
        account(QStringLiteral("银行"), 100000);
        const qint64 cash = account(QStringLiteral("现金"), 100000);
        const bool onGoods = entry == QStringLiteral("goods");
        const bool loss = form == QStringLiteral("loss");
        StockStartup::showFrame(); // quorvel_stock, following what the other program writes
        TradeForm* trade = nullptr;
        FrmSh* sh = nullptr;
        QComboBox *categories = nullptr, *goodsBox = nullptr;
        if (loss) {
            sh = Windows::get<FrmSh>();
            sh->show();
            categories = sh->Combo1, goodsBox = sh->Combo2;
        } else {
            trade = form == QStringLiteral("sale") ? static_cast<TradeForm*>(Windows::get<Dlogtjxsd>())
                                                   : static_cast<TradeForm*>(Windows::get<Dlgcgtd>());
            trade->show();
            categories = trade->Combo1, goodsBox = trade->Combo2;
        }
        ListInput::pick(categories, kFruit);
        loss ? sh->Combo1_Click() : trade->Combo1_Click();
        ListInput::pick(goodsBox, QStringLiteral("苹果"));
        if (loss) {
            sh->Text1->setText(QStringLiteral("2"));
        } else {
            trade->Text1->setText(QStringLiteral("2"));
            trade->Text2->setText(QStringLiteral("4"));
            ListInput::pick(trade->Combo3, QStringLiteral("现金"));
            trade->Combo4->setEditText(QStringLiteral("老李"));
        }

        OtherWrites::check(); // where the file stands now: the setup is no news
        OtherProgram& other = f->other();
        const QString renamed = QStringLiteral("新名");
        if (onGoods) {
            QCOMPARE(deleted ? other.exec(QStringLiteral("delete from spkc where id = ?"), {apple})
                             : other.exec(QStringLiteral("update spkc set spmc = ? where id = ?"),
                                          {renamed, apple}),
                     QString());
        } else {
            QCOMPARE(deleted ? other.exec(QStringLiteral("delete from zhanghao where id = ?"), {cash})
                             : other.exec(QStringLiteral("update zhanghao set zhname = ? where id = ?"),
                                          {renamed, cash}),
                     QString());
        }
        QVERIFY(OtherWrites::check());
        QComboBox* shown = onGoods ? goodsBox : trade->Combo3;
        QCOMPARE(Ui::showsGone(shown), deleted);
        QCOMPARE(Ui::choiceText(shown),
                 deleted ? (onGoods ? QStringLiteral("苹果") : QStringLiteral("现金")) : renamed);

        const QString before = snapshot();
        QPushButton* save = loss ? sh->Command1 : trade->Command1;
        QTest::mouseClick(save, Qt::LeftButton);
        if (deleted) {
            QCOMPARE(f->messages().shown.size(), 1);
            QCOMPARE(snapshot(), before);
            return;
        }
        if (loss) {
            QCOMPARE(Db::scalar(QStringLiteral("select spmc from spsh")).toString(), renamed);
            QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 48.0);
            return;
        }
        const bool sale = form == QStringLiteral("sale");
        const QString table = sale ? QStringLiteral("spxs") : QStringLiteral("spcg");
        const QString account = sale ? QStringLiteral("srzh") : QStringLiteral("zfzh");
        QCOMPARE(Db::scalar(QStringLiteral("select spmc from %1").arg(table)).toString(),
                 onGoods ? renamed : QStringLiteral("苹果"));
        QCOMPARE(Db::scalar(QStringLiteral("select %2 from %1").arg(table, account)).toString(),
                 onGoods ? QStringLiteral("现金") : renamed);
        QCOMPARE(StockSeed::balance(cash), 100000 + (sale ? 800 : -800));
    }
};

QUORVEL_TEST(TestChoicesById)
#include "tst_choicesbyid.moc"
