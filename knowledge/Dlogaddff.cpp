#include "knowledge/Dlogaddff.h"

#include "knowledge/FrmDaotu.h"
#include "knowledge/Frmff.h"
#include "knowledge/KnowledgeUi.h"
#include "platform/Guarded.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

Dlogaddff::Dlogaddff(QWidget* parent) : AddNoteForm(parent, "Dlogaddff", QStringLiteral("添加方法-普通方式"))
{
    Command2 = Ui::placed(new QPushButton(QStringLiteral("使用逻辑树笔记"), this), "Command2", 3960, 4680,
                          1560, 420);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Dlogaddff::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogaddff::Command2_Click);
}

Dlogaddff* Dlogaddff::open(qint64 goalId)
{
    auto* dialog = new Dlogaddff;
    dialog->GoalId = goalId;
    dialog->load();
    dialog->show();
    return dialog;
}

void Dlogaddff::load()
{
    move(DialogPlace::dialogPosition());
    const Frmff* knowledge = Frmff::shown();
    const std::optional<NoteCategory> first = knowledge ? knowledge->selectedCategory() : std::nullopt;
    // The day log's category is not offered for a goal's note, so on a fresh file nothing is: the
    // user may type a new category, which is made with the note.
    fillCategories(GoalId != 0, GoalId, first ? first->id : 0);
}

void Dlogaddff::Command1_Click()
{
    if (!inputComplete())
        return;
    const std::optional<qint64> id = addNote(GoalId);
    if (!id)
        return; // the failure was shown; the typed note stays in the dialog
    emit hub().notesChanged({NoteChange::Added, *id, vbTrim(Text1->text()), {}, GoalId});
    close();
}

void Dlogaddff::Command2_Click()
{
    FrmDaotu::open(GoalId);
    close();
}
