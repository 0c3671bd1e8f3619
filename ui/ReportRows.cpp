#include "ui/ReportRows.h"

#include <QTreeWidget>

namespace ReportRows {

QTreeWidgetItem* add(QTreeWidget* list, qint64 id, const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(list, QStringList{QString::number(id)} + cells);
    item->setData(0, Qt::UserRole, id);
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

void selectFirst(QTreeWidget* list)
{
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

void remove(QTreeWidgetItem* item)
{
    if (!item)
        return;
    QTreeWidget* list = item->treeWidget();
    if (list && list->currentItem() == item) {
        QTreeWidgetItem* next = list->itemBelow(item) ? list->itemBelow(item) : list->itemAbove(item);
        if (next)
            list->setCurrentItem(next);
    }
    delete item;
}

void removeCurrent(QTreeWidget* list)
{
    remove(list->currentItem());
}

} // namespace ReportRows
