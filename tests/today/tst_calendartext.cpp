#include "support/TestRegistry.h"

#include "today/CalendarText.h"

#include <QTest>

class TestCalendarText : public QObject
{
    Q_OBJECT

private slots:
    void monthShape_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("blanks");
        QTest::addColumn<int>("length");
        QTest::newRow("February 1900") << 1900 << 2 << 3 << 28;
        QTest::newRow("February 2000") << 2000 << 2 << 1 << 29;
        QTest::newRow("February 2023") << 2023 << 2 << 2 << 28;
        QTest::newRow("February 2024") << 2024 << 2 << 3 << 29;
        QTest::newRow("March 2025 starts Saturday") << 2025 << 3 << 5 << 31;
        QTest::newRow("June 2025 starts Sunday") << 2025 << 6 << 6 << 30;
        QTest::newRow("December 2026 starts Tuesday") << 2026 << 12 << 1 << 31;
    }
    void monthShape()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, blanks);
        QFETCH(int, length);
        QCOMPARE(CalendarText::leadingBlanks(year, month), blanks);
        QCOMPARE(CalendarText::monthLength(year, month), length);
        // Every day has a cell: the first after the blanks, the last within six weeks.
        QCOMPARE(CalendarText::dayInCell(year, month, blanks), 1);
        QCOMPARE(CalendarText::dayInCell(year, month, blanks + length - 1), length);
        QVERIFY(blanks + length <= CalendarText::Cells);
        if (blanks > 0)
            QCOMPARE(CalendarText::dayInCell(year, month, blanks - 1), 0);
        QCOMPARE(CalendarText::dayInCell(year, month, blanks + length), 0);
    }

    void cellTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("festival");
        QTest::newRow("national day over mid-autumn") << QDate(2001, 10, 1) << "国庆" << true;
        QTest::newRow("spring festival") << QDate(2008, 2, 7) << "春节" << true;
        QTest::newRow("leap month's first day") << QDate(2020, 5, 23) << "闰四月" << false;
        QTest::newRow("eve after a 29-day month") << QDate(2025, 1, 28) << "除夕" << true;
        QTest::newRow("eve after a 30-day month") << QDate(2023, 1, 21) << "除夕" << true;
        QTest::newRow("lantern festival") << QDate(2024, 2, 24) << "元宵" << true;
        QTest::newRow("dragon boat after a leap month") << QDate(2020, 6, 25) << "端午" << true;
        QTest::newRow("plain day") << QDate(2024, 2, 12) << "初三" << false;
        QTest::newRow("first day of a month") << QDate(2024, 3, 10) << "二月" << false;
        QTest::newRow("before the table: no lunar text") << QDate(1900, 2, 1) << "" << false;
        QTest::newRow("before the table: solar festival stays") << QDate(1900, 1, 1) << "元旦" << true;
        QTest::newRow("after the table: solar festival stays") << QDate(2101, 2, 14) << "情人" << true;
    }
    void cellTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QFETCH(bool, festival);
        const CalendarCellText cell = CalendarText::cellText(date);
        QCOMPARE(cell.text, text);
        QCOMPARE(cell.festival, festival);
    }
};

QUORVEL_TEST(TestCalendarText)
#include "tst_calendartext.moc"
