#include "ui/ColumnFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <utility>

namespace Ui {

namespace {

// Rows measured for a column's width: a long list is paged, and its first pages show the kind of
// values the rest holds; a cut cell further down still shows whole in its tooltip.
constexpr int MeasuredRows = 100;

const QString FitterName = QStringLiteral("qt_columnFit");
const QString WidthsName = QStringLiteral("qt_textWidths");
const QString TipsName = QStringLiteral("qt_cutCellTips");

// An item view gives each cell's text, icon and check box this margin on both sides.
int cellMargin(const QAbstractItemView* view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

QFont cellFont(const QAbstractItemView* view, const QModelIndex& index)
{
    const QVariant font = index.data(Qt::FontRole);
    return font.isValid() ? font.value<QFont>() : view->font();
}

// The width of what a cell draws in front of its text (icon, check box), margins included.
int markWidth(const QAbstractItemView* view, const QModelIndex& index)
{
    const int margin = cellMargin(view);
    int width = 0;
    if (!index.data(Qt::DecorationRole).isNull()) {
        const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        width += (view->iconSize().isValid() ? view->iconSize().width() : small) + 2 * margin;
    }
    if (index.data(Qt::CheckStateRole).isValid())
        width += view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 2 * margin;
    return width;
}

struct Measured
{
    int width = -1; // not yet measured
    int shortValue = -1;
};

} // namespace

// Kept by the view it measures for, so it goes with it.
struct TextWidths::Memory : QObject
{
    using QObject::QObject;
    // A list holds a few thousand texts at most; one scrolled far is forgotten now and then.
    static constexpr int Most = 20000;
    QFont font;
    QHash<QString, Measured> texts;

    void measureIn(const QFont& shown)
    {
        if (shown != font) {
            texts.clear();
            font = shown;
        }
    }
    Measured& entry(const QString& text)
    {
        if (texts.size() >= Most && !texts.contains(text))
            texts.clear();
        return texts[text];
    }
};

TextWidths::TextWidths(QAbstractItemView* view)
    : m_memory(static_cast<Memory*>(view->findChild<QObject*>(WidthsName, Qt::FindDirectChildrenOnly)))
{
    if (!m_memory) {
        m_memory = new Memory(view);
        m_memory->setObjectName(WidthsName);
    }
    m_memory->measureIn(view->font()); // forgets what another font measured
}

int TextWidths::of(const QString& text)
{
    Measured& m = m_memory->entry(text);
    if (m.width < 0)
        m.width = QFontMetrics(m_memory->font).horizontalAdvance(text);
    return m.width;
}

bool TextWidths::isShortValue(const QString& text)
{
    static const QRegularExpression shortValue(QStringLiteral("^[-+0-9.,:/ %]*$"));
    Measured& m = m_memory->entry(text);
    if (m.shortValue < 0)
        m.shortValue = shortValue.match(text).hasMatch() ? 1 : 0;
    return m.shortValue == 1;
}

namespace {

// Shows a cut cell's whole text as its tooltip; cells shown whole get none.
class CutCellTips : public QObject
{
public:
    explicit CutCellTips(QAbstractItemView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        if (index.isValid() && cellIsCut(m_view, index))
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), m_view->viewport(),
                               m_view->visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }

private:
    QAbstractItemView* m_view;
};

// Runs the rule for one list whenever its rows, its headings or its width change.
class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QTreeView* list)
        : QObject(list), m_list(list), m_viewport(list->viewport()),
          m_headerViewport(list->header()->viewport())
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ColumnFitter::fit);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        list->header()->viewport()->installEventFilter(this);
        connect(list->header(), &QHeaderView::sectionResized, this, &ColumnFitter::resized);
        if (QAbstractItemModel* model = list->model()) {
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnFitter::schedule);
        }
    }

    void schedule()
    {
        if (!m_fitting)
            m_timer.start();
    }

    void fit()
    {
        m_timer.stop();
        QHeaderView* header = m_list->header();
        if (!m_list->model() || header->count() == 0)
            return;
        m_fitting = true;
        const int margin = cellMargin(m_list);
        const int floorText =
            m_list->fontMetrics().horizontalAdvance(QStringLiteral("中文名称")) + 2 * margin + 1;
        QList<int> logical;
        QList<Column> columns;
        int stretch = -1;
        int room = m_list->isVisible() ? m_list->viewport()->width() : m_list->contentsRect().width();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column))
                continue;
            const QHeaderView::ResizeMode mode = header->sectionResizeMode(column);
            if (mode == QHeaderView::Stretch) {
                header->setSectionResizeMode(column, QHeaderView::Interactive);
                m_stretch = column;
                m_designs[column] = 0;
            } else if (mode != QHeaderView::Interactive) {
                room -= header->sectionSize(column);
                continue;
            }
            if (!m_designs.contains(column))
                m_designs[column] = header->sectionSize(column);
            if (m_designs.value(column) == 0 && column != m_stretch)
                continue; // a column the window keeps out of sight
            Column c = measure(column);
            c.need = std::max(header->sectionSizeHint(column), c.need);
            c.design = m_designs.value(column);
            c.floor = std::min(c.need, std::max(header->sectionSizeHint(column), floorText));
            if (m_dragged.contains(column)) {
                c.need = c.floor = c.design;
                c.shortValues = true;
            }
            if (column == m_stretch)
                stretch = int(columns.size());
            logical << column;
            columns << c;
        }
        m_started = true;
        const QList<int> widths = shareWidth(columns, room, stretch);
        for (qsizetype i = 0; i < logical.size(); ++i)
            header->resizeSection(logical.at(i), widths.at(i));
        m_fitting = false;
    }

