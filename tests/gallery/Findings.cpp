/*
 * Measures a window that is already on screen and lists what a user would see go wrong in it: cut
 * or covered text, columns out of sight, weak contrast, overlapping controls, a frame too large
 * for a small screen. layoutFindings takes one picture of the window, then visits the visible
 * child widgets and hands them to a check chosen by widget type, and the checks append to one
 * shared list. Geometry comes from the widget's own style and fonts, so results follow the style
 * in use. Combo boxes are opened by a real click and line boxes are asked for their tooltip, so
 * the event loop runs during a pass. allowedReason is asked afterwards, finding by finding,
 * whether the look is intended.
 */
#include "Findings.h"

#include "ui/ComboFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>
#include <cmath>
#include <map>
#include <vector>

namespace Gallery {

namespace {

// ---- what the windows show on purpose ----------------------------------------------------------

struct Allowed
{
    // Compared with the class of the window under test and also with the finding's owner, so a
    // line naming a custom control holds in whichever window that control sits.
    const char* windowClass;
    // Compared with what nameOf gives: the object name, or the class name for a widget that has no
    // object name.
    const char* control;
    // Must equal the finding's kind exactly, so an entry for "contrast" does not excuse a "cut" on
    // the same control.
    const char* kind;
    // Handed back by allowedReason, where an empty text means "not allowed"; an entry therefore
    // needs a reason that is not empty.
    const char* reason;
};

// Each line: the window or custom control, the control ("Name_*" for every control of an array), the
// kind of finding, and why it looks like that.
const Allowed allowedList[] = {
    {"Frmts2", "Label1", "contrast", "the card's title is white on the card's pink, the card's own colours"},
    {"FrmDate", "Label3", "contrast", "the legend is in the green that completed tasks are listed in"},
    {"FrmGuiHua", "Label3", "contrast", "the legend is in the green that completed tasks are listed in"},
    {"UserControl1", "Label1_*", "contrast",
     "today's cell is grey under the day's blue or weekend red, the calendar's own colours"},
    {"UserControl1", "Label3_*", "contrast",
     "today's cell is grey under the lunar text's blue or festival red, the calendar's own colours"},
};

// Only a star at the very end is special. "Label1_*" becomes the prefix "Label1_", which accepts
// "Label1_12" but not "Label1"; a pattern without the star has to equal the whole name.
bool matches(const char* pattern, const QString& name)
{
    const QString p = QString::fromUtf8(pattern);
    return p.endsWith(QLatin1Char('*')) ? name.startsWith(p.chopped(1)) : name == p;
}

// The nearest widget above `w` whose class is one of ours.
QString ownerOf(QWidget* w)
{
    // The search starts at the parent, so a custom control is owned by what holds it, while the
    // labels inside it are owned by the control.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QString name = QString::fromLatin1(p->metaObject()->className());
        // Class names beginning with Q are taken for Qt's and passed over, so a class of the
        // program that began with Q would be passed over too.
        if (!name.startsWith(QLatin1Char('Q')))
            return name;
    }
    // With nothing but Q classes above the widget the owner stays empty, and allowedReason can
    // then match by the window class alone.
    return QString();
}

// ---- text geometry ------------------------------------------------------------------------------

// The ink of a line of text, relative to its baseline, with the fallback fonts that draw it.
QRectF inkOf(const QFont& font, const QString& text)
{
    // The text is placed with its baseline at y 0 and y grows downwards, so ink above the baseline
    // has a negative top. A line might give a top of -9 and a bottom of 3, which callers shift by
    // the baseline they work out.
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
}

// The line's ascent and descent as the painter lays it out (fallback fonts included).
std::pair<qreal, qreal> lineMetrics(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    // Lines can be created only between beginLayout and endLayout.
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width no real text reaches keeps the whole text on this one line, so its ascent and
    // descent cover all the fonts used in it.
    line.setLineWidth(1e6);
    layout.endLayout();
    return {line.ascent(), line.descent()};
}

// Whether a single line drawn into `area` with the vertical part of `align` loses ink outside
// `clip` (half a pixel of antialiasing aside); `where` says at which edge. The painter clips a line
// taller than its rectangle to that rectangle.
bool inkCut(const QFont& font, const QString& text, const QRect& area, Qt::Alignment align, const QRect& clip,
            QString* where)
{
    // Centred example: ascent 12 and descent 4 in an area 12 high from y 0 put the baseline at (12
    // - 16) / 2 + 12 = 10. Ink from -9 to 3 then spans 1 to 13, past the lower limit of 12.5, and
    // the answer is "bottom". In an area 20 high the baseline is 14 and the ink ends at 17, which
    // fits.
    const auto [ascent, descent] = lineMetrics(font, text);
    qreal baseline = 0;
    if (align & Qt::AlignTop)
        baseline = area.top() + ascent;
    else if (align & Qt::AlignBottom)
        baseline = area.top() + area.height() - descent;
    else
        baseline = area.top() + (area.height() - ascent - descent) / 2 + ascent;
    const QRectF ink = inkOf(font, text).translated(0, baseline);
    // The edge is written as top plus height because QRect::bottom() is one less than that. The
    // bottom is tested first, so a line cut at both edges is reported as cut at the bottom.
    if (ink.bottom() > clip.top() + clip.height() + 0.5) {
        *where = QStringLiteral("bottom");
        return true;
    }
    if (ink.top() < clip.top() - 0.5) {
        *where = QStringLiteral("top");
        return true;
    }
    // Here `where` is left as it was, so callers may read it only after a true result.
    return false;
}

// The ink of a single line drawn into `area` as a label or button draws it, in widget coordinates.
QRectF inkRect(const QFont& font, const QString& text, const QRect& area, Qt::Alignment align)
{
    // The baseline is found as in inkCut, so both functions place the same text at the same
    // height.
    const auto [ascent, descent] = lineMetrics(font, text);
    qreal baseline = area.top() + (area.height() - ascent - descent) / 2 + ascent;
    if (align & Qt::AlignTop)
        baseline = area.top() + ascent;
    else if (align & Qt::AlignBottom)
        baseline = area.top() + area.height() - descent;
    const QRectF ink = inkOf(font, text);
    // Left is the default for text that is neither right-aligned nor centred. Ink 40 wide in an
    // area 100 wide starts 60 from the left when right-aligned and 30 when centred.
    qreal left = area.left();
    if (align & Qt::AlignRight)
        left = area.left() + area.width() - ink.width();
    else if (align & Qt::AlignHCenter)
        left = area.left() + (area.width() - ink.width()) / 2;
    return QRectF(left, baseline + ink.top(), ink.width(), ink.height());
}

// A control painted over `w`'s text: a later sibling of `w` or of a widget holding it, with a
// background of its own, whose rectangle meets the ink (as the next row's cell of a calendar).
QWidget* coveringControl(QWidget* w, const QRectF& ink, QWidget* window)
{
    // Half a pixel of antialiasing aside, as for text cut at its own edges.
    const QRect shown = ink.translated(QPointF(w->mapTo(window, QPoint(0, 0))))
                            .adjusted(0.5, 0.5, -0.5, -0.5)
                            .toAlignedRect();
    // Climbing from the widget to the window matters because a control laid over the widget's
    // parent hides the text just as one laid over the widget does.
    for (QWidget* child = w; child && child != window; child = child->parentWidget()) {
        QWidget* parent = child->parentWidget();
        if (!parent)
            break;
        const QObjectList& siblings = parent->children();
        // Qt paints children in list order, so only siblings after `child` can lie on top of it;
        // earlier ones are beneath.
        for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(siblings.at(i));
            // A sibling without a background of its own lets the text show through, and one that
            // is a window or hidden is not painted in this window at all.
            if (!above || above->isWindow() || !above->isVisibleTo(window) ||
                !(above->autoFillBackground() || above->testAttribute(Qt::WA_StyledBackground)))
                continue;
            // Both rectangles are in window coordinates, since at the upper levels the sibling and
            // the text have different parents.
            const QRect at(above->mapTo(window, QPoint(0, 0)), above->size());
            if (at.intersects(shown))
                return above;
        }
    }
    return nullptr;
}

