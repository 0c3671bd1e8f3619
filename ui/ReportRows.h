#pragma once
// Rows of report lists (made by Ui::makeReportList): the record id in hidden column 0, as text and
// in Qt::UserRole, then the visible cells.

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace ReportRows {

// Appends a row: the id in hidden column 0 (text and Qt::UserRole), then `cells`.
QTreeWidgetItem* add(QTreeWidget* list, qint64 id, const QStringList& cells);
qint64 id(const QTreeWidgetItem* item); // 0 for none
QTreeWidgetItem* selected(const QTreeWidget* list);
qint64 selectedId(const QTreeWidget* list); // 0 when no row is selected
// Makes the first row the current, selected one (after a fill).
void selectFirst(QTreeWidget* list);
// Takes the current row out of the list. The row after it (the one before, at the end) becomes the
// current one, so the list stays where it was: left to itself, the list would jump to its last row.
void removeCurrent(QTreeWidget* list);

} // namespace ReportRows
