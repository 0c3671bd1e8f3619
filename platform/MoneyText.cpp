#include "platform/MoneyText.h"

#include <QLocale>
#include <cmath>

namespace MoneyText {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Blanks around a loose number; a plain one takes none.
QString unwrapped(const QString& text, Form form)
{
    return form == Form::Loose ? text.trimmed() : text;
}

// A finite double as digits x 10^exponent, from its shortest round-trip text ("1.001e+00").
struct Decimal
{
    qint64 digits = 0; // at most 17 digits, signed
    int exponent = 0;
};

Decimal decimalOf(double value)
{
    const QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    int exponent = text.mid(e + 1).toInt();
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        exponent -= int(mantissa.size() - point - 1);
        mantissa.remove(point, 1);
    }
    return {mantissa.toLongLong(), exponent};
}

// Products of two 17-digit numbers need more than 64 bits.
__extension__ typedef __int128 Wide;

Wide power10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

Product product(double quantity, double price)
{
    if (!std::isfinite(quantity) || !std::isfinite(price))
        return {ProductVerdict::TooLarge, 0};
    const Decimal q = decimalOf(quantity);
    const Decimal p = decimalOf(price);
    const Wide digits = Wide(q.digits) * Wide(p.digits); // below 10^34
    if (digits == 0)
        return {ProductVerdict::Cents, 0};
    const Wide limit = Wide(maxYuan) * 100;
    const int shift = q.exponent + p.exponent + 2; // cents = digits x 10^shift
    Wide cents = 0;
    bool whole = true;
    if (shift >= 0) {
        // Digits at or past the limit stay there when shifted up (and must not overflow).
        if (digits >= limit || digits <= -limit || shift >= 14)
            return {ProductVerdict::TooLarge, 0};
        cents = digits * power10(shift);
    } else if (-shift > 34) {
        cents = 0; // far below a cent
        whole = false;
    } else {
        const Wide divisor = power10(-shift);
        cents = digits / divisor;
        whole = digits % divisor == 0;
    }
    if (cents >= limit || cents <= -limit)
        return {ProductVerdict::TooLarge, 0};
    if (!whole)
        return {ProductVerdict::NotCents, 0};
    return {ProductVerdict::Cents, qint64(cents)};
}

int significantDigits(const QString& number)
{
    QString digits;
    for (const QChar c : number)
        if (isDigit(c))
            digits += c;
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return int(digits.size());
}

Reading read(const QString& input, bool allowNegative, Form form)
{
    const QString text = unwrapped(input, form);
    int i = 0;
    bool negative = false;
    if (i < text.size() &&
        (text.at(i) == QLatin1Char('-') || (form == Form::Loose && text.at(i) == QLatin1Char('+')))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Digits are taken as text first, so no length of text overflows.
    const int yuanStart = i;
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    const QString yuanDigits = text.mid(yuanStart, i - yuanStart);
    QString decimals;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        const int start = ++i;
        while (i < text.size() && isDigit(text.at(i)))
            ++i;
        decimals = text.mid(start, i - start);
    }
    if (i != text.size() || (yuanDigits.isEmpty() && decimals.isEmpty()))
        return {Verdict::NotNumber, 0};
    QString significant = yuanDigits;
    while (significant.size() > 1 && significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    // More digits than the limit has are beyond it, however many (and would not fit a number).
    static const int limitDigits = int(QString::number(maxYuan).size());
    if (decimals.size() > 2 || significant.size() > limitDigits)
        return {Verdict::Inexact, 0};
    const qint64 yuan = significant.isEmpty() ? 0 : significant.toLongLong();
    if (yuan >= maxYuan)
        return {Verdict::Inexact, 0};
    const qint64 cents = yuan * 100 + (decimals + QStringLiteral("00")).left(2).toLongLong();
    if (negative && !allowNegative)
        return {Verdict::Negative, 0};
    return {Verdict::Amount, negative ? -cents : cents};
}

QString inexactMessage()
{
    return QStringLiteral("金额最多只能有两位小数，且必须在正负一万亿元以内（不含一万亿）！");
}

QString refusal(const Reading& r, const QString& notNumber, const QString& negative)
{
    switch (r.verdict) {
    case Verdict::Amount:
        return QString();
    case Verdict::NotNumber:
        return notNumber;
    case Verdict::Negative:
        return negative.isEmpty() ? notNumber : negative;
    case Verdict::Inexact:
        return inexactMessage();
    }
    return notNumber;
}

} // namespace MoneyText
