#pragma once
// Adding a plain note: from the knowledge window, from the goal editor (the note is linked to its
// goal) and from a tree-note editor switching back. Each opening is a new dialog.

#include "knowledge/AddNoteForm.h"

#include <QPointer>

class Dlogaddff : public AddNoteForm
{
    Q_OBJECT
public:
    explicit Dlogaddff(QWidget* parent = nullptr);

    // A new dialog for a note linked to `goalId` (0: none), opened by `caller` (the goal editor
    // whose linked notes it refreshes, or null), shown over the main frame.
    static Dlogaddff* open(qint64 goalId, QWidget* caller);

    // The goal editor that opened the dialog; its Fill2Renwu (called by name) runs after an add.
    // It may close meanwhile: the note is still written and linked.
    QPointer<QWidget> CallerForm;
    qint64 GoalId = 0;

    QPushButton* Command2; // "使用逻辑树笔记"

    void load();           // places the dialog and fills the categories
    void Command1_Click(); // "添加"
    void Command2_Click(); // a new tree-note editor takes over; what was typed is dropped
};
