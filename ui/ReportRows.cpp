#include "ui/ReportRows.h"

#include <QEvent>
#include <QTreeWidget>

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

void remove(QTreeWidgetItem* item)
{
    if (!item)
        return;
    QTreeWidget* list = item->treeWidget();
    if (list && list->currentItem() == item) {
        QTreeWidgetItem* next = list->itemBelow(item) ? list->itemBelow(item) : list->itemAbove(item);
        if (next)
            makeCurrent(list, next);
    }
    delete item;
}

void removeSelected(QTreeWidget* list)
{
    remove(selected(list));
}

void removeIds(QTreeWidget* list, const QList<qint64>& ids)
{
    for (qint64 id : ids)
        remove(rowOf(list, id));
}

Held::Held(QTreeWidget* list, Load load) : QObject(list), m_list(list), m_load(std::move(load))
{
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &Held::selectionMoved);
    connect(list, &QTreeWidget::itemClicked, this, &Held::clicked);
}

void Held::hold(qint64 id)
{
    m_id = id;
    m_heldInLoad = m_loading;
    // While the list is still moving its highlight to the row being loaded, leave it alone.
    if (!m_loading || id != selectedId(m_list))
        restore();
}

void Held::restore()
{
    highlight(m_list, m_id);
}

bool Held::eventFilter(QObject* watched, QEvent* event)
{
    // Only a key or a press on the list moves the loaded record: a refill of the list (which changes
    // its selection as well) never does.
    switch (event->type()) {
    case QEvent::KeyPress:
        m_byUser = watched == m_list;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_byUser = watched == m_list->viewport();
        m_pressLoaded = false;
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        m_byUser = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Held::selectionMoved()
{
    QTreeWidgetItem* row = selected(m_list);
    if (!m_byUser || m_loading || ReportRows::id(row) == m_id)
        return;
    m_byUser = false;
    m_pressLoaded = true;
    load(row);
}

void Held::clicked(QTreeWidgetItem* row)
{
    if (m_loading)
        return;
    QTreeWidgetItem* now = selected(m_list);
    // A Ctrl+click takes the highlight away as the button comes up, after the press was handled.
    if (!now) {
        if (m_id != 0)
            load(nullptr);
        return;
    }
    // The press that highlighted the row has loaded it already; a click on the highlighted row loads
    // it again, as it always did.
    if (m_pressLoaded || row != now)
        return;
    load(row);
}

void Held::load(QTreeWidgetItem* row)
{
    // While it loads, the window still holds the record it had (it may save it first); afterwards it
    // holds the row, unless it said otherwise (a record that is gone).
    m_loading = true;
    m_heldInLoad = false;
    m_load(row);
    m_loading = false;
    if (!m_heldInLoad)
        m_id = ReportRows::id(row);
}

} // namespace ReportRows
