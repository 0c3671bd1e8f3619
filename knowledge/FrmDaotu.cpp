/*
 * Creates a new tree note and goes on editing it after the first save. SavedNoteId steers the
 * window: while it is 0, Command7_Click inserts a note and the category box follows category
 * changes; once it is set, saves go to the stored note and closing asks only about later changes.
 * GoalId must be set before load, because the categories offered depend on it.
 */
#include "knowledge/FrmDaotu.h"

#include "knowledge/Dlogaddff.h"
#include "knowledge/Frmff.h"
#include "knowledge/KnowledgeUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

FrmDaotu::FrmDaotu()
    : TreeNoteEditor("FrmDaotu", QStringLiteral("添加逻辑树笔记"), QStringLiteral("保存到文本文件"),
                     QStringLiteral("保存"))
{
    // The export button comes from the base class and is only named here; the button back to the
    // plain form is this window's own.
    Command3 = exportButton();
    Command3->setObjectName(QStringLiteral("Command3"));
    Command2 =
        Ui::placed(new QPushButton(QStringLiteral("转到普通方式"), this), "Command2", 4320, 6540, 1800, 420);
    secondSeparator()->setObjectName(QStringLiteral("kong2"));
    b_wancheng->setText(QStringLiteral("√完成标记"));
    b_kaolv->setText(QStringLiteral("?考虑标记"));
    b_shanchu->setText(QStringLiteral("×删除标记"));
    b_jinggao->setText(QStringLiteral("！警告标记"));
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command2, &QPushButton::clicked, this, &FrmDaotu::Command2_Click);
}

FrmDaotu* FrmDaotu::open(qint64 goalId)
{
    auto* editor = new FrmDaotu;
    editor->GoalId = goalId;
    editor->load();
    // The active window is asked for before show, after which it could be this editor itself.
    // Placing first also keeps the window from jumping once visible.
    DialogPlace::placeOver(editor, QApplication::activeWindow());
    editor->show();
    return editor;
}

void FrmDaotu::load()
{
    const Frmff* knowledge = Frmff::shown();
    const std::optional<NoteCategory> first = knowledge ? knowledge->selectedCategory() : std::nullopt;
    // With no knowledge window shown, or no category selected in it, this is 0 and no category is
    // put first.
    m_firstCategory = first ? first->id : 0;
    followCategories(false);
    // A repeated load refills the box but must not connect a second time.
    if (m_following)
        return;
    m_following = true;
    // Until the first save the box offers the categories by id; from then on it shows the stored
    // note's, as the stored-note editor does.
    connect(&hub(), &RefreshHub::notesChanged, this, [this](const NoteChange& change) {
        // Tested on every signal rather than by disconnecting, since the connection outlives the
        // first save.
        if (SavedNoteId == 0 &&
            (change.kind == NoteChange::Categories || change.kind == NoteChange::Elsewhere))
            followCategories(true);
    });
}

void FrmDaotu::followCategories(bool holding)
{
    QList<Ui::IdChoice> entries;
    // A failed read keeps the entries already in the box.
    if (guarded([&] { entries = KnowledgeUi::categoryChoices(GoalId, m_firstCategory); }, this))
        Ui::refillIdChoices(Combo1, entries, holding);
}

bool FrmDaotu::Command7_Click()
{
    // The first press inserts; if that note got id 42, later presses save to note 42.
    return SavedNoteId == 0 ? insertTreeNote() : saveStored(SavedNoteId);
}

bool FrmDaotu::insertTreeNote()
{
    const QString content = contentForSave();
    // Null means there is no content to save, so nothing is written.
    if (content.isNull())
        return false;
    // Trimmed once, so that the stored title and the announced one are the same.
    const QString title = vbTrim(Text3->text());
    const Ui::TypedChoice category = Ui::typedChoice(Combo1);
    // A category already known to be gone is refused before the store is asked.
    if (category.gone) {
        msgInfo(KnowledgeUi::categoryGoneText(), this);
        return false;
    }
    NoteAdded added;
    std::optional<Note> stored;
    const bool ran = guarded(
        [&] {
            added = NoteStore::addNote(title, content, {category.id, category.name}, GoalId);
            stored = NoteStore::loadNote(added.id);
        },
        this);
    if (!ran)
        return false;
    // The refusals return before SavedNoteId is set, so the next press tries the insert again,
    // with the tree still in the editor.
    if (added.result == NoteAdd::CategoryGone || added.result == NoteAdd::DayLogCategory) {
        Ui::markChoiceGone(Combo1); // deleted (or made the day log's) before the box heard of it
        msgInfo(KnowledgeUi::categoryGoneText(), this);
        return false;
    }
    if (added.result == NoteAdd::GoalGone) {
        KnowledgeUi::sayGoalGone(this);
        return false;
    }
    const qint64 id = added.id;
    // Set before the announcement and the message: from here on this window updates its note
    // instead of adding another.
    SavedNoteId = id;
    if (stored)
        heldAsStored(*stored); // later saves write what is changed since
    emit hub().notesChanged({NoteChange::Added, id, title, {}, GoalId});
    msgInfo(QStringLiteral("保存成功！"), this);
    // The button now changes the stored note, so its text says so.
    Command7->setText(QStringLiteral("修改"));
    return true;
}

void FrmDaotu::Command2_Click()
{
    if (!msgYesNo(QStringLiteral("转到普通方式，将不保存现在的内容，您确定吗？"), this))
        return;
    // Only the goal is handed over; the new dialog starts without the title and tree entered here.
    Dlogaddff::open(GoalId);
    close();
}

void FrmDaotu::closeEvent(QCloseEvent* event)
{
    // A note never stored counts as unsaved even when nothing was entered; a stored one only when
    // it was changed since.
    const bool unsaved = SavedNoteId == 0 || changedSinceShown();
    // The order matters: the save runs only after a yes, and only a failed save keeps the window
    // open. A no closes without saving.
    if (unsaved && msgYesNo(QStringLiteral("是否保存您的记录？"), this) && !Command7_Click()) {
        event->ignore(); // nothing typed is lost
        return;
    }
    // Left running when the close was called off above, since the editor stays in use.
    Timer1->stop();
    event->accept();
}
