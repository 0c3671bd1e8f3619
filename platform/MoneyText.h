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

// Quantity times unit price, taken from the decimals the two numbers were written with and
// multiplied in integers: never within a tolerance, so half a cent at 5,000 yuan is half a cent.
enum class ProductVerdict {
    Cents,    // a whole number of cents inside the limit: cents holds it
    NotCents, // a fraction of a cent is left over
    TooLarge  // at or beyond the limit (either sign), or no finite number
};

struct Product
{
    ProductVerdict verdict = ProductVerdict::TooLarge;
    qint64 cents = 0;
};

// Each double is read as the shortest decimal text that gives it back, which is the text it was
// read from whenever that had at most 15 significant digits (see significantDigits()).
Product product(double quantity, double price);

// How many significant digits a number's text has ("0.0120" has 2, "1200" has 2, "1.0000000000000001"
// has 17); a double keeps the decimal it was read from up to 15 of them. Blanks, a sign and a point
// do not count; the text is assumed to be a number.
int significantDigits(const QString& number);
constexpr int exactDigits = 15;

// "金额最多只能有两位小数，且必须在正负一万亿元以内（不含一万亿）！"
QString inexactMessage();

// The message for a reading that is no amount: `notNumber` for what is no number (and for a
// negative number where none is taken, unless `negative` is given), the shared message for the
// rest; empty for an amount.
QString refusal(const Reading& r, const QString& notNumber, const QString& negative = QString());

} // namespace MoneyText
