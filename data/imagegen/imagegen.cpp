// Draws the pictures of data/images: the navigation strip's background (strip.png), its nine buttons
// (nav0.png .. nav8.png, 69 x 70 pixels, a pictogram and the module's name) with their highlight marks
// (navsel0.png .. navsel8.png), and the program icon (icon32.png, icon64.png).
//
// Build it against Qt 6 Gui and run it once with a CJK font installed (fonts-noto-cjk):
//   g++ -std=c++17 -fPIC imagegen.cpp $(pkg-config --cflags --libs Qt6Gui) -o imagegen
//   QT_QPA_PLATFORM=offscreen ./imagegen data/images

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

// Size in pixels of both the buttons and their highlight marks; the tile, caption and ring below
// are placed from it.
static const int W = 69, H = 70;
// The position in this array is the button number, shared with colors, the cases of pictogram()
// and the file names. The bytes are decoded as UTF-8 when drawn, so the compiler must keep them in
// UTF-8.
static const char* captions[9] = {"今日安排", "角色目标", "一周规划", "任务管理", "财务管理",
                                  "人际关系", "知识管理", "系统设置", "杂志文章"};
// Base colour of each tile, from which its gradient, border and inner highlight line are derived.
// The entry at 7 is repeated as a literal in the gear's hub, so change both.
static const QColor colors[9] = {QColor(232, 126, 34), QColor(192, 57, 43),  QColor(41, 128, 185),
                                 QColor(39, 174, 96),  QColor(211, 160, 20), QColor(155, 89, 182),
                                 QColor(22, 160, 133), QColor(96, 110, 125), QColor(52, 73, 94)};

