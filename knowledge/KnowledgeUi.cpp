#include "knowledge/KnowledgeUi.h"

#include "goals/GoalUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/ReportRows.h"

#include <QComboBox>
#include <QTreeWidget>

namespace KnowledgeUi {

QString allCategories()
{
    return QStringLiteral("全部类别");
}

QTreeWidgetItem* selectedRow(const QTreeWidget* list)
{
    if (QTreeWidgetItem* row = ReportRows::selected(list))
        return row;
    return list->topLevelItem(0);
}

qint64 selectedId(const QTreeWidget* list)
{
    return ReportRows::id(selectedRow(list));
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

QString categoryGoneText()
{
    return QStringLiteral("该知识类别已经不存在！");
}

void sayGoalGone(QWidget* parent)
{
    msgInfo(GoalUi::goalGoneText(), parent);
}

} // namespace KnowledgeUi
