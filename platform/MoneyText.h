#pragma once
// The one rule for an amount typed into a money box of either program. A box first asks whether the
// text is a number at all (each window keeps its own message for what is not); a number that is
// still no amount the books can hold (more than two decimals, or not strictly inside the limit
// where every sum of cents stays exact) gets one shared message that says why, in every money box
// of quorvel_time and quorvel_stock alike.

#include <QString>

namespace MoneyText {

// Amounts from this many yuan up (either sign) are refused, so that every sum of cents stays exact
// in a double and far inside 64 bits.
constexpr qint64 maxYuan = 1'000'000'000'000;

enum class Verdict {
    Amount,    // cents holds it
    NotNumber, // the window's own "not a number" message
    Negative,  // a number below zero where the box takes none
    Inexact    // more than two decimals, or beyond the limit: inexactMessage()
};

struct Reading
{
    Verdict verdict = Verdict::NotNumber;
    qint64 cents = 0;
};

// How a box writes its numbers. Plain: digits with at most one point and an optional leading "-"
// ("12", "12.5", ".5", "12.", "-3"); finance's boxes. Loose: the same with blanks around it and a
// leading "+" allowed; the numeric test of the stock program's boxes.
enum class Form { Plain, Loose };

Reading read(const QString& text, bool allowNegative, Form form = Form::Plain);

// "金额最多只能有两位小数，且必须在正负一万亿元以内（不含一万亿）！"
QString inexactMessage();

// The message for a reading that is no amount: `notNumber` for what is no number (and for a
// negative number where none is taken, unless `negative` is given), the shared message for the
// rest; empty for an amount.
QString refusal(const Reading& r, const QString& notNumber, const QString& negative = QString());

} // namespace MoneyText
