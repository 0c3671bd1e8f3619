// The windows of quorvel_stock as the user drives them: frame, goods, categories, losses, purchases,
// sales and the sales search, with every message they give.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "stock/DlgAddkc.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgsplb.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlgxgxsd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/FrmSh.h"
#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"
#include "stock/MDIForm1.h"
#include "stock/StockPage.h"
#include "stock/StockStartup.h"
#include "stock/dlgxgcgd.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>
#include <functional>

using namespace StockSeed;

namespace {

const QString kFruit = QStringLiteral("水果");
const QString kApple = QStringLiteral("苹果");
const QString kCash = QStringLiteral("现金");

MDIForm1* frame()
{
    return StockStartup::showFrame();
}

// The check catches a text the box does not offer, which would otherwise set index -1 and clear
// the choice. A failing QVERIFY2 returns from this helper only, and the calling test runs on.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// Runs the deletes of the windows that closed.
void settle()
{
    // A deferred delete waits for the event loop, and a test that calls slots directly does not
    // return to it. Without this call Windows::find could still meet a window that has already
    // closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// WCAG contrast of a label's text against what is painted behind it: the nearest widget up the
// chain that fills its background.
double contrast(const QWidget* label)
{
    // Each sRGB channel is made linear before weighting. The weights add up to 1, so black gives 0
    // and white gives 1.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const QWidget* filled = label;
    // The walk ends at the top-level window even if that does not fill its background, so the
    // pointer is never null.
    while (filled->parentWidget() && !filled->autoFillBackground())
        filled = filled->parentWidget();
    const double text = luminance(label->palette().color(label->foregroundRole()));
    const double back = luminance(filled->palette().color(filled->backgroundRole()));
    // The lighter colour goes on top whichever of the two it is, so the ratio is at least 1. Black
    // on white gives 1.05 / 0.05 = 21.
    return (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05);
}

// The table name is put into the text because SQL cannot bind an identifier. Callers pass
// literals.
int count(const char* table)
{
    return Db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

} // namespace

// Each test builds its own Fixture, seeds rows, opens the frame and then fetches windows by type
// after the click that should have opened them. Results are read from three places: the lists on
// screen, the stored rows and the messages the fixture collected. Pointers to windows and list
// rows hold only until the window closes or the list is read again, so tests fetch them anew after
// such steps.
class TestStockWindows : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // Windows are closed before the fixture goes, so none outlives the database and message
        // collector it was tested with.
        Windows::closeAll();
        f.reset();
    }

    void startUpRefusesAMissingDatabase()
    {
        Db::close();
        // Shows that opening works while the file is there, so the refusal below can only come
        // from its absence.
        QVERIFY(StockStartup::openDatabase());
        // The file must be closed before it is removed, as Windows does not delete a file that is
        // held open.
        Db::close();
        QFile::remove(f->file(QStringLiteral("mylive.jxq")));
        QVERIFY(!StockStartup::openDatabase());
        QVERIFY(f->messages().last().startsWith(QStringLiteral("找不到数据库文件")));
        // The refused start must not leave a new, empty database behind, which the next start
        // would accept as the user's own.
        QVERIFY(!QFile::exists(f->file(QStringLiteral("mylive.jxq"))));
    }

    void frameSwitchesAndReloadsItsListWindows()
    {
        goods(kFruit, kApple, 2, 1.5);
        goods(kFruit, QStringLiteral("梨"), 1, 1.5);
        MDIForm1* m = frame();
        QCOMPARE(m->windowTitle(), QStringLiteral("简易进销存系统"));
        auto* kc = qobject_cast<Frmkc*>(m->ActiveForm());
        QVERIFY(kc);
        QCOMPARE(kc->ListView1->topLevelItemCount(), 2);
        // 2 x 1.5 + 1 x 1.5 is 4.5, and the label shows it as 4.
        QCOMPARE(kc->Label2->text(), QStringLiteral("相关商品库存总计：4元/人民币"));
        kc->Text1->setText(QStringLiteral("梨"));
        kc->Command1->click();
        QCOMPARE(column(kc->ListView1, 1), QStringList{"梨"});
        m->kcgl->trigger(); // the shown window loads afresh
        kc = qobject_cast<Frmkc*>(m->ActiveForm());
        QVERIFY(kc->Text1->text().isEmpty());
        QCOMPARE(kc->Combo1->currentText(), QStringLiteral("全部类别"));
        QCOMPARE(kc->ListView1->topLevelItemCount(), 2);
        m->xsgl->trigger();
        QVERIFY(qobject_cast<Frmxs*>(m->ActiveForm()));
        // The replaced goods window is gone only once its deferred delete has run.
        settle();
        QVERIFY(!Windows::find<Frmkc>());
        m->cggl->trigger();
        QVERIFY(qobject_cast<Frmcg*>(m->ActiveForm()));
        // Only the current page may hang below the frame. Replaced pages must not pile up with
        // each switch.
        QCOMPARE(m->findChildren<StockPage*>().size(), 1);
    }