// A single ampersand marks a shortcut letter and takes no width when drawn: "&Save" is measured as
// "Save".
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// ---- contrast -----------------------------------------------------------------------------------

qreal luminance(const QColor& c)
{
    // Undoes the sRGB curve for one channel between 0 and 1, with the straight piece near black,
    // since light adds up only in linear values.
    const auto channel = [](qreal v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the two colours does not matter. The result runs from 1 for equal colours to (1 +
// 0.05) / (0 + 0.05) = 21 for black and white.
qreal contrast(const QColor& a, const QColor& b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background the text sits on: the colour most pixels of the ring just inside `area` have,
// where text seldom reaches. Colours are counted in coarse steps, as a button's face is a gradient.
QColor backgroundIn(const QImage& picture, const QRect& area)
{
    // Clipping to the picture keeps the pixel reads below within range; an area wholly outside
    // leaves nothing to count.
    const QRect inside = area.intersected(picture.rect());
    std::map<QRgb, std::vector<QRgb>> buckets;
    const auto count = [&](int x, int y) {
        const QRgb rgb = picture.pixel(x, y);
        // The mask keeps the upper four bits of each channel and drops alpha, so 0xf3f1ee and
        // 0xfafce1 both fall under 0xf0f0e0. The full value is stored, for the average taken at
        // the end.
        buckets[rgb & 0xf0f0f0].push_back(rgb);
    };
    for (int x = inside.left(); x <= inside.right(); ++x) {
        count(x, inside.top());
        count(x, inside.bottom());
    }
    // The corners were counted with the top and bottom rows, so the sides start one pixel below
    // and stop one above.
    for (int y = inside.top() + 1; y < inside.bottom(); ++y) {
        count(inside.left(), y);
        count(inside.right(), y);
    }
    const std::vector<QRgb>* most = nullptr;
    for (const auto& [key, pixels] : buckets) {
        // On a tie the bucket met first stays, which is the one with the lower key because the map
        // is sorted.
        if (!most || pixels.size() > most->size())
            most = &pixels;
    }
    // Reached when the area had no pixel in the picture; the colour returned is then invalid.
    // checkContrast leaves on an empty area before it calls this.
    if (!most)
        return QColor();
    // Averaging the real pixels gives a colour that is on the button's face, where the bucket's
    // key would be darker than its members.
    int r = 0, g = 0, b = 0;
    for (QRgb rgb : *most) {
        r += qRed(rgb);
        g += qGreen(rgb);
        b += qBlue(rgb);
    }
    const int n = int(most->size());
    return QColor(r / n, g / n, b / n);
}

// ---- the checks ---------------------------------------------------------------------------------

QString nameOf(QWidget* w)
{
    // Unnamed widgets are reported by class, so several of them in one window can carry the same
    // name in the findings.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The width a button's style leaves for its caption: a push button's inside of its frame, a check
// box's or radio button's room beside the indicator, a tool button's inside of its margins.
QRect captionArea(QAbstractButton* button)
{
    QStyle* style = button->style();
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.toolButtonStyle = tool->toolButtonStyle();
        // Asking the style for the size around empty contents yields the margins alone. An odd
        // total is split with the larger part on the right and bottom: 7 becomes 3 and 4.
        const QSize margins = style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(0, 0), tool);
        return tool->rect().adjusted(margins.width() / 2, margins.height() / 2, -(margins.width() + 1) / 2,
                                     -(margins.height() + 1) / 2);
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Any button that is neither a check box nor a radio button, and was not taken as a tool
    // button above, is measured as a push button.
    const QStyle::SubElement contents = qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                              : QStyle::SE_PushButtonContents;
    QRect room = style->subElementRect(contents, &option, button);
    // The icon is drawn beside the caption, so its width and a gap of 4 come off the room. Which
    // side loses them makes no difference to the width test in checkButton.
    if (!button->icon().isNull())
        room.setLeft(room.left() + button->iconSize().width() + 4);
    return room;
}

// Text of one line is tested for width, then for height, then for being covered; text that may
// take several lines is tested for height alone.
void checkLabel(QLabel* label, QList<Finding>* findings)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull())
        return;
    const bool rich = Qt::mightBeRichText(text);
    const QRect area =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (rich || label->wordWrap() || text.contains(QLatin1Char('\n'))) {
        // With wrapping or rich text the label itself says how high it must be at its present
        // width. Plain text with line breaks is measured by the font instead.
        const int needed =
            label->wordWrap() || rich
                ? label->heightForWidth(label->width())
                : label->fontMetrics().boundingRect(area, int(label->alignment()), text).height();
        // One pixel is forgiven: a label 31 high that needs 32 passes, one that needs 33 is
        // reported.
        if (needed > label->height() + 1)
            *findings << Finding{nameOf(label), QStringLiteral("cut"),
                                 QStringLiteral("cuts \"%1\" at the bottom (%2 of %3 pixels)")
                                     .arg(text.left(40))
                                     .arg(label->height())
                                     .arg(needed)};
        return;
    }
    // Width and height are judged separately, so one label can yield both a "clips" and a "cut"
    // finding.
    if (label->fontMetrics().horizontalAdvance(text) > area.width())
        *findings << Finding{nameOf(label), QStringLiteral("clips"),
                             QStringLiteral("clips \"%1\"").arg(text)};
    QString where;
    // Whether something covers the text is asked only when its own edges do not cut it, so the
    // label gets one "cut" finding at most from this pair.
    if (inkCut(label->font(), text, area, label->alignment(), area, &where))
        *findings << Finding{nameOf(label), QStringLiteral("cut"),
                             QStringLiteral("cuts \"%1\" at the %2").arg(text, where)};
    else if (QWidget* above = coveringControl(label, inkRect(label->font(), text, area, label->alignment()),
                                              label->window()))
        *findings << Finding{nameOf(label), QStringLiteral("cut"),
                             QStringLiteral("has \"%1\" partly covered by %2").arg(text, nameOf(above))};
}

// Widths are measured without the shortcut mark, while the finding quotes the caption as it was
// set.
void checkButton(QAbstractButton* button, QList<Finding>* findings)
{
    const QString text = plain(button->text());
    if (text.isEmpty())
        return;
    const QRect area = captionArea(button);
    if (button->fontMetrics().horizontalAdvance(text) > area.width())
        *findings << Finding{nameOf(button), QStringLiteral("clips"),
                             QStringLiteral("clips \"%1\"").arg(button->text())};
    QString where;
    // inkCut places a single line, so a caption with a line break is left out of the height test;
    // its width was still measured above.
    if (!text.contains(QLatin1Char('\n')) &&
        inkCut(button->font(), text, area, Qt::AlignVCenter, area, &where))
        *findings << Finding{nameOf(button), QStringLiteral("cut"),
                             QStringLiteral("cuts \"%1\" at the %2").arg(button->text(), where)};
}

// A group box's caption covered by a control inside the box.
void checkGroupCaption(QGroupBox* box, QList<Finding>* findings)
{
    if (box->title().isEmpty())
        return;
    // The option is filled in by hand because QGroupBox keeps its own initStyleOption protected.
    // What is set here has to agree with how the box is drawn, or the caption's rectangle comes
    // out elsewhere.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The check box stands in front of the caption and moves it, so the style must be told of it
    // before it is asked for the caption's place.
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.textAlignment = box->alignment();
    const QRect caption =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // A direct child's geometry is in the box's coordinates, as the caption is, so the two compare
    // without mapping. The finding is named after the covering child, one for each such child.
    for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(box) && child->geometry().intersects(caption)) {
            *findings << Finding{
                nameOf(child), QStringLiteral("cut"),
                QStringLiteral("covers the caption \"%1\" of %2").arg(box->title(), nameOf(box))};
        }
    }
}

