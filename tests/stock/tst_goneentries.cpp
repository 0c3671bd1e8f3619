// quorvel_stock's dialogs and choice boxes follow what another writer changes while they are open, and
// act only on what the user chose: 商品类别管理 keeps its highlight (or none) and never renames or
// deletes a category the user did not choose; the category and goods boxes keep the user's pick,
// marking one that is gone; a 删除 of a record gone meanwhile says so, and the arrow keys go on from
// where the deleted row was. The other writer is a second connection to the same file.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "stock/DlgAddkc.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgsplb.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlgxgxsd.h"
#include "stock/FrmSh.h"
#include "stock/Frmkc.h"
#include "stock/MDIForm1.h"
#include "stock/StockPage.h"
#include "stock/StockStartup.h"
#include "stock/dlgxgcgd.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>

using namespace StockSeed;

namespace {

const QString kFruit = QStringLiteral("水果");
const QString kVegetable = QStringLiteral("蔬菜");
const QString kTools = QStringLiteral("五金");

QString stored(const char* sql)
{
    return Db::scalar(QString::fromUtf8(sql)).toString();
}

// Categories, goods with their category, and the sale's category, as stored.
QString stockRows()
{
    return stored("select group_concat(typename, ',') from (select typename from splb order by id)") +
           QLatin1Char('|') +
           stored("select group_concat(splb || '/' || spmc, ',') from (select splb, spmc from spkc order by "
                  "id)") +
           QLatin1Char('|') + stored("select group_concat(splb, ',') from spxs");
}

QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The user picks an entry by the keyboard, as the arrow keys on a closed box do.
void pickDown(QComboBox* box, int steps)
{
    box->setFocus();
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

void clickToolButton(StockPage* page, int index)
{
    QTest::mouseClick(page->Toolbar1->widgetForAction(page->Toolbar1->actions().at(index - 1)),
                      Qt::LeftButton);
}

// A box of a dialog under test: the category box, the goods box (or none), its save and the table
// it writes.
struct Boxes
{
    QComboBox* category = nullptr;
    QComboBox* goods = nullptr;
    std::function<void()> save;
    const char* table = nullptr;
};

} // namespace

class TestGoneEntries : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    std::unique_ptr<OtherProgram> other;

    QString file() const { return f->file(QStringLiteral("mylive.jxq")); }

    void write(const QStringList& sqls)
    {
        for (const QString& sql : sqls)
            QCOMPARE(other->exec(sql), QString());
    }

    static QString gone() { return QStringLiteral("该商品类别已经不存在！"); }

    static Dlgsplb* openCategories()
    {
        auto* add = Windows::get<DlgAddkc>();
        add->show();
        QTest::mouseClick(add->Command2, Qt::LeftButton);
        return Windows::find<Dlgsplb>();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        account(QStringLiteral("现金"), 100000);
        goods(kFruit, QStringLiteral("苹果"), 10, 3);
        goods(kVegetable, QStringLiteral("白菜"), 10, 1);
        goods(kTools, QStringLiteral("锤子"), 10, 20);
        QCOMPARE(TradeStore::addSale(sale(kFruit, QStringLiteral("苹果"), 1, 5, QStringLiteral("现金"))),
                 TradeSave::Done);
        other = std::make_unique<OtherProgram>(file());
        StockStartup::showFrame();
        OtherWrites::check();
    }
    void cleanup()
    {
        Windows::closeAll();
        other.reset();
        f.reset();
    }

