#include "FinanceSeed.h"
#include "support/TestRegistry.h"

#include "ui/ColumnFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

namespace {

// The list on the finance window's tab `tab`.
QTreeWidget* listOn(Frmcw* w, int tab)
{
    return tab == Frmcw::AccountTab ? w->ListView1 : tab == Frmcw::IncomeTab ? w->ListView2 : w->ListView3;
}

// Every shown column of `list` inside its viewport: nothing behind a sideways scroll bar.
bool columnsInside(const QTreeWidget* list, QString* widths)
{
    widths->clear();
    int used = 0;
    for (int column = 0; column < list->columnCount(); ++column) {
        if (!list->isColumnHidden(column)) {
            used += list->columnWidth(column);
            *widths += QStringLiteral("%1 ").arg(list->columnWidth(column));
        }
    }
    *widths += QStringLiteral("in %1").arg(list->viewport()->width());
    return used <= list->viewport()->width() && list->horizontalScrollBar()->maximum() == 0;
}

// A user's drag of the right edge of `column`'s heading by `by` pixels.
void dragHeading(QTreeWidget* list, int column, int by)
{
    QHeaderView* header = list->header();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(header->viewport(), QPoint(edge + by * step / 5, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + by, y));
}

} // namespace

// The finance window's lists as the user reaches them with the mouse: a click on a tab refills the
// tab's list while the button is still down, and only a drag on a heading's edge is the user's width.
class TestColumnsByMouse : public QObject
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

    void aClickedTabShowsEveryColumn_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("帐户管理") << int(Frmcw::AccountTab);
        QTest::newRow("收入管理") << int(Frmcw::IncomeTab);
        QTest::newRow("支出管理") << int(Frmcw::ExpenseTab);
    }
    void aClickedTabShowsEveryColumn()
    {
        QFETCH(int, tab);
        account(QStringLiteral("钱包"), 1500);
        record(Income, QStringLiteral("钱包"), 1500);
        record(Expense, QStringLiteral("钱包"), 1200, QDate(2026, 12, 13), QStringLiteral("午饭"),
               QStringLiteral("餐饮"));
        Frmcw* w = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTabBar* bar = w->SSTab1->tabBar();
        const QPoint at = bar->tabRect(tab).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        QCOMPARE(w->SSTab1->currentIndex(), tab);
        QTreeWidget* list = listOn(w, tab);
        QString widths;
        QTRY_VERIFY2(columnsInside(list, &widths), qPrintable(widths)); // laid out while the button is held
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
        QTRY_VERIFY2(columnsInside(list, &widths), qPrintable(widths));

        // 刷新 of a record tab keeps the list so.
        if (tab != Frmcw::AccountTab) {
            QTest::mouseClick(tab == Frmcw::IncomeTab ? w->Command15 : w->Command16, Qt::LeftButton);
            QTRY_VERIFY2(columnsInside(list, &widths), qPrintable(widths));
        }
    }

    // A heading's edge dragged by the user keeps its width through a refill of the list.
    void aDraggedWidthOutlivesARefill()
    {
        account(QStringLiteral("钱包"), 1500);
        record(Income, QStringLiteral("钱包"), 1500);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTreeWidget* list = w->ListView2;
        QString widths;
        QTRY_VERIFY2(columnsInside(list, &widths), qPrintable(widths));
        Ui::fitColumnsNow(list); // what the rule gives it before the drag
        const int before = list->columnWidth(2);
        dragHeading(list, 2, 40);
        Ui::fitColumnsNow(list); // the rule, run again, keeps the user's width
        QCOMPARE(list->columnWidth(2), before + 40);
        w->RefreshIncomeTab();
        Ui::fitColumnsNow(list);
        QCOMPARE(list->columnWidth(2), before + 40);
    }
};

QUORVEL_TEST(TestColumnsByMouse)
#include "tst_columnsbymouse.moc"
