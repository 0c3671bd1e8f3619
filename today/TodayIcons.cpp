#include "today/TodayIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon badge(const QColor& colour, const QString& text, bool round = true)
{
    QPixmap pixmap(17, 17);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(130));
    p.setBrush(colour);
    if (round)
        p.drawEllipse(1, 1, 15, 15);
    else
        p.drawRect(2, 2, 13, 13);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 17, 17), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

} // namespace

namespace TodayIcons {

QIcon icon(int number)
{
    switch (number) {
    case 1:
    case 2:
    case 3:
    case 4:
        return QIcon(QStringLiteral(":/data/images/tasks/quadrant%1.png").arg(number));
    case 5:
    case 11:
        return badge(QColor(40, 160, 60), QStringLiteral("✓"));
    case 6:
    case 12:
        return badge(QColor(150, 150, 150), QStringLiteral("×"));
    case 7:
    case 8:
    case 9:
        return badge(QColor(220, 40, 40), QString::number(number - 6), false);
    case 10:
        return badge(QColor(40, 110, 200), QStringLiteral("·"));
    default:
        return {};
    }
}

QIcon challenge(bool done)
{
    return done ? badge(QColor(40, 160, 60), QStringLiteral("✓"), false)
                : badge(QColor(200, 200, 200), QString(), false);
}

} // namespace TodayIcons
