#pragma once
// The modify-task dialog "修改任务": one existing task on three tabs (fields, timing, memos).
//
// Openers pass the task id: Dlogmodrw::open(id, modal). The dialog exists once. While it is open it
// keeps its task: a further opening only brings it forward, whatever task that opener names. A save
// or the close box unloads it, so the next opening loads afresh.

#include "taskedit/TaskModifyDialog.h"

class Dlogmodrw : public TaskModifyDialog
{
    Q_OBJECT
public:
    explicit Dlogmodrw(QWidget* parent = nullptr);

    // Shows the dialog for task `taskId` (modal: the other windows wait until it closes), or brings
    // the open one forward. Returns the dialog shown.
    static Dlogmodrw* open(qint64 taskId, bool modal = false);

    // The load: placement over the main frame, today's date in the day picker, then the task.
    void load(qint64 taskId);
};
