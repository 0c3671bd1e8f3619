/*
 * Checks the free functions of ui/Helpers.h against tables of inputs and expected results, without
 * showing a window. Some tests cover text and numbers: the number check, the time text, trimming,
 * and the pixel and zoom arithmetic. The others build a small tree list in memory, give its cells
 * a known colour, call the function and read texts and colours back, so that cells which had to
 * stay untouched are checked too.
 */
#include "support/TestRegistry.h"

#include "ui/Helpers.h"

#include <QSize>
#include <QTest>
#include <QTreeWidget>
#include <limits>

namespace {

// A report list as the windows build it: hidden id column 0, then visible columns.
std::unique_ptr<QTreeWidget> reportList(const QList<QStringList>& rows, int columns = 4)
{
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(columns);
    list->setColumnHidden(0, true);
    // The list takes ownership of the items, so they are freed together with it.
    for (const QStringList& texts : rows)
        list->addTopLevelItem(new QTreeWidgetItem(texts));
    return list;
}

// Gives one colour for each text of the item, the hidden column 0 included, so four texts yield
// four colours.
QList<QColor> colours(const QTreeWidgetItem* item)
{
    QList<QColor> result;
    for (int c = 0; c < item->columnCount(); ++c)
        result << item->foreground(c).color();
    return result;
}

// Cells need a starting colour because one that was never set reads back as black, which is also a
// colour that ColorListRow gives.
void paint(QTreeWidgetItem* item, const QColor& colour)
{
    for (int c = 0; c < item->columnCount(); ++c)
        item->setForeground(c, colour);
}

// Neither function under test produces this colour, so a cell that is still blue was left alone.
const QColor blue(0, 0, 255);

} // namespace

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    // The rows show a check of single characters, not of a whole number: digits, points and minus
    // signs pass in any place and any amount, and an empty text passes. A true result therefore
    // does not mean that the text can be converted, as ".." and "1-2" show.
    void isNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("decimal") << QStringLiteral("12.5") << true;
        QTest::newRow("negative") << QStringLiteral("-3") << true;
        QTest::newRow("two points") << QStringLiteral("..") << true;
        QTest::newRow("lone minus") << QStringLiteral("-") << true;
        QTest::newRow("minus inside") << QStringLiteral("1-2") << true;
        QTest::newRow("blank between digits") << QStringLiteral("1 2") << false;
        QTest::newRow("comma") << QStringLiteral("1,5") << false;
        QTest::newRow("full-width digits") << QStringLiteral("１２") << false;
        QTest::newRow("plus sign") << QStringLiteral("+3") << false;
        QTest::newRow("trailing letter") << QStringLiteral("12a") << false;
        QTest::newRow("exponent") << QStringLiteral("1e5") << false;
        QTest::newRow("tab") << QStringLiteral("12\t") << false;
        // 40000 characters is more than a signed 16-bit counter can hold. The row after it has its
        // one bad character at the very end, so the text must be read through to the last.
        QTest::newRow("longer than 32767") << QString(40000, QLatin1Char('7')) << true;
        QTest::newRow("long with bad last") << QString(40000, QLatin1Char('7')) + QLatin1Char('x') << false;
    }
    void isNumberText()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsNumberText(text), expected);
    }

    void spentTimeText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00小时00分00秒");
        QTest::newRow("59 s") << qint64(59) << QStringLiteral("00小时00分59秒");
        QTest::newRow("one hour") << qint64(3600) << QStringLiteral("01小时00分00秒");
        // 3725 is 3600 + 2 * 60 + 5, hence 01, 02 and 05.
        QTest::newRow("1:02:05") << qint64(3725) << QStringLiteral("01小时02分05秒");
        QTest::newRow("day less a second") << qint64(24 * 3600 - 1) << QStringLiteral("23小时59分59秒");
        // Hours have at least two digits and grow as needed; they do not roll over into days.
        QTest::newRow("100 hours") << qint64(100 * 3600) << QStringLiteral("100小时00分00秒");
        QTest::newRow("32768 hours") << qint64(32768) * 3600 + 61 << QStringLiteral("32768小时01分01秒");
        // A negative time is written once as a whole, not as minus hours, minus minutes and minus seconds.
        QTest::newRow("minus one") << qint64(-1) << QStringLiteral("-00小时00分01秒");
        QTest::newRow("minus 1:02:05") << qint64(-3725) << QStringLiteral("-01小时02分05秒");
        QTest::newRow("minus one hour") << qint64(-3600) << QStringLiteral("-01小时00分00秒");
        // The smallest qint64 has no positive counterpart in that type, so simply negating it
        // would overflow. Its size is 2562047788015215 * 3600 + 1808, and 1808 seconds are 30
        // minutes and 8 seconds.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                                  << QStringLiteral("-2562047788015215小时30分08秒");
    }
    void spentTimeText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(SpentTimeText(seconds), expected);
    }

    void statusToWords_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("colour"); // of the visible columns; blue = left as it was
        QTest::newRow("0 open") << QStringLiteral("0") << QStringLiteral("执行") << blue;
        QTest::newRow("1 done") << QStringLiteral("1") << QStringLiteral("完成") << QColor(36, 88, 33);
        QTest::newRow("2 given up") << QStringLiteral("2") << QStringLiteral("放弃") << QColor(115, 115, 115);
        QTest::newRow("3 delayed") << QStringLiteral("3") << QStringLiteral("拖延") << QColor(255, 0, 0);
        // An unknown status keeps both its text and its colour. The match is on the whole text, so
        // "10" is not taken for "1", nor is " 1" with its blank.
        QTest::newRow("9 unknown") << QStringLiteral("9") << QStringLiteral("9") << blue;
        QTest::newRow("10 not a prefix match") << QStringLiteral("10") << QStringLiteral("10") << blue;
        QTest::newRow("blank before code") << QStringLiteral(" 1") << QStringLiteral(" 1") << blue;
        QTest::newRow("empty") << QString() << QString() << blue;
        // A status that is already a word still gets its colour, so running the function again on
        // a converted list gives the same result.
        QTest::newRow("word already there")
            << QStringLiteral("完成") << QStringLiteral("完成") << QColor(36, 88, 33);
        QTest::newRow("delayed word")
            << QStringLiteral("拖延") << QStringLiteral("拖延") << QColor(255, 0, 0);
    }
    void statusToWords()
    {
        QFETCH(QString, status);
        QFETCH(QString, word);
        QFETCH(QColor, colour);
        // The status sits in column 2; column 1 holds a title that looks like a code.
        auto list = reportList(
            {{QStringLiteral("7"), QStringLiteral("1"), status, QStringLiteral("x")},
             {QStringLiteral("8"), QStringLiteral("t"), QStringLiteral("0"), QStringLiteral("y")}});
        QTreeWidgetItem* row = list->topLevelItem(0);
        paint(row, blue);
        // Columns count from 0 here, so 2 is the third one, the status.
        StatusToWords(list.get(), 2);
        QCOMPARE(row->text(0), QStringLiteral("7"));
        QCOMPARE(row->text(1), QStringLiteral("1"));
        QCOMPARE(row->text(2), word);
        QCOMPARE(row->text(3), QStringLiteral("x"));
        // The whole visible row takes the colour, not just the status cell, while the hidden id
        // column keeps its own.
        QCOMPARE(colours(row), (QList<QColor>{blue, colour, colour, colour}));
        // Every row is rewritten, not just the first.
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("执行"));
    }

    void statusToWordsLeavesNarrowListsAlone()
    {
        // The lone cell holds "1", a valid code that would turn into "完成" if the function touched
        // it.
        auto single = reportList({{QStringLiteral("1")}}, 1);
        StatusToWords(single.get(), 0);
        StatusToWords(single.get(), 1);
        QCOMPARE(single->topLevelItem(0)->text(0), QStringLiteral("1"));

        // A column past the last one is ignored instead of reading a missing sub-item.
        auto list = reportList({{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1")}}, 3);
        // Valid columns of this list are 0 to 2, so 3 is just past the end. Columns 1 and 2 hold
        // the code "1" and would show any rewriting.
        StatusToWords(list.get(), 3);
        StatusToWords(list.get(), 0);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("5"));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("1"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("1"));
    }

    void colorListRow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0 red") << 0 << QColor(255, 0, 0);
        QTest::newRow("1 dark rose") << 1 << QColor(102, 62, 79);
        // Modes 0 and 1 have colours of their own; 2 and the other values tried, negative or
        // large, give black.
        QTest::newRow("2 black") << 2 << QColor(0, 0, 0);
        QTest::newRow("negative black") << -1 << QColor(0, 0, 0);
        QTest::newRow("large black") << 99 << QColor(0, 0, 0);
    }
    void colorListRow()
    {
        QFETCH(int, mode);
        QFETCH(QColor, colour);
        auto list = reportList(
            {{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
             {QStringLiteral("2"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")},
             {QStringLiteral("3"), QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")}});
        const QColor red(255, 0, 0);
        for (int i = 0; i < 3; ++i)
            paint(list->topLevelItem(i), red);
        // Row 2 is topLevelItem(1). The rows on both sides must stay red, and so must the hidden
        // column of the row itself.
        ColorListRow(list.get(), mode, 2); // rows count from 1
        QCOMPARE(colours(list->topLevelItem(1)), (QList<QColor>{red, colour, colour, colour}));
        QCOMPARE(colours(list->topLevelItem(0)), (QList<QColor>{red, red, red, red}));
        QCOMPARE(colours(list->topLevelItem(2)), (QList<QColor>{red, red, red, red}));
    }

    void colorListRowIgnoresMissingRows()
    {
        auto list = reportList(
            {{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}});
        paint(list->topLevelItem(0), blue);
        // The list has one row, so 0 and 2 lie just outside the valid range on either side. The
        // empty list has no row 1, and the single-column list has no visible column to colour.
        ColorListRow(list.get(), 0, 0);
        ColorListRow(list.get(), 0, 2);
        auto empty = reportList({});
        ColorListRow(empty.get(), 0, 1);
        auto single = reportList({{QStringLiteral("1")}}, 1);
        paint(single->topLevelItem(0), blue);
        ColorListRow(single.get(), 0, 1);
        QCOMPARE(colours(list->topLevelItem(0)), (QList<QColor>{blue, blue, blue, blue}));
        QCOMPARE(colours(single->topLevelItem(0)), QList<QColor>{blue});
    }

    // Only the ordinary space is removed, and only at the ends. QString::trimmed() would also take
    // tabs, line breaks and the wide spaces, so it cannot replace this function.
    void vbTrim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces both ends") << QStringLiteral("  a b  ") << QStringLiteral("a b");
        QTest::newRow("only spaces") << QStringLiteral("   ") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("tabs stay") << QStringLiteral("\ta\t") << QStringLiteral("\ta\t");
        QTest::newRow("line breaks stay") << QStringLiteral(" \r\nx\n ") << QStringLiteral("\r\nx\n");
        QTest::newRow("ideographic space stays") << QStringLiteral("　任务　") << QStringLiteral("　任务　");
        QTest::newRow("no-break space stays") << QStringLiteral(" \u00a0a ") << QStringLiteral("\u00a0a");
    }
    void vbTrim()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The leading :: reaches the free function. Inside the class the plain name would find the
        // test slot of the same name, as it would for twips and zoomStep below.
        QCOMPARE(::vbTrim(text), expected);
    }

    // Fifteen units make one pixel, rounded to the nearest: 7 / 15 is below a half and gives 0, 8
    // / 15 is above it and gives 1. Negative values mirror the positive ones.
    void twips_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("rounds down") << 7 << 0;
        QTest::newRow("rounds up") << 8 << 1;
        QTest::newRow("one inch") << 1440 << 96;
        QTest::newRow("negative") << -15 << -1;
        QTest::newRow("negative rounds up") << -8 << -1;
        QTest::newRow("negative rounds down") << -7 << 0;
        // 2147483647 is 143165576 * 15 + 7, so it rounds down. Adding half a pixel before dividing
        // would overflow a 32-bit int here. The smallest int leaves a remainder of 8 and rounds
        // away from zero.
        QTest::newRow("largest") << std::numeric_limits<int>::max() << 143165576;
        QTest::newRow("smallest") << std::numeric_limits<int>::min() << -143165577;
    }
    void twips()
    {
        QFETCH(int, value);
        QFETCH(int, pixels);
        QCOMPARE(::twips(value), pixels);
    }

    // Each step changes both sides by a hundredth, by one pixel at least, never below one pixel.
    void zoomStep_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("larger");
        QTest::addColumn<QSize>("expected");
        // Each side takes its own hundredth: 300 changes by 3 and 200 by 2, which keeps the
        // proportions.
        QTest::newRow("large grows by a hundredth") << QSize(300, 200) << true << QSize(303, 202);
        QTest::newRow("large shrinks by a hundredth") << QSize(300, 200) << false << QSize(297, 198);
        // A hundredth of 99 or 49 is 0 in whole numbers, so the one-pixel minimum is what moves
        // these sizes at all.
        QTest::newRow("below 100 px still grows") << QSize(99, 49) << true << QSize(100, 50);
        QTest::newRow("small shrinks by a pixel") << QSize(40, 10) << false << QSize(39, 9);
        // One pixel less would give 0 by 0, an empty size, so the step stops at 1.
        QTest::newRow("one pixel is the least") << QSize(1, 1) << false << QSize(1, 1);
    }
    void zoomStep()
    {
        QFETCH(QSize, size);
        QFETCH(bool, larger);
        QFETCH(QSize, expected);
        QCOMPARE(::zoomStep(size, larger), expected);
    }
};

QUORVEL_TEST(TestHelpers)
#include "tst_helpers.moc"
