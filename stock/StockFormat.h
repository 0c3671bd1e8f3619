#pragma once
// How quorvel_stock shows its numbers: quantities and costs as plain number text, money to the cent,
// and list totals as whole yuan of the exact sum (rounded once, as the finance window does).

#include "finance/MoneyFormat.h"

#include <QList>
#include <QString>

namespace StockFormat {

// A quantity or unit cost: up to 15 significant digits, no exponent for ordinary sizes, no
// trailing zeros ("10", "2.5", "3.33333333333333").
inline QString number(double value)
{
    return QString::number(value, 'g', 15);
}

// A value (quantity times cost) in cents, rounded once to the cent.
inline qint64 cents(double value)
{
    return Money::fromValue(value);
}

// A money amount as the lists show it.
inline QString amount(qint64 cents)
{
    return Money::text(cents);
}

// The whole yuan of the sum of `cents`: summed exactly, rounded once, halves to the even neighbour.
inline qint64 totalYuan(const QList<qint64>& cents)
{
    qint64 sum = 0;
    for (qint64 c : cents)
        sum += c;
    return Money::wholeYuan(sum);
}

} // namespace StockFormat
