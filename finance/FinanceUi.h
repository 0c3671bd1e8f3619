#pragma once
// Small pieces the finance windows share: labels, rows of report lists with their hidden id, and
// choosing a combo entry by its text.

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace FinanceUi {

// A caption placed in twips.
QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 1050);

// Appends a row: the id in hidden column 0 (text and Qt::UserRole), then `cells`.
QTreeWidgetItem* addRow(QTreeWidget* list, qint64 id, const QStringList& cells);
qint64 rowId(const QTreeWidgetItem* item); // 0 for none
QTreeWidgetItem* selectedRow(const QTreeWidget* list);
QTreeWidgetItem* rowOf(const QTreeWidget* list, qint64 id); // null when not listed
// Makes the first row the current, selected one (after a fill).
void selectFirst(QTreeWidget* list);

// Selects the first entry whose text equals `text`; keeps the selection when none does.
void selectText(QComboBox* box, const QString& text);
// Replaces the entries and selects the first one; with no entry it keeps what it held when
// `keepWhenEmpty` (the record tabs' choices do).
void refill(QComboBox* box, const QStringList& entries, bool keepWhenEmpty = false);

} // namespace FinanceUi