    void categoryManagerActsOnTheChosenCategoryOnly_data()
    {
        QTest::addColumn<QStringList>("elsewhere");   // the other writer's statements
        QTest::addColumn<bool>("announced");          // the dialog heard of them before the click
        QTest::addColumn<bool>("rename");             // 修改, else 删除
        QTest::addColumn<QStringList>("shownBefore"); // the list as the click finds it
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after"); // stockRows() after the click
        QTest::addColumn<QString>("again"); // and after the same button again

        const QStringList deleted{QStringLiteral("delete from splb where typename = '五金'"),
                                  QStringLiteral("delete from spkc where splb = '五金'")};
        const QString untouched = QStringLiteral("水果,蔬菜|水果/苹果,蔬菜/白菜|水果");
        const QString gone = QStringLiteral("该商品类别已经不存在！");
        const QStringList all{kFruit, kVegetable, kTools};
        const QStringList left{kFruit, kVegetable};
        QTest::newRow("deleted, 修改 before the dialog heard")
            << deleted << false << true << all << gone << untouched << untouched;
        QTest::newRow("deleted, 删除 before the dialog heard")
            << deleted << false << false << all << gone << untouched << untouched;
        // The list let the highlighted row go: the next click says why, once.
        QTest::newRow("deleted, 修改 after")
            << deleted << true << true << left << gone << untouched << untouched;
        QTest::newRow("deleted, 删除 after")
            << deleted << true << false << left << gone << untouched << untouched;
        // The name typed while the category was renamed elsewhere is not written over that rename;
        // pressed again, with the new name shown, it renames.
        const QString renamed = QStringLiteral("水果,蔬菜,新名|水果/苹果,蔬菜/白菜,新名/锤子|水果");
        QTest::newRow("renamed elsewhere, 修改")
            << QStringList{QStringLiteral("update splb set typename = '工具' where typename = '五金'"),
                           QStringLiteral("update spkc set splb = '工具' where splb = '五金'")}
            << true << true << QStringList{kFruit, kVegetable, QStringLiteral("工具")}
            << QStringLiteral("该商品类别在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
            << QStringLiteral("水果,蔬菜,工具|水果/苹果,蔬菜/白菜,工具/锤子|水果") << renamed;
        QTest::newRow("renamed elsewhere before the dialog heard, 修改")
            << QStringList{QStringLiteral("update splb set typename = '工具' where typename = '五金'"),
                           QStringLiteral("update spkc set splb = '工具' where splb = '五金'")}
            << false << true << all
            << QStringLiteral("该商品类别在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
            << QStringLiteral("水果,蔬菜,工具|水果/苹果,蔬菜/白菜,工具/锤子|水果") << renamed;
        // A delete refers to the name shown: renamed before the list followed, nothing goes (its goods
        // would go with it); the list shows the new name and the next 删除 deletes it.
        QTest::newRow("renamed elsewhere before the dialog heard, 删除")
            << QStringList{QStringLiteral("update splb set typename = '工具' where typename = '五金'"),
                           QStringLiteral("update spkc set splb = '工具' where splb = '五金'")}
            << false << false << all
            << QStringLiteral("该商品类别在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
            << QStringLiteral("水果,蔬菜,工具|水果/苹果,蔬菜/白菜,工具/锤子|水果") << untouched;
        QTest::newRow("renamed elsewhere, 删除")
            << QStringList{QStringLiteral("update splb set typename = '工具' where typename = '五金'"),
                           QStringLiteral("update spkc set splb = '工具' where splb = '五金'")}
            << true << false << QStringList{kFruit, kVegetable, QStringLiteral("工具")} << QString()
            << untouched << untouched;
        const QString firstGone = QStringLiteral("蔬菜,新名|蔬菜/白菜,新名/锤子|水果");
        QTest::newRow("the first deleted elsewhere, 修改")
            << QStringList{QStringLiteral("delete from splb where typename = '水果'"),
                           QStringLiteral("delete from spkc where splb = '水果'")}
            << true << true << QStringList{kVegetable, kTools} << QString() << firstGone << firstGone;
        const QString added = QStringLiteral("水果,蔬菜,文具|水果/苹果,蔬菜/白菜|水果");
        QTest::newRow("one added elsewhere, 删除")
            << QStringList{QStringLiteral("insert into splb (typename) values ('文具')")} << true << false
            << QStringList{kFruit, kVegetable, kTools, QStringLiteral("文具")} << QString() << added << added;
    }
    // 五金, the last category, highlighted and a new name typed; the other writer changes the
    // categories; then 修改 or 删除, and the same button again.
    void categoryManagerActsOnTheChosenCategoryOnly()
    {
        QFETCH(QStringList, elsewhere);
        QFETCH(bool, announced);
        QFETCH(bool, rename);
        QFETCH(QStringList, shownBefore);
        QFETCH(QString, message);
        QFETCH(QString, after);
        QFETCH(QString, again);
        Dlgsplb* d = openCategories();
        QVERIFY(d && d->isVisible());
        ListInput::click(d->ListView1, kTools);
        const qint64 chosen = ReportRows::selectedId(d->ListView1);
        d->Text1->setText(QStringLiteral("新名"));

        write(elsewhere);
        if (announced)
            QVERIFY(OtherWrites::check());
        QCOMPARE(column(d->ListView1, 1), shownBefore);
        const bool chosenListed = ReportRows::rowOf(d->ListView1, chosen);
        QCOMPARE(ReportRows::selectedId(d->ListView1), chosenListed ? chosen : 0);

        QTest::mouseClick(rename ? d->Command2 : d->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(stockRows(), after);
        if (!chosenListed || message == gone()) {
            // The gone category left the list and nothing took its highlight.
            QVERIFY(!ReportRows::rowOf(d->ListView1, chosen));
            QCOMPARE(ReportRows::selectedId(d->ListView1), 0);
        }

        // Whatever the list highlights now, a second click renames or deletes no other category (a
        // name taken is refused), and says nothing more of a gone one.
        f->messages().clear();
        rename ? d->Command2_Click() : d->Command3_Click();
        QCOMPARE(stockRows(), again);
        if (message == gone())
            QCOMPARE(f->messages().texts(), QStringList());
        // And the list shows what is stored, whatever it heard.
        OtherWrites::check();
        QCOMPARE(column(d->ListView1, 1).join(QLatin1Char(',')),
                 stored("select group_concat(typename, ',') from (select typename from splb order by id)"));
    }

    void boxesFollowAndKeepThePick_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("otherProgram"); // else another window of this program
        for (const char* dialog : {"采购填单", "商品损耗", "添加商品"}) {
            QTest::addRow("%s, the other program", dialog) << QString::fromUtf8(dialog) << true;
            QTest::addRow("%s, another window", dialog) << QString::fromUtf8(dialog) << false;
        }
    }
    // 水果 and its 苹果 picked; goods and a category added elsewhere appear, the picks stay; 苹果 (or
    // 水果) deleted elsewhere stays shown, marked as gone, and a save says so and writes nothing.
    void boxesFollowAndKeepThePick()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, otherProgram);
        Boxes b;
        if (dialog == QStringLiteral("采购填单")) {
            auto* d = Windows::get<Dlgcgtd>();
            d->show();
            b = {d->Combo1, d->Combo2, [d] { QTest::mouseClick(d->Command1, Qt::LeftButton); }, "spcg"};
        } else if (dialog == QStringLiteral("商品损耗")) {
            Windows::find<Frmkc>()->Toolbar1_ButtonClick(4);
            auto* d = Windows::find<FrmSh>();
            d->Text1->setText(QStringLiteral("1"));
            b = {d->Combo1, d->Combo2, [d] { QTest::mouseClick(d->Command1, Qt::LeftButton); }, "spsh"};
        } else {
            auto* d = Windows::get<DlgAddkc>();
            d->show();
            d->Text1->setText(QStringLiteral("梨子"));
            d->Text2->setText(QStringLiteral("2"));
            d->Text3->setText(QStringLiteral("5"));
            b = {d->Combo1, nullptr, [d] { QTest::mouseClick(d->Command1, Qt::LeftButton); }, "spkc"};
        }
        QVERIFY(b.category->window()->isVisible());
        pickDown(b.category, 1);
        QCOMPARE(Ui::choiceText(b.category), kFruit);
        if (b.goods) {
            pickDown(b.goods, 1);
            QCOMPARE(Ui::choiceText(b.goods), QStringLiteral("苹果"));
        }
        const auto change = [&](const QStringList& sqls, const std::function<void()>& here) {
            if (otherProgram) {
                write(sqls);
                QVERIFY(OtherWrites::check());
            } else {
                here();
                emit hub().stockChanged();
            }
        };

        change({QStringLiteral("insert into splb (typename) values ('文具')"),
                QStringLiteral("insert into spkc (spmc, splb, spsl, cbj) values ('梨', '水果', 1, 1)")},
               [] {
                   GoodsStore::addCategory(QStringLiteral("文具"));
                   goods(kFruit, QStringLiteral("梨"), 1, 1);
               });
        QVERIFY(entries(b.category).contains(QStringLiteral("文具")));
        QCOMPARE(b.category->currentText(), kFruit);
        if (b.goods) {
            QVERIFY(entries(b.goods).contains(QStringLiteral("梨")));
            QCOMPARE(b.goods->currentText(), QStringLiteral("苹果"));
        }

        // The goods picked deleted; with no goods box, the category picked.
        const qint64 apple = GoodsStore::findGoods(kFruit, QStringLiteral("苹果"))->id;
        const qint64 fruit = GoodsStore::categories().first().id;
        if (b.goods)
            change({QStringLiteral("delete from spkc where spmc = '苹果'")},
                   [apple] { GoodsStore::deleteGoods(apple); });
        else
            change({QStringLiteral("delete from splb where typename = '水果'")},
                   [fruit] { GoodsStore::deleteCategory(fruit, kFruit); });
        QComboBox* picked = b.goods ? b.goods : b.category;
        const QString pick = b.goods ? QStringLiteral("苹果") : kFruit;
        QCOMPARE(Ui::choiceText(picked), pick); // not another entry
        QVERIFY(Ui::showsGone(picked));
        const QString before = stored("select count(*) from spcg") + stored("select count(*) from spsh") +
                               stored("select group_concat(spmc) from spkc");
        b.save();
        QCOMPARE(f->messages().texts(), QStringList{b.goods ? QStringLiteral("该商品已经不存在！") : gone()});
        QCOMPARE(stored("select count(*) from spcg") + stored("select count(*) from spsh") +
                     stored("select group_concat(spmc) from spkc"),
                 before);
    }

    void deleteOfARecordGoneSaysSo_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("gone"); // deleted by the other writer before the click
        QTest::addColumn<bool>("up");   // the arrow pressed afterwards, else Down
        for (const char* window : {"库存管理", "销售管理", "采购管理", "商品损耗"}) {
            QTest::addRow("%s", window) << QString::fromUtf8(window) << false << false;
            QTest::addRow("%s, up", window) << QString::fromUtf8(window) << false << true;
            QTest::addRow("%s, gone meanwhile", window) << QString::fromUtf8(window) << true << false;
        }
    }
    // Three rows, the second highlighted; it is deleted here, or by the other writer before the
    // click. Either way it leaves, nothing is highlighted, and the arrow keys go on from where it was:
    // Down highlights the row that was below it, Up the row that was above it.
    void deleteOfARecordGoneSaysSo()
    {
        QFETCH(QString, window);
        QFETCH(bool, gone);
        QFETCH(bool, up);
        const QString cash = QStringLiteral("现金");
        for (const char* name : {"n1", "n2", "n3"}) {
            const QString n = QString::fromUtf8(name);
            goods(kFruit, n, 10, 2);
            TradeStore::addSale(sale(kFruit, n, 1, 5, cash));
            TradeStore::addPurchase(purchase(kFruit, n, 1, 2, cash));
            GoodsStore::addLoss(Loss{0, n, kFruit, 1, QDate(2026, 12, 13), {}, 0, {}});
        }
        MDIForm1* m = Windows::find<MDIForm1>();
        QTreeWidget* list = nullptr;
        std::function<void()> remove;
        const char* table = nullptr;
        QString what;
        int column = 2;
        m->kcgl->trigger(); // the goods added above
        if (window == QStringLiteral("商品损耗")) {
            Windows::find<Frmkc>()->Toolbar1_ButtonClick(4);
            auto* d = Windows::find<FrmSh>();
            list = d->ListView1;
            remove = [d] { QTest::mouseClick(d->Command3, Qt::LeftButton); };
            table = "spsh", what = QStringLiteral("损耗记录"), column = 1;
        } else {
            if (window == QStringLiteral("销售管理"))
                m->xsgl->trigger();
            else if (window == QStringLiteral("采购管理"))
                m->cggl->trigger();
            StockPage* page = m->ActiveForm();
            list = page->ListView1;
            remove = [page] { clickToolButton(page, 3); };
            if (window == QStringLiteral("库存管理"))
                table = "spkc", what = QStringLiteral("商品"), column = 1;
            else if (window == QStringLiteral("销售管理"))
                table = "spxs", what = QStringLiteral("销售单");
            else
                table = "spcg", what = QStringLiteral("采购单");
        }
        ListInput::click(list, QStringLiteral("n2"), column);
        const qint64 chosen = ReportRows::selectedId(list);
        QVERIFY(chosen != 0);
        QVERIFY(list->itemBelow(ReportRows::selected(list)));
        QVERIFY(list->itemAbove(ReportRows::selected(list)));
        const QString below = list->itemBelow(ReportRows::selected(list))->text(column);
        const QString above = list->itemAbove(ReportRows::selected(list))->text(column);
        const int count =
            Db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
        if (gone)
            write({QStringLiteral("delete from %1 where id = %2").arg(QLatin1String(table)).arg(chosen)});

        remove();
        QCOMPARE(f->messages().texts(),
                 gone ? QStringList{QStringLiteral("该%1已经不存在！").arg(what)} : QStringList());
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(),
                 count - 1);
        QVERIFY(!ReportRows::rowOf(list, chosen));
        QCOMPARE(ReportRows::selectedId(list), 0);
        remove(); // a second 删除 deletes nothing
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(),
                 count - 1);
        OtherWrites::check();
        ListInput::key(list, up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(ListInput::highlighted(list, column), QStringList{up ? above : below});
        ListInput::key(list, up ? Qt::Key_Down : Qt::Key_Up); // and on from there
        QCOMPARE(ListInput::highlighted(list, column), QStringList{up ? below : above});
    }

    void aRowLetGoIsSaidGoneOnce_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("button");        // the toolbar's index, or 2 修改 / 3 删除 of 商品损耗
        QTest::addColumn<QString>("elsewhere"); // what takes the row off the list
        QTest::addColumn<QString>("message");   // what the first click says
        for (const char* window : {"库存管理", "销售管理", "采购管理", "商品损耗"}) {
            for (int button : {2, 3})
                QTest::addRow("%s, %s", window, button == 2 ? "修改" : "删除")
                    << QString::fromUtf8(window) << button << "delete"
                    << "gone";
        }
        // Not deleted: off the 30 days. The click does what it does with nothing highlighted.
        QTest::newRow("采购管理, moved off the list, 删除") << "采购管理" << 3 << "move"
                                                            << "";
    }
    // n2 highlighted; the other writer deletes it and the list follows, letting it go. The next
    // click of 修改 or 删除 says it is gone; the one after says nothing and writes nothing.
    void aRowLetGoIsSaidGoneOnce()
    {
        QFETCH(QString, window);
        QFETCH(int, button);
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        const QString cash = QStringLiteral("现金");
        for (const char* name : {"n1", "n2", "n3"}) {
            const QString n = QString::fromUtf8(name);
            goods(kFruit, n, 10, 2);
            TradeStore::addSale(sale(kFruit, n, 1, 5, cash));
            TradeStore::addPurchase(purchase(kFruit, n, 1, 2, cash));
            GoodsStore::addLoss(Loss{0, n, kFruit, 1, QDate(2026, 12, 13), {}, 0, {}});
        }
        MDIForm1* m = Windows::find<MDIForm1>();
        m->kcgl->trigger();
        QTreeWidget* list = nullptr;
        std::function<void()> press;
        const char* table = nullptr;
        QString what;
        int column = 2;
        if (window == QStringLiteral("商品损耗")) {
            Windows::find<Frmkc>()->Toolbar1_ButtonClick(4);
            auto* d = Windows::find<FrmSh>();
            d->Text1->setText(QStringLiteral("1"));
            list = d->ListView1;
            press = [d, button] {
                QTest::mouseClick(button == 2 ? d->Command2 : d->Command3, Qt::LeftButton);
            };
            table = "spsh", what = QStringLiteral("损耗记录"), column = 1;
        } else {
            if (window == QStringLiteral("销售管理"))
                m->xsgl->trigger();
            else if (window == QStringLiteral("采购管理"))
                m->cggl->trigger();
            StockPage* page = m->ActiveForm();
            list = page->ListView1;
            press = [page, button] { clickToolButton(page, button); };
            if (window == QStringLiteral("库存管理"))
                table = "spkc", what = QStringLiteral("商品"), column = 1;
            else if (window == QStringLiteral("销售管理"))
                table = "spxs", what = QStringLiteral("销售单");
            else
                table = "spcg", what = QStringLiteral("采购单");
        }
        ListInput::click(list, QStringLiteral("n2"), column);
        const qint64 chosen = ReportRows::selectedId(list);
        QVERIFY(chosen != 0);
        write({elsewhere == QLatin1String("delete")
                   ? QStringLiteral("delete from %1 where id = %2").arg(QLatin1String(table)).arg(chosen)
                   : QStringLiteral("update spcg set cgrq = '2020-01-01' where id = %1").arg(chosen)});
        QVERIFY(OtherWrites::check());
        QVERIFY(!ReportRows::rowOf(list, chosen));
        QCOMPARE(ReportRows::selectedId(list), 0);
        const QString rows =
            stockRows() + stored("select count(*) from spcg") + stored("select count(*) from spsh");

        press();
        QCOMPARE(f->messages().texts(), message.isEmpty()
                                            ? QStringList()
                                            : QStringList{QStringLiteral("该%1已经不存在！").arg(what)});
        f->messages().clear();
        press();
        // As with no row highlighted.
        QCOMPARE(f->messages().texts(), window == QStringLiteral("库存管理") && button == 2
                                            ? QStringList{QStringLiteral("您还未选择要修改的商品！")}
                                            : QStringList());
        QCOMPARE(stockRows() + stored("select count(*) from spcg") + stored("select count(*) from spsh"),
                 rows);
        // No dialog opened on another row.
        QVERIFY(!Windows::find<Dlgxgsp>() && !Windows::find<dlgxgcgd>() && !Windows::find<Dlgxgxsd>());
    }
};

QUORVEL_TEST(TestGoneEntries)
#include "tst_goneentries.moc"
