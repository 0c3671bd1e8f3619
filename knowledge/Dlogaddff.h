#pragma once
// Adding a plain note: from the knowledge window, from the goal editor (the note is linked to its
// goal) and from a tree-note editor switching back. Each opening is a new dialog.

#include "knowledge/AddNoteForm.h"

class Dlogaddff : public AddNoteForm
{
    Q_OBJECT
public:
    explicit Dlogaddff(QWidget* parent = nullptr);

    // A new dialog for a note linked to `goalId` (0: none), shown over the main frame.
    static Dlogaddff* open(qint64 goalId);

    // The goal the new note is linked to (0: none). The add is announced with it, so the goal's
    // editor lists the note when it is still open.
    qint64 GoalId = 0;

    QPushButton* Command2; // "使用逻辑树笔记"

    void load();           // places the dialog and fills the categories
    void Command1_Click(); // "添加"
    void Command2_Click(); // a new tree-note editor takes over; what was typed is dropped
};
