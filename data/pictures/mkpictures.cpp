// Draws the pictures of the feature tour (images/tour/1..15.png, 350 x 370) and of the picture
// tutorial (images/help/1..31.png, 600 x 400). Not part of the build: run ./mkpictures.sh once
// after changing a text here and keep the PNGs it writes.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cstdio>

namespace {

// Chooses the drawing made by drawKind. Checklist, People, Calendar and Chart ignore a picture's
// labels; the other kinds place them by position.
enum Kind {
    Checklist,
    Layers,
    Steps,
    Flow,
    People,
    Bell,
    Note,
    Money,
    ListView,
    Quadrants,
    Calendar,
    Book,
    Tree,
    Chart
};

struct Picture
{
    QString title;
    Kind kind;
    // Entry 0 holds the labels of the drawing, separated by '|'. The entries from 1 on are the
    // text points, drawn below the drawing in the tour and beside it in the tutorial.
    QStringList lines;
};

// These colours are also in the palette of save() by name, so a change here carries over. A colour
// written out inside a drawing has to be added there by hand, or it turns into the nearest entry.
const QColor kBlue(43, 87, 151);
const QColor kLight(232, 239, 250);
const QColor kOrange(230, 126, 34);
const QColor kGreen(46, 139, 87);
const QColor kRed(192, 57, 43);
const QColor kGrey(120, 120, 120);
const QColor kPaper(255, 250, 205);

QFont font(int px, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // A size in pixels keeps the text in proportion to the fixed picture sizes, whatever the
    // resolution of the screen.
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Centres the text, wrapped, inside a rounded frame. The pen, brush and font stay changed
// afterwards, so a caller sets its own again before it draws anything else.
void box(QPainter& p, const QRectF& r, const QColor& fill, const QString& text, int px = 13,
         const QColor& ink = Qt::black)
{
    p.setPen(QPen(kBlue, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(ink);
    p.setFont(font(px));
    p.drawText(r.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void arrow(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(kGrey, 2));
    p.drawLine(a, b);
    // Runs from the tip back to the start. Both strokes of the head are copies of it that keep the
    // tip as first point, shortened to 8 px and turned 25 degrees to either side.
    const QLineF l(b, a);
    QLineF h1 = l;
    h1.setLength(8);
    h1.setAngle(l.angle() + 25);
    QLineF h2 = l;
    h2.setLength(8);
    h2.setAngle(l.angle() - 25);
    p.drawLine(h1);
    p.drawLine(h2);
}

// The schematic drawing of a picture inside `r`; `words` gives the labels where a kind uses some.
void drawKind(QPainter& p, Kind kind, const QRectF& r, const QStringList& words)
{
    // The fallback is used when there are fewer labels than the drawing asks for. A label that is
    // present but empty is drawn empty.
    auto word = [&](int i, const char* fallback) {
        return i < words.size() ? words.at(i) : QString::fromUtf8(fallback);
    };
    // Paired with the restore() after the switch, so the caller gets its own pen, brush and font
    // back. A case must leave by break; a return would skip the restore.
    p.save();
    switch (kind) {
    case Checklist: {
        const int n = 4;
        const double h = r.height() / n;
        for (int i = 0; i < n; ++i) {
            // Centres a 16 px box in its row. In the tour the area is 140 high, so a row takes 35
            // and the first box starts 9.5 px below the top.
            QRectF b(r.left() + 8, r.top() + i * h + h / 2 - 8, 16, 16);
            p.setPen(QPen(kBlue, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(b);
            // Rows 0 and 2 get a tick, made of two strokes that meet near the bottom of the box.
            if (i % 2 == 0) {
                p.setPen(QPen(kGreen, 2.5));
                p.drawLine(b.left() + 3, b.center().y(), b.center().x() - 1, b.bottom() - 3);
                p.drawLine(b.center().x() - 1, b.bottom() - 3, b.right() - 2, b.top() + 3);
            }
            p.setPen(QPen(QColor(190, 190, 190), 6, Qt::SolidLine, Qt::RoundCap));
            // The grey bar stands for text. Its right end moves in by 0, 30, 60 and 0 px, so the
            // rows look like lines of different length.
            p.drawLine(QPointF(r.left() + 36, b.center().y()),
                       QPointF(r.right() - 10 - (i % 3) * 30, b.center().y()));
        }
        break;
    }
    case Layers: {
        const QColor fills[] = {QColor(255, 223, 186), QColor(206, 230, 210), kLight};
        for (int i = 0; i < 3; ++i) {
            // The widths are 45, 70 and 95 percent of the area, centred, which gives a pyramid
            // with label 0 at the top. A fourth layer would need 120 percent and stick out.
            const double w = r.width() * (0.45 + 0.25 * i);
            const double h = r.height() / 3 - 6;
            QRectF b(r.center().x() - w / 2, r.top() + i * (h + 6), w, h);
            box(p, b, fills[i], word(i, "层"), 13);
        }
        break;
    }
    case Steps: {
        const int n = 3;
        // Three boxes have two gaps of 20 px between them, hence the 40.
        const double w = (r.width() - 40) / n;
        for (int i = 0; i < n; ++i) {
            // Dividing by 3.5 instead of 3 leaves half a step free at the top. With a height of
            // 140 a step rises 40 px, and the last box starts 20 px below the upper edge.
            const double y = r.bottom() - (i + 1) * r.height() / (n + 0.5);
            QRectF b(r.left() + i * (w + 20), y, w, r.height() / (n + 0.5) - 4);
            box(p, b, i == n - 1 ? QColor(255, 223, 186) : kLight, word(i, "步骤"), 12);
            // The arrow spans the gap to the next box with 2 px left free on both sides; the last
            // box has none.
            if (i + 1 < n)
                arrow(p, QPointF(b.right() + 2, b.center().y()), QPointF(b.right() + 18, b.top() - 6));
        }
        break;
    }
    case Flow: {
        // Keeps the number of boxes between three and five. Two labels still give three boxes, the
        // third with the fallback text, and of seven labels the last two are not drawn.
        const int n = qMax(3, int(qMin<qsizetype>(words.size(), 5)));
        // Shares out what the 16 px gaps leave: in the tour's 306 px, three boxes are about 91 px
        // wide and five about 48.
        const double w = (r.width() - (n - 1) * 16) / n;
        for (int i = 0; i < n; ++i) {
            QRectF b(r.left() + i * (w + 16), r.center().y() - 26, w, 52);
            box(p, b, i % 2 ? kLight : QColor(255, 236, 210), word(i, "步骤"), 12);
            if (i + 1 < n)
                arrow(p, QPointF(b.right() + 1, b.center().y()), QPointF(b.right() + 15, b.center().y()));
        }
        break;
    }
    case People: {
        const QPointF c = r.center();
        // The 22 px taken off the radius make room for the outer figures, which are drawn around
        // the points of the circle.
        const double rad = qMin(r.width(), r.height()) / 2 - 22;
        QList<QPointF> around;
        for (int i = 0; i < 5; ++i) {
            // Five points 72 degrees apart. Subtracting 90 puts the first at the top, and as y
            // grows downwards the others follow clockwise.
            const double a = (i * 72 - 90) * M_PI / 180;
            around << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
        }
        // The connecting lines come first, so that the figures drawn afterwards cover their ends.
        p.setPen(QPen(kGrey, 1.5));
        for (const QPointF& q : around)
            p.drawLine(c, q);
        auto person = [&](QPointF at, const QColor& colour, double s) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(at + QPointF(0, -s * 0.55), s * 0.35, s * 0.35);
            // Angles are in sixteenths of a degree: half a turn counter-clockwise from the right
            // gives the upper half of the ellipse, which makes the shoulders under the head.
            p.drawPie(QRectF(at.x() - s * 0.6, at.y() - s * 0.1, s * 1.2, s * 1.2), 0, 180 * 16);
        };
        person(c + QPointF(0, 4), kOrange, 34);
        for (int i = 0; i < around.size(); ++i)
            person(around.at(i) + QPointF(0, 4), i % 2 ? kBlue : kGreen, 24);
        break;
    }
    case Bell: {
        const QPointF c(r.left() + r.width() * 0.3, r.center().y());
        // The smaller limit wins, so the clock stays clear of the card that starts at 60 percent
        // of the width. In the tour it is min(91.8, 70) - 6 = 64.
        const double rad = qMin(r.width() * 0.3, r.height() / 2) - 6;
        p.setPen(QPen(kBlue, 3));
        p.setBrush(Qt::white);
        p.drawEllipse(c, rad, rad);
        p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
        // The long hand points up and the short red one to the right, so the clock shows three
        // o'clock.
        p.drawLine(c, c + QPointF(0, -rad * 0.65));
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(rad * 0.5, 0));
        QRectF card(r.left() + r.width() * 0.6, r.top() + 10, r.width() * 0.38, r.height() - 20);
        box(p, card, kPaper, word(0, "任务卡片"), 12);
        break;
    }
    case Note: {
        for (int i = 0; i < 3; ++i) {
            // The notes are 28 percent wide and start 30 percent apart, which leaves a narrow gap.
            // The middle one hangs 16 px lower; the 40 px taken off the height keep it inside the
            // area.
            QRectF n(r.left() + 10 + i * r.width() * 0.3, r.top() + 8 + (i % 2) * 16, r.width() * 0.28,
                     r.height() - 40);
            p.setPen(QPen(QColor(200, 170, 60), 1));
            p.setBrush(i == 1 ? QColor(210, 240, 210) : kPaper);
            p.drawRect(n);
            p.setPen(Qt::black);
            p.setFont(font(12));
            p.drawText(n.adjusted(5, 5, -5, -5), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       word(i, "便笺"));
        }
        break;
    }
    case Money: {
        // Two halves with 16 px between them: the account list on the left, the bar chart on the
        // right.
        const double w = r.width() / 2 - 8;
        QRectF a(r.left(), r.top(), w, r.height());
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(a);
        p.setFont(font(12));
        const QStringList rows = {word(0, "现金"), word(1, "银行卡"), word(2, "存款")};
        for (int i = 0; i < rows.size(); ++i) {
            p.setPen(Qt::black);
            p.drawText(QRectF(a.left() + 6, a.top() + 8 + i * 26, w - 12, 22),
                       Qt::AlignLeft | Qt::AlignVCenter, rows.at(i));
            // The amount goes into the same rectangle as the name, aligned to the other side. The
            // sample figures are 1200.00, 2050.00 and 2900.00.
            p.setPen(kGreen);
            p.drawText(QRectF(a.left() + 6, a.top() + 8 + i * 26, w - 12, 22),
                       Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(1200 + i * 850) + QStringLiteral(".00"));
        }
        QRectF b(r.left() + w + 16, r.top(), w, r.height());
        const double vals[] = {0.8, 0.5, 0.65, 0.3};
        for (int i = 0; i < 4; ++i) {
            // A quarter of the width per bar, less 8 px that become the gap; the 4 px at the start
            // centre the group.
            const double bw = b.width() / 4 - 8;
            // Ten pixels stay free above a full bar, so 0.8 gives 104 px in an area 140 high. The
            // bars are measured up from the bottom edge.
            const double h = (b.height() - 10) * vals[i];
            p.setPen(Qt::NoPen);
            p.setBrush(i % 2 ? kOrange : kBlue);
            p.drawRect(QRectF(b.left() + 4 + i * (bw + 8), b.bottom() - h, bw, h));
        }
        // Drawn after the bars so that the base line lies over their lower edges.
        p.setPen(QPen(kGrey, 1.5));
        p.drawLine(b.bottomLeft(), b.bottomRight());
        break;
    }
    case ListView: {
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(r);
        QRectF head(r.left(), r.top(), r.width(), 22);
        p.setBrush(kLight);
        p.drawRect(head);
        p.setFont(font(12));
        p.setPen(Qt::black);
        const QStringList cols = {word(0, "任务"), word(1, "日期"), word(2, "状态")};
        // Shares of the width that add up to 1. The row drawing below repeats the column starts as
        // the fixed factors 0.56 and 0.8, so a change here has to be made there too.
        const double cw[] = {0.55, 0.25, 0.2};
        double x = r.left();
        for (int i = 0; i < 3; ++i) {
            p.drawText(QRectF(x + 5, head.top(), r.width() * cw[i] - 5, 22), Qt::AlignVCenter, cols.at(i));
            x += r.width() * cw[i];
        }
        // Only whole rows are drawn: 22 px go to the heading and 4 to the space below it, which
        // leaves 5 rows in the tour (114 / 22) and 11 in the tutorial (242 / 22).
        const int rows = int((r.height() - 26) / 22);
        for (int i = 0; i < rows; ++i) {
            const double y = head.bottom() + 4 + i * 22;
            // The second row is shown as selected; its background is painted before the bars and
            // the text that lie on it.
            if (i == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(204, 224, 250));
                p.drawRect(QRectF(r.left() + 1, y - 2, r.width() - 2, 20));
            }
            p.setPen(QPen(i == 0 ? kRed : QColor(170, 170, 170), 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(r.left() + 10, y + 8),
                       QPointF(r.left() + r.width() * (0.3 + 0.05 * (i % 4)), y + 8));
            p.setPen(QPen(QColor(190, 190, 190), 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(r.left() + r.width() * 0.56, y + 8),
                       QPointF(r.left() + r.width() * 0.74, y + 8));
            // Rows 2, 5, 8 and so on are shown as finished, in green; the same test picks the word
            // below.
            p.setPen(i % 3 == 2 ? kGreen : Qt::black);
            p.setFont(font(11));
            p.drawText(QRectF(r.left() + r.width() * 0.8 + 5, y, r.width() * 0.2 - 5, 18), Qt::AlignVCenter,
                       i % 3 == 2 ? QStringLiteral("完成") : QStringLiteral("执行"));
        }
        break;
    }
    case Quadrants: {
        const double w = r.width() / 2 - 4;
        const double h = r.height() / 2 - 4;
        const QColor fills[] = {QColor(250, 215, 210), QColor(210, 235, 215), QColor(255, 236, 200),
                                QColor(228, 228, 228)};
        // Labels go from left to right and then down, so label 2 belongs to the lower left field.
        const QStringList names = {word(0, "重要且紧急"), word(1, "重要不紧急"), word(2, "紧急不重要"),
                                   word(3, "不重要不紧急")};
        // i % 2 is the column and the integer division i / 2 the row: field 3 lands in column 1,
        // row 1.
        for (int i = 0; i < 4; ++i)
            box(p, QRectF(r.left() + (i % 2) * (w + 8), r.top() + (i / 2) * (h + 8), w, h), fills[i],
                names.at(i), 13);
        break;
    }
    case Calendar: {
        const int cols = 7, rows = 5;
        const double w = r.width() / cols, h = r.height() / rows;
        p.setFont(font(11));
        for (int i = 0; i < cols * rows; ++i) {
            QRectF c(r.left() + (i % cols) * w, r.top() + (i / cols) * h, w - 2, h - 2);
            // Cell 17 is in row 2, column 3, the middle of the grid, and carries the number 18.
            const bool today = i == 17;
            p.setPen(QPen(today ? kRed : QColor(180, 190, 210), today ? 2 : 1));
            p.setBrush(today ? QColor(255, 236, 200) : Qt::white);
            p.drawRect(c);
            p.setPen(Qt::black);
            // Numbers start again after 31, so the last four of the 35 cells read 1 to 4, like the
            // beginning of the next month.
            p.drawText(c.adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, QString::number(i % 31 + 1));
            // Puts a dot in cells 2, 7, 12 and so on. The marked day would be among them anyway;
            // naming it keeps its dot if the number 17 changes.
            if (i % 5 == 2 || today) {
                p.setPen(Qt::NoPen);
                p.setBrush(today ? kRed : kBlue);
                p.drawEllipse(QPointF(c.right() - 7, c.bottom() - 7), 3.5, 3.5);
            }
        }
        break;
    }
    case Book: {
        const QPointF c = r.center();
        // The two pages meet at the centre line and take 40 percent of the width each, leaving a
        // tenth free on either side.
        QRectF left(c.x() - r.width() * 0.4, r.top() + 10, r.width() * 0.4, r.height() - 20);
        QRectF right(c.x(), r.top() + 10, r.width() * 0.4, r.height() - 20);
        p.setPen(QPen(kBlue, 2));
        p.setBrush(Qt::white);
        p.drawRect(left);
        p.drawRect(right);
        p.setFont(font(12));
        p.setPen(Qt::black);
        p.drawText(left.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   word(0, "读"));
        p.drawText(right.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   word(1, "用"));
        break;
    }
    case Tree: {
        QRectF root(r.left() + 4, r.center().y() - 18, r.width() * 0.28, 36);
        box(p, root, QColor(255, 223, 186), word(0, "中心"), 12);
        // Label 0 is the root, so five labels give four branches. Two are drawn at the least, with
        // fallback texts if labels are missing.
        const int n = qMax(2, int(words.size()) - 1);
        const double h = r.height() / n;
        for (int i = 0; i < n; ++i) {
            QRectF b(r.right() - r.width() * 0.42, r.top() + i * h + h / 2 - 15, r.width() * 0.42, 30);
            p.setPen(QPen(kGrey, 1.5));
            // The box drawn before leaves its fill colour set, and drawPath would fill the area
            // under the curve with it.
            p.setBrush(Qt::NoBrush);
            QPainterPath path(QPointF(root.right(), root.center().y()));
            // The control points lie at the height of the two ends, so the curve leaves the root
            // and reaches the branch horizontally.
            path.cubicTo(QPointF(root.right() + 40, root.center().y()),
                         QPointF(b.left() - 40, b.center().y()), QPointF(b.left(), b.center().y()));
            p.drawPath(path);
            box(p, b, kLight, word(i + 1, "分支"), 12);
        }
        break;
    }
    case Chart: {
        p.setPen(QPen(kGrey, 1.5));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topLeft());
        const double vals[] = {0.3, 0.45, 0.4, 0.6, 0.7, 0.85};
        QPainterPath line;
        for (int i = 0; i < 6; ++i) {
            // Six points make five intervals between margins of 20 px; in the tour they are 53.2
            // px apart.
            const QPointF pt(r.left() + 20 + i * (r.width() - 40) / 5, r.bottom() - r.height() * vals[i]);
            // The first point has to open the path with moveTo; a lineTo on an empty path would
            // start from the origin.
            i ? line.lineTo(pt) : line.moveTo(pt);
        }
        p.setPen(QPen(kGreen, 3));
        p.drawPath(line);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        // Repeats the formula of the line, now that the line is finished, so that the dots lie on
        // top of it. Both formulas must stay the same.
        for (int i = 0; i < 6; ++i)
            p.drawEllipse(
                QPointF(r.left() + 20 + i * (r.width() - 40) / 5, r.bottom() - r.height() * vals[i]), 4, 4);
        break;
    }
    }
    p.restore();
}

QStringList split(const QString& s)
{
    // Empty parts are kept, so "A||C" leaves the second label blank and does not move C into its
    // place.
    return s.split(QLatin1Char('|'));
}

// The feature tour: a title band, a drawing and a few lines of text.
QImage tourPicture(int number, const Picture& pic)
{
    QImage img(350, 370, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 350, 74), kBlue);
    p.setPen(Qt::white);
    p.setFont(font(30, true));
    p.drawText(QRect(10, 0, 46, 74), Qt::AlignCenter, QString::number(number));
    p.setFont(font(16, true));
    p.drawText(QRect(60, 4, 282, 66), Qt::AlignVCenter | Qt::TextWordWrap, pic.title);
    // value(0) gives an empty string for a picture without lines, where at(0) would go out of
    // range.
    const QStringList labels = split(pic.lines.value(0));
    drawKind(p, pic.kind, QRectF(22, 90, 306, 140), labels);
    p.setFont(font(14));
    int y = 246;
    for (int i = 1; i < pic.lines.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(QPointF(24, y + 11), 4, 4);
        p.setPen(QColor(40, 40, 40));
        QRect r(36, y, 300, 60);
        // Measures the wrapped text with the font set before the loop, so the next point starts 6
        // px below the real end of this one, however many lines it took.
        QRect used = p.boundingRect(r, Qt::TextWordWrap, pic.lines.at(i));
        p.drawText(r, Qt::TextWordWrap, pic.lines.at(i));
        y += used.height() + 6;
    }
    return img;
}

// The tutorial: a window-like frame with the page title, a drawing and numbered steps.
QImage helpPicture(int number, const QString& chapter, const Picture& pic)
{
    QImage img(600, 400, QImage::Format_RGB32);
    img.fill(QColor(245, 247, 250));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 600, 44), kBlue);
    p.setPen(Qt::white);
    p.setFont(font(13));
    p.drawText(QRect(14, 0, 200, 44), Qt::AlignVCenter, chapter);
    p.setFont(font(19, true));
    p.drawText(QRect(120, 0, 466, 44), Qt::AlignVCenter | Qt::AlignRight, pic.title);
    p.setPen(QPen(QColor(200, 205, 215), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRect(14, 58, 300, 300));
    // The drawing keeps 12 px from the sides of the white frame and 16 px from its top and bottom.
    drawKind(p, pic.kind, QRectF(26, 74, 276, 268), split(pic.lines.value(0)));
    int y = 62;
    for (int i = 1; i < pic.lines.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(QPointF(340, y + 12), 11, 11);
        p.setPen(Qt::white);
        p.setFont(font(13, true));
        // This square encloses the orange circle exactly (centre 340, y + 12, radius 11), which
        // centres the digit in it. Entry 0 holds the labels, so the numbers start at 1.
        p.drawText(QRectF(329, y + 1, 22, 22), Qt::AlignCenter, QString::number(i));
        p.setPen(QColor(40, 40, 40));
        p.setFont(font(15));
        QRect r(360, y, 226, 90);
        QRect used = p.boundingRect(r, Qt::TextWordWrap, pic.lines.at(i));
        p.drawText(r, Qt::TextWordWrap, pic.lines.at(i));
        y += used.height() + 14;
    }
    p.setPen(kGrey);
    p.setFont(font(12));
    // The total of 31 is part of the text, while the page number is counted by main; adding or
    // removing a page means changing it here.
    p.drawText(QRect(14, 366, 572, 28), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("第 %1 页 / 共 31 页").arg(number));
    return img;
}

// Few colours keep the files small: the drawing colours plus shades for the text edges.
void save(const QImage& img, const QString& file)
{
    QImage reduced;
    {
        QList<QRgb> table;
        // Eight even greys: 0, 36, 72, 109, 145, 182, 218 and 255. They also supply the black and
        // white of the drawings.
        for (int g = 0; g < 8; ++g)
            table << qRgb(g * 255 / 7, g * 255 / 7, g * 255 / 7);
        for (const QColor& c : {kBlue,
                                kLight,
                                kOrange,
                                kGreen,
                                kRed,
                                kGrey,
                                kPaper,
                                QColor(245, 247, 250),
                                QColor(255, 223, 186),
                                QColor(206, 230, 210),
                                QColor(250, 215, 210),
                                QColor(210, 235, 215),
                                QColor(255, 236, 200),
                                QColor(228, 228, 228),
                                QColor(204, 224, 250),
                                QColor(190, 190, 190),
                                QColor(180, 190, 210),
                                QColor(200, 170, 60),
                                QColor(210, 240, 210),
                                QColor(140, 170, 210),
                                QColor(95, 125, 180),
                                QColor(245, 190, 130)})
            table << c.rgb();
        // Without dithering a pixel takes the nearest palette entry, so plain areas stay plain:
        // the (255, 236, 210) of Flow becomes (255, 236, 200). The table must not outgrow the 256
        // entries of an 8-bit index.
        reduced = img.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
    }
    // Quality 0 asks for the strongest PNG compression, which loses nothing. A failed write is
    // reported, and the remaining pictures are still drawn.
    if (!reduced.save(file, "PNG", 0))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be used, even for painting into an image.
    QGuiApplication app(argc, argv);
    // Without an argument the target is relative to the working directory, not to the program.
    const QString images = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("../images");
    QDir().mkpath(images + QStringLiteral("/tour"));
    QDir().mkpath(images + QStringLiteral("/help"));

#include "pictures.inc"

    // tour and help come from pictures.inc, included inside this function. File names count from
    // 1, the list from 0.
    for (int i = 0; i < tour.size(); ++i)
        save(tourPicture(i + 1, tour.at(i)), images + QStringLiteral("/tour/%1.png").arg(i + 1));
    // Counts on across chapters: if the first has four pages, the second begins with 5.png.
    int page = 0;
    for (const auto& [chapter, pages] : help) {
        for (const Picture& pic : pages) {
            ++page;
            save(helpPicture(page, chapter, pic), images + QStringLiteral("/help/%1.png").arg(page));
        }
    }
    std::printf("%lld tour and %d tutorial pictures\n", (long long)tour.size(), page);
    return 0;
}
