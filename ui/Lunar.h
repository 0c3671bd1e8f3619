#pragma once
// Chinese lunar calendar text of a solar date, from a table of the lunar years 1921 to 2100.

#include <QDate>
#include <QString>

class QDateTime;

// The lunar month and day of a date as one text: "闰" in a leap month, the month's name (正, 二, ... 十,
// 十一, 腊), "月" and the day's name (初一 ... 初十, 十一 ... 十九, 二十, 廿一 ... 廿九, 三十), for example
// 正月初一, 八月十五, 闰四月初一, 腊月三十.
// Outside the table (before lunarTableFirstDay(), after lunarTableLastDay(), or an invalid date) there is
// no lunar date and the result is a null QString. Callers must skip then: an empty text would match every
// lunar birthday in a "ends with" search.
QString LunarMonthDay(const QDate& date);
// Only the date counts; the time of day is ignored.
QString LunarMonthDay(const QDateTime& dateTime);

// First and last solar day that the table covers: new year of lunar 1921 and the last day of lunar 2100.
QDate lunarTableFirstDay();
QDate lunarTableLastDay();
