#pragma once
// The task card's edit dialog "编辑任务": one task named by id, on the same three tabs as the
// modify-task dialog. Each task gets its own dialog: several may be open at once, one per task.
//
// The task card opens it with DlogModrw2::open(task id).

#include "taskedit/TaskModifyDialog.h"

class DlogModrw2 : public TaskModifyDialog
{
    Q_OBJECT
public:
    explicit DlogModrw2(QWidget* parent = nullptr);

    // A new dialog for the task, shown modeless and loaded; when a dialog on that task is open
    // already, that one is brought forward instead.
    static DlogModrw2* open(qint64 taskId);
    // The open dialog on this task, or null.
    static DlogModrw2* findOpen(qint64 taskId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};