// Draws pictogram i in white, with offsets given as fractions of r's width from its centre, y
// growing downward. Heights use the width too, so r should be square. Pen widths and corner radii
// are plain pixels and don't grow with r. A number outside 0 to 8 draws nothing.
static void pictogram(QPainter& p, int i, const QRectF& r)
{
    // The cases change pen and brush freely; the matching restore() hands the painter back as it
    // came.
    p.save();
    QPen pen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const qreal s = r.width();
    switch (i) {
    case 0: { // sun over a horizon: today
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(0, 2), s * 0.17, s * 0.17);
        p.setBrush(Qt::NoBrush);
        // Eight rays 45 degrees apart. For a width of 34 they run from about 9.2 to 12.9 pixels
        // from the centre, clear of the disc, whose radius is about 5.8.
        for (int k = 0; k < 8; ++k) {
            qreal a = k * M_PI / 4;
            QPointF d(qCos(a), qSin(a));
            p.drawLine(c + QPointF(0, 2) + d * s * 0.27, c + QPointF(0, 2) + d * s * 0.38);
        }
        break;
    }
    case 1: { // target with arrow: roles and goals
        p.drawEllipse(c, s * 0.36, s * 0.36);
        p.drawEllipse(c, s * 0.22, s * 0.22);
        p.setBrush(Qt::white);
        p.drawEllipse(c, s * 0.07, s * 0.07);
        // Negative y is up, so the arrow leaves towards the top right; its length of about 0.59 s
        // carries it past the outer ring at 0.36 s.
        p.drawLine(c, c + QPointF(s * 0.42, -s * 0.42));
        break;
    }
    case 2: { // calendar page with seven columns: week plan
        QRectF b(c.x() - s * 0.36, c.y() - s * 0.30, s * 0.72, s * 0.64);
        p.drawRoundedRect(b, 3, 3);
        p.drawLine(QPointF(b.left(), b.top() + s * 0.16), QPointF(b.right(), b.top() + s * 0.16));
        p.setBrush(Qt::white);
        for (int k = 0; k < 7; ++k) {
            // The last column, k = 6, starts at 0.624 s and ends at 0.674 s, inside the page width
            // of 0.72 s. A wider step would push it over the border.
            qreal x = b.left() + s * 0.06 + k * s * 0.094;
            p.drawRect(QRectF(x, b.top() + s * 0.26, s * 0.05, s * 0.05));
            if (k < 5)
                p.drawRect(QRectF(x, b.top() + s * 0.42, s * 0.05, s * 0.05));
        }
        p.setBrush(Qt::NoBrush);
        // The two binder rings straddle the top edge, from 0.07 s above it to 0.05 s below.
        p.drawLine(QPointF(b.left() + s * 0.16, b.top() - s * 0.07),
                   QPointF(b.left() + s * 0.16, b.top() + s * 0.05));
        p.drawLine(QPointF(b.right() - s * 0.16, b.top() - s * 0.07),
                   QPointF(b.right() - s * 0.16, b.top() + s * 0.05));
        break;
    }
    case 3: { // check list: tasks
        for (int k = 0; k < 3; ++k) {
            qreal y = c.y() - s * 0.26 + k * s * 0.26;
            p.drawRect(QRectF(c.x() - s * 0.36, y - s * 0.07, s * 0.14, s * 0.14));
            p.drawLine(QPointF(c.x() - s * 0.12, y), QPointF(c.x() + s * 0.36, y));
        }
        // A thicker yellow pen sets the tick apart from the white boxes; it marks the first row
        // only.
        QPen g(QColor(255, 240, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(g);
        p.drawPolyline(QPolygonF() << QPointF(c.x() - s * 0.34, c.y() - s * 0.28)
                                   << QPointF(c.x() - s * 0.29, c.y() - s * 0.22)
                                   << QPointF(c.x() - s * 0.20, c.y() - s * 0.36));
        break;
    }
    case 4: { // coin with the yuan sign: finance
        p.drawEllipse(c, s * 0.36, s * 0.36);
        // The two arms meet at 0.02 s above the centre, where the stem starts; the two bars then
        // cross the stem.
        p.drawLine(c + QPointF(-s * 0.14, -s * 0.20), c + QPointF(0, -s * 0.02));
        p.drawLine(c + QPointF(s * 0.14, -s * 0.20), c + QPointF(0, -s * 0.02));
        p.drawLine(c + QPointF(0, -s * 0.02), c + QPointF(0, s * 0.22));
        p.drawLine(c + QPointF(-s * 0.12, s * 0.03), c + QPointF(s * 0.12, s * 0.03));
        p.drawLine(c + QPointF(-s * 0.12, s * 0.12), c + QPointF(s * 0.12, s * 0.12));
        break;
    }
    case 5: { // two people: contacts
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(-s * 0.15, -s * 0.16), s * 0.11, s * 0.11);
        p.drawEllipse(c + QPointF(s * 0.17, -s * 0.12), s * 0.09, s * 0.09);
        QPainterPath a;
        a.moveTo(c + QPointF(-s * 0.38, s * 0.32));
        a.cubicTo(c + QPointF(-s * 0.38, -s * 0.02), c + QPointF(s * 0.08, -s * 0.02),
                  c + QPointF(s * 0.08, s * 0.32));
        // Filling would close the shape by itself, but the outline needs this to get its bottom
        // edge.
        a.closeSubpath();
        p.drawPath(a);
        QPainterPath b;
        b.moveTo(c + QPointF(s * 0.02, s * 0.32));
        b.cubicTo(c + QPointF(s * 0.04, s * 0.02), c + QPointF(s * 0.36, s * 0.02),
                  c + QPointF(s * 0.38, s * 0.32));
        b.closeSubpath();
        // At 170 of 255, about two thirds opaque, the tile shows through this body and sets it
        // apart from the solid one.
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawPath(b);
        break;
    }
    case 6: { // open book: knowledge
        QPainterPath l;
        l.moveTo(c + QPointF(0, -s * 0.20));
        l.cubicTo(c + QPointF(-s * 0.12, -s * 0.28), c + QPointF(-s * 0.30, -s * 0.28),
                  c + QPointF(-s * 0.40, -s * 0.22));
        l.lineTo(c + QPointF(-s * 0.40, s * 0.26));
        l.cubicTo(c + QPointF(-s * 0.30, s * 0.20), c + QPointF(-s * 0.12, s * 0.20),
                  c + QPointF(0, s * 0.28));
        l.closeSubpath();
        // Mirror image of the left page, sharing the spine at x = 0; a change to one page needs
        // the same change with the sign of x flipped in the other.
        QPainterPath r2;
        r2.moveTo(c + QPointF(0, -s * 0.20));
        r2.cubicTo(c + QPointF(s * 0.12, -s * 0.28), c + QPointF(s * 0.30, -s * 0.28),
                   c + QPointF(s * 0.40, -s * 0.22));
        r2.lineTo(c + QPointF(s * 0.40, s * 0.26));
        r2.cubicTo(c + QPointF(s * 0.30, s * 0.20), c + QPointF(s * 0.12, s * 0.20),
                   c + QPointF(0, s * 0.28));
        r2.closeSubpath();
        p.drawPath(l);
        p.drawPath(r2);
        break;
    }
    case 7: { // gear: settings
        QPainterPath g;
        const int teeth = 8;
        // Sixteen steps of 22.5 degrees alternate between tooth tips at 0.38 s and gaps at 0.29 s.
        // Each step adds a flat edge of 0.17 radians either side, about 19.5 degrees, which leaves
        // some 3 degrees for the sloping flank.
        for (int k = 0; k < teeth * 2; ++k) {
            qreal a = k * M_PI / teeth;
            qreal rr = (k % 2 == 0) ? s * 0.38 : s * 0.29;
            QPointF a1 = c + QPointF(qCos(a - 0.17), qSin(a - 0.17)) * rr,
                    a2 = c + QPointF(qCos(a + 0.17), qSin(a + 0.17)) * rr;
            // Without a first moveTo the path would start at the painter's origin and draw a stray
            // line from there.
            if (k == 0)
                g.moveTo(a1);
            else
                g.lineTo(a1);
            g.lineTo(a2);
        }
        g.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(g);
        // The hub is no real hole but a disc in the base colour of tile 7.
        p.setBrush(QColor(96, 110, 125));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, s * 0.12, s * 0.12);
        break;
    }
    case 8: { // newspaper: articles
        QRectF b(c.x() - s * 0.36, c.y() - s * 0.32, s * 0.72, s * 0.64);
        p.drawRoundedRect(b, 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(b.left() + s * 0.08, b.top() + s * 0.09, s * 0.24, s * 0.18));
        p.setBrush(Qt::NoBrush);
        // The two short lines start at 0.40 s, right of the picture block that ends at 0.32 s; the
        // two full-width lines lie below it.
        p.drawLine(QPointF(b.left() + s * 0.40, b.top() + s * 0.12),
                   QPointF(b.right() - s * 0.08, b.top() + s * 0.12));
        p.drawLine(QPointF(b.left() + s * 0.40, b.top() + s * 0.24),
                   QPointF(b.right() - s * 0.08, b.top() + s * 0.24));
        p.drawLine(QPointF(b.left() + s * 0.08, b.top() + s * 0.38),
                   QPointF(b.right() - s * 0.08, b.top() + s * 0.38));
        p.drawLine(QPointF(b.left() + s * 0.08, b.top() + s * 0.50),
                   QPointF(b.right() - s * 0.08, b.top() + s * 0.50));
        break;
    }
    }
    p.restore();
}

