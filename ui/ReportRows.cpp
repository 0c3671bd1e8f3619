#include "ui/ReportRows.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <utility>

namespace ReportRows {

QTreeWidgetItem* add(QTreeWidget* list, qint64 id, const QStringList& cells)
{
    QTreeWidgetItem* item = make(id, cells);
    list->addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* make(qint64 id, const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(QStringList{QString::number(id)} + cells);
    item->setData(0, Qt::UserRole, id);
    return item;
}

QTreeWidgetItem* add(QTreeWidget* list, qint64 id, const QStringList& cells, const QIcon& icon)
{
    QTreeWidgetItem* item = add(list, id, cells);
    item->setIcon(1, icon);
    return item;
}

qint64 id(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

QTreeWidgetItem* selected(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> rows = list->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

qint64 selectedId(const QTreeWidget* list)
{
    return id(selected(list));
}

QTreeWidgetItem* rowOf(const QTreeWidget* list, qint64 id)
{
    if (id == 0)
        return nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (ReportRows::id(list->topLevelItem(i)) == id)
            return list->topLevelItem(i);
    }
    return nullptr;
}

namespace {

int firstShownColumn(const QTreeWidget* list)
{
    int column = 0;
    while (column + 1 < list->columnCount() && list->isColumnHidden(column))
        ++column;
    return column;
}

} // namespace

void makeCurrent(QTreeWidget* list, QTreeWidgetItem* row)
{
    if (row)
        list->setCurrentItem(row, firstShownColumn(list),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void selectFirst(QTreeWidget* list)
{
    makeCurrent(list, list->topLevelItem(0));
}

void highlight(QTreeWidget* list, qint64 id)
{
    if (QTreeWidgetItem* row = rowOf(list, id)) {
        makeCurrent(list, row);
        list->scrollToItem(row);
        return;
    }
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

namespace {

// Puts the keyboard's place (the current row) on `row`, none for null, leaving the highlight as it is.
void placeKeys(QTreeWidget* list, QTreeWidgetItem* row)
{
    if (row)
        list->setCurrentItem(row, firstShownColumn(list), QItemSelectionModel::NoUpdate);
    else
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

} // namespace

namespace {

// A list's helper object of type T, made on first need; one per list.
template <typename T> T* helperOf(const QTreeWidget* list)
{
    for (QObject* child : list->children()) {
        if (auto* helper = dynamic_cast<T*>(child))
            return helper;
    }
    return nullptr;
}
template <typename T> T* madeHelperOf(QTreeWidget* list)
{
    T* helper = helperOf<T>(list);
    return helper ? helper : new T(list);
}

// The highlighted row taken out with nothing highlighted in its place: the keyboard's place stays on
// the row above, so Down goes on to the row that took the deleted one's place by itself; the first Up
// (or Down with no row below) highlights the row above instead of moving past it.
class GapKeys : public QObject
{
public:
    explicit GapKeys(QTreeWidget* list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] {
            if (selected(m_list))
                m_above = 0;
        });
    }
    void open(qint64 above, qint64 below)
    {
        m_above = above;
        m_below = below;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress || m_above == 0)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool up = key->key() == Qt::Key_Up;
        if ((!up && key->key() != Qt::Key_Down) || (key->modifiers() & ~Qt::KeypadModifier) != 0)
            return false;
        const qint64 above = std::exchange(m_above, 0);
        // Only while the list is still as the delete left it: nothing highlighted, the keys above the gap.
        if (selected(m_list) || id(m_list->currentItem()) != above)
            return false;
        QTreeWidgetItem* to = up ? nullptr : rowOf(m_list, m_below);
        if (!to)
            to = rowOf(m_list, above);
        if (!to)
            return false;
        // Scrolled first: highlighting it may load a record that reads the list afresh, freeing `to`.
        m_list->scrollToItem(to);
        makeCurrent(m_list, to);
        return true;
    }

private:
    QTreeWidget* m_list;
    qint64 m_above = 0; // none: no gap to go on from
    qint64 m_below = 0;
};

// The row a refill the user did not ask for let go while it was highlighted, until the user highlights
// a row or the list is filled afresh: the next button press says it is gone (chosenId).
class DroppedRow : public QObject
{
public:
    explicit DroppedRow(QTreeWidget* list) : QObject(list), m_list(list)
    {
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] {
            if (selected(m_list))
                m_id = 0;
        });
        connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { m_id = 0; });
    }
    static qint64 of(const QTreeWidget* list)
    {
        const DroppedRow* dropped = helperOf<DroppedRow>(list);
        return dropped ? dropped->m_id : 0;
    }
    static void mark(QTreeWidget* list, qint64 id)
    {
        if (id != 0 || helperOf<DroppedRow>(list))
            madeHelperOf<DroppedRow>(list)->m_id = id;
    }

private:
    QTreeWidget* m_list;
    qint64 m_id = 0;
};

} // namespace

bool saidDroppedGone(QTreeWidget* list, const QString& goneText, const std::function<bool(qint64)>& exists,
                     QWidget* parent)
{
    const qint64 dropped = selected(list) ? 0 : DroppedRow::of(list);
    if (dropped == 0)
        return false;
    DroppedRow::mark(list, 0); // once
    bool gone = true;
    if (exists && !guarded([&] { gone = !exists(dropped); }, parent))
        return true; // the failure was said instead
    if (gone)
        msgInfo(goneText, parent);
    return gone;
}

void forgetDropped(QTreeWidget* list)
{
    DroppedRow::mark(list, 0);
}

qint64 chosenId(QTreeWidget* list, const QString& goneText, const std::function<bool(qint64)>& exists,
                QWidget* parent)
{
    saidDroppedGone(list, goneText, exists, parent);
    return selectedId(list);
}

void remove(QTreeWidgetItem* item, Afterwards afterwards)
{
    if (!item)
        return;
    QTreeWidget* list = item->treeWidget();
    if (!list) {
        delete item;
        return;
    }
    const bool highlighted = item->isSelected();
    const bool current = list->currentItem() == item;
    QTreeWidgetItem* above = list->itemAbove(item);
    QTreeWidgetItem* next = list->itemBelow(item) ? list->itemBelow(item) : above;
    const qint64 aboveId = id(above);
    const qint64 belowId = id(list->itemBelow(item));
    // The keyboard's place once nothing is highlighted, kept by index: a load may fill the list afresh.
    QTreeWidgetItem* keys = current ? above : list->currentItem();
    const QPersistentModelIndex place =
        keys && !keys->parent() ? list->model()->index(list->indexOfTopLevelItem(keys), 0) : QModelIndex();
    {
        // Out of the list before anything hears of it, so nothing loads while it is still listed.
        // Left to itself, the list would also highlight a row of its own choosing as it goes.
        const QSignalBlocker quiet(list);
        if (current)
            placeKeys(list, afterwards == NextRowHighlighted ? next : above);
        delete item;
    }
    if (highlighted && afterwards == NextRowHighlighted)
        makeCurrent(list, next); // a held list loads it
    Held* held = Held::of(list);
    if (held)
        held->restore(); // a held record taken out with no row highlighted in its place is let go
    if (highlighted && afterwards == NothingHighlighted && !selected(list)) {
        const QSignalBlocker quiet(list);
        placeKeys(list, place.isValid() ? list->topLevelItem(place.row()) : nullptr);
        if (current && aboveId != 0)
            madeHelperOf<GapKeys>(list)->open(aboveId, belowId);
    }
}

void removeSelected(QTreeWidget* list, Afterwards afterwards)
{
    remove(selected(list), afterwards);
}

void removeIds(QTreeWidget* list, const QList<qint64>& ids)
{
    for (qint64 id : ids)
        remove(rowOf(list, id), NothingHighlighted);
}

namespace {

// The row of `id`; for a row of id 0 that was there (`zeroRow`), the first such row.
QTreeWidgetItem* rowAgain(const QTreeWidget* list, qint64 id, bool zeroRow)
{
    if (id != 0 || !zeroRow)
        return rowOf(list, id);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (ReportRows::id(list->topLevelItem(i)) == 0)
            return list->topLevelItem(i);
    }
    return nullptr;
}

} // namespace

