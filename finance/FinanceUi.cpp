#include "finance/FinanceUi.h"

#include "ui/Controls.h"
#include "ui/ReportRows.h"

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
    return ReportRows::add(list, id, cells);
}

qint64 rowId(const QTreeWidgetItem* item)
{
    return ReportRows::id(item);
}

QTreeWidgetItem* selectedRow(const QTreeWidget* list)
{
    return ReportRows::selected(list);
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
    ReportRows::selectFirst(list);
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
