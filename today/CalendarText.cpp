/*
 * Chooses a cell's text by priority: a solar festival wins, then lunarText tries new year's eve, a
 * lunar festival, the month name and the plain day. The grid functions work apart from this,
 * deriving each cell's day from the weekday of the 1st and the month's length.
 */
#include "today/CalendarText.h"

#include "ui/Lunar.h"

#include <QHash>

namespace {

// Looked up with the whole text from LunarMonthDay, so a key must match its spelling exactly.
const QHash<QString, QString>& lunarFestivals()
{
    static const QHash<QString, QString> names{{QStringLiteral("正月初一"), QStringLiteral("春节")},
                                               {QStringLiteral("正月十五"), QStringLiteral("元宵")},
                                               {QStringLiteral("五月初五"), QStringLiteral("端午")},
                                               {QStringLiteral("五月初六"), QStringLiteral("立夏")},
                                               {QStringLiteral("七月初七"), QStringLiteral("七夕")},
                                               {QStringLiteral("七月十五"), QStringLiteral("盂兰")},
                                               {QStringLiteral("七月三十"), QStringLiteral("地臧")},
                                               {QStringLiteral("八月十五"), QStringLiteral("中秋")},
                                               {QStringLiteral("腊月初八"), QStringLiteral("腊八")}};
    return names;
}

// Keys are month-day without leading zeros, as cellText builds them: 14 February is "2-14", not
// "02-14".
const QHash<QString, QString>& solarFestivals()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("1-1"), QStringLiteral("元旦")},  {QStringLiteral("2-14"), QStringLiteral("情人")},
        {QStringLiteral("3-8"), QStringLiteral("妇女")},  {QStringLiteral("5-1"), QStringLiteral("劳动")},
        {QStringLiteral("9-10"), QStringLiteral("教师")}, {QStringLiteral("10-1"), QStringLiteral("国庆")},
        {QStringLiteral("12-25"), QStringLiteral("圣诞")}};
    return names;
}

CalendarCellText lunarText(const QDate& date)
{
    const QString lunar = LunarMonthDay(date);
    if (lunar.isEmpty())
        return {};
    // New year's eve is the last day of the year, whether the twelfth month has 29 or 30 days.
    if (LunarMonthDay(date.addDays(1)) == QStringLiteral("正月初一"))
        return {QStringLiteral("除夕"), true};
    const auto festival = lunarFestivals().constFind(lunar);
    if (festival != lunarFestivals().constEnd())
        return {*festival, true};
    // The month name is cut out up to and including 月, so 三月初一 gives 三月. 正月初一 never gets here,
    // being a festival.
    if (lunar.contains(QStringLiteral("初一")))
        return {lunar.left(lunar.indexOf(QStringLiteral("月")) + 1), false};
    return {lunar.right(2), false};
}

} // namespace

namespace CalendarText {

CalendarCellText cellText(const QDate& date)
{
    const QString key = QStringLiteral("%1-%2").arg(date.month()).arg(date.day());
    const auto solar = solarFestivals().constFind(key);
    if (solar != solarFestivals().constEnd())
        return {*solar, true};
    return lunarText(date);
}

// Qt counts Monday as 1 and Sunday as 7. October 2026 starts on a Thursday, so 4 - 1 = 3 blanks.
int leadingBlanks(int year, int month)
{
    return QDate(year, month, 1).dayOfWeek() - 1;
}

int monthLength(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

int dayInCell(int year, int month, int index)
{
    // With 3 blanks and 31 days, index 3 gives 1 and index 33 gives 31; index 2 gives 0 and index
    // 34 gives 32, both shown as empty.
    const int day = index - leadingBlanks(year, month) + 1;
    return day >= 1 && day <= monthLength(year, month) && index < Cells ? day : 0;
}

} // namespace CalendarText
