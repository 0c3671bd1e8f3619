#pragma once
// What the goal windows share on top of the control kit: report lists whose hidden column 0 holds
// the record id, and reading that id back.

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace GoalUi {
// A report list named `name`: hidden id column 0, then `headers` with widths in twips.
QTreeWidget* reportList(QWidget* parent, const char* name, const QStringList& headers,
                        const QList<int>& widths);
// A row with `id` in column 0 (text and Qt::UserRole) and `cells` after it.
QTreeWidgetItem* addRow(QTreeWidget* list, qint64 id, const QStringList& cells);
// The record id of a row; 0 for none.
qint64 idOf(const QTreeWidgetItem* item);
// The selected (current) row's id, 0 when the list has no selected row.
qint64 selectedId(const QTreeWidget* list);
// Selects the first row after a fill.
void selectFirst(QTreeWidget* list);
} // namespace GoalUi