protected:
    // The list's parts send events while the list is being destroyed (the header's viewport goes
    // last): the filter only compares with the objects it watches and calls nothing on the list.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_headerViewport) {
            followDrag(event);
            return false;
        }
        if ((watched == m_viewport && type == QEvent::Resize) ||
            (watched == m_list && (type == QEvent::Show || type == QEvent::FontChange)))
            schedule();
        return false;
    }

private:
    // The window or the user set a width: it is the column's width from now on. A width the user
    // drags keeps even where the list has no room for every value, and the window's refills leave it.
    void resized(int column, int, int size)
    {
        if (m_fitting || !m_started)
            return;
        if (m_dragging && column == m_dragColumn) {
            m_designs[column] = size;
            m_dragged.insert(column);
        } else if (!m_dragged.contains(column) || size == 0) {
            m_designs[column] = size; // a width of 0 keeps a column out of sight, dragged or not
            m_dragged.remove(column);
        }
        schedule();
    }

    // A drag is a press on the edge between two headings followed by a move with the button held;
    // nothing else is (a click on a tab that refills the list while the button is down is not).
    void followDrag(QEvent* event)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            m_dragColumn = press->button() == Qt::LeftButton ? edgeAt(press->position().toPoint().x()) : -1;
            m_dragging = false;
        } else if (type == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            m_dragging = m_dragColumn >= 0 && (move->buttons() & Qt::LeftButton);
        } else if (type == QEvent::MouseButtonRelease || type == QEvent::Hide) {
            m_dragColumn = -1;
            m_dragging = false;
        }
    }

    // The column whose edge lies under `x` of the header, as the header finds the edge it resizes
    // (-1 for none).
    int edgeAt(int x) const
    {
        const QHeaderView* header = m_list->header();
        int visual = header->visualIndexAt(x);
        if (visual < 0)
            return -1;
        const int column = header->logicalIndex(visual);
        const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
        const int left = header->sectionViewportPosition(column);
        bool atStart = x < left + grip;
        bool atEnd = x > left + header->sectionSize(column) - grip;
        if (header->isRightToLeft())
            std::swap(atStart, atEnd);
        if (atEnd)
            return column;
        while (atStart && --visual >= 0) {
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                return header->logicalIndex(visual);
        }
        return -1;
    }

    // What column `column` needs to show its values whole, and whether they are all short values.
    Column measure(int column) const
    {
        const QAbstractItemModel* model = m_list->model();
        const int rows = std::min(model->rowCount(m_list->rootIndex()), MeasuredRows);
        const int margin = cellMargin(m_list);
        TextWidths plain(m_list);
        Column c;
        int widest = 0;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, column, m_list->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QVariant font = index.data(Qt::FontRole);
            const int advance =
                font.isValid() ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text) : plain.of(text);
            widest = std::max(widest, advance + markWidth(m_list, index));
            c.shortValues = c.shortValues && plain.isShortValue(text);
        }
        c.need = widest + 2 * margin + 1;
        if (m_list->rootIsDecorated() && m_list->header()->visualIndex(column) == 0)
            c.need += m_list->indentation();
        return c;
    }

    QTreeView* m_list;
    const QObject* m_viewport;       // compared with, never called
    const QObject* m_headerViewport; // compared with, never called
    QTimer m_timer;
    QHash<int, int> m_designs;
    QSet<int> m_dragged;
    int m_dragColumn = -1; // the column whose heading's edge the left button went down on
    bool m_dragging = false;
    int m_stretch = -1;
    bool m_fitting = false;
    bool m_started = false;
};

} // namespace

