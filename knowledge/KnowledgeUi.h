#pragma once
// What the knowledge windows share: note and category rows of report lists (the record id in the
// hidden column 0 and in Qt::UserRole), and the category box texts.

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct Note;

namespace KnowledgeUi {

// "全部类别": the search box's text for no category; never one of its entries.
QString allCategories();

// Adds a row with `id` hidden in column 0 and `cells` in the columns after it.
QTreeWidgetItem* appendRow(QTreeWidget* list, qint64 id, const QStringList& cells);
// The selected row; the first row when none is selected; null for an empty list.
QTreeWidgetItem* selectedRow(QTreeWidget* list);
qint64 rowId(const QTreeWidgetItem* row); // 0 for null
qint64 selectedId(QTreeWidget* list);     // 0 for an empty list
QTreeWidgetItem* rowOf(QTreeWidget* list, qint64 id);
// Makes the first row the selected one, as lists are after a fill.
void selectFirst(QTreeWidget* list);

// Clears `box` and fills it with `first` (when given, even when empty: a note's own category stays
// its own) and then every category in table order, choosing the first entry. For a note linked to
// `goalId` the day log's category is left out, `first` included.
void fillCategoryBox(QComboBox* box, const std::optional<QString>& first = std::nullopt, qint64 goalId = 0);

// The note, or nullopt after a message: the database failure, or "这条知识已经不存在，可能已被删除！"
// when it is gone (deleted while a list still showed it).
std::optional<Note> loadNote(qint64 id, QWidget* parent);
void sayNoteGone(QWidget* parent);
// The note was to be linked to a goal that was deleted meanwhile.
void sayGoalGone(QWidget* parent);

} // namespace KnowledgeUi