// The room the view's style leaves for a cell's text, as the style draws the cell.
int cellTextRoom(QAbstractItemView* view, const QModelIndex& index, const QRect& cell)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = cell;
    option.font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.text = index.data(Qt::DisplayRole).toString();
    option.features = QStyleOptionViewItem::HasDisplay;
    // An icon takes width from the text. Views without an icon size of their own use the style's
    // small icon size.
    if (!index.data(Qt::DecorationRole).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
    }
    // In icon mode the text stands under the icon and has the cell's width to itself; with the
    // default position the icon would be subtracted from it.
    if (auto* icons = qobject_cast<QListView*>(view); icons && icons->viewMode() == QListView::IconMode) {
        option.decorationPosition = QStyleOptionViewItem::Top;
        option.displayAlignment = Qt::AlignHCenter | Qt::AlignBottom;
    }
    if (index.data(Qt::CheckStateRole).isValid())
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = view->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    // Qt's common style keeps this margin free on both sides of the text inside the text
    // rectangle. A rectangle 60 wide with a focus margin of 2 leaves 60 - 2 * 3 = 54.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return textRect.width() - 2 * margin;
}

// Cut cells a user can still read: the list shows each whole in a tooltip and has no room left to
// widen a column. Amounts, dates and other short values must never be cut.
bool cutsAreReadable(QAbstractItemView* view, const QStringList& cut)
{
    // A view that does not carry this property yields false, so its cut cells are reported.
    if (!view->property("showsCutCellsWhole").toBool())
        return false;
    // The entries have the form heading, space, quoted text, as checkList builds them, and the
    // pattern looks at the quoted end alone. An entry ending in "1,200.50" matches; one ending in
    // "Rent 12" does not.
    static const QRegularExpression shortValue(QStringLiteral("\"[-+0-9.,:/ ]*\"$"));
    for (const QString& cell : cut) {
        if (shortValue.match(cell).hasMatch())
            return false;
    }
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        int used = 0;
        for (int column = 0; column < tree->header()->count(); ++column) {
            if (!tree->isColumnHidden(column))
                used += tree->columnWidth(column);
        }
        // Unused width means a column could have been widened. In a viewport 400 wide, columns
        // adding up to 399 count as full, while 398 leaves the cuts unexcused.
        return used >= view->viewport()->width() - 1;
    }
    // Views other than trees have no column widths to weigh here, so the property and the
    // short-value test decide for them.
    return true;
}