// The size is in pixels, not points, so the captions don't depend on the screen's resolution. If
// the family is not installed, Qt substitutes another one.
static QFont captionFont(int px)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

// Takes one argument, the output folder, which must exist already because saving an image creates
// no folders. Any other argument count ends with code 2 before anything is drawn.
int main(int argc, char** argv)
{
    // Needed before any text is painted, as Qt's fonts depend on it. It also removes Qt's own
    // options from argc, which is why the count is checked afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen <folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // strip background
    {
        QImage img(693, 74, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 74);
        g.setColorAt(0, QColor(58, 90, 140));
        g.setColorAt(1, QColor(24, 44, 78));
        // A new QImage holds undefined pixels; this fill covers all of them, so no clearing is
        // needed first.
        p.fillRect(img.rect(), g);
        p.setPen(QPen(QColor(255, 255, 255, 28), 1));
        // Each line climbs 74 pixels over 74, at 45 degrees. Starting at -74 lets the pattern
        // cover the left end too: the first line just reaches the corner (0, 0).
        for (int x = -74; x < 693; x += 14)
            p.drawLine(x, 74, x + 74, 0);
        p.setPen(QColor(150, 190, 240));
        p.drawLine(0, 73, 693, 73);
        p.end();
        img.save(out + "/strip.png");
    }
    // One pass makes both pictures of button i. A tenth button needs a caption, a colour, a
    // pictogram case and a higher bound here.
    for (int i = 0; i < 9; ++i) {
        QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
        // Clears the undefined pixels, so the margin and the rounded corners stay transparent.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Spans x 4 to 65 and y 3 to 67, leaving a margin for the highlight ring.
        QRectF tile(4, 3, W - 8, H - 6);
        QLinearGradient g(tile.topLeft(), tile.bottomLeft());
        g.setColorAt(0, colors[i].lighter(135));
        g.setColorAt(1, colors[i].darker(115));
        p.setPen(QPen(colors[i].darker(150), 1));
        p.setBrush(g);
        p.drawRoundedRect(tile, 9, 9);
        // Centred across the tile, from 17.5 to 51.5, and ending at y = 41, four pixels above the
        // caption's box.
        pictogram(p, i, QRectF(W / 2.0 - 17, 7, 34, 34));
        p.setFont(captionFont(12));
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 45, W, 18), Qt::AlignCenter, QString::fromUtf8(captions[i]));
        p.end();
        img.save(out + QString("/nav%1.png").arg(i));

        QImage hi(W, H, QImage::Format_ARGB32_Premultiplied);
        hi.fill(Qt::transparent);
        QPainter q(&hi);
        q.setRenderHint(QPainter::Antialiasing);
        // The 3-pixel pen reaches 1.5 to each side of this outline, so left and right it touches
        // the image borders at exactly 0 and 69.
        QRectF ring(1.5, 0.5, W - 3, H - 1.5);
        q.setPen(QPen(QColor(255, 236, 140), 3));
        // Only faintly opaque, 40 of 255, so a button underneath remains visible.
        q.setBrush(QColor(255, 255, 255, 40));
        q.drawRoundedRect(ring, 11, 11);
        q.setPen(QPen(colors[i].lighter(170), 1));
        q.setBrush(Qt::NoBrush);
        // Inset by 2.5, the line starts at (4, 3), the same corner as the tile, and follows the
        // tile's edge.
        q.drawRoundedRect(ring.adjusted(2.5, 2.5, -2.5, -2.5), 9, 9);
        // small pointer below the tile
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 236, 140));
        // Points upward: the base lies on the image's bottom edge at y = 70 and the tip at 65, two
        // pixels inside the tile.
        q.drawPolygon(QPolygonF() << QPointF(W / 2.0 - 5, H) << QPointF(W / 2.0 + 5, H)
                                  << QPointF(W / 2.0, H - 5));
        q.end();
        hi.save(out + QString("/navsel%1.png").arg(i));
    }
    // program icon: a clock face with a check mark
    for (int size : {32, 64}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Everything below is drawn in a 64-unit square; for size 32 the factor is 0.5 and pen
        // widths shrink with it. The divisor must stay a floating number, since 32 / 64 in
        // integers is 0.
        p.scale(size / 64.0, size / 64.0);
        // The bright spot sits up and left of the face's centre at (32, 32), which makes the rim
        // look lit from there.
        QRadialGradient g(QPointF(26, 24), 36);
        g.setColorAt(0, QColor(120, 190, 255));
        g.setColorAt(1, QColor(26, 82, 160));
        p.setPen(QPen(QColor(14, 50, 110), 2));
        p.setBrush(g);
        p.drawEllipse(QPointF(32, 32), 29, 29);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Covers the middle of the gradient disc, leaving it visible only as a rim.
        p.drawEllipse(QPointF(32, 32), 21, 21);
        p.setPen(QPen(QColor(26, 82, 160), 2));
        // Hour marks every 30 degrees, between 17 and 20 units from the centre and so within the
        // face of radius 21.
        for (int k = 0; k < 12; ++k) {
            qreal a = k * M_PI / 6;
            p.drawLine(QPointF(32 + qCos(a) * 17, 32 + qSin(a) * 17),
                       QPointF(32 + qCos(a) * 20, 32 + qSin(a) * 20));
        }
        p.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32, 32), QPointF(32, 17));
        p.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        // The short hand, about 10.8 units long, points between the third and fourth hour marks,
        // while the long one stands at twelve.
        p.drawLine(QPointF(32, 32), QPointF(42, 36));
        p.setPen(QPen(QColor(46, 180, 80), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Drawn last so that it lies over face and rim. With its 5-unit round pen it reaches x =
        // 62.5, still inside the 64 units.
        p.drawPolyline(QPolygonF() << QPointF(38, 50) << QPointF(45, 57) << QPointF(60, 40));
        p.end();
        img.save(out + QString("/icon%1.png").arg(size));
    }
    return 0;
}
