#pragma once
// Small pieces the contact windows share: report-list rows that carry their record id, and the
// six category icons of the contact list.

#include <QIcon>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace ContactsUi {

// Adds a row whose hidden column 0 (and Qt::UserRole) holds `id`, with `cells` in columns 1..n.
QTreeWidgetItem* addRow(QTreeWidget* list, qint64 id, const QStringList& cells);
// The record id of a row, 0 for none.
qint64 rowId(const QTreeWidgetItem* item);
// The id of the list's current row, 0 when the list has none.
qint64 currentId(const QTreeWidget* list);
// Makes the first row current and selected (after every fill).
void selectFirst(QTreeWidget* list);
// Removes the current row; the row below it (or above, at the end) becomes current.
void removeCurrent(QTreeWidget* list);

// Category icon 1..6 of the contact list.
QIcon categoryIcon(int number);

} // namespace ContactsUi