// Columns put past the list's right edge, behind a sideways scroll bar, although the list has room
// for every amount and date whole beside its texts cut to four characters (with "…" and a tooltip).
void checkColumnsInside(QTreeView* tree, QList<Finding>* findings)
{
    // The pattern also accepts an empty text, so a blank cell does not turn a column of amounts
    // into a text column.
    static const QRegularExpression shortValue(QStringLiteral("^[-+0-9.,:/ %]*$"));
    const QAbstractItemModel* model = tree->model();
    QHeaderView* header = tree->header();
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    // The least width of a text column: four full-width characters and the cell's margins.
    const int textLeast = tree->fontMetrics().horizontalAdvance(QStringLiteral("中文名称")) + 2 * margin + 1;
    const int width = tree->viewport()->width();
    int used = 0;
    int least = 0;
    QStringList past;
    for (int column = 0; column < header->count(); ++column) {
        // Hidden and zero-width columns take no room and are not meant to be seen, so they count
        // in neither sum.
        if (tree->isColumnHidden(column) || header->sectionSize(column) == 0)
            continue;
        int widest = header->sectionSizeHint(column);
        bool shortValues = true;
        // The width of a column is judged by its first hundred rows at most, which bounds the work
        // on long lists.
        for (int row = 0; row < std::min(model->rowCount(tree->rootIndex()), 100); ++row) {
            const QModelIndex index = model->index(row, column, tree->rootIndex());
            const QString text = index.data().toString();
            const QFont font =
                index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : tree->font();
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 1);
            // One worded cell, icon or check box is enough to make the whole column a text column,
            // which may be narrowed.
            shortValues = shortValues && shortValue.match(text).hasMatch() &&
                          index.data(Qt::DecorationRole).isNull() &&
                          !index.data(Qt::CheckStateRole).isValid();
        }
        used += header->sectionSize(column);
        // A column of short values needs its widest cell. A text column with a widest cell of 200,
        // a heading of 40 and a least text width of 55 counts as 55; with a widest cell of 45 it
        // counts as 45.
        least +=
            shortValues ? widest : std::min(widest, std::max(textLeast, header->sectionSizeHint(column)));
        // `used` already includes this column, so the test is on its right edge. With a viewport
        // of 300 and columns of 120, 120 and 100 the sums are 120, 240 and 340, and the third is
        // listed.
        if (used > width)
            past << model->headerData(column, Qt::Horizontal).toString();
    }
    // When even the least widths do not fit, the sideways scroll bar is unavoidable and nothing is
    // reported.
    if (!past.isEmpty() && least <= width)
        *findings << Finding{nameOf(tree), QStringLiteral("reaches"),
                             QStringLiteral("puts %1 past its right edge (columns of %2 in %3 pixels, though "
                                            "%4 would show every amount and date whole)")
                                 .arg(past.join(QStringLiteral(", ")))
                                 .arg(used)
                                 .arg(width)
                                 .arg(least)};
}

