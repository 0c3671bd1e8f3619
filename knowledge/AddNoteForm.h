#pragma once
// The add-note form shared by the add dialog of the knowledge window and the goal editor
// (Dlogaddff) and the tray's quick note (KlogAddFF): title, category, text, and the add button
// with its checks. The category box lists each category with its id and follows the categories
// while the form is open: a pick is its category's id (renamed elsewhere, the note takes the new name;
// deleted, the add says so and writes nothing).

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
    QComboBox* Combo3; // category: picked from the list; for a goal's note a name may be typed
    QLabel* Label2;
    QPlainTextEdit* RichTextBox1; // the note's text
    QPushButton* Command1;        // "添加"

protected:
    AddNoteForm(QWidget* parent, const char* name, const QString& title);

    // Fills the category box (`typed`: it also takes a typed name), with category `first` (not 0)
    // first and chosen, else the first entry; for a note of `goalId` without the day log's category.
    void fillCategories(bool typed, qint64 goalId, qint64 first = 0);
    // The checks of "添加" in order, each with its message and the focus on its field; the texts
    // are compared untrimmed, so blanks pass (a typed category is trimmed first).
    bool inputComplete();
    // Writes the note (linked to `goalId` when not 0) and returns its id; nullopt after a refusal or
    // failure, which has been shown, with what was typed kept. A typed name of a category takes its
    // stored spelling; a new one (typed boxes only) is made with the note and announced.
    std::optional<qint64> addNote(qint64 goalId);

private:
    // The box's entries read again; `holding` (every refill after the first) keeps what it shows.
    void followCategories(bool holding);
    void refusedCategory(const QString& text);

    bool m_following = false;
    bool m_typed = false;
    qint64 m_goal = 0;
    qint64 m_first = 0;
};