    // Long lists show a page and the next one when scrolled to their end; the goods total covers every
    // goods found, read into the list or not.
    void longListsShowPages()
    {
        {
            // The inner block ends the transaction before the frame opens and reads the 500 rows.
            Db::Transaction t;
            for (int i = 0; i < 250; ++i) {
                // Padding to three digits makes the order by name equal the order of insertion,
                // g000 to g249, so the last row is known whichever of the two the list follows.
                const QString name = QStringLiteral("g%1").arg(i, 3, 10, QLatin1Char('0'));
                Seed::row("spkc", {{"spmc", name}, {"splb", kFruit}, {"spsl", 1}, {"cbj", 0.5}, {"bz", ""}});
                Seed::row("spsh", {{"spmc", name}, {"splb", kFruit}, {"shsl", 2}, {"shrq", "2026-12-13"}});
            }
            t.commit();
        }
        auto* kc = qobject_cast<Frmkc*>(frame()->ActiveForm());
        QCOMPARE(kc->ListView1->topLevelItemCount(), 200);
        // 250 goods x 1 x 0.5 is 125. A total over the 200 rows read so far would be 100.
        QCOMPARE(kc->Label2->text(), QStringLiteral("相关商品库存总计：125元/人民币"));
        kc->ListView1->scrollToBottom();
        // Polls with the event loop running, because the next page may arrive only after the
        // scrolling has been handled.
        QTRY_COMPARE(kc->ListView1->topLevelItemCount(), 250);
        QCOMPARE(kc->ListView1->topLevelItem(249)->text(1), QStringLiteral("g249"));

        kc->Toolbar1_ButtonClick(4);
        FrmSh* sh = Windows::find<FrmSh>();
        QCOMPARE(sh->ListView1->topLevelItemCount(), 200);
        sh->ListView1->scrollToBottom();
        QTRY_COMPARE(sh->ListView1->topLevelItemCount(), 250);
        QCOMPARE(sh->ListView1->topLevelItem(249)->text(1), QStringLiteral("g249"));
        // The seeded loss has a quantity but no cost, so the amount comes from the goods of the
        // same name: 2 x 0.5 = 1.
        QCOMPARE(sh->ListView1->topLevelItem(249)->text(5), QStringLiteral("1"));
    }

    void goodsToolbarAndDialogs()
    {
        // The add dialog accepts only a category that exists, so one is stored before the frame
        // opens.
        GoodsStore::addCategory(kFruit);
        auto* kc = qobject_cast<Frmkc*>(frame()->ActiveForm());
        // Button 2 changes, 3 deletes and 4 opens the losses. With no goods at all they stay
        // silent, unlike button 2 on a filled list with nothing selected, which gives a message
        // further down.
        for (int button : {2, 3, 4})
            kc->Toolbar1_ButtonClick(button); // an empty list: nothing happens
        QVERIFY(!Windows::find<Dlgxgsp>() && !Windows::find<FrmSh>());
        QVERIFY(f->messages().shown.isEmpty());

        kc->Toolbar1_ButtonClick(1);
        DlgAddkc* add = Windows::find<DlgAddkc>();
        QVERIFY(add && add->isVisible());
        // Every row departs from a valid entry in one box only, so the message shows which check
        // refused it. The last row names a category that was never stored and gets the same answer
        // as no choice.
        const struct
        {
            const char* category;
            const char* quantity;
            const char* cost;
            const char* name;
            const char* message;
        } cases[] = {{"未选择", "1", "1", "苹果", "请选择商品类别，如还没有商品类别，请添加商品类别！"},
                     {"水果", "", "1", "苹果", "库存数量只能输入数字！"},
                     {"水果", "1a", "1", "苹果", "库存数量只能输入数字！"},
                     {"水果", "1", "-", "苹果", "平均成本价只能输入数字！"},
                     {"水果", "1", "1", "", "商品名称不能为空！"},
                     {"蔬菜", "1", "1", "苹果", "请选择商品类别，如还没有商品类别，请添加商品类别！"}};
        for (const auto& c : cases) {
            add->Combo1->setEditText(QString::fromUtf8(c.category));
            add->Text3->setText(QString::fromUtf8(c.quantity));
            add->Text2->setText(QString::fromUtf8(c.cost));
            add->Text1->setText(QString::fromUtf8(c.name));
            add->Command1->click();
            QCOMPARE(f->messages().last(), QString::fromUtf8(c.message));
        }
        QCOMPARE(count("spkc"), 0);
        add->Combo1->setEditText(kFruit);
        add->Text1->setText(kApple);
        add->Text2->setText(QStringLiteral("2.5"));
        add->Text3->setText(QStringLiteral("4"));
        add->Command1->click();
        // A successful save closes the dialog, and its pointer is dead after this.
        settle();
        QVERIFY(!Windows::find<DlgAddkc>());
        QCOMPARE(column(kc->ListView1, 1), QStringList{"苹果"});
        // 4 x 2.5 = 10, the value of the stock.
        QCOMPARE(column(kc->ListView1, 5), QStringList{"10"});

        kc->Toolbar1_ButtonClick(1);
        add = Windows::find<DlgAddkc>();
        add->Combo1->setEditText(kFruit);
        add->Text1->setText(kApple);
        add->Text2->setText(QStringLiteral("1"));
        add->Text3->setText(QStringLiteral("1"));
        add->Command1->click();
        // Name and category decide what counts as a duplicate. The different cost and quantity do
        // not help, and the refused dialog stays open until it is closed by hand.
        QCOMPARE(f->messages().last(), QStringLiteral("该类别中已经有这个商品名称！"));
        add->close();

        // Takes away any selection the reload left, so the next click really meets a filled list
        // with no row chosen.
        kc->ListView1->clearSelection();
        kc->Toolbar1_ButtonClick(2);
        QCOMPARE(f->messages().last(), QStringLiteral("您还未选择要修改的商品！"));
        kc->ListView1->setCurrentItem(kc->ListView1->topLevelItem(0));
        kc->Toolbar1_ButtonClick(2);
        Dlgxgsp* change = Windows::find<Dlgxgsp>();
        QVERIFY(change && change->isVisible());
        QCOMPARE(change->Text1->text(), kApple);
        QCOMPARE(change->Text2->text(), QStringLiteral("2.5"));
        change->Text3->setText(QStringLiteral("x"));
        change->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("库存数量只能输入数字！"));
        // The refusal left the dialog open with its other boxes intact, so the same window is
        // corrected and saved again.
        change->Text1->setText(QStringLiteral("红苹果"));
        change->Text3->setText(QStringLiteral("6"));
        change->Command1->click();
        settle();
        QVERIFY(!Windows::find<Dlgxgsp>());
        QCOMPARE(column(kc->ListView1, 1), QStringList{"红苹果"});
        QCOMPARE(column(kc->ListView1, 3), QStringList{"6"});

