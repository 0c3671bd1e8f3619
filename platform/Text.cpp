/*
 * Two small text helpers: one narrows a start and an end index past plain spaces, the other leaves
 * date formatting to Db.
 */
#include "platform/Text.h"

#include "platform/Db.h"

#include <QDate>

QString vbTrim(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    // Stops at start, so a text of spaces alone gives an empty one.
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString displayDate(const QDate& date)
{
    return Db::dateText(date);
}