// Only top-level rows are read, and of those only cells that lie at least partly in the viewport,
// so what is scrolled away is not judged.
void checkList(QAbstractItemView* view, QList<Finding>* findings)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    auto* tree = qobject_cast<QTreeView*>(view);
    const QRect shown = view->viewport()->rect();
    QStringList elided;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (tree && tree->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QRect cell = view->visualRect(index);
            if (!cell.isValid() || !cell.intersects(shown))
                continue;
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || text.contains(QLatin1Char('\n')))
                continue;
            const QFont font =
                index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
            const int room = cellTextRoom(view, index, cell);
            // The property is read by name because the view classes that have it share no base
            // class offering it. A wrapping view cuts when the wrapped text is higher than the
            // cell, with 1 << 20 standing for unlimited height; other views cut when the line is
            // wider than the room.
            const bool cut = view->property("wordWrap").toBool()
                                 ? QFontMetrics(font)
                                           .boundingRect(QRect(0, 0, room, 1 << 20),
                                                         Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
                                           .height() > cell.height()
                                 : QFontMetrics(font).horizontalAdvance(text) > room;
            if (cut) {
                QString heading = model->headerData(column, Qt::Horizontal).toString();
                if (heading.isEmpty())
                    heading = QString::number(column);
                // cutsAreReadable finds the cell's text by its closing quotes, so the quoted text
                // has to stay last in this entry.
                elided << QStringLiteral("%1 \"%2\"").arg(heading, text);
            }
        }
        // Rows run from top to bottom, so once one starts below the viewport the later ones cannot
        // be seen, and long models are not read to their end.
        if (view->visualRect(model->index(row, 0)).top() > shown.bottom())
            break;
    }
    // The number covers all the cut cells found, while at most four of them are quoted.
    if (!elided.isEmpty() && !cutsAreReadable(view, elided))
        *findings << Finding{nameOf(view), QStringLiteral("elided"),
                             QStringLiteral("shortens %1 cell(s) with \"…\": %2")
                                 .arg(elided.size())
                                 .arg(elided.mid(0, 4).join(QStringLiteral(", ")))};
    if (tree)
        checkColumnsInside(tree, findings);
}

