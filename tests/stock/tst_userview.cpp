// What the user chose in quorvel_stock stays through a refill the user did not ask for (here the other
// program's commit, a second connection writing as quorvel_time does): the highlighted goods, sale or
// purchase or none, the search last run, the scroll, a picked account or category. The next 删除 then
// deletes what the user chose, read back from the database.
#include "StockSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"
#include "support/WheelInput.h"

#include "platform/Db.h"
#include "stock/DlgAddkc.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgsplb.h"
#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"
#include "stock/MDIForm1.h"
#include "stock/StockStartup.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

using namespace StockSeed;

namespace {

const QString kFruit = QStringLiteral("水果");

void clickTool(StockPage* page, int index)
{
    QTest::mouseClick(page->Toolbar1->widgetForAction(page->Toolbar1->actions().at(index - 1)),
                      Qt::LeftButton);
    // A burst acts once: the next click on a button comes later than a double-click.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
}

// The user picks `text` in `box` with the keyboard.
void pick(QComboBox* box, const QString& text)
{
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    const int target = box->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList storedNames(const char* sql)
{
    QStringList out;
    QSqlQuery q = Db::exec(QString::fromUtf8(sql));
    while (Db::next(q))
        out << Db::text(q.value(0));
    return out;
}

qint64 count(const char* table)
{
    return Db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toLongLong();
}

enum class Page { Goods, Sales, Purchases };

} // namespace

Q_DECLARE_METATYPE(Page)

class TestUserView : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

    // quorvel_time commits a money record, which every stock window hears of.
    void otherProgramCommits()
    {
        QCOMPARE(f->other().exec(
                     QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                    "addtime) values ('午饭', 1, '现金', '餐饮', 12.5, '2026-12-13')")),
                 QString());
        QVERIFY(OtherWrites::check());
    }

    StockPage* open(Page page)
    {
        MDIForm1* m = StockStartup::showFrame();
        (page == Page::Goods ? m->kcgl : page == Page::Sales ? m->xsgl : m->cggl)->trigger();
        StockPage* p = m->ActiveForm();
        OtherWrites::check(); // takes note of where the file stands
        return p;
    }

