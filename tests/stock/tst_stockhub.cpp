// What a stock dialog changes or finds reaches the window that shows it, and only through the
// announcement: the hub for a goods category, the search's own signal for the sales it found. With
// the announcer silent the window keeps what it showed.

#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "stock/DlgAddkc.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgsplb.h"
#include "stock/Frmxs.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

enum class Change { GoodsCategoryAdded, SalesFound };

const QString kNew = QStringLiteral("家庭");

struct Steps
{
    QObject* announcer;                // what a silent run blocks
    std::function<void()> change;      // the user's change or search in the dialog
    std::function<QStringList()> what; // what the window shows: the categories, the sales' customers
};

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Clicks the button the toolbar made for the action instead of triggering the action, so the test
// takes the user's path. A caption that matches nothing clicks nothing.
void clickToolButton(QToolBar* bar, const QString& caption)
{
    for (QAction* a : bar->actions())
        if (a->text() == caption)
            QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template at global
// scope. It lets the enum travel through the data table to QFETCH.
Q_DECLARE_METATYPE(Change)

class TestStockHub : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Opens the windows and seeds the rows but makes no change yet, so the caller can read the
    // list before and after. The returned functions hold bare window pointers and may run only
    // until cleanup() closes the windows.
    static Steps prepare(Change change)
    {
        switch (change) {
        case Change::GoodsCategoryAdded: {
            auto* add = Windows::get<DlgAddkc>();
            add->show();
            QTest::mouseClick(add->Command2, Qt::LeftButton);
            auto* categories = Windows::find<Dlgsplb>();
            return {&hub(),
                    [categories] {
                        categories->Text1->setText(kNew);
                        QTest::mouseClick(categories->Command1, Qt::LeftButton);
                    },
                    [add] { return items(add->Combo1); }};
        }
        case Change::SalesFound: {
            StockSeed::account(QStringLiteral("现金"), 0);
            StockSeed::goods(QStringLiteral("水果"), QStringLiteral("苹果"), 10, 5);
            Sale mine =
                StockSeed::sale(QStringLiteral("水果"), QStringLiteral("苹果"), 1, 8, QStringLiteral("现金"));
            // The copy is taken before the customer is changed, so the two sales differ in the
            // customer alone and a search by customer can tell them apart.
            Sale other = mine;
            mine.kehu = kNew;
            TradeStore::addSale(mine);
            TradeStore::addSale(other);
            auto* sales = Windows::get<Frmxs>();
            sales->show();
            clickToolButton(sales->Toolbar1, QStringLiteral("销售统计"));
            auto* search = Windows::find<DlgXstj>();
            return {search,
                    [search] {
                        search->Combo4->setEditText(QStringLiteral("客户乙"));
                        QTest::mouseClick(search->Command1, Qt::LeftButton);
                    },
                    [sales] { return StockSeed::column(sales->ListView1, 9); }};
        }
        }
        // Reached only by a value outside the enum. The null announcer then fails the caller's
        // QVERIFY before an empty function is called.
        return {};
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The windows go first, while the fixture they were opened under still exists.
        Windows::closeAll();
        f.reset();
    }

    void changeReachesTheWindow_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("heard");
        const QList<std::pair<const char*, Change>> changes{
            {"goods category added", Change::GoodsCategoryAdded},
            {"sales found", Change::SalesFound},
        };
        for (const auto& [name, change] : changes) {
            QTest::addRow("%s", name) << change << true;
            QTest::addRow("%s, announcer silent", name) << change << false;
        }
    }
    void changeReachesTheWindow()
    {
        QFETCH(Change, change);
        QFETCH(bool, heard);
        const Steps steps = prepare(change);
        QVERIFY(steps.announcer);
        const QStringList before = steps.what();
        {
            // A null pointer makes the blocker do nothing. Otherwise only the announcer's own
            // signals are held back: the button inside the dialog is another object, so its click
            // still arrives and the change itself takes place.
            const QSignalBlocker silent(heard ? nullptr : steps.announcer);
            steps.change();
        }
        // One comparison serves both runs: a heard change must alter the list, a silent one must
        // leave it as it was.
        QCOMPARE(steps.what() != before, heard);
    }
};

QUORVEL_TEST(TestStockHub)
#include "tst_stockhub.moc"
