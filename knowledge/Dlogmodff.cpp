/*
 * Edits a stored plain note, after open has read it and passed tree notes on to DlogModDT. m_shown
 * ties each box to a field of Note and remembers what was shown. From that, Command1_Click works
 * out which fields were edited, and followNote refreshes the boxes the user has not touched. A
 * save that is refused leaves the dialog open; a successful one is announced before it closes.
 */
#include "knowledge/Dlogmodff.h"

#include "knowledge/DlogModDT.h"
#include "knowledge/KnowledgeUi.h"
#include "knowledge/NoteStore.h"
#include "knowledge/TreeNoteFormat.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Ui::placed;

Dlogmodff::Dlogmodff(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogmodff", QStringLiteral("修改知识"), 7200, 5400);
    Label1 = placed(new QLabel(QStringLiteral("知识标题："), this), "Label1", 240, 285, 1080, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1320, 240, 5640, 360);
    Label2 = placed(new QLabel(QStringLiteral("知识类别"), this), "Label2", 240, 765, 1080, 300);
    Combo1 = placed(new QComboBox(this), "Combo1", 1320, 720, 2640, 360);
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 240, 1200, 6720, 3240);
    Command1 = placed(new QPushButton(QStringLiteral("修改"), this), "Command1", 5640, 4680, 1320, 420);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Dlogmodff::Command1_Click);

    // The same three setters serve the first fill in load and the later refreshes, so a box is
    // filled the same way in both.
    m_shown.add({Text1}, &Note::title, [this](const Note& n) { Text1->setText(n.title); });
    m_shown.add({Combo1}, &Note::ltype, [this](const Note& n) { showCategory(n.ltype); });
    m_shown.add({RichTextBox1}, &Note::content,
                [this](const Note& n) { RichTextBox1->setPlainText(n.content); });
    connect(&hub(), &RefreshHub::notesChanged, this, [this](const NoteChange& change) {
        // A save counts only for this note: with NoteId 12, a save of note 15 is ignored. Category
        // changes count as well, because a rename alters the category name the note carries.
        if ((change.kind == NoteChange::Saved && change.note == NoteId) ||
            change.kind == NoteChange::Categories || change.kind == NoteChange::Elsewhere)
            followNote();
    });
}

Dlogmodff* Dlogmodff::open(qint64 noteId, qint64 goalId)
{
    // No dialog exists yet, so a message about a missing note has no parent.
    const std::optional<Note> note = KnowledgeUi::loadNote(noteId, nullptr);
    if (!note)
        return nullptr;
    if (TreeNote::isTreeNoteContent(note->content)) {
        // The goal is not passed on; the tree editor takes only the note.
        DlogModDT::open(noteId);
        return nullptr;
    }
    // A tree note that no longer reads back cleanly opens as plain text.
    if (TreeNote::isDamagedTreeNote(note->content))
        msgInfo(QStringLiteral("这条逻辑树笔记的内容已经损坏，将按普通方式打开。"));
    auto* dialog = new Dlogmodff;
    dialog->NoteId = noteId;
    dialog->GoalId = goalId;
    // load reads the note a second time, and it may have been deleted since the first read, for
    // instance while the message above was open.
    if (!dialog->load()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

bool Dlogmodff::load()
{
    move(DialogPlace::dialogPosition());
    const std::optional<Note> note = KnowledgeUi::loadNote(NoteId, this);
    if (!note)
        return false;
    setWindowTitle(note->title);
    // Fills the boxes whatever they hold; followNote later uses Untouched to spare what was typed.
    m_shown.show(*note, Ui::Follow::All);
    return true;
}

void Dlogmodff::showCategory(const QString& ltype)
{
    // On failure the dialog still opens or follows, with the title and text in place.
    guarded([&] { KnowledgeUi::fillCategoryBox(Combo1, ltype); }, this);
}

void Dlogmodff::followNote()
{
    std::optional<Note> note;
    // When the note is gone the boxes stay as they are, and the next save gives the answer.
    if (guarded([&] { note = NoteStore::loadNote(NoteId); }, this) && note)
        m_shown.show(*note, Ui::Follow::Untouched);
}

void Dlogmodff::Command1_Click()
{
    Note typed;
    typed.title = Text1->text();
    typed.content = RichTextBox1->toPlainText();
    typed.ltype = Combo1->currentText();
    // What the user was looking at goes to the store along with the edits. With only the title
    // retyped, the title is written while category and text stay as stored, even if another editor
    // changed them meanwhile.
    const Note shown = m_shown.shown();
    const Ui::Edits<Note> sent = m_shown.edits(typed);
    const Note& edits = sent.record;
    NoteSave result = NoteSave::Gone;
    std::optional<Note> stored;
    if (!guarded(
            [&] {
                result = NoteStore::saveNote(NoteId, shown, edits);
                // Read back in the same guarded call, so the answer and the announcement below
                // rest on the note as it stands after the save.
                stored = NoteStore::loadNote(NoteId);
            },
            this))
        return;
    if (!KnowledgeUi::answerSave(m_shown, sent, result, stored, this)) {
        // A category gone is no longer offered: the note's own, as stored now, is chosen again.
        if (result == NoteSave::CategoryGone && stored)
            m_shown.showAgain(Combo1, *stored);
        return; // what was typed stays in the dialog
    }
    // Title and category are sent as stored, not as typed, since a field left alone here may have
    // been changed elsewhere. This dialog hears the signal too.
    emit hub().notesChanged({NoteChange::Saved, NoteId, stored->title, stored->ltype});
    close();
}
