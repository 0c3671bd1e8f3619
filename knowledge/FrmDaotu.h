#pragma once
// Writing a new tree note. The first save adds the note (linked to the goal when opened from the
// goal editor) and announces it, so the knowledge window and the goal's editor list it; later saves
// write what was changed since, as the stored-note editor does.
// A close asks whether to save, unless all it holds is saved; a save that is refused or fails keeps
// the window open.

#include "knowledge/TreeNoteEditor.h"

class FrmDaotu : public TreeNoteEditor
{
    Q_OBJECT
public:
    FrmDaotu();

    // A new editor handed the add-note dialog's goal, shown.
    static FrmDaotu* open(qint64 goalId);

    qint64 GoalId = 0;      // the goal the new note is linked to (0: none)
    qint64 SavedNoteId = 0; // 0 until the first save

    QPushButton* Command3; // "保存到文本文件"
    QPushButton* Command2; // "转到普通方式"

    void load();           // the category list
    bool Command7_Click(); // "保存" inserts, "修改" updates; false when refused or failed
    void Command2_Click(); // back to the plain add-note dialog, after a question

protected:
    void nodeClicked() override { Command1_Click(); }
    qint64 storedNote() const override { return SavedNoteId; }
    qint64 categoryGoal() const override { return GoalId; }
    void closeEvent(QCloseEvent* event) override;

private:
    bool insertTreeNote();
    // The box's categories read again before the first save; `holding` keeps the one shown.
    void followCategories(bool holding);

    qint64 m_firstCategory = 0; // the knowledge window's selected category, offered first
    bool m_following = false;
};
