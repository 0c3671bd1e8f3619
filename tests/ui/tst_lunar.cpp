/*
 * Checks the conversion of dates to lunar month-day texts in two ways: chosen dates against texts
 * written out by hand, and a sweep over the whole table against ICU's Chinese calendar. The sweep
 * takes its limits from the table itself, passes over the listed stretches where the two are known
 * to differ, and compares the remaining days as spelt text. Several of those stretches are pinned
 * by hand-written rows instead. Dates outside the table must give a null string.
 */
#include "support/TestRegistry.h"

#include "ui/Lunar.h"

#include <QDateTime>
#include <QTest>

#include <unicode/ucal.h>

namespace {

// Stretches where the table follows the published calendar and ICU does not. ICU finds new moons and
// solar terms with a short theory that is minutes off; these are the months whose start (or leap month)
// hangs on a few minutes around midnight in Beijing.
struct KnownDifference
{
    // Both ends belong to the stretch.
    QDate from, to;
    const char* why;
};

// A stretch starts at the earlier of the two month starts: ICU's 11-07 for 2018, the table's 02-06
// for 2027. It runs to the end of the month, since a start moved by one day shifts every day
// number after it. The two leap month entries cover 59 days, because both the leap month and its
// neighbour are named differently.
const KnownDifference kKnownDifferences[] = {
    {QDate(1922, 6, 25), QDate(1922, 8, 22), "leap month of 1922 repeats month 5, ICU says 6"},
    {QDate(1954, 2, 3), QDate(1954, 3, 4), "new year 1954 is 02-03, ICU says 02-04"},
    {QDate(1955, 2, 22), QDate(1955, 3, 23), "second month of 1955 starts 02-22, ICU says 02-23"},
    {QDate(1987, 7, 26), QDate(1987, 9, 22), "leap month of 1987 repeats month 6, ICU says 7"},
    {QDate(1999, 1, 17), QDate(1999, 2, 15), "last month of 1998 starts 01-17, ICU says 01-18"},
    {QDate(2012, 8, 17), QDate(2012, 9, 15), "seventh month of 2012 starts 08-17, ICU says 08-18"},
    {QDate(2018, 11, 7), QDate(2018, 12, 6), "tenth month of 2018 starts 11-08, ICU says 11-07"},
    {QDate(2027, 2, 6), QDate(2027, 3, 7), "new year 2027 is 02-06, ICU says 02-07"},
    {QDate(2030, 2, 2), QDate(2030, 3, 3), "new year 2030 is 02-03, ICU says 02-02"},
    {QDate(2070, 3, 12), QDate(2070, 4, 10), "second month of 2070 starts 03-12, ICU says 03-13"},
};

// Gives the stretch that holds the date, or null when ICU is expected to agree.
const KnownDifference* knownDifference(const QDate& d)
{
    for (const KnownDifference& k : kKnownDifferences)
        if (d >= k.from && d <= k.to)
            return &k;
    return nullptr;
}

// ICU's Chinese calendar, one object for the whole run (creating it per day is slow).
class IcuChinese
{
public:
    IcuChinese()
    {
        UErrorCode status = U_ZERO_ERROR;
        // Zero-terminated, because the length of -1 below makes ICU look for the end itself.
        const UChar utc[] = {u'U', u'T', u'C', 0};
        // The locale keyword picks the Chinese calendar; UCAL_DEFAULT leaves that choice to the
        // locale, where UCAL_GREGORIAN would override it.
        m_cal = ucal_open(utc, -1, "en@calendar=chinese", UCAL_DEFAULT, &status);
        if (U_FAILURE(status))
            m_cal = nullptr;
    }
    ~IcuChinese()
    {
        if (m_cal)
            ucal_close(m_cal);
    }
    bool ok() const { return m_cal != nullptr; }

