/*
 * Holds the row rule, category lists and messages that the knowledge windows share, reading
 * through NoteStore.
 */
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
    // With `first` A and the categories A and B, the box reads A, A, B.
    box->addItems(NoteStore::categoriesForNote(goalId));
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

QList<Ui::IdChoice> categoryChoices(qint64 goalId, qint64 first)
{
    QList<NoteCategory> rows = NoteStore::categoryRows();
    if (goalId != 0)
        rows.removeIf([](const NoteCategory& c) { return NoteStore::isDayLogCategory(c.name); });
    QList<Ui::IdChoice> entries = Ui::idChoices(rows, &NoteCategory::name);
    // Searches the list after the day log was taken out, so that category cannot come back as
    // `first`. One that was deleted meanwhile is not found and adds no entry; the break also ends
    // the loop before the next category is tried.
    for (const NoteCategory& c : rows) {
        if (first != 0 && c.id == first) {
            entries.prepend({c.name, c.id});
            break;
        }
    }
    return entries;
}

std::optional<Note> loadNote(qint64 id, QWidget* parent)
{
    std::optional<Note> note;
    // Two ways to nullopt: here guarded has dealt with the failure, while below the read worked
    // and found no note, which needs its own message.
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