QList<int> shareWidth(const QList<Column>& columns, int room, int stretch)
{
    const qsizetype n = columns.size();
    QList<int> widths(n, 0);
    int comfortable = 0;
    for (const Column& c : columns)
        comfortable += std::max(c.need, c.design);
    if (comfortable <= room) {
        for (qsizetype i = 0; i < n; ++i)
            widths[i] = std::max(columns.at(i).need, columns.at(i).design);
        if (stretch >= 0)
            widths[stretch] += room - comfortable;
        return widths;
    }
    // Short values (amounts, dates) take what they need while the texts keep at least their least
    // width; the texts share the rest, the shorter ones first taking what they need.
    int shortNeeds = 0;
    int textFloors = 0;
    for (const Column& c : columns)
        (c.shortValues ? shortNeeds : textFloors) += c.shortValues ? c.need : c.floor;
    const bool shortFirst = shortNeeds + textFloors <= room;
    int left = room;
    QList<qsizetype> order;
    for (qsizetype i = 0; i < n; ++i) {
        if (shortFirst && columns.at(i).shortValues) {
            widths[i] = columns.at(i).need;
            left -= widths.at(i);
        } else {
            order << i;
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return columns.at(a).need < columns.at(b).need; });
    for (qsizetype k = 0; k < order.size(); ++k) {
        const Column& c = columns.at(order.at(k));
        const int share = std::max(0, left) / int(order.size() - k);
        widths[order.at(k)] = std::max(std::min(c.need, share), c.floor);
        left -= widths.at(order.at(k));
    }
    // Every value fits: what is left goes back to the columns the window made wider, then to the
    // stretching column.
    for (qsizetype i = 0; i < n && left > 0; ++i) {
        const int more = std::min(left, columns.at(i).design - widths.at(i));
        if (more > 0) {
            widths[i] += more;
            left -= more;
        }
    }
    if (stretch >= 0 && left > 0)
        widths[stretch] += left;
    return widths;
}

void fitColumnsToValues(QTreeView* list)
{
    if (list->findChild<QObject*>(FitterName, Qt::FindDirectChildrenOnly))
        return;
    auto* fitter = new ColumnFitter(list);
    fitter->setObjectName(FitterName);
    fitter->schedule();
    showCutCellsWhole(list);
}

void fitColumnsNow(QTreeView* list)
{
    if (QObject* fitter = list->findChild<QObject*>(FitterName, Qt::FindDirectChildrenOnly))
        static_cast<ColumnFitter*>(fitter)->fit();
}

void showCutCellsWhole(QAbstractItemView* view)
{
    if (view->findChild<QObject*>(TipsName, Qt::FindDirectChildrenOnly))
        return;
    auto* tips = new CutCellTips(view);
    tips->setObjectName(TipsName);
    view->viewport()->installEventFilter(tips);
    // Read by the window gallery: a cut cell here is readable, not lost.
    view->setProperty("showsCutCellsWhole", true);
}

bool cellIsCut(const QAbstractItemView* view, const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    const int margin = cellMargin(view);
    const int room = view->visualRect(index).width() - markWidth(view, index) - 2 * margin;
    return QFontMetrics(cellFont(view, index)).horizontalAdvance(text) > room;
}

} // namespace Ui