// A combo box: its closed box cuts its text only with a "…", and its dropped-down list shows every
// entry whole (opened for real, as the user opens it).
void checkCombo(QComboBox* box, QList<Finding>* findings)
{
    const QString text = box->currentText();
    // An editable combo box shows its text in a line box of its own, which layoutFindings meets as
    // a separate child and gives to checkLineBox.
    if (!box->isEditable() && !text.isEmpty()) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        option.currentText = text;
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const bool ruled =
            box->findChild<QObject*>(QStringLiteral("qt_comboFit"), Qt::FindDirectChildrenOnly);
        // With that child present the text measured is the one comboShownText gives; without it
        // the full text has to fit.
        const QString shown = ruled ? Ui::comboShownText(box) : text;
        if (box->fontMetrics().horizontalAdvance(shown) > field.width() - 2)
            *findings << Finding{nameOf(box), QStringLiteral("cut"),
                                 QStringLiteral("cuts \"%1\" with no \"…\"").arg(text)};
    }
    // A box that is empty or disabled has no list to check, and waiting for one would end in a
    // false report.
    if (box->count() == 0 || !box->isEnabled())
        return;
    // Opened by a click, as the user opens it (on the arrow of a box the user types into).
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QPoint at = box->isEditable()
                          ? box->style()
                                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box)
                                .center()
                          : box->rect().center();
    // The click is delivered to the live widget, so the window must be shown, and the box's own
    // handlers run as they would for a user.
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QAbstractItemView* view = box->view();
    // Returning here matters: the list's viewport has no meaningful size to measure until it is
    // open.
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) {
        *findings << Finding{nameOf(box), QStringLiteral("cut"), QStringLiteral("does not open its list")};
        return;
    }
    QStringList cut;
    for (int row = 0; row < box->count(); ++row) {
        // The entry is looked up in the column and under the root that the box displays, which
        // need not be the model's first column or its top level.
        const QModelIndex index = view->model()->index(row, box->modelColumn(), view->rootIndex());
        if (view->sizeHintForIndex(index).width() > view->viewport()->width())
            cut << QStringLiteral("\"%1\"").arg(box->itemText(row));
    }
    box->hidePopup();
    // Styles that flash the chosen entry hide the list a moment later: wait for it, so the window
    // is never closed under an open list.
    (void)QTest::qWaitFor([view] { return !view->isVisible(); }, 2000);
    if (!cut.isEmpty())
        *findings << Finding{nameOf(box), QStringLiteral("elided"),
                             QStringLiteral("drops down a list that cuts %1 entr(ies): %2")
                                 .arg(cut.size())
                                 .arg(cut.mid(0, 3).join(QStringLiteral(", ")))};
}

