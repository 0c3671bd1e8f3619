#pragma once
// What the month calendar writes into a day cell under the day number (a festival, the lunar month
// on its first day, or the lunar day), and the shape of a month in the grid.

#include <QDate>
#include <QString>

struct CalendarCellText
{
    QString text;          // empty for a date without a lunar date and no solar festival
    bool festival = false; // festivals are drawn red, other texts blue
};

namespace CalendarText {

CalendarCellText cellText(const QDate& date);

// The grid: six weeks of seven cells, Monday first.
constexpr int Cells = 42;
// Empty cells before the 1st: 0 for a month starting on Monday up to 6 for Sunday.
int leadingBlanks(int year, int month);
int monthLength(int year, int month);
// Day of the month in cell `index`, 0 for an empty cell.
int dayInCell(int year, int month, int index);

} // namespace CalendarText
