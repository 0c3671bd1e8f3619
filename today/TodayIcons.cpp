/*
 * Supplies the small pictures for task rows and challenges. icon() maps a number to a prepared
 * picture, such as those from HomeStore's keyIcon() and statusIcon(), and challenge() chooses
 * between two squares; both draw their own through badge().
 */
#include "today/TodayIcons.h"

#include "ui/Controls.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Draws white bold text on a 17 pixel disc or square, with a darker shade of the same colour as
// its outline.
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

// Each picture is drawn or decoded once: lists set one on every row they fill.
QIcon icon(int number)
{
    // Position is the icon number, so new pictures go at the end. Filled on the first call, which
    // must come after the application object exists because pixmaps need it.
    static const QIcon icons[] = {
        QIcon(),
        Ui::quadrantIcon(1),
        Ui::quadrantIcon(2),
        Ui::quadrantIcon(3),
        Ui::quadrantIcon(4),
        badge(QColor(40, 160, 60), QStringLiteral("✓")),
        badge(QColor(150, 150, 150), QStringLiteral("×")),
        badge(QColor(220, 40, 40), QStringLiteral("1"), false),
        badge(QColor(220, 40, 40), QStringLiteral("2"), false),
        badge(QColor(220, 40, 40), QStringLiteral("3"), false),
        badge(QColor(40, 110, 200), QStringLiteral("·")),
    };
    // 11 and 12 repeat the tick and cross of 5 and 6.
    switch (number) {
    case 11:
        return icons[5];
    case 12:
        return icons[6];
    default:
        // 0, the "none" of the HomeStore functions, and numbers out of range give an empty icon.
        return number >= 1 && number <= 10 ? icons[number] : QIcon();
    }
}

QIcon challenge(bool done)
{
    // An open challenge is a plain grey square without text.
    static const QIcon open = badge(QColor(200, 200, 200), QString(), false);
    static const QIcon closed = badge(QColor(40, 160, 60), QStringLiteral("✓"), false);
    return done ? closed : open;
}

} // namespace TodayIcons