// A line box the program filled with a text longer than the box: it shows the start of the text
// (not its end, from mid-word) and its whole text when the mouse rests on it.
void checkLineBox(QLineEdit* box, QList<Finding>* findings)
{
    const QString text = box->text();
    // Text set by the program leaves isModified false and typing makes it true, so what a user
    // typed is not judged. Boxes that mask their text and the inner box of a spin box are left out
    // too.
    if (text.isEmpty() || box->isModified() || box->echoMode() != QLineEdit::Normal ||
        box->parentWidget()->inherits("QAbstractSpinBox"))
        return;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // Rebuilds the strip the text is drawn in: the style's contents, less the box's text margins,
    // less two pixels on each side.
    const QRect inside = box->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                             .marginsRemoved(box->textMargins())
                             .adjusted(2, 0, -2, 0);
    if (box->fontMetrics().horizontalAdvance(text) < inside.width())
        return;
    (void)box->grab(); // lays the text out as it is shown
    // The scroll position cannot be read directly, so the start of the text is worked out from the
    // cursor. If the cursor stands after 300 pixels of text and is drawn at x 120, the text starts
    // at -180, far left of the strip, and its beginning is out of sight.
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int start =
        cursor.center().x() - box->fontMetrics().horizontalAdvance(text.left(box->cursorPosition()));
    // A combo box's line box is reported as the combo box the user sees.
    const QString name =
        box->parentWidget()->inherits("QComboBox") ? nameOf(box->parentWidget()) : nameOf(box);
    if (start < inside.left() - 1)
        *findings << Finding{
            name, QStringLiteral("cut"),
            QStringLiteral("shows \"%1\" from the middle, its start out of sight").arg(text)};
    const QPoint at = box->rect().center();
    // The event is sent directly, so the box's tooltip handling has run by the time sendEvent
    // returns, without waiting for the mouse to rest.
    QHelpEvent help(QEvent::ToolTip, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &help);
    // The tooltip is shared by the whole application. Its text has to be read before it is hidden,
    // and it must be gone before the next box is asked, or that box could be credited with this
    // text.
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    // A box with a tooltip set on it passes here whatever that tooltip says; otherwise the text
    // shown must equal the box's text exactly.
    if (tip != text && box->toolTip().isEmpty())
        *findings << Finding{name, QStringLiteral("cut"),
                             QStringLiteral("cuts \"%1\" with no tooltip showing it whole").arg(text)};
}

// Disabled controls are left out because they are greyed on purpose, and rich text because it may
// bring colours the palette does not know.
void checkContrast(QWidget* w, const QString& text, const QImage& picture, QWidget* window,
                   QList<Finding>* findings)
{
    if (text.trimmed().isEmpty() || !w->isEnabled() || Qt::mightBeRichText(text))
        return;
    QRect area = w->contentsRect();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        area = captionArea(button);
    // The picture is of the whole window, so the area has to be mapped from the control before
    // pixels are read.
    area = QRect(w->mapTo(window, area.topLeft()), area.size()).intersected(picture.rect());
    if (area.isEmpty())
        return;
    // The text colour is taken from the palette's active group, not from the picture, so thin
    // antialiased strokes and an inactive window do not change it.
    const QColor text_ = w->palette().color(QPalette::Active, w->foregroundRole());
    const QColor back = backgroundIn(picture, area);
    const qreal ratio = contrast(text_, back);
    // Below 3 to 1 is reported. On white, #808080 gives about 3.9 and passes, while #a0a0a0 gives
    // about 2.6 and does not.
    if (ratio < 3.0)
        *findings << Finding{nameOf(w), QStringLiteral("contrast"),
                             QStringLiteral("shows \"%1\" in %2 on %3 (%4:1)")
                                 .arg(text.left(30), text_.name(), back.name())
                                 .arg(ratio, 0, 'f', 1)};
}

