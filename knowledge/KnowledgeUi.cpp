#include "knowledge/KnowledgeUi.h"

#include "goals/GoalUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"

#include <QComboBox>
#include <QTreeWidget>

namespace KnowledgeUi {

QString allCategories()
{
    return QStringLiteral("全部类别");
}

QTreeWidgetItem* appendRow(QTreeWidget* list, qint64 id, const QStringList& cells)
{
    auto* row = new QTreeWidgetItem(list);
    row->setText(0, QString::number(id));
    row->setData(0, Qt::UserRole, id);
    for (int i = 0; i < cells.size(); ++i)
        row->setText(i + 1, cells.at(i));
    return row;
}

QTreeWidgetItem* selectedRow(QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (!selected.isEmpty())
        return selected.first();
    return list->topLevelItem(0);
}

qint64 rowId(const QTreeWidgetItem* row)
{
    return row ? row->data(0, Qt::UserRole).toLongLong() : 0;
}

qint64 selectedId(QTreeWidget* list)
{
    return rowId(selectedRow(list));
}

QTreeWidgetItem* rowOf(QTreeWidget* list, qint64 id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (rowId(list->topLevelItem(i)) == id)
            return list->topLevelItem(i);
    return nullptr;
}

void selectFirst(QTreeWidget* list)
{
    if (QTreeWidgetItem* first = list->topLevelItem(0))
        list->setCurrentItem(first);
}

void fillCategoryBox(QComboBox* box, const std::optional<QString>& first, qint64 goalId)
{
    box->clear();
    if (first && !(goalId != 0 && NoteStore::isDayLogCategory(*first)))
        box->addItem(*first);
    box->addItems(NoteStore::categoriesForNote(goalId));
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

std::optional<Note> loadNote(qint64 id, QWidget* parent)
{
    std::optional<Note> note;
    if (!guarded([&] { note = NoteStore::loadNote(id); }, parent))
        return std::nullopt;
    if (!note)
        sayNoteGone(parent);
    return note;
}

void sayNoteGone(QWidget* parent)
{
    msgInfo(QStringLiteral("这条知识已经不存在，可能已被删除！"), parent);
}

void sayGoalGone(QWidget* parent)
{
    msgInfo(GoalUi::goalGoneText(), parent);
}

} // namespace KnowledgeUi
