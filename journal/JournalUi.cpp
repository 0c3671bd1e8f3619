#include "journal/JournalUi.h"

#include "ui/Controls.h"

#include <QTreeWidget>

namespace JournalUi {

QTreeWidget* reportList(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QStringList& headings, const QList<int>& widths)
{
    auto* list = Ui::makeReportList(Ui::placed(new QTreeWidget(parent), name, left, top, width, height),
                                    headings, widths);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnHidden(i + 1, widths[i] == 0);
    return list;
}

QTreeWidgetItem* addRow(QTreeWidget* list, qint64 id, const QStringList& texts)
{
    auto* row = new QTreeWidgetItem(list, QStringList{QString::number(id)} + texts);
    row->setData(0, Qt::UserRole, id);
    return row;
}

qint64 rowId(const QTreeWidgetItem* row)
{
    return row ? row->data(0, Qt::UserRole).toLongLong() : 0;
}

QTreeWidgetItem* rowOf(QTreeWidget* list, qint64 id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (rowId(list->topLevelItem(i)) == id)
            return list->topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem* selectedOrFirst(QTreeWidget* list)
{
    QTreeWidgetItem* row = list->currentItem();
    return row ? row : list->topLevelItem(0);
}

void selectFirst(QTreeWidget* list)
{
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

} // namespace JournalUi