// The outer frame of a window as a desktop draws it; a virtual X server without a window manager
// draws none, so a usual title bar is added for windows that have one.
QRect frameOf(QWidget* window)
{
    QRect frame = window->frameGeometry();
    const Qt::WindowFlags flags = window->windowFlags();
    // Equal frame and inner geometry means that no border was drawn. Moving the top alone makes
    // the frame higher: 400x300 becomes 400x330.
    if (frame == window->geometry() && !(flags & Qt::FramelessWindowHint) &&
        window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
        frame.setTop(frame.top() - 30);
    return frame;
}

// Size is judged with the title bar frameOf may add, position with the frame as it really is; an
// added bar would push a window at the screen's top edge outside it.
void checkWindow(QWidget* window, QList<Finding>* findings)
{
    const QRect frame = frameOf(window);
    if (frame.width() > SmallAreaWidth || frame.height() > SmallAreaHeight)
        *findings << Finding{nameOf(window), QStringLiteral("size"),
                             QStringLiteral("needs %1x%2 with its frame, more than a %3x%4 work area")
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(SmallAreaWidth)
                                 .arg(SmallAreaHeight)};
    QScreen* screen = window->screen();
    // The whole frame has to lie in the work area, so a window one pixel over an edge is reported.
    if (screen && !screen->availableGeometry().contains(window->frameGeometry()))
        *findings << Finding{nameOf(window), QStringLiteral("off-screen"),
                             QStringLiteral("lies at %1,%2 %3x%4, beyond the screen's work area %5x%6")
                                 .arg(window->frameGeometry().x())
                                 .arg(window->frameGeometry().y())
                                 .arg(window->frameGeometry().width())
                                 .arg(window->frameGeometry().height())
                                 .arg(screen->availableGeometry().width())
                                 .arg(screen->availableGeometry().height())};
}

// Controls that draw a border or a face of their own: one laid over another hides part of it (a
// button over a text box's bottom border).
bool drawsBorder(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

void checkOverlap(QWidget* w, QList<Finding>* findings)
{
    QWidget* parent = w->parentWidget();
    if (!parent || !drawsBorder(w))
        return;
    const QObjectList& siblings = parent->children();
    // Looking only at later siblings reports an overlapping pair once, under the name of the one
    // beneath. Both geometries are in the parent's coordinates and need no mapping.
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        auto* other = qobject_cast<QWidget*>(siblings.at(i));
        if (!other || other->isWindow() || !other->isVisibleTo(parent) || !drawsBorder(other))
            continue;
        if (w->geometry().intersects(other->geometry()))
            *findings << Finding{nameOf(w), QStringLiteral("overlaps"),
                                 QStringLiteral("overlaps %1").arg(nameOf(other))};
    }
}

} // namespace

// Expects a window that is shown and laid out. The findings come in the order the widgets are
// visited, with those about the window itself first.
QList<Finding> layoutFindings(QWidget* window)
{
    QList<Finding> findings;
    checkWindow(window, &findings);
    // Taken before the loop, so no opened list or tooltip can be in it; all contrast checks read
    // this one picture.
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets that are windows of their own, such as an open list, are not part of this
        // layout, and a widget with no visible region shows the user nothing.
        if (!w->isVisibleTo(window) || w->isWindow() || w->visibleRegion().isEmpty())
            continue;
        // Remembers where this widget's findings begin, so the loop at the end can set their
        // owner; the individual checks do not set it.
        const qsizetype before = findings.size();
        QWidget* parent = w->parentWidget();
        // Contents of a scroll area may rightly extend past its viewport, so those parents are
        // exempt, as are stacked widgets and parents without width.
        if (parent && !parent->inherits("QAbstractScrollArea") && !parent->inherits("QStackedWidget") &&
            parent->rect().width() > 0 && !parent->rect().contains(w->geometry()) &&
            parent->objectName() != QLatin1String("qt_scrollarea_viewport"))
            findings << Finding{nameOf(w), QStringLiteral("reaches"),
                                QStringLiteral("reaches out of %1").arg(nameOf(parent))};
        checkOverlap(w, &findings);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            checkLabel(label, &findings);
            if (label->pixmap().isNull())
                checkContrast(label, label->text(), picture, window, &findings);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            checkButton(button, &findings);
            checkContrast(button, plain(button->text()), picture, window, &findings);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            checkGroupCaption(box, &findings);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            checkCombo(box, &findings);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            checkLineBox(box, &findings);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // A header is itself an item view, but its captions are not cells of a list, so it
            // gets no list check.
            if (!qobject_cast<QHeaderView*>(view))
                checkList(view, &findings);
        }
        for (qsizetype i = before; i < findings.size(); ++i)
            findings[i].owner = ownerOf(w);
    }
    return findings;
}

// Returns the reason of the first entry that fits, or an empty text when the finding is not
// intended. A "contrast" finding on "Label3" in "FrmDate" gets its reason; a "cut" there gets
// none.
QString allowedReason(const QString& windowClass, const Finding& finding)
{
    for (const Allowed& a : allowedList) {
        const QString where = QString::fromUtf8(a.windowClass);
        if ((where == windowClass || where == finding.owner) && matches(a.control, finding.control) &&
            finding.kind == QLatin1String(a.kind))
            return QString::fromUtf8(a.reason);
    }
    return {};
}

} // namespace Gallery
