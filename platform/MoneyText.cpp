#include "platform/MoneyText.h"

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

} // namespace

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
