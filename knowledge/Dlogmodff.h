#pragma once
// Changing a stored note. A tree note is handed on to the stored tree-note editor instead; a note
// deleted meanwhile gives a message and opens nothing. A save writes only the boxes changed here, so
// several of these on one note (each 编辑 opens another) keep each other's saves; a note saved
// elsewhere shows in the boxes not typed in.

#include "knowledge/NoteStore.h"
#include "ui/ShownBoxes.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Dlogmodff : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogmodff(QWidget* parent = nullptr);

    // Opens note `noteId`: a new DlogModDT for a tree note, else a new Dlogmodff, shown over the
    // main frame. Null when the note is gone or a tree editor took it.
    static Dlogmodff* open(qint64 noteId, qint64 goalId = 0);

    qint64 NoteId = 0;
    qint64 GoalId = 0; // kept for the goal editor; not used here

    QLabel* Label1;
    QLineEdit* Text1; // title
    QLabel* Label2;
    QComboBox* Combo1; // the note's own category first, then every category
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command1; // "修改"

    // Fills the dialog from the note; false (after a message) when it is gone.
    bool load();
    // Saves the boxes changed, without checks, and closes; the knowledge window updates its row.
    // A refusal or a gone note or category keeps the dialog open.
    void Command1_Click();

private:
    void followNote(); // a change announced elsewhere: the boxes not typed in show it
    void showCategory(const QString& ltype);

    Ui::ShownRecord<Note> m_shown;
};