    // The lunar month-day text of a date, spelt independently of the code under test.
    QString text(const QDate& d)
    {
        // ICU counts months from 0 and days from 1, so month 0 is 正 and month 11 is 腊, while day 1
        // needs index 0.
        static const QStringList months = QStringLiteral("正 二 三 四 五 六 七 八 九 十 十一 腊").split(u' ');
        static const QStringList days =
            QStringLiteral("初一 初二 初三 初四 初五 初六 初七 初八 初九 初十 十一 十二 十三 十四 十五 "
                           "十六 十七 十八 十九 二十 廿一 廿二 廿三 廿四 廿五 廿六 廿七 廿八 廿九 三十")
                .split(u' ');
        // ICU calls do nothing once the status holds a failure, so a single test after the last
        // call covers them all.
        UErrorCode status = U_ZERO_ERROR;
        // Noon UTC of the day; the calendar's astronomy runs on Beijing time whatever its zone.
        const double epochDays = double(d.toJulianDay() - QDate(1970, 1, 1).toJulianDay());
        // Days before 1970 come out negative and still land on noon: 1969-12-31 gives -86400 +
        // 43200 = -43200 seconds. Noon UTC is evening in Beijing, so both places have the same
        // date.
        ucal_setMillis(m_cal, (epochDays * 86400.0 + 43200.0) * 1000.0, &status);
        const int month = ucal_get(m_cal, UCAL_MONTH, &status);
        const bool leap = ucal_get(m_cal, UCAL_IS_LEAP_MONTH, &status) != 0;
        const int day = ucal_get(m_cal, UCAL_DATE, &status);
        if (U_FAILURE(status))
            return QStringLiteral("<ICU error>");
        // value() returns an empty string for an index out of range, so an odd month or day shows
        // up as a mismatch rather than a crash.
        return (leap ? QStringLiteral("闰") : QString()) + months.value(month) + QStringLiteral("月") +
               days.value(day - 1);
    }

private:
    // Owned by this object; null if opening failed, so check ok() before calling text().
    UCalendar* m_cal = nullptr;
};

} // namespace

