/*
 * Paints the 16 by 16 pixel marks of the goal windows in code instead of loading image files. Each
 * picture is a function-local static, so it is painted at the first call, when the application
 * object that QPixmap needs exists, and later calls return the same object.
 */
#include "goals/GoalIcons.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace {

QPixmap drawn(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

QPen thick(const QColor& colour)
{
    return QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

namespace GoalIcons {

const QIcon& star()
{
    static const QIcon icon(drawn([](QPainter& p) {
        QPainterPath path;
        // Ten points, 36 degrees apart, alternate between the outer radius 7.5 and the inner
        // radius 3.2. Point 0 lies at the top, (8, 0.8); point 1 is an inner one at about (9.9,
        // 5.7).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 == 0 ? 7.5 : 3.2;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(8 + r * qCos(a), 8.3 + r * qSin(a));
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        // Joins the tenth point to the first, so the outline has no gap.
        path.closeSubpath();
        p.setPen(QPen(QColor(176, 122, 0), 0.8));
        p.setBrush(QColor(255, 196, 0));
        p.drawPath(path);
    }));
    return icon;
}

const QIcon& tick()
{
    static const QIcon icon(drawn([](QPainter& p) {
        p.setPen(thick(QColor(36, 150, 40)));
        p.drawPolyline(QPolygonF{QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)});
    }));
    return icon;
}

const QIcon& cross()
{
    static const QIcon icon(drawn([](QPainter& p) {
        p.setPen(thick(QColor(210, 30, 30)));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }));
    return icon;
}

const QIcon& triangle()
{
    static const QIcon icon(drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 140, 0));
        p.drawPolygon(QPolygonF{QPointF(4, 2.5), QPointF(13.5, 8), QPointF(4, 13.5)});
    }));
    return icon;
}

const QPixmap& closeBox()
{
    static const QPixmap pixmap = drawn([](QPainter& p) {
        p.setPen(QPen(QColor(128, 128, 128), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
    return pixmap;
}

QIcon stateIcon(int zhuangtai)
{
    switch (zhuangtai) {
    case 0:
        return triangle();
    case 1:
        return tick();
    case 2:
        return cross();
    default:
        return QIcon();
    }
}

} // namespace GoalIcons
