/*
 * Derives quadrants, delegate names and recurrence matches from stored task codes, keeping no
 * state. listQuadrant() screens raw column values before quadrantOf() sees them, and
 * recurrenceMatches() compares against the text that recurrenceKey() builds, so a change of that
 * format also changes which stored settings match.
 */
#include "tasks/TaskCodes.h"

#include <QVariant>

using namespace TaskCodes;

bool TaskCodes::isUser(const QString& weipai)
{
    return weipai.compare(userMarkNew(), Qt::CaseInsensitive) == 0;
}

QString TaskCodes::delegateName(const QString& weipai)
{
    return weipai.isEmpty() || isUser(weipai) ? QString() : weipai;
}

Quadrant TaskCodes::quadrantOf(int zhongyao, int jinpo)
{
    if (zhongyao != 0)
        return jinpo != 0 ? ImportantUrgent : ImportantNotUrgent;
    return jinpo != 0 ? UrgentNotImportant : Neither;
}

int TaskCodes::listQuadrant(const QVariant& zhongyao, const QVariant& jinpo)
{
    // NULL is sorted out first, since converting it could yield 0 and pass for a real flag.
    if (zhongyao.isNull() || jinpo.isNull())
        return 0;
    bool ok1 = false;
    bool ok2 = false;
    const qlonglong z = zhongyao.toLongLong(&ok1);
    const qlonglong j = jinpo.toLongLong(&ok2);
    // quadrantOf() takes every non-zero value as set, so a stored 2 has to be stopped here.
    if (!ok1 || !ok2 || (z != 0 && z != 1) || (j != 0 && j != 1))
        return 0;
    return quadrantOf(int(z), int(j));
}

int TaskCodes::importantOf(Quadrant q)
{
    return q == ImportantUrgent || q == ImportantNotUrgent ? 1 : 0;
}

int TaskCodes::urgentOf(Quadrant q)
{
    return q == ImportantUrgent || q == UrgentNotImportant ? 1 : 0;
}

QString TaskCodes::recurrenceKey(int type1, const QDate& date)
{
    // An invalid date has day of week 0, which would index names at -1 below.
    if (!date.isValid())
        return {};
    switch (type1) {
    case Yearly:
        return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    case Monthly:
        return QStringLiteral("%1日").arg(date.day());
    case Weekly: {
        static const QString names[] = {
            QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
            QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日")};
        return names[date.dayOfWeek() - 1]; // Qt counts Monday as 1
    }
    default:
        return {};
    }
}

bool TaskCodes::recurrenceMatches(int type1, const QString& xunhuan, const QDate& date)
{
    switch (type1) {
    case Yearly:
    case Monthly:
    case Weekly:
        // A null setting would equal the null key of an invalid date, so it is ruled out first.
        return !xunhuan.isNull() && xunhuan == recurrenceKey(type1, date);
    case Daily:
        return true;
    default:
        return false;
    }
}