class TestLunar : public QObject
{
    Q_OBJECT

private slots:
    void monthDayText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, QDate d, const char* text) {
            QTest::newRow(name) << d << QString::fromUtf8(text);
        };
        row("first day of the table", QDate(1921, 2, 8), "正月初一");
        row("new year 2008", QDate(2008, 2, 7), "正月初一");
        row("month before the leap month", QDate(2009, 5, 24), "五月初一");
        row("leap month of 2009", QDate(2009, 6, 23), "闰五月初一");
        // This row and the next three walk through a leap month: month 4 ends on its day 30, leap
        // month 4 runs 29 days from 05-23 to 06-20, and month 5 starts on 06-21. A length wrong by
        // one day fails at least one of them.
        row("day 30 of a long month", QDate(2020, 5, 22), "四月三十");
        row("leap month of 2020", QDate(2020, 5, 23), "闰四月初一");
        row("last day of a short leap month", QDate(2020, 6, 20), "闰四月廿九");
        row("month after the leap month", QDate(2020, 6, 21), "五月初一");
        row("month 11", QDate(2020, 12, 15), "十一月初一");
        row("month 12", QDate(2021, 1, 13), "腊月初一");
        row("mid-autumn 2001", QDate(2001, 10, 1), "八月十五");
        row("last day of lunar 2020", QDate(2021, 2, 11), "腊月三十");
        row("first generated day", QDate(2021, 2, 12), "正月初一");
        row("today of the test clock", QDate(2026, 12, 13), "十一月初五");
        row("leap month 11 of 2033", QDate(2033, 12, 22), "闰十一月初一");
        row("month 12 after a leap 11", QDate(2034, 1, 20), "腊月初一");
        // 2100 is divisible by 4 but is no leap year; day counting that gave it a 29 February
        // would be one day off from here on.
        row("29 February 2100 does not exist, 1 March", QDate(2100, 3, 1), "正月廿一");
        row("last day of the table", QDate(2101, 1, 28), "腊月廿九");
        // Months whose start ICU misplaces by a day; the published calendar decides.
        row("2018 ninth month long", QDate(2018, 11, 7), "九月三十");
        row("2018 tenth month", QDate(2018, 11, 8), "十月初一");
        row("eve of new year 2027", QDate(2027, 2, 5), "腊月廿九");
        row("new year 2027", QDate(2027, 2, 6), "正月初一");
        row("eve of new year 2030", QDate(2030, 2, 2), "腊月三十");
        row("new year 2030", QDate(2030, 2, 3), "正月初一");
        row("2070 second month", QDate(2070, 3, 12), "二月初一");
        row("1922 leap month repeats month 5", QDate(1922, 6, 25), "闰五月初一");
        row("1987 leap month repeats month 6", QDate(1987, 7, 26), "闰六月初一");
    }

    void monthDayText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(LunarMonthDay(date), text);
        // The time of day plays no part.
        QCOMPARE(LunarMonthDay(QDateTime(date, QTime(0, 0))), text);
        // The last millisecond of the day: rounding it up would give the text of the next day.
        QCOMPARE(LunarMonthDay(QDateTime(date, QTime(23, 59, 59, 999))), text);
    }

    void noLunarDateOutsideTheTable_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("day before the first") << QDate(1921, 2, 7);
        QTest::newRow("day after the last") << QDate(2101, 1, 29);
        QTest::newRow("long before") << QDate(1900, 1, 1);
        QTest::newRow("far after") << QDate(9999, 12, 31);
        QTest::newRow("before the common era") << QDate(-44, 3, 15);
        QTest::newRow("invalid date") << QDate();
    }

    void noLunarDateOutsideTheTable()
    {
        QFETCH(QDate, date);
        const QString text = LunarMonthDay(date);
        // isNull() is stricter than isEmpty(): an empty string that is not null fails too.
        QVERIFY(text.isNull());
        QVERIFY(LunarMonthDay(QDateTime(date, QTime(12, 0))).isNull());
    }

    void tableRange()
    {
        // The sweep below runs between these two days, so a table that lost days at either end is
        // caught here.
        QCOMPARE(lunarTableFirstDay(), QDate(1921, 2, 8));
        QCOMPARE(lunarTableLastDay(), QDate(2101, 1, 28));
        QVERIFY(!LunarMonthDay(lunarTableFirstDay()).isEmpty());
        QVERIFY(!LunarMonthDay(lunarTableLastDay()).isEmpty());
        QVERIFY(LunarMonthDay(lunarTableFirstDay().addDays(-1)).isNull());
        QVERIFY(LunarMonthDay(lunarTableLastDay().addDays(1)).isNull());
    }

    // Every day of the table against ICU's Chinese calendar, apart from the known stretches above.
    void everyDayAgreesWithIcu()
    {
        IcuChinese icu;
        // Leaves the test at once on failure, so text() never runs on a null calendar.
        QVERIFY(icu.ok());
        QStringList wrong;
        int checked = 0;
        for (QDate d = lunarTableFirstDay(); d <= lunarTableLastDay(); d = d.addDays(1)) {
            if (knownDifference(d))
                continue;
            const QString ours = LunarMonthDay(d);
            const QString theirs = icu.text(d);
            // Keeps the first 20 mismatches for a readable message; the count goes on regardless.
            if (ours != theirs && wrong.size() < 20)
                wrong << d.toString(Qt::ISODate) + QStringLiteral(": ") + ours + QStringLiteral(" / ICU ") +
                             theirs;
            ++checked;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        // Guards against a sweep that passes because it compared too little. The table spans 65734
        // days and the stretches take out 358, which leaves 65376.
        QVERIFY(checked > 65000);
    }
};

QUORVEL_TEST(TestLunar)
#include "tst_lunar.moc"
