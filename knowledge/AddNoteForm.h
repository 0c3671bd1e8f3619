#pragma once
// The add-note form shared by the add dialog of the knowledge window and the goal editor
// (Dlogaddff) and the tray's quick note (KlogAddFF): title, category, text, and the add button
// with its checks.

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class AddNoteForm : public QDialog
{
    Q_OBJECT
public:
    QLabel* Label1;
    QLineEdit* Text1; // title
    QLabel* Label5;
    QComboBox* Combo3; // category: chosen from the list; for a goal's note a new one may be typed
    QLabel* Label2;
    QPlainTextEdit* RichTextBox1; // the note's text
    QPushButton* Command1;        // "添加"

protected:
    AddNoteForm(QWidget* parent, const char* name, const QString& title);

    // The checks of "添加" in order, each with its message and the focus on its field; the texts
    // are compared untrimmed, so blanks pass (a typed category is trimmed first).
    bool inputComplete();
    // The category the note takes: the chosen entry, or the name typed into an editable box, trimmed.
    QString category() const;
    // A name typed into an editable box that names no category yet: it is made with the note.
    bool typedNewCategory() const;
    // Writes the note (linked to `goalId` when not 0) and returns its id; nullopt after a failure,
    // which has been shown. A typed new category is made with it and announced.
    std::optional<qint64> addNote(qint64 goalId);
};
