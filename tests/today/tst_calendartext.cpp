/*
 * Checks the calendar at two levels: the CalendarText functions that work out a month's grid and
 * each cell's text, then a live UserControl1 driven through its year box, year buttons and day
 * labels. The grid checks take plain years and months and need no window. The widget checks create
 * a Fixture first, since it supplies today's date and records the message boxes, and then compare
 * the box, the grid and the selected date, which must agree after each action. The same
 * leadingBlanks that the first test pins down is used later to find the cell of day 1.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "today/CalendarText.h"
#include "today/UserControl1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Clicks the day label of the cell holding `day` of the month shown.
void clickDay(UserControl1& calendar, int day)
{
    // Ri(i) and Label1[i] share one index, so the cell found by its text is also the label to
    // click. Blank cells never match a day number.
    for (int i = 0; i < UserControl1::CellCount; ++i) {
        if (calendar.Ri(i) == QString::number(day)) {
            QTest::mouseClick(calendar.Label1[size_t(i)], Qt::LeftButton);
            return;
        }
    }
    // QFAIL records the failure and leaves only this helper; the calling test carries on with its
    // next line.
    QFAIL("no such day shown");
}

} // namespace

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
        // Weeks start on Monday: 1 February 1900 was a Thursday, hence 3 blanks. 1900 is no leap
        // year although 4 divides it, while 2000 in the next row is one.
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
        // Cells count from 0. June 2025 has 6 blanks and 30 days, so day 30 sits in cell 6 + 30 -
        // 1 = 35 and cell 36 must give 0.
        QCOMPARE(CalendarText::dayInCell(year, month, blanks + length - 1), length);
        QVERIFY(blanks + length <= CalendarText::Cells);
        // A month that starts on Monday has no cell before day 1; the index would be -1.
        if (blanks > 0)
            QCOMPARE(CalendarText::dayInCell(year, month, blanks - 1), 0);
        QCOMPARE(CalendarText::dayInCell(year, month, blanks + length), 0);
    }

    void cellTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("festival");
        // Both festivals fall on this date, and the cell has room for one: the solar one wins.
        QTest::newRow("national day over mid-autumn") << QDate(2001, 10, 1) << "国庆" << true;
        QTest::newRow("spring festival") << QDate(2008, 2, 7) << "春节" << true;
        // The first day of a lunar month shows the month's name instead of 初一, and it does not
        // count as a festival.
        QTest::newRow("leap month's first day") << QDate(2020, 5, 23) << "闰四月" << false;
        // The last lunar month has 29 or 30 days, so the eve cannot be tied to a fixed day number;
        // this row and the next cover both lengths.
        QTest::newRow("eve after a 29-day month") << QDate(2025, 1, 28) << "除夕" << true;
        QTest::newRow("eve after a 30-day month") << QDate(2023, 1, 21) << "除夕" << true;
        QTest::newRow("lantern festival") << QDate(2024, 2, 24) << "元宵" << true;
        QTest::newRow("dragon boat after a leap month") << QDate(2020, 6, 25) << "端午" << true;
        QTest::newRow("plain day") << QDate(2024, 2, 12) << "初三" << false;
        QTest::newRow("first day of a month") << QDate(2024, 3, 10) << "二月" << false;
        QTest::newRow("before the table: no lunar text") << QDate(1900, 2, 1) << "" << false;
        // A solar festival needs only the month and day, so it does not depend on the lunar
        // table's range.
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

    // The home calendar's year box: a year it cannot show is said so, and the calendar goes on from
    // the year it showed (today: December 2026).
    void yearBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("box"); // the year box afterwards
        QTest::addColumn<int>("shown");   // the year the grid shows afterwards
        QTest::newRow("after the last year") << "2200" << true << "2026" << 2026;
        QTest::newRow("before the first year") << "1899" << true << "2026" << 2026;
        // The first four keys make 2026, which is accepted; only the fifth is refused, and the
        // message quotes all five digits.
        QTest::newRow("five digits") << "20266" << true << "2026" << 2026;
        QTest::newRow("a letter") << "2O" << true << "2026" << 2026;
        QTest::newRow("still being typed") << "20" << false << "20" << 2026;
        QTest::newRow("emptied") << "" << false << "" << 2026;
        QTest::newRow("a year it shows") << "2100" << false << "2100" << 2100;
    }
    void yearBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, box);
        QFETCH(int, shown);
        Fixture f;
        UserControl1 calendar;
        calendar.show();
        QSignalSpy clicks(&calendar, &UserControl1::DateClick);
        calendar.Text1->setFocus();
        // The box already holds the current year, so it is emptied first; otherwise the typed keys
        // would be added to it.
        calendar.Text1->selectAll();
        QTest::keyClick(calendar.Text1, Qt::Key_Delete);
        QTest::keyClicks(calendar.Text1, typed);
        const QStringList said = f.messages().texts();
        // Keys arrive one by one, so this also proves that the unfinished prefixes of a refused
        // year raise no message of their own.
        QCOMPARE(said.size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(said.first(), QStringLiteral("日历只能显示1900年至2100年，“%1”不能显示！").arg(typed));
        QCOMPARE(calendar.Text1->text(), box);
        int year = 0;
        int month = 0;
        QVERIFY(calendar.shownMonth(&year, &month));
        QCOMPARE(QDate(year, month, 1), QDate(shown, 12, 1));
        QCOMPARE(calendar.Ri(CalendarText::leadingBlanks(shown, 12)), QStringLiteral("1"));

        // Day clicks and the year buttons go on from the year shown.
        clickDay(calendar, 24);
        // The spy has listened since before the typing, so a count of 1 also shows that changing
        // the year emits no DateClick.
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(calendar.Value(), QDate(shown, 12, 24));
        QTest::mouseClick(calendar.Command2, Qt::LeftButton); // ∨
        // The step starts from the year shown, not from the box's text: with "20" typed the result
        // is 2025, not 19.
        QCOMPARE(calendar.Text1->text(), QString::number(shown - 1));
        clickDay(calendar, 25);
        QCOMPARE(calendar.Value(), QDate(shown - 1, 12, 25));
        // Shows that the grid was redrawn: December 2026 has day 1 in cell 1, December 2025 starts
        // on a Monday and has it in cell 0.
        QCOMPARE(calendar.Ri(CalendarText::leadingBlanks(shown - 1, 12)), QStringLiteral("1"));
        QCOMPARE(f.messages().texts().size(), said.size());
    }

    void yearButtonsStopAtTheEnds_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("beyond");
        QTest::newRow("∧ from 2100") << "2100" << true << "2101";
        QTest::newRow("∨ from 1900") << "1900" << false << "1899";
    }
    void yearButtonsStopAtTheEnds()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, beyond);
        Fixture f;
        UserControl1 calendar;
        calendar.show();
        calendar.Text1->setText(start);
        (up ? calendar.Command1_Click() : calendar.Command2_Click());
        // The list holds exactly one message, so setting the end year itself was accepted silently
        // and only the step beyond it was refused.
        QCOMPARE(f.messages().texts(),
                 QStringList{QStringLiteral("日历只能显示1900年至2100年，“%1”不能显示！").arg(beyond)});
        QCOMPARE(calendar.Text1->text(), start);
        int year = 0;
        int month = 0;
        QVERIFY(calendar.shownMonth(&year, &month));
        QCOMPARE(year, start.toInt());
    }
};

QUORVEL_TEST(TestCalendarText)
#include "tst_calendartext.moc"