namespace {

class ScrollKeeper : public QObject
{
public:
    explicit ScrollKeeper(QScrollBar* bar) : QObject(bar), m_bar(bar)
    {
        setObjectName(QStringLiteral("scrollKeeper"));
        // Emitted before the bar bounds its value to the new range.
        connect(bar, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
            if (m_wanted >= 0 && maximum >= m_wanted)
                m_bar->setValue(std::exchange(m_wanted, -1));
            else if (m_wanted < 0)
                want(m_bar->value(), maximum);
        });
        // Any other move of the bar (the user's, a refill's) ends the wait.
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
            const bool boundToEnd = value == m_bar->maximum() && m_wanted > value;
            if (!boundToEnd)
                m_wanted = -1;
        });
    }

    static ScrollKeeper* of(const QTreeWidget* list)
    {
        return list->verticalScrollBar()->findChild<ScrollKeeper*>(QStringLiteral("scrollKeeper"),
                                                                   Qt::FindDirectChildrenOnly);
    }

    // Where the user left the list: the place a first layout pass took, else where it is.
    int place() const { return m_wanted >= 0 ? m_wanted : m_bar->value(); }

    // A place beyond the range as it stands now, taken once the range reaches it.
    void want(int value) { want(value, m_bar->maximum()); }

private:
    // The second pass (the scroll area showing or hiding the horizontal bar) is queued: a place still
    // wanted once the program is next idle is beyond the rows for good.
    void want(int value, int maximum)
    {
        if (value <= maximum)
            return;
        m_wanted = value;
        QTimer::singleShot(0, this, [this, generation = ++m_generation] {
            if (generation == m_generation)
                m_wanted = -1;
        });
    }

    QScrollBar* m_bar;
    int m_wanted = -1;
    int m_generation = 0;
};

} // namespace

void keepScrollThroughRelayout(QTreeWidget* list)
{
    if (!ScrollKeeper::of(list))
        new ScrollKeeper(list->verticalScrollBar());
}