private slots:
    void init()
    {
        f = std::make_unique<OtherProgramFixture>();
        account(QStringLiteral("现金"), 100000);
        account(QStringLiteral("银行"), 100000);
        f->other(); // quorvel_time has the file open from the start
    }
    void cleanup() { f.reset(); }

    void deleteGoodsDeletesTheChosenOne_data()
    {
        QTest::addColumn<QString>("searched"); // run with 搜索 before the click
        QTest::addColumn<QString>("typed");    // typed into 商品名称 afterwards, not searched
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("no search") << ""
                                   << "" << QStringList{"apple", "banana", "pear"};
        QTest::newRow("a name typed, not searched") << ""
                                                    << "ap" << QStringList{"apple", "banana", "pear"};
        QTest::newRow("a search run, another typed") << "pe"
                                                     << "ap" << QStringList{"pear"};
    }
    // Goods apple, banana, pear; the user clicks pear; quorvel_time commits; 删除商品.
    void deleteGoodsDeletesTheChosenOne()
    {
        QFETCH(QString, searched);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        for (const char* name : {"apple", "banana", "pear"})
            goods(kFruit, QString::fromUtf8(name), 10, 2);
        auto* kc = static_cast<Frmkc*>(open(Page::Goods));
        if (!searched.isEmpty()) {
            QTest::keyClicks(kc->Text1, searched);
            QTest::mouseClick(kc->Command1, Qt::LeftButton);
        }
        ListInput::click(kc->ListView1, QStringLiteral("pear"));
        kc->Text1->clear();
        QTest::keyClicks(kc->Text1, typed);
        const QString total = kc->Label2->text();

        otherProgramCommits();
        QCOMPARE(column(kc->ListView1, 1), listed);
        QCOMPARE(ListInput::highlighted(kc->ListView1), QStringList{"pear"});
        QCOMPARE(kc->Text1->text(), typed);
        QCOMPARE(kc->Label2->text(), total);

        clickTool(kc, 3);
        QCOMPARE(storedNames("select spmc from spkc order by id"), (QStringList{"apple", "banana"}));
        QCOMPARE(ListInput::highlighted(kc->ListView1), QStringList{});
    }

    void noneHighlightedStaysNone_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("table");
        QTest::newRow("库存管理") << Page::Goods << "spkc";
        QTest::newRow("销售管理") << Page::Sales << "spxs";
        QTest::newRow("采购管理") << Page::Purchases << "spcg";
    }
    // Three rows; the second is deleted; quorvel_time commits; a second 删除 deletes nothing.
    void noneHighlightedStaysNone()
    {
        QFETCH(Page, page);
        QFETCH(QString, table);
        for (const char* name : {"苹果", "香蕉", "梨"})
            goods(kFruit, QString::fromUtf8(name), 10, 2);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(TradeStore::addSale(sale(kFruit, QStringLiteral("苹果"), i, 8, QStringLiteral("现金"))),
                     TradeSave::Done);
            QCOMPARE(
                TradeStore::addPurchase(purchase(kFruit, QStringLiteral("梨"), i, 5, QStringLiteral("现金"))),
                TradeSave::Done);
        }
        StockPage* p = open(page);
        ListInput::click(p->ListView1, p->ListView1->topLevelItem(1));
        const qint64 chosen = ReportRows::selectedId(p->ListView1);
        clickTool(p, 3);
        const QByteArray t = table.toLatin1();
        QCOMPARE(count(t.constData()), qint64(2));
        QVERIFY(!Db::scalar(QStringLiteral("select 1 from %1 where id = ?").arg(table), {chosen}).isValid());
        QCOMPARE(ReportRows::selectedId(p->ListView1), qint64(0));

        otherProgramCommits();
        QCOMPARE(p->ListView1->topLevelItemCount(), 2);
        QCOMPARE(ReportRows::selectedId(p->ListView1), qint64(0));
        clickTool(p, 3);
        QCOMPARE(count(t.constData()), qint64(2));
    }

    // 销售统计 finds sale 2; quorvel_time renames the account it was paid into: the list still shows
    // the one sale found, with its account as stored now, and the labels keep the last 30 days.
    void aSearchResultStaysRefreshed()
    {
        goods(kFruit, QStringLiteral("苹果"), 10, 2);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(TradeStore::addSale(sale(kFruit, QStringLiteral("苹果"), i, 8, QStringLiteral("现金"))),
                     TradeSave::Done);
        auto* xs = static_cast<Frmxs*>(open(Page::Sales));
        const QString range = xs->Label1->text();
        const QString total = xs->Label2->text();
        clickTool(xs, 4);
        auto* search = Windows::find<DlgXstj>();
        QVERIFY(search && search->isVisible());
        QTest::keyClicks(search->Text1, QStringLiteral("2"));
        QTest::mouseClick(search->Command1, Qt::LeftButton);
        QCOMPARE(column(xs->ListView1, 1), QStringList{"2"});

        QCOMPARE(f->other().exec(QStringLiteral("update spxs set srzh = '钱包' where id = 2")), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(column(xs->ListView1, 1), QStringList{"2"});
        QCOMPARE(column(xs->ListView1, 7), QStringList{"钱包"});
        QCOMPARE(xs->Label1->text(), range);
        QCOMPARE(xs->Label2->text(), total);

        // 刷新 as the user asks for it: the menu shows the last 30 days again.
        StockStartup::showFrame()->xsgl->trigger();
        QCOMPARE(Windows::find<Frmxs>()->ListView1->topLevelItemCount(), 3);
    }

    void scrollStays_data()
    {
        QTest::addColumn<Page>("page");
        QTest::newRow("库存管理") << Page::Goods;
        QTest::newRow("销售管理") << Page::Sales;
        QTest::newRow("采购管理") << Page::Purchases;
    }
    // Many rows; the user clicks one, then turns the wheel away from it; quorvel_time commits.
    void scrollStays()
    {
        QFETCH(Page, page);
        Db::Transaction t;
        for (int i = 0; i < 120; ++i)
            goods(kFruit, QStringLiteral("品%1").arg(i), 1000, 2);
        for (int i = 0; i < 120; ++i) {
            TradeStore::addSale(sale(kFruit, QStringLiteral("品1"), 1, 8, QStringLiteral("现金")));
            TradeStore::addPurchase(purchase(kFruit, QStringLiteral("品2"), 1, 5, QStringLiteral("现金")));
        }
        t.commit();
        StockPage* p = open(page);
        ListInput::click(p->ListView1, p->ListView1->topLevelItem(3));
        const qint64 chosen = ReportRows::selectedId(p->ListView1);
        for (int i = 0; i < 6; ++i)
            WheelInput::turnWheel(p->ListView1->viewport());
        const int scrolled = p->ListView1->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);

        otherProgramCommits();
        QCOMPARE(ReportRows::selectedId(p->ListView1), chosen);
        QCOMPARE(p->ListView1->verticalScrollBar()->value(), scrolled);
    }

    void aPickedAccountStays_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::newRow("picked by the user") << true;
        QTest::newRow("shown by the dialog") << false;
    }
    // 采购填单 with 银行 in the account box; quorvel_time adds an account, then deletes 银行.
    void aPickedAccountStays()
    {
        QFETCH(bool, picked);
        goods(kFruit, QStringLiteral("苹果"), 10, 2);
        open(Page::Purchases);
        auto* d = Windows::get<Dlgcgtd>();
        d->show();
        if (picked)
            pick(d->Combo3, QStringLiteral("银行"));
        else
            d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("银行")));
        QCOMPARE(f->other().exec(QStringLiteral(
                     "insert into zhanghao (zhname, leixing, moneys) values ('新卡', '现金', 0)")),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(items(d->Combo3), (QStringList{"选择帐户", "现金", "银行", "新卡"}));
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("银行"));

        QCOMPARE(f->other().exec(QStringLiteral("delete from zhanghao where zhname = '银行'")), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(Ui::choiceText(d->Combo3), picked ? QStringLiteral("银行") : QStringLiteral("选择帐户"));
        QCOMPARE(Ui::showsGone(d->Combo3), picked);

        // The rest of the purchase, then 添加: a pick gone is said, nothing written.
        pick(d->Combo1, kFruit);
        d->Combo1_Click();
        pick(d->Combo2, QStringLiteral("苹果"));
        QTest::keyClicks(d->Text1, QStringLiteral("2"));
        QTest::keyClicks(d->Text2, QStringLiteral("3"));
        QTest::keyClicks(d->Combo4->lineEdit(), QStringLiteral("supplier"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(),
                 QStringList{picked ? QStringLiteral("该帐户已经不存在，请重新选择帐户！")
                                    : QStringLiteral("请选择支出帐户！")});
        QCOMPARE(count("spcg"), qint64(0));
    }

    // 添加商品 with 蔬菜 picked as its category; 管理商品类别 adds meat: the box lists it and keeps 蔬菜.
    void aPickedCategoryStays()
    {
        GoodsStore::addCategory(kFruit);
        GoodsStore::addCategory(QStringLiteral("蔬菜"));
        open(Page::Goods);
        auto* add = Windows::get<DlgAddkc>();
        add->show();
        pick(add->Combo1, QStringLiteral("蔬菜"));
        QTest::mouseClick(add->Command2, Qt::LeftButton);
        auto* categories = Windows::find<Dlgsplb>();
        QVERIFY(categories);
        QTest::keyClicks(categories->Text1, QStringLiteral("meat"));
        QTest::mouseClick(categories->Command1, Qt::LeftButton);
        QCOMPARE(items(add->Combo1), (QStringList{"未选择", "水果", "蔬菜", "meat"}));
        QCOMPARE(add->Combo1->currentText(), QStringLiteral("蔬菜"));
    }
};

QUORVEL_TEST(TestUserView)
#include "tst_userview.moc"
