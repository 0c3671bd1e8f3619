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
// Takes a row out of its list (nothing for null). When it is the current row, the row after it (the one
// before, at the end) becomes the current one first, so the list stays where it was: left to itself,
// the list would make its last row current and scroll there.
void remove(QTreeWidgetItem* item);
void removeCurrent(QTreeWidget* list);

} // namespace ReportRows