UserView::UserView(const QTreeWidget* list)
    : m_highlighted(selectedId(list)), m_current(id(list->currentItem())),
      m_highlightedZeroRow(selected(list) && m_highlighted == 0),
      m_currentZeroRow(list->currentItem() && m_current == 0),
      m_vertical(ScrollKeeper::of(list) ? ScrollKeeper::of(list)->place()
                                        : list->verticalScrollBar()->value()),
      m_horizontal(list->horizontalScrollBar()->value())
{
}

void UserView::restore(QTreeWidget* list) const
{
    {
        const QSignalBlocker quiet(list);
        if (QTreeWidgetItem* row = rowAgain(list, m_highlighted, m_highlightedZeroRow)) {
            makeCurrent(list, row);
        } else {
            list->clearSelection();
            placeKeys(list, rowAgain(list, m_current, m_currentZeroRow));
        }
    }
    if (Held* held = Held::of(list))
        held->restore(); // a held record no longer listed is let go
    restoreScroll(list);
}

void UserView::restoreScroll(QTreeWidget* list) const
{
    // The scroll bars' ranges follow the rows only once the list is laid out; asking for a row's place
    // lays it out now.
    if (list->topLevelItemCount() > 0)
        list->visualItemRect(list->topLevelItem(0));
    keepScrollThroughRelayout(list);
    ScrollKeeper::of(list)->want(m_vertical);
    list->verticalScrollBar()->setValue(m_vertical);
    list->horizontalScrollBar()->setValue(m_horizontal);
}

void refillKeepingView(QTreeWidget* list, const std::function<void()>& fill)
{
    const UserView view(list);
    // A highlighted row this refill lets go, or one an earlier refill let go and nothing replaced.
    const qint64 dropped = selected(list) ? view.highlighted() : DroppedRow::of(list);
    Held* held = Held::of(list);
    {
        // Nothing hears of the rows the fill clears and highlights on its way: the user's row is put
        // back before anyone looks.
        const QSignalBlocker quiet(list);
        if (held)
            ++held->m_quiet;
        try {
            fill();
        } catch (...) { // a read that failed: the list stays usable
            if (held)
                --held->m_quiet;
            throw;
        }
        if (held)
            --held->m_quiet;
    }
    view.restore(list);
    DroppedRow::mark(list, selected(list) ? 0 : dropped);
    // Listeners that are not a Held hear of a highlight that went with its row.
    if (!held && selectedId(list) != view.highlighted())
        emit list->itemSelectionChanged();
}

Held::Held(QTreeWidget* list, Load load) : QObject(list), m_list(list), m_load(std::move(load))
{
    list->viewport()->installEventFilter(this);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &Held::selectionMoved);
    connect(list, &QTreeWidget::itemClicked, this, &Held::clicked);
}

Held* Held::of(const QTreeWidget* list)
{
    for (QObject* child : list->children()) {
        if (auto* held = dynamic_cast<Held*>(child))
            return held;
    }
    return nullptr;
}

void Held::hold(qint64 id)
{
    m_id = id;
    m_heldInLoad = true;
    showHeld();
}

void Held::refill(const std::function<void()>& fill)
{
    ++m_quiet;
    fill();
    --m_quiet;
    restore();
}

void Held::restore()
{
    if (m_quiet != 0) { // a refill or a load is still under way: it restores when done
        showHeld();
        return;
    }
    if (m_id == 0) {
        // Holding none, a row the fill highlighted (the first, where that is the rule) is loaded;
        // a row of id 0 ("all", "none") is what holding none shows already.
        QTreeWidgetItem* row = selected(m_list);
        if (ReportRows::id(row) != 0)
            load(row);
        return;
    }
    if (rowOf(m_list, m_id))
        showHeld();
    else
        load(nullptr); // the held record is gone
}

void Held::showHeld()
{
    if (selectedId(m_list) == m_id)
        return;
    ++m_quiet;
    highlight(m_list, m_id);
    --m_quiet;
}

bool Held::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_pressMoved = false;
    return QObject::eventFilter(watched, event);
}

void Held::selectionMoved()
{
    if (m_quiet != 0)
        return;
    QTreeWidgetItem* row = selected(m_list);
    if (ReportRows::id(row) == m_id)
        return;
    m_pressMoved = true;
    load(row);
}

void Held::clicked(QTreeWidgetItem* row)
{
    // The press that highlighted the row has loaded it already; a click on the highlighted row loads
    // it again, as it always did.
    if (m_quiet == 0 && !m_pressMoved && row == selected(m_list))
        load(row);
}

void Held::load(QTreeWidgetItem* row)
{
    // While it loads, the window still holds the record it had (it may save it first); afterwards it
    // holds the row, unless it said otherwise (a record that is gone, a load it refused).
    const qint64 id = ReportRows::id(row);
    ++m_quiet;
    if (!row)
        highlight(m_list, 0); // nothing highlighted while the window lets go
    m_heldInLoad = false;
    m_load(row);
    --m_quiet;
    if (!m_heldInLoad)
        m_id = id;
    m_heldInLoad = false;
    showHeld();
}

} // namespace ReportRows
