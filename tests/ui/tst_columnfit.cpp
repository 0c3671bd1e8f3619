/*
 * Checks how a report list divides its width, first as plain arithmetic and then on real widgets.
 * The table-driven test hands column descriptions to Ui::shareWidth and compares exact widths. The
 * widget tests show a list, wait until it is exposed, and then look at cut cells, tooltips and
 * column widths, since a fit needs a real viewport. The remaining test compares remembered text
 * widths with the font's own metrics.
 */
#include "support/TestRegistry.h"

#include "ui/ColumnFit.h"
#include "ui/Controls.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

// Needed so a whole list of columns can be one cell of the data table.
Q_DECLARE_METATYPE(QList<Ui::Column>)

namespace {

Ui::Column text(int need, int design, int floor = 50)
{
    return Ui::Column{need, design, floor, false};
}

// The least width equals the needed width, so a value column is never squeezed below its content,
// while a text column may shrink to its floor.
Ui::Column value(int need, int design)
{
    return Ui::Column{need, design, need, true};
}

// The tooltip the list shows with the mouse resting on `item`'s cell in `column`.
QString tipAt(QTreeWidget* list, QTreeWidgetItem* item, int column)
{
    const QRect cell = list->visualRect(list->indexFromItem(item, column));
    const QPoint at = cell.center();
    // The event is sent directly, so the test does not depend on the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    // Hiding may take effect with a delay. Without the wait, the next call could read this tip as
    // its own.
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    return tip;
}

} // namespace

// How report lists share their width among their columns.
class TestColumnFit : public QObject
{
    Q_OBJECT

private slots:
    void sharesTheWidth_data()
    {
        QTest::addColumn<QList<Ui::Column>>("columns");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("stretch");
        QTest::addColumn<QList<int>>("widths");
        // The columns start at the larger of need and design, 300, 100 and 60, which is 460. The
        // remaining 40 of 500 goes to column 0, making 340.
        QTest::newRow("room for all: the window's widths, values wider, the rest to the stretching column")
            << QList<Ui::Column>{text(300, 100), value(80, 100), text(40, 60)} << 500 << 0
            << QList<int>{340, 100, 60};
        QTest::newRow("no stretching column: the rest stays empty")
            << QList<Ui::Column>{text(120, 100), value(80, 100)} << 500 << -1 << QList<int>{120, 100};
        // The values take 115 + 77 = 192 of 410. The 218 left is split evenly, 109 for each text.
        QTest::newRow("tight: amounts and dates whole, the long texts share the rest")
            << QList<Ui::Column>{text(270, 270), text(220, 220), value(115, 169), value(77, 169)} << 410 << -1
            << QList<int>{109, 109, 115, 77};
        // An even share would be 100, but the middle text needs only 60. The 240 left gives the
        // other two 120 each.
        QTest::newRow("tight: a short text keeps its width, the long ones share")
            << QList<Ui::Column>{text(400, 100), text(60, 100), text(400, 100)} << 300 << -1
            << QList<int>{120, 60, 120};
        // The needs are 150 + 100 = 250, which leaves 50. The first column takes all of it to
        // reach its design width of 200, so the second stays at 100.
        QTest::newRow("every value fits once the window's extra width goes: given back in order")
            << QList<Ui::Column>{text(150, 200), value(100, 200)} << 300 << 0 << QList<int>{200, 100};
        // The value's 100 leaves 50 for two texts, but neither goes below 80, so the total is 260
        // in a room of 150.
        QTest::newRow("far too narrow: texts keep their least width, the list scrolls sideways")
            << QList<Ui::Column>{text(400, 100, 80), text(400, 100, 80), value(100, 100)} << 150 << -1
            << QList<int>{80, 80, 100};
    }
    void sharesTheWidth()
    {
        QFETCH(QList<Ui::Column>, columns);
        QFETCH(int, room);
        QFETCH(int, stretch);
        QFETCH(QList<int>, widths);
        QCOMPARE(Ui::shareWidth(columns, room, stretch), widths);
    }

