/*
 * Runs the quick-note dialog: checks the form, stores the note without a goal, announces it, then
 * confirms and closes.
 */
#include "knowledge/KlogAddFF.h"

#include "knowledge/KnowledgeUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

KlogAddFF::KlogAddFF(QWidget* parent) : AddNoteForm(parent, "KlogAddFF", QStringLiteral("添加方法"))
{
    connect(Command1, &QPushButton::clicked, this, &KlogAddFF::Command1_Click);
    // With no screen the dialog keeps its default place; otherwise its size stays and only its
    // centre moves.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = rect();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    fillCategories(false, 0);
}

void KlogAddFF::Command1_Click()
{
    if (!inputComplete())
        return;
    const std::optional<qint64> id = addNote(0);
    // No id means nothing was added: the dialog stays open with the typed text.
    if (!id)
        return;
    emit hub().notesChanged({NoteChange::Added, *id, vbTrim(Text1->text())});
    msgInfo(QStringLiteral("添加成功！"), this);
    close();
}
