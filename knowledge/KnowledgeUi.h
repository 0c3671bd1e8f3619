#pragma once
// What the knowledge windows share: their rule for the row a button acts on, and the category box
// texts. Rows themselves are read and made by ui/ReportRows.

#include "knowledge/NoteStore.h"
#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace KnowledgeUi {

// "全部类别": the search box's text for no category; never one of its entries.
QString allCategories();

// The knowledge lists act on the selected row, or on the first row when none is selected; null
// (id 0) for an empty list.
QTreeWidgetItem* selectedRow(const QTreeWidget* list);
qint64 selectedId(const QTreeWidget* list);

// Clears `box` and fills it with `first` (when given, even when empty: a note's own category stays
// its own) and then every category in table order, choosing the first entry. For a note linked to
// `goalId` the day log's category is left out, `first` included.
void fillCategoryBox(QComboBox* box, const std::optional<QString>& first = std::nullopt, qint64 goalId = 0);

// The entries of a new note's category box, each with its category's id: category `first` (not 0:
// the one the knowledge window has selected) and then every category in table order, so `first`
// stands twice. For a note linked to `goalId` the day log's category is left out, `first` included.
QList<Ui::IdChoice> categoryChoices(qint64 goalId = 0, qint64 first = 0);

// The note, or nullopt after a message: the database failure, or "这条知识已经不存在，可能已被删除！"
// when it is gone (deleted while a list still showed it).
std::optional<Note> loadNote(qint64 id, QWidget* parent);
void sayNoteGone(QWidget* parent);
// The note was to be linked to a goal that was deleted meanwhile.
void sayGoalGone(QWidget* parent);
// "该知识类别已经不存在！"
QString categoryGoneText();

// The boxes of `boxes` after the save of `sent` to a note answered `result`, `stored` read right after it
// (see Ui::ShownRecord::answer); a gone note or category is said gone. True when the save was written.
// `alsoTyped`: what the user typed into boxes that are no text box (a tree note's outline) and the
// refusal replaces or leaves unsaved; it goes to the clipboard with the typed texts.
template <typename R>
bool answerSave(Ui::ShownRecord<R>& boxes, const Ui::Edits<R>& sent, NoteSave result,
                const std::optional<R>& stored, QWidget* parent, const QStringList& alsoTyped = {})
{
    if (result == NoteSave::Done && sent.withheld)
        result = NoteSave::ChangedSinceShown; // nothing was written: refused as a change elsewhere is
    switch (result) {
    case NoteSave::Done:
        return boxes.answer(sent, RecordEdits::Result::Done, stored, QStringLiteral("知识"), parent);
    case NoteSave::ChangedSinceShown:
        if (!stored)
            break;
        if (alsoTyped.isEmpty())
            return boxes.answer(sent, RecordEdits::Result::ChangedSinceShown, stored, QStringLiteral("知识"),
                                parent);
        {
            // As answer() does, with the outline among the texts kept.
            const QStringList typed = boxes.typedLongTexts(stored) + alsoTyped;
            boxes.show(*stored, Ui::Follow::Moved);
            msgInfo(Ui::changedSinceShownText(QStringLiteral("知识")), parent);
            Ui::keepTypedTexts(typed, parent);
        }
        return false;
    case NoteSave::CategoryGone:
        msgInfo(categoryGoneText(), parent);
        return false;
    case NoteSave::Gone:
        break;
    }
    sayNoteGone(parent);
    Ui::keepTypedTexts(boxes.typedLongTexts(std::nullopt) + alsoTyped, parent);
    return false;
}

} // namespace KnowledgeUi
