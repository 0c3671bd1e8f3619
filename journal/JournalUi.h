#pragma once
// Building blocks shared by the journal windows: report lists whose hidden column 0 holds the
// record id, and their rows.

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace JournalUi {

// A report list at a place in twips: hidden id column 0, then one column per heading with its width
// in twips (0 hides the column).
QTreeWidget* reportList(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QStringList& headings, const QList<int>& widths);
// Appends a row: column 0 (and Qt::UserRole) the id, then `texts`.
QTreeWidgetItem* addRow(QTreeWidget* list, qint64 id, const QStringList& texts);
// The id of a row, 0 for none.
qint64 rowId(const QTreeWidgetItem* row);
// The row holding `id`, or null.
QTreeWidgetItem* rowOf(QTreeWidget* list, qint64 id);
// The selected row, else the first row (lists act on the first row until another is picked).
QTreeWidgetItem* selectedOrFirst(QTreeWidget* list);
// Selects the first row, when there is one.
void selectFirst(QTreeWidget* list);

} // namespace JournalUi