    // A list too narrow for its values, as a user sees it: the amount and the date show whole, the
    // long text ends in "…" and reads whole in its tooltip; widened, the list shows it whole.
    void aListShowsItsValuesAsRoomAllows()
    {
        QWidget window;
        auto* list = Ui::reportList(
            &window, "ListView1", 0, 0, 6000, 3000,
            {QStringLiteral("原因"), QStringLiteral("帐户"), QStringLiteral("金额"), QStringLiteral("日期")},
            {3000, 1500, 900, 900});
        const QString reason = QStringLiteral("出售老家房产的全部房款（扣除中介费和税费后）");
        const QString account = QStringLiteral("中国工商银行北京中关村支行工资储蓄卡");
        // The first text, "1", belongs to column 0, so the four titled columns are 1 to 4: the
        // reason is 1, the amount 3 and the date 4.
        auto* item =
            new QTreeWidgetItem(list, {QStringLiteral("1"), reason, account, QStringLiteral("286540317.65"),
                                       QStringLiteral("2026-12-03")});
        window.resize(list->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // These checks retry, because the columns may be fitted only after the window has handled
        // its events.
        for (int column : {3, 4})
            QTRY_VERIFY2(!Ui::cellIsCut(list, list->indexFromItem(item, column)),
                         qPrintable(item->text(column)));
        QVERIFY(Ui::cellIsCut(list, list->indexFromItem(item, 1)));
        QCOMPARE(tipAt(list, item, 1), reason);
        QCOMPARE(tipAt(list, item, 3), QString());
        int used = 0;
        for (int column = 1; column < list->columnCount(); ++column)
            used += list->columnWidth(column);
        QVERIFY(used <= list->viewport()->width()); // no sideways scrolling

        // The list is resized by hand and the window after it, so that the window does not clip
        // the wider list.
        list->resize(1100, list->height());
        window.resize(list->size());
        for (int column = 1; column < list->columnCount(); ++column)
            QTRY_VERIFY2(!Ui::cellIsCut(list, list->indexFromItem(item, column)),
                         qPrintable(item->text(column)));
        QCOMPARE(tipAt(list, item, 1), QString());
    }

    // Each text is measured once per font: a list given a larger font measures its texts anew.
    void remembersWidthsOfTheFontShown()
    {
        QTreeWidget list;
        const QString text = QStringLiteral("出售老家房产的全部房款");
        const int before = Ui::TextWidths(&list).of(text);
        QCOMPARE(before, list.fontMetrics().horizontalAdvance(text));
        QFont larger = list.font();
        // A font sized in pixels reports a point size of -1, so the unit actually in use is the
        // one doubled.
        if (larger.pointSizeF() > 0)
            larger.setPointSizeF(larger.pointSizeF() * 2);
        else
            larger.setPixelSize(larger.pixelSize() * 2);
        list.setFont(larger);
        // A width remembered by text alone would come back as the old value here.
        const int after = Ui::TextWidths(&list).of(text);
        QCOMPARE(after, list.fontMetrics().horizontalAdvance(text));
        QVERIFY(after > before);
    }

    // A column the user drags wider keeps its width, even in a list too narrow for every value.
    void aDraggedWidthStays()
    {
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("原因"), QStringLiteral("帐户")}, {1500, 1500});
        new QTreeWidgetItem(&list, {QStringLiteral("1"),
                                    QStringLiteral("出售老家房产的全部房款（扣除中介费和税费后）"),
                                    QStringLiteral("中国工商银行北京中关村支行工资储蓄卡")});
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Without this fit, the width noted below might not yet be the rule's, and the final
        // comparison would start from the wrong number.
        Ui::fitColumnsNow(&list); // what the rule gives it before the drag
        QHeaderView* header = list.header();
        const int before = list.columnWidth(1);
        // The last pixel inside column 1, close enough to its right border for the header to take
        // the press as a resize.
        const int edge = header->sectionViewportPosition(1) + before - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        // The header resizes while the mouse moves, so the drag goes in six steps of 10 pixels,
        // ending 60 to the right of the press.
        for (int x = edge + 10; x <= edge + 60; x += 10)
            QTest::mouseMove(header->viewport(), QPoint(x, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 60, y));
        Ui::fitColumnsNow(&list); // the rule, run again, keeps the user's width
        QCOMPARE(list.columnWidth(1), before + 60);
    }
};

QUORVEL_TEST(TestColumnFit)
#include "tst_columnfit.moc"