        // No row is picked again: the delete acts on the goods the change left selected.
        kc->Toolbar1_ButtonClick(3);
        QCOMPARE(kc->ListView1->topLevelItemCount(), 0);
        QCOMPARE(count("spkc"), 0);
    }

    // A purchase posted while 修改商品 is open keeps its stock and cost when only the note is changed;
    // what the user does change is written.
    void goodsChangeKeepsPostingsMadeMeanwhile()
    {
        const qint64 apple = goods(kFruit, kApple, -17, 3);
        account(kCash, 100000);
        auto* kc = qobject_cast<Frmkc*>(frame()->ActiveForm());
        QTreeWidgetItem* row = kc->ListView1->topLevelItem(0);
        QTest::mouseClick(kc->ListView1->viewport(), Qt::LeftButton, {},
                          kc->ListView1->visualItemRect(row).center());
        kc->Toolbar1_ButtonClick(2);
        Dlgxgsp* change = Windows::find<Dlgxgsp>();
        QVERIFY(change);
        // Posted past the open dialog, which still shows a stock of -17 while the database now
        // holds -17 + 10 = -7.
        QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, kCash)), TradeSave::Done);
        // The stock and cost are read back after the purchase, so the later comparisons do not
        // depend on how the average cost is worked out.
        const Goods posted = *GoodsStore::loadGoods(apple);
        QCOMPARE(posted.spsl, -7.0);
        change->Text4->setText(QStringLiteral("新备注"));
        change->Command1->click();
        settle();
        QVERIFY(!Windows::find<Dlgxgsp>());
        Goods stored = *GoodsStore::loadGoods(apple);
        QCOMPARE(stored.bz, QStringLiteral("新备注"));
        // Writing back all boxes as shown would restore -17 here and undo the purchase. Only the
        // box the user touched may be written.
        QCOMPARE(stored.spsl, posted.spsl);
        QCOMPARE(stored.cbj, posted.cbj);

        // A quantity typed over one set elsewhere since it was shown is refused and shows the stored
        // one; typed again, it is written.
        kc->ListView1->setCurrentItem(kc->ListView1->topLevelItem(0));
        kc->Toolbar1_ButtonClick(2);
        change = Windows::find<Dlgxgsp>();
        // Stands for a change made elsewhere: the dialog was opened with -7, and the row now holds
        // 1. The lambda is called on the spot to pass a copy of the goods with one field altered.
        changeGoods([&] {
            Goods g = stored;
            g.spsl = 1;
            return g;
        }());
        change->Text3->setText(QStringLiteral("20"));
        change->Command1->click();
        QCOMPARE(f->messages().last(),
                 QStringLiteral("该商品在显示之后已经被修改，这次修改没有保存，请核对后再修改！"));
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 1.0);
        QCOMPARE(change->Text3->text(), QStringLiteral("1"));
        // The box now shows the stored 1, so this entry starts from the current value and no
        // longer conflicts.
        change->Text3->setText(QStringLiteral("20"));
        change->Command1->click();
        settle();
        QVERIFY(!Windows::find<Dlgxgsp>());
        stored = *GoodsStore::loadGoods(apple);
        QCOMPARE(stored.spsl, 20.0);
        QCOMPARE(stored.cbj, posted.cbj);
    }

    void goodsCategories()
    {
        // The frame is opened for its goods window, which must follow the renaming and the delete
        // made in the category dialog below.
        frame();
        auto* add = Windows::get<DlgAddkc>();
        add->show();
        add->Command2->click();
        Dlgsplb* d = Windows::find<Dlgsplb>();
        QVERIFY(d && d->isVisible());
        // Blanks alone count as no name.
        d->Text1->setText(QStringLiteral("  "));
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入商品类别名称！"));
        d->Text1->setText(kFruit);
        d->Command1->click();
        d->Text1->setText(QStringLiteral("饮料"));
        d->Command1->click();
        QCOMPARE(column(d->ListView1, 1), (QStringList{"水果", "饮料"}));
        // The add dialog was open before the categories were made, so its box must have been
        // filled again while it was showing.
        QCOMPARE(add->Combo1->count(), 3); // 未选择 and both
        d->Text1->setText(kFruit);
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("该商品类别名已经存在！"));
        // Stored directly, so that the rename and the delete below have a goods row to carry
        // along.
        goods(kFruit, kApple, 1, 1);
        d->ListView1->setCurrentItem(d->ListView1->topLevelItem(0));
        d->Text1->setText(QStringLiteral("饮料"));
        // Renaming to the name of another category is refused with the same message as adding a
        // duplicate.
        d->Command2->click();
        QCOMPARE(f->messages().last(), QStringLiteral("该商品类别名已经存在！"));
        d->Text1->setText(QStringLiteral("鲜果"));
        d->Command2->click();
        QCOMPARE(column(d->ListView1, 1), (QStringList{"鲜果", "饮料"}));
        auto* kc = Windows::find<Frmkc>();
        // The rename reaches the goods filed under the category, and the open goods window shows
        // it.
        QCOMPARE(column(kc->ListView1, 2), QStringList{"鲜果"});
        d->ListView1->setCurrentItem(d->ListView1->topLevelItem(0));
        d->Command3->click();
        QCOMPARE(column(d->ListView1, 1), QStringList{"饮料"});
        // Deleting the category takes its goods out of the list as well.
        QCOMPARE(kc->ListView1->topLevelItemCount(), 0);
    }

    // After its own 修改 or 添加 the list keeps the category saved highlighted, not the first one, so a
    // second 修改 renames that category again and no other.
    void aCategorySavedStaysHighlighted_data()
    {
        QTest::addColumn<bool>("add"); // 添加, else 修改 of the second category
        QTest::newRow("修改") << false;
        QTest::newRow("添加") << true;
    }
    void aCategorySavedStaysHighlighted()
    {
        QFETCH(bool, add);
        for (const char* name : {"水果", "饮料", "五金"})
            GoodsStore::addCategory(QString::fromUtf8(name));
        goods(kFruit, kApple, 1, 1);
        frame();
        // Created here and not through Windows::get, so the attribute is what frees the dialog
        // when it is closed.
        auto* d = new Dlgsplb;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        // Only 修改 needs a row. The second of three is taken, so that a highlight falling back to
        // the first row would show.
        if (!add)
            ListInput::click(d->ListView1, QStringLiteral("饮料"));
        d->Text1->setText(QStringLiteral("饮品"));
        QTest::mouseClick(add ? d->Command1 : d->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList());
        QCOMPARE(ListInput::highlighted(d->ListView1), QStringList{"饮品"});

        d->Text1->clear();
        d->Text1->setText(QStringLiteral("汽水"));
        // No row is clicked between the two saves, so this rename acts on whatever the first save
        // left highlighted.
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList());
        // 修改 turns 饮料 into 饮品 and then 汽水, still in second place. 添加 appends 饮品 as the fourth, and
        // the rename then hits that one.
        QCOMPARE(GoodsStore::categoryNames(),
                 add ? QStringList({"水果", "饮料", "五金", "汽水"}) : QStringList({"水果", "汽水", "五金"}));
        QCOMPARE(ListInput::highlighted(d->ListView1), QStringList{"汽水"});
        // Had a rename hit the first category, its goods would have moved to the new name and this
        // lookup would find nothing.
        QCOMPARE(GoodsStore::findGoods(kFruit, kApple).has_value(), true);
    }

    // A 删除 asks no question: the list is read again with nothing highlighted, so a second click
    // deletes nothing; a row must be picked again.
    void aDeleteLeavesNothingHighlighted_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"商品", "商品类别", "采购", "销售", "损耗"})
            QTest::newRow(w) << QString::fromUtf8(w);
    }
    void aDeleteLeavesNothingHighlighted()
    {
        QFETCH(QString, window);
        account(kCash, 100000);
        // With four rows and the second one deleted, there are neighbours on both sides that a
        // wrongly kept highlight could fall on.
        for (int i = 1; i <= 4; ++i) {
            const QString name = QStringLiteral("n%1").arg(i);
            if (window == QStringLiteral("商品类别")) {
                GoodsStore::addCategory(name);
                // A category needs neither goods nor a trade, so the rest of the loop is left out.
                continue;
            }
            goods(kFruit, name, 10, 1);
            if (window == QStringLiteral("采购"))
                TradeStore::addPurchase(purchase(kFruit, name, 1, 1, kCash));
            else if (window == QStringLiteral("销售"))
                TradeStore::addSale(sale(kFruit, name, 1, 2, kCash));
            else if (window == QStringLiteral("损耗"))
                GoodsStore::addLoss(Loss{0, name, kFruit, 1, QDate(2026, 12, 13), {}, 0, {}});
        }
        MDIForm1* m = frame();
        QTreeWidget* list = nullptr;
        QAbstractButton* remove = nullptr;
        // The column that holds the names n1 to n4. The purchase and sale lists have it one
        // further to the right.
        int column = 1;
        // Counts what is stored and not the rows on screen, so a list that merely drops a row does
        // not pass for a delete.
        std::function<int()> stored;
        if (window == QStringLiteral("商品类别")) {
            auto* add = Windows::get<DlgAddkc>();
            add->show();
            add->Command2->click();
            auto* d = Windows::find<Dlgsplb>();
            list = d->ListView1, remove = d->Command3;
            stored = [] { return count("splb"); };
        } else if (window == QStringLiteral("损耗")) {
            Windows::find<Frmkc>()->Toolbar1_ButtonClick(4);
            auto* d = Windows::find<FrmSh>();
            list = d->ListView1, remove = d->Command3;
            stored = [] { return int(GoodsStore::losses().size()); };
        } else {
            if (window == QStringLiteral("采购"))
                m->cggl->trigger();
            else if (window == QStringLiteral("销售"))
                m->xsgl->trigger();
            auto* page = qobject_cast<StockPage*>(m->ActiveForm());
            list = page->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            // The action at index 2 is the third button, the one Toolbar1_ButtonClick(3) stands
            // for. Its widget is fetched so that it can be clicked with the mouse.
            remove = qobject_cast<QAbstractButton*>(
                page->Toolbar1->widgetForAction(page->Toolbar1->actions().at(2)));
            column = window == QStringLiteral("商品") ? 1 : 2;
            stored = [window] {
                // The period is this single day, so only trades dated on it are counted.
                const QDate day(2026, 12, 13);
                return window == QStringLiteral("商品")   ? count("spkc")
                       : window == QStringLiteral("采购") ? int(TradeStore::purchases(day, day).size())
                                                          : int(TradeStore::sales(day, day).size());
            };
        }
        QVERIFY(list && remove);
        list->window()->activateWindow();
        const int before = stored();
        QTreeWidgetItem* second = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(column) == QLatin1String("n2"))
                second = list->topLevelItem(i);
        }
        QVERIFY(second);
        // Lays the rows out at once, since visualItemRect needs their final places for the click
        // to hit the right one.
        list->doItemsLayout();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(second).center());
        QCOMPARE(list->selectedItems().value(0), second);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(stored(), before - 1);
        QVERIFY(list->selectedItems().isEmpty());
        // The second click comes with nothing picked in between. If the reloaded list had
        // highlighted a neighbour, that row would be lost here.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(stored(), before - 1);
    }

    void losses()
    {
        goods(kFruit, kApple, 10, 3);
        frame();
        Windows::find<Frmkc>()->Toolbar1_ButtonClick(4);
        FrmSh* w = Windows::find<FrmSh>();
        QVERIFY(w && w->isVisible());
        // The day the fixture's windows take as today. Other expected dates in these tests are
        // counted from it.
        QCOMPARE(w->Dtp1->date(), QDate(2026, 12, 13));
        w->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请选择损耗商品的种类"));
        choose(w->Combo1, kFruit);
        // choose() sets the index in code, which does not emit activated(), the signal of a user's
        // pick. The handler is therefore called by hand to offer the goods of the category.
        w->Combo1_Click();
        w->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请选择损耗的商品"));
        choose(w->Combo2, kApple);
        for (const char* bad : {"", "abc"}) {
            w->Text1->setText(QString::fromUtf8(bad));
            w->Command1->click();
            QCOMPARE(f->messages().last(), QStringLiteral("损耗数量不能为空或数字以外字符！"));
        }
        w->Text1->setText(QStringLiteral("2"));
        w->Command1->click();
        // 2 lost x cost 3 = 6, and the stock falls from 10 to 8.
        QCOMPARE(column(w->ListView1, 5), QStringList{"6"});
        auto* kc = Windows::find<Frmkc>();
        QCOMPARE(column(kc->ListView1, 3), QStringList{"8"});
        w->Text1->setText(QStringLiteral("3"));
        w->Command2->click();
        // The change replaces the loss and does not add to it: the old 2 goes back first, so the
        // stock is 10 - 3 = 7 and not 8 - 3 = 5.
        QCOMPARE(column(kc->ListView1, 3), QStringList{"7"});
        QCOMPARE(column(w->ListView1, 3), QStringList{"3"});
        w->Command3->click();
        // Deleting the loss gives its 3 back, and the stock is at its starting 10 again.
        QCOMPARE(column(kc->ListView1, 3), QStringList{"10"});
        QCOMPARE(w->ListView1->topLevelItemCount(), 0);
        // Closing the frame leaves the loss window open.
        Windows::find<MDIForm1>()->close();
        QVERIFY(w->isVisible());
    }

    void purchaseDialogs()
    {
        // The stock starts at 0, which the average cost checked below depends on.
        const qint64 apple = goods(kFruit, kApple, 0, 3);
        const qint64 cash = account(kCash, 100000);
        // The dialog offers the people of a contact category as suppliers, so one category with
        // one person is stored.
        const qint64 colleagues = Db::insert(QStringLiteral("insert into gxlb (gxlb) values ('同事')"));
        Db::insert(QStringLiteral("insert into renji (name, leibie) values ('小王', ?)"), {colleagues});
        MDIForm1* m = frame();
        m->cggl->trigger();
        auto* cg = qobject_cast<Frmcg*>(m->ActiveForm());
        cg->Toolbar1_ButtonClick(1);
        Dlgcgtd* d = Windows::find<Dlgcgtd>();
        QVERIFY(d && d->isVisible());
        QVERIFY(!d->Command2->isVisible());
        QCOMPARE(d->Combo5->itemText(0), QStringLiteral("非默认类别"));
        QVERIFY(d->Combo4->currentText().isEmpty());
        // The boxes are filled one at a time between the calls, so the messages also fix the order
        // in which the dialog checks them: category, goods, quantity, price, account, supplier.
        auto check = [&](const char* message) {
            d->Command1->click();
            QCOMPARE(f->messages().last(), QString::fromUtf8(message));
        };
        check("请选择商品类别！");
        choose(d->Combo1, kFruit);
        d->Combo1_Click();
        check("请选择采购商品！");
        choose(d->Combo2, kApple);
        check("商品采购数量为空或有数字外的字符输入！");
        d->Text1->setText(QStringLiteral("10"));
        d->Text2->setText(QStringLiteral("5元"));
        check("商品成本价不能为空或者有数字和小数点外的字符输入！");
        d->Text2->setText(QStringLiteral("5"));
        check("请选择支出帐户！");
        choose(d->Combo3, kCash);
        check("请输入或选择商品供应商！");
        choose(d->Combo5, QStringLiteral("同事"));
        d->Combo5_Click();
        // Picking the contact category puts its person into the supplier box without a further
        // choice.
        QCOMPARE(d->Combo4->currentText(), QStringLiteral("小王"));
        QCOMPARE(count("spcg"), 0);

        // Empties the collector of the refusals above, so the counts from here on cover the saves
        // alone.
        f->messages().clear();
        d->Command1->click();
        QCOMPARE(f->messages().texts(),
                 QStringList{"您的是支出类别中还没有采购支出类别，系统将自动建立一个采购支出类别！"});
        // After a save the entry dialog stays open for the next purchase and brings out its second
        // button, which was hidden until now.
        QCOMPARE(d->Command1->text(), QStringLiteral("继续添加"));
        QVERIFY(d->Command2->isVisible());
        // 10 x 5 is 50 yuan. Balances are in cents, so 100000 - 5000 = 95000.
        QCOMPARE(StockSeed::balance(cash), 95000);
        // 4 is the plain middle of the old cost 3 and the price 5. Weighing by quantity would give
        // 5, as there was no stock before.
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 4.0);
        QCOMPARE(column(cg->ListView1, 7), QStringList{"50"});
        QCOMPARE(cg->Label3->text(), QStringLiteral("时间区间采购支出统计：50元/人民币"));
        // The period opens as one month back from today.
        QCOMPARE(cg->Label2->text(), QStringLiteral("统计时间区间：2026-11-13--2026-12-13"));
        d->Command1->click(); // the next purchase, no message this time
        QCOMPARE(f->messages().shown.size(), 1);
        QCOMPARE(cg->ListView1->topLevelItemCount(), 2);
        d->Command2->click();
        settle();
        QVERIFY(!Windows::find<Dlgcgtd>());

        cg->ListView1->setCurrentItem(cg->ListView1->topLevelItem(0));
        cg->Toolbar1_ButtonClick(2);
        dlgxgcgd* x = Windows::find<dlgxgcgd>();
        QVERIFY(x && x->isVisible());
        QCOMPARE(x->Combo1->currentText(), kFruit);
        QCOMPARE(x->Combo2->currentText(), kApple);
        QCOMPARE(x->Combo4->currentText(), QStringLiteral("小王"));
        x->Text1->setText(QStringLiteral("12"));
        x->Command1->click();
        settle();
        QVERIFY(!Windows::find<dlgxgcgd>());
        // The changed purchase now costs 12 x 5 = 60 yuan. Its old 50 was given back, and the
        // second purchase keeps its own 50.
        QCOMPARE(StockSeed::balance(cash), 100000 - 6000 - 5000);
        QCOMPARE(column(cg->ListView1, 7), (QStringList{"60", "50"}));

        cg->ListView1->setCurrentItem(cg->ListView1->topLevelItem(1));
        cg->Toolbar1_ButtonClick(3);
        cg->Toolbar1_ButtonClick(4); // no action
        QCOMPARE(cg->ListView1->topLevelItemCount(), 1);
        // The deleted purchase returns its 5000 cents, and only the 6000 of the changed one stay
        // taken: 100000 - 6000.
        QCOMPARE(StockSeed::balance(cash), 94000);
        QCOMPARE(TradeStore::suppliers(), QStringList{"小王"});
    }

    // Freight the user entered under the purchase's reason stays through the purchase's 单据修改 and
    // 单据删除, and so does its money: only the purchase's own record goes.
    void aPurchaseLeavesTheRecordsMadeByHand()
    {
        goods(kFruit, kApple, 10, 3);
        const qint64 cash = account(kCash, 100000);
        qint64 id = 0;
        TradeStore::addPurchase(purchase(kFruit, kApple, 2, 10, kCash), &id);
        // Carries the same reason, account and kind as the purchase's own record. Matching by the
        // reason alone would therefore remove it too.
        const qint64 freight = PostingStore::addRecord({0, TradeStore::purchaseReason(id), Finance::Expense,
                                                        kCash, QStringLiteral("餐饮"), 5000,
                                                        QDate(2026, 12, 13), QStringLiteral("运费")});
        MDIForm1* m = frame();
        m->cggl->trigger();
        auto* cg = qobject_cast<Frmcg*>(m->ActiveForm());
        // Looks the row up on every call, because a save reads the list again and row pointers
        // kept from before would be dead.
        auto clickFirstRow = [cg] {
            QTreeWidgetItem* row = cg->ListView1->topLevelItem(0);
            QTest::mouseClick(cg->ListView1->viewport(), Qt::LeftButton, {},
                              cg->ListView1->visualItemRect(row).center());
        };
        clickFirstRow();
        cg->Toolbar1_ButtonClick(2);
        dlgxgcgd* x = Windows::find<dlgxgcgd>();
        QVERIFY(x && x->isVisible());
        x->Text3->setText(QStringLiteral("改了备注"));
        QTest::mouseClick(x->Command1, Qt::LeftButton);
        settle();
        // Silence matters here: it shows that the purchase found its own record in spite of the
        // second one with the same reason.
        QVERIFY(f->messages().shown.isEmpty());
        QVERIFY(PostingStore::loadRecord(freight));
        // The purchase of 2 x 10 yuan takes 2000 cents and the freight 5000. Both still stand
        // after the change.
        QCOMPARE(StockSeed::balance(cash), 100000 - 2000 - 5000);
        clickFirstRow();
        cg->Toolbar1_ButtonClick(3);
        QCOMPARE(cg->ListView1->topLevelItemCount(), 0);
        QCOMPARE(PostingStore::loadRecord(freight)->cents, qint64(5000));
        QCOMPARE(StockSeed::balance(cash), 100000 - 5000);
        QCOMPARE(count("shouzhi"), 1);
    }

    // A purchase or sale whose own finance record was changed in the finance window (in any field:
    // its category, note or day): 单据修改 and 单据删除 still do the goods part, move no money back,
    // leave the record as the user made it, and say so.
    void aTradeWithoutItsPostingSaysTheMoneyWasNotReversed_data()
    {
        QTest::addColumn<bool>("isSale");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("changed"); // the column set by hand, to "手改" or a day
        // Three columns, two kinds of trade and two actions give twelve rows.
        for (const char* column : {"leixing", "beizhu", "addtime"})
            for (const bool isSale : {false, true})
                for (const bool remove : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(isSale ? "sale" : "purchase",
                                                      remove ? "delete" : "change", QLatin1String(column))))
                        << isSale << remove << QString::fromLatin1(column);
    }

    void aTradeWithoutItsPostingSaysTheMoneyWasNotReversed()
    {
        QFETCH(bool, isSale);
        QFETCH(bool, remove);
        QFETCH(QString, changed);
        const qint64 apple = goods(kFruit, kApple, 10, 3);
        const qint64 cash = account(kCash, 100000);
        qint64 id = 0;
        if (isSale)
            TradeStore::addSale(sale(kFruit, kApple, 3, 10, kCash), &id);
        else
            TradeStore::addPurchase(purchase(kFruit, kApple, 3, 10, kCash), &id);
        const QString reason = isSale ? TradeStore::saleReason(id) : TradeStore::purchaseReason(id);
        // The day column needs a date, while the other two take free text.
        const QString byHand = changed == "addtime" ? QStringLiteral("2026-11-30") : QStringLiteral("手改");
        // Changes the record behind the trade's back. The reason is left alone, so the trade has
        // to notice a difference in the other fields.
        Db::exec(QStringLiteral("update shouzhi set %1 = ? where yuanyin = ?").arg(changed),
                 {byHand, reason});
        const QString kept = Seed::snapshot({"shouzhi"});
        // Already contains the original posting of 3 x 10 yuan: 97000 for a purchase, 103000 for a
        // sale.
        const qint64 before = StockSeed::balance(cash);
        MDIForm1* m = frame();
        (isSale ? m->xsgl : m->cggl)->trigger();
        auto* page = qobject_cast<StockPage*>(m->ActiveForm());
        QVERIFY(page);
        QTreeWidget* list = page->ListView1;
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        // Clicks near the left end of the row. Its rectangle can be wider than the viewport, and
        // the middle might then lie out of sight.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
        auto toolbar = [&](int button) { page->Toolbar1_ButtonClick(button); };
        f->messages().clear();
        if (remove) {
            toolbar(3);
            QCOMPARE(list->topLevelItemCount(), 0);
            // The goods part is undone even though the money is not: the stock is back at 10.
            QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 10.0);
        } else {
            toolbar(2);
            // The two dialogs share TradeForm, which is all the test needs. A window not found
            // stays null through the cast and fails the check below.
            TradeForm* x = isSale ? static_cast<TradeForm*>(Windows::find<Dlgxgxsd>())
                                  : static_cast<TradeForm*>(Windows::find<dlgxgcgd>());
            QVERIFY(x && x->isVisible());
            x->Text3->setText(QStringLiteral("N"));
            QTest::mouseClick(x->Command1, Qt::LeftButton);
            settle();
        }
        QCOMPARE(f->messages().texts(),
                 QStringList{QStringLiteral("没有找到“%1”的财务记录（它可能已在财务管理中修改或删除），"
                                            "这张单据原来的金额没有冲回，请到财务管理中更正！")
                                 .arg(reason)});
        // The changed record stays; a change posts its amount anew.
        const qint64 posted = remove ? 0 : (isSale ? 3000 : -3000);
        // For a purchase, the change posts another 30 yuan and gives 97000 - 3000 = 94000, while
        // the delete leaves 97000. Had the old amount been reversed, the results would be 97000
        // and 100000.
        QCOMPARE(StockSeed::balance(cash), before + posted);
        QCOMPARE(
            Db::scalar(QStringLiteral("select count(*) from shouzhi where %1 = ?").arg(changed), {byHand})
                .toInt(),
            1);
        if (remove)
            QCOMPARE(Seed::snapshot({"shouzhi"}), kept);
    }

    // The four change and search dialogs have a sizable border and open at their design size; the
    // entry dialogs stay fixed. None gets smaller than its design.
    // The labels of the three list windows read well on their background, and at the frame's first
    // size the purchase and sale lists show their date whole and their note column in view.
    void listWindowsAreReadableAtTheFramesSize()
    {
        goods(kFruit, kApple, 10, 3);
        account(kCash, 100000);
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 2, kCash));
        TradeStore::addSale(sale(kFruit, kApple, 1, 3, kCash));
        MDIForm1* m = frame();
        // Column widths and positions count only once the window is really on screen at its first
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(m));
        auto* kc = qobject_cast<Frmkc*>(m->ActiveForm());
        // A ratio of 3 is the least WCAG accepts, and that only for large text.
        for (const QLabel* label : {kc->Label1, kc->Label2})
            QVERIFY2(contrast(label) >= 3.0, qPrintable(label->text()));
        const std::pair<QAction*, int> pages[] = {{m->cggl, 9}, {m->xsgl, 8}};
        for (const auto& [menu, dateColumn] : pages) {
            menu->trigger();
            // Lets the new page take its size and lay out its columns before they are measured.
            QCoreApplication::processEvents();
            StockPage* page = m->ActiveForm();
            for (const QLabel* label : page->findChildren<QLabel*>())
                QVERIFY2(contrast(label) >= 3.0, qPrintable(label->objectName()));
            QTreeWidget* list = page->ListView1;
            const QHeaderView* header = list->header();
            const int room = list->viewport()->width();
            // The column must be wide enough for the date as drawn in the list's font, and the
            // next check makes sure its right edge is inside the viewport.
            QVERIFY(header->sectionSize(dateColumn) >=
                    list->fontMetrics().horizontalAdvance(list->topLevelItem(0)->text(dateColumn)));
            QVERIFY(header->sectionViewportPosition(dateColumn) + header->sectionSize(dateColumn) <= room);
            const int note = list->columnCount() - 1;
            // Measures the part of the last column that is in view. It must hold at least the
            // heading, while longer notes may run out of sight.
            QVERIFY2(room - header->sectionViewportPosition(note) >=
                         list->fontMetrics().horizontalAdvance(QStringLiteral("备注")),
                     qPrintable(page->objectName()));
        }
    }

    void sizableDialogs()
    {
        const std::pair<QDialog*, bool> dialogs[] = {
            {new Dlgxgsp, true},   {new dlgxgcgd, true}, {new Dlgxgxsd, true},  {new DlgXstj, true},
            {new DlgAddkc, false}, {new Dlgcgtd, false}, {new Dlogtjxsd, false}};
        for (const auto& [dialog, sizable] : dialogs) {
            // The smallest size equals the opening size, so no dialog can shrink. For a fixed one
            // the largest size is the same too, and that is what the next check tells apart.
            QCOMPARE(dialog->minimumSize(), dialog->size());
            QCOMPARE(dialog->maximumSize() != dialog->size(), sizable);
            // These dialogs have no parent and are never shown or closed, so the loop deletes them
            // itself.
            delete dialog;
        }
    }

    void saleDialogsAndSearch()
    {
        const qint64 apple = goods(kFruit, kApple, 2, 3);
        const qint64 cash = account(kCash, 0);
        // A second account, to be removed while the dialog still offers it.
        const qint64 closed = account(QStringLiteral("旧帐户"), 0);
        MDIForm1* m = frame();
        m->xsgl->trigger();
        auto* xs = qobject_cast<Frmxs*>(m->ActiveForm());
        xs->Toolbar1_ButtonClick(4); // empty list: no search
        settle();
        QVERIFY(!Windows::find<DlgXstj>());
        xs->Toolbar1_ButtonClick(1);
        Dlogtjxsd* d = Windows::find<Dlogtjxsd>();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->DTP1->objectName(), QStringLiteral("DTP1"));
        auto check = [&](const char* message) {
            d->Command1->click();
            QCOMPARE(f->messages().last(), QString::fromUtf8(message));
        };
        check("请选择销售商品类别！");
        choose(d->Combo1, kFruit);
        d->Combo1_Click();
        check("请选择销售商品名称！");
        choose(d->Combo2, kApple);
        d->Text1->setText(QStringLiteral("3x"));
        check("销售的数量不能为空和数字以外的字符！");
        // Blanks around the number are accepted, so the check moves on to the price.
        d->Text1->setText(QStringLiteral(" 3 "));
        check("销售商品的单价不能为空或数字和小数点以外的字符！");
        d->Text2->setText(QStringLiteral("20"));
        check("请选择与收入相关的帐户！");
        choose(d->Combo3, kCash);
        d->Combo4->setEditText(QStringLiteral("选择客户"));
        check("请输入或选择购买您商品的客户！");
        d->Combo4->setEditText(QString()); // no customer passes
        // A refused save makes no category, so it does not announce one.
        choose(d->Combo3, QStringLiteral("旧帐户"));
        // Removed behind the open dialog, whose box still lists it. Only the save itself can
        // notice that it is gone.
        Db::exec(QStringLiteral("delete from zhanghao where id = ?"), {closed});
        f->messages().clear();
        d->Command1->click();
        QCOMPARE(f->messages().texts(), QStringList{"该帐户已经不存在，请重新选择帐户！"});
        choose(d->Combo3, kCash);
        f->messages().clear();
        d->Command1->click();
        QCOMPARE(f->messages().texts(),
                 QStringList{"您的收支类型中没有“销售收入”类别，系统将自动为您添加一个！"});
        // The blanks typed around the quantity are gone after the save.
        QCOMPARE(d->Text1->text(), QStringLiteral("3"));
        QCOMPARE(StockSeed::balance(cash), 6000);
        // A sale may exceed the stock: 2 - 3 leaves -1.
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, -1.0);
        QCOMPARE(column(xs->ListView1, 6), QStringList{"60"});
        QCOMPARE(xs->Label2->text(), QStringLiteral("时间区间销售收入总计：60元/人民币"));
        d->Combo4->setEditText(QStringLiteral("老李"));
        d->DTP1->setDate(QDate(2026, 12, 1));
        // Saves a second sale of 3 x 20 from the boxes as they stand, now for 老李 and on an earlier
        // day. The balance is then 12000 cents and the stock -4.
        d->Command1->click();
        d->Command2->click();

        xs->ListView1->setCurrentItem(xs->ListView1->topLevelItem(1)); // the first sale
        xs->Toolbar1_ButtonClick(2);
        Dlgxgxsd* x = Windows::find<Dlgxgxsd>();
        QVERIFY(x && x->isVisible());
        x->Text1->setText(QStringLiteral("4"));
        x->Command1->click();
        // The first sale becomes 4 x 20 = 80 yuan beside the unchanged 60 of the second. The stock
        // is 2 - 4 - 3 = -5.
        QCOMPARE(StockSeed::balance(cash), 8000 + 6000);
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, -5.0);

        settle();
        xs->Toolbar1_ButtonClick(4);
        DlgXstj* s = Windows::find<DlgXstj>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->Dtp1->date(), QDate(2026, 11, 13));
        // A numeral written as a character is no digit and is refused.
        s->Text1->setText(QStringLiteral("一"));
        s->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("销售编号只能输入数字！"));
        s->Text1->clear();
        choose(s->Combo4, QStringLiteral("老李"));
        s->Command1->click();
        settle();
        QVERIFY(!Windows::find<DlgXstj>());
        QCOMPARE(column(xs->ListView1, 9), QStringList{"老李"});
        // The list has narrowed to one sale of 60 yuan, but the label keeps the total of both
        // sales, 80 + 60 = 140.
        QCOMPARE(xs->Label2->text(), QStringLiteral("时间区间销售收入总计：140元/人民币"));

        settle();
        xs->Toolbar1_ButtonClick(4);
        // Switches the frame to the goods while the search is open, so the sales window its result
        // was meant for is gone.
        m->kcgl->trigger();
        Windows::find<DlgXstj>()->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("程序主窗口已被关闭，无法继续！"));

        m->xsgl->trigger();
        xs = qobject_cast<Frmxs*>(m->ActiveForm());
        // Nothing is picked after the fresh load, and the delete still takes one of the two sales.
        // Its finance record goes with it, which leaves one of each.
        xs->Toolbar1_ButtonClick(3);
        QCOMPARE(xs->ListView1->topLevelItemCount(), 1);
        QCOMPARE(count("shouzhi"), 1);
    }
};

QUORVEL_TEST(TestStockWindows)
#include "tst_stockwindows.moc"
