#pragma once
// The role editor "修改行动主题": one role's name and description, its goals and tasks by date
// range, and a journal of entries written while the dialog is open. One window per role.

#include "goals/PlanStore.h"
#include "ui/ShownBoxes.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ReportRows {
class Held;
}

class Dlogmodjs : public QDialog
{
    Q_OBJECT
public:
    // Shows the editor of `roleId`, or brings the open one forward. Null (after a message) when the
    // role no longer exists.
    static Dlogmodjs* open(qint64 roleId);
    explicit Dlogmodjs(qint64 roleId, QWidget* parent = nullptr);

    qint64 roleId() const { return m_role; }

    void FillRoleGoals();  // Command2 "筛选"
    void FillRoleTasks();  // Command3 "筛选"
    void Command1_Click(); // save the role, then close
    void Command4_Click(); // add a journal entry
    void Command5_Click(); // change the selected entry
    void Command6_Click(); // delete the selected entry
    void ListView3_Click();

    QTabWidget* SSTab1;
    QLineEdit* Text1;
    QPlainTextEdit* Rtb1;
    QPushButton* Command1;
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QCheckBox* Check1;
    QPushButton* Command2;
    QTreeWidget* ListView1;
    QDateEdit* DTPicker3;
    QDateEdit* DTPicker4;
    QPushButton* Command3;
    QTreeWidget* ListView2;
    QPlainTextEdit* RichTextBox1;
    QTreeWidget* ListView3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;

    // Reads the record into the controls; false (after a message) when it is gone.
    bool load();

private:
    // A journal write found the role or the entry gone: says so and takes the rows that went out; with
    // `keepTyped`, text typed into the entry held that goes with them is put on the clipboard.
    void dropEntries(PlanWrite result, qint64 id, bool keepTyped = false);
    // The rows that went with the role or the entry leave the list.
    void removeEntries(PlanWrite result, qint64 id);

    qint64 m_role;
    Ui::ShownRecord<Role> m_shown;          // what the name and description boxes showed of the role
    ReportRows::Held* m_entries;            // the highlighted journal entry, loaded by a click or a key
    Ui::ShownRecord<RoleNote> m_entryShown; // what RichTextBox1 showed of the held entry
};
