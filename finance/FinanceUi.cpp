#include "finance/FinanceUi.h"

#include "ui/Controls.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace FinanceUi {

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    Ui::place(l, left, top, width, 330);
    return l;
}

QTreeWidgetItem* addRow(QTreeWidget* list, qint64 id, const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(list, QStringList{QString::number(id)} + cells);
    item->setData(0, Qt::UserRole, id);
    return item;
}

qint64 rowId(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

QTreeWidgetItem* selectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem* rowOf(const QTreeWidget* list, qint64 id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (rowId(list->topLevelItem(i)) == id)
            return list->topLevelItem(i);
    }
    return nullptr;
}

void selectFirst(QTreeWidget* list)
{
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

void selectText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void refill(QComboBox* box, const QStringList& entries, bool keepWhenEmpty)
{
    if (entries.isEmpty() && keepWhenEmpty)
        return;
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

} // namespace FinanceUi
