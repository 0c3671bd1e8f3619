#pragma once
// The goal editor: one goal on five tabs: its own fields, its tasks with their order numbers, its
// notes, the knowledge notes linked to it and its linked files. One window per goal; opening a goal
// whose editor is open brings that editor forward.

#include "goals/PlanStore.h"
#include "ui/ShownBoxes.h"

#include <QDialog>

class GoalForm;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ReportRows {
class Held;
}

class Dlogmodmb : public QDialog
{
    Q_OBJECT
public:
    // Shows the editor of `goalId`, or brings the open one forward. Null (after "该目标已经不存在！")
    // when the goal no longer exists.
    static Dlogmodmb* open(qint64 goalId);
    explicit Dlogmodmb(qint64 goalId, QWidget* parent = nullptr);

    // The goal every operation of the editor and of the dialogs it opens works on.
    qint64 GoalId = 0;
    qint64 goalId() const { return GoalId; }

    void FillRwList();   // tasks of the goal; again after a task is added from this editor
    void Fill2Renwu();   // linked knowledge notes (knowledge tab); again after notes are linked to the goal
    void FillFileList(); // linked files (file tab)
    void FillNoteList();

    // ---- Rules of the controls ---------------------------------------------------------------------
    void tabChosen(int tab);
    void Command1_Click(); // "修改": save the goal's fields changed in the boxes
    // The goal's fields were saved elsewhere: the boxes not typed in show them.
    void followGoal();
    // The role box read again after roles changed elsewhere.
    void followRoles();
    void Command6_Click(); // "更改": the selected task's order number
    void Command2_Click(); // "添加任务"
    void ListView2_ItemClick();
    void Command3_Click(); // add a note
    void Command4_Click(); // change the selected note
    void Command5_Click(); // delete the selected note

    QTabWidget* SSTab1;
    // Tab 0
    GoalForm* form;
    QPushButton* Command1;
    // Tab 1
    QTreeWidget* ListView1;
    QLabel* Label4;
    QLineEdit* Text2;
    QPushButton* Command6;
    QPushButton* Command2;
    // Tab 2
    QTreeWidget* ListView2;
    QGroupBox* Frame1;
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    // Tab 3 "关联知识" (DlogmodmbLinks.cpp)
    QWidget* knowledgeTab;
    QTreeWidget* ListView3; // ticked rows: id, 知识标题, 知识类别
    QPushButton* Command7;  // "关联已有知识"
    QPushButton* Command8;  // "取消选择项关联"
    QPushButton* Command9;  // "添加新知识"
    // Tab 4 "关联文件"
    QWidget* fileTab;
    QListWidget* ListView4; // linked files that exist, by icon; the path in Qt::UserRole
    QPushButton* Command10; // "去除关联"
    QGroupBox* Frame2;      // "链接出错的文件"
    QTreeWidget* ListView5; // ticked rows: link id, file name
    QPushButton* Command11; // "删除选择项目"

    void Command7_Click();     // the link-notes dialog
    void Command8_Click();     // unlinks the ticked notes
    void Command9_Click();     // a new note linked to the goal
    void ListView3_DblClick(); // the selected note in its dialog
    void AddFileItem(const QString& path);
    // Files dropped on ListView4: the first one is linked unless the list holds it already.
    void filesDropped(const QStringList& paths);
    void ListView4_DblClick(); // opens the highlighted file
    void Command10_Click();    // unlinks the highlighted file from this goal
    void Command11_Click();    // deletes the ticked broken links

    // Reads the record into the controls; false (after a message) when it is gone.
    bool load();

private:
    // Builds the controls of the knowledge and file tabs (DlogmodmbLinks.cpp).
    void buildLinkTabs();
    // The highlighted file of ListView4; null when none is, whatever item is current.
    QListWidgetItem* pickedFile() const;
    bool m_tasksFilled = false;            // ListView1 filled once: later fills keep the user's highlight
    bool m_linkedNotesFilled = false;      // the same for ListView3, with its ticks
    ReportRows::Held* m_notes = nullptr;   // ListView2's highlight: the note in RichTextBox1
    Ui::ShownRecord<GoalNote> m_noteShown; // what RichTextBox1 showed of the held note
};
