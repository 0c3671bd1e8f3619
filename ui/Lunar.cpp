#include "ui/Lunar.h"

#include <QDateTime>

namespace {

// One entry per lunar year, from 1921. The low bits are the year's months in order, a set bit for a long
// month (30 days), a clear bit for a short one (29 days): bits 11..0 in a 12-month year, whose entry stays
// below 0xFFF, bits 12..0 in a 13-month year. Bits 16 and up hold L, the month the leap month repeats: the
// leap month is the year's (L + 1)-th month and bears month L's name. Years after 2020 are generated from
// ICU's Chinese calendar (data/lunargen).
// clang-format off
const quint32 LunarData[] = {
    /* 1921 */ 0xA4B, 0x5164B, 0x6A5, 0x6D4, 0x415B5, 0x2B6, 0x957, 0x2092F, 0x497, 0x60C96,
    /* 1931 */ 0xD4A, 0xEA5, 0x50DA9, 0x5AD, 0x2B6, 0x3126E, 0x92E, 0x7192D, 0xC95, 0xD4A,
    /* 1941 */ 0x61B4A, 0xB55, 0x56A, 0x4155B, 0x25D, 0x92D, 0x2192B, 0xA95, 0x71695, 0x6CA,
    /* 1951 */ 0xB55, 0x50AB5, 0x4DA, 0xA5B, 0x30A57, 0x52B, 0x8152A, 0xE95, 0x6AA, 0x615AA,
    /* 1961 */ 0xAB5, 0x4B6, 0x414AE, 0xA57, 0x526, 0x31D26, 0xD95, 0x70B55, 0x56A, 0x96D,
    /* 1971 */ 0x5095D, 0x4AD, 0xA4D, 0x41A4D, 0xD25, 0x81AA5, 0xB54, 0xB6A, 0x612DA, 0x95B,
    /* 1981 */ 0x49B, 0x41497, 0xA4B, 0xA164B, 0x6A5, 0x6D4, 0x615B4, 0xAB6, 0x957, 0x5092F,
    /* 1991 */ 0x497, 0x64B, 0x30D4A, 0xEA5, 0x80D65, 0x5AC, 0xAB6, 0x5126D, 0x92E, 0xC96,
    /* 2001 */ 0x41A95, 0xD4A, 0xDA5, 0x20B55, 0x56A, 0x7155B, 0x25D, 0x92D, 0x5192B, 0xA95,
    /* 2011 */ 0xB4A, 0x416AA, 0xAD5, 0x90AB5, 0x4BA, 0xA5B, 0x60A57, 0x52B, 0xA93, 0x40E95,
#include "ui/LunarTable.inc"
};
// clang-format on

constexpr int kYears = int(sizeof(LunarData) / sizeof(LunarData[0]));

const char* const kMonthNames[12] = {"正", "二", "三", "四", "五",   "六",
                                     "七", "八", "九", "十", "十一", "腊"};
const char* const kDayNames[30] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八",
                                   "初九", "初十", "十一", "十二", "十三", "十四", "十五", "十六",
                                   "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三", "廿四",
                                   "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

bool isThirteenMonthYear(quint32 entry)
{
    return entry >= 0xFFF;
}

qint64 firstJulianDay()
{
    static const qint64 day = QDate(1921, 2, 8).toJulianDay();
    return day;
}

qint64 tableDays()
{
    static const qint64 days = [] {
        qint64 sum = 0;
        for (quint32 entry : LunarData)
            for (int j = isThirteenMonthYear(entry) ? 12 : 11; j >= 0; --j)
                sum += 29 + (entry >> j & 1);
        return sum;
    }();
    return days;
}

} // namespace

QString LunarMonthDay(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Day number counted from the lunar new year of 1921 (day 1). Julian days keep the count exact across
    // 2100, which is not a leap year.
    qint64 n = date.toJulianDay() - firstJulianDay() + 1;
    if (n < 1)
        return {};
    for (int k = 0; k < kYears; ++k) {
        const quint32 entry = LunarData[k];
        const int s = isThirteenMonthYear(entry) ? 12 : 11;
        for (int j = s; j >= 0; --j) {
            const int length = 29 + int(entry >> j & 1);
            if (n > length) {
                n -= length;
                continue;
            }
            const int p = s - j + 1;
            int month = p;
            bool leap = false;
            if (s == 12) {
                const int leapAfter = int(entry >> 16);
                if (p == leapAfter + 1) {
                    leap = true;
                    month = leapAfter;
                } else if (p > leapAfter + 1) {
                    month = p - 1;
                }
            }
            QString text = leap ? QStringLiteral("闰") : QString();
            text += QString::fromUtf8(kMonthNames[month - 1]);
            text += QStringLiteral("月");
            text += QString::fromUtf8(kDayNames[n - 1]);
            return text;
        }
    }
    return {};
}

QString LunarMonthDay(const QDateTime& dateTime)
{
    return LunarMonthDay(dateTime.date());
}

QDate lunarTableFirstDay()
{
    return QDate::fromJulianDay(firstJulianDay());
}

QDate lunarTableLastDay()
{
    return QDate::fromJulianDay(firstJulianDay() + tableDays() - 1);
}
