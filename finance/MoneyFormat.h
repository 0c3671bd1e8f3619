#pragma once
// Money as whole cents. Amounts are parsed strictly from what the user typed, kept as 64-bit
// cents, written to the REAL columns rounded to the cent, and summed exactly: every total of the
// finance and stock windows adds cents and rounds once.

#include "platform/MoneyText.h"

#include <QString>
#include <QVariant>
#include <cmath>
#include <optional>

namespace Money {

// Amounts from this many yuan up are refused (the one limit of platform/MoneyText).
constexpr qint64 maxYuan = MoneyText::maxYuan;
constexpr qint64 maxCents = maxYuan * 100;

// Is `cents` an amount a balance or record may hold (strictly inside the limit either way)?
inline bool withinLimit(qint64 cents)
{
    return cents > -maxCents && cents < maxCents;
}

// Digits with at most one point and two decimals ("12", "12.5", ".5", "12."), an optional
// leading "-" when `allowNegative`, inside the limit; anything else gives nullopt. Boxes that must
// say why read through MoneyText::read.
inline std::optional<qint64> parse(const QString& text, bool allowNegative)
{
    const MoneyText::Reading r = MoneyText::read(text, allowNegative);
    if (r.verdict != MoneyText::Verdict::Amount)
        return std::nullopt;
    return r.cents;
}

// A stored amount (REAL, possibly empty or out of range) as cents; empty and non-finite read as 0.
inline qint64 fromValue(double value)
{
    const double cents = std::round(value * 100.0);
    if (!std::isfinite(cents) || std::fabs(cents) > 9.0e15)
        return 0;
    return static_cast<qint64>(cents);
}

inline qint64 fromVariant(const QVariant& v)
{
    bool ok = false;
    const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
    return ok ? fromValue(d) : 0;
}

// A stored amount that a posting may build on: empty reads as 0; text that is no number, values
// that are not finite and amounts outside the limit give nullopt, so nothing is ever added to a
// balance that could not be read.
inline std::optional<qint64> storedCents(const QVariant& v)
{
    if (v.isNull())
        return qint64(0);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) >= double(maxYuan))
        return std::nullopt;
    return fromValue(d);
}

// The value written to a REAL column: the nearest double to the cents.
inline double toValue(qint64 cents)
{
    return static_cast<double>(cents) / 100.0;
}

// Plain number text without trailing zeros: "12.5", "100", "-0.05", "0".
inline QString text(qint64 cents)
{
    const bool negative = cents < 0;
    const quint64 abs = negative ? quint64(0) - quint64(cents) : quint64(cents);
    QString out = QString::number(abs / 100);
    const int rest = int(abs % 100);
    if (rest != 0) {
        out += QLatin1Char('.') + QString::number(rest / 10);
        if (rest % 10 != 0)
            out += QString::number(rest % 10);
    }
    return negative ? QLatin1Char('-') + out : out;
}

// Whole yuan, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline qint64 wholeYuan(qint64 cents)
{
    qint64 q = cents / 100;
    qint64 r = cents % 100;
    if (r < 0) { // floor division for negatives
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && (q % 2 != 0)))
        ++q;
    return q;
}

} // namespace Money
