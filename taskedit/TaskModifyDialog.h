#pragma once
// What the two dialogs that change an existing task share: the modify-task dialog Dlogmodrw and the
// task card's edit dialog DlogModrw2. Both carry the tab control SSTab1 with the task form on
// "编辑任务" (TaskForm), the timing and memo tabs (TimingMemo), load the task named by TaskIdText with
// FillBaseInfo and write it back with their OK button.

#include "taskedit/TaskForm.h"
#include "taskedit/TimingMemo.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <optional>

class QTabWidget;

// The form's controls (Text1 .. OKButton) are members through TaskForm::Controls, on the tab "编辑任务";
// here Check2 reads "暂时不安排", Check1 "不需要提醒", Check3 "立即执行" (used by nothing). The controls
// of the tabs "任务计时" and "执行备忘" (Text5 .. Command7) are members through TimingMemoControls.
class TaskModifyDialog : public QDialog, public TaskForm::Controls, public TimingMemoControls
{
    Q_OBJECT
public:
    // The renwu.id of the task shown, as decimal text. FillBaseInfo loads it; the save, the timing
    // buttons and the memos address the task by it.
    QString TaskIdText;
    // Loads the task named by TaskIdText into the three tabs. A task that no longer exists leaves
    // the controls as they are (the memo list then shows none).
    void FillBaseInfo();
    // OKButton: the validation chain, then the fields the user changed (TaskModifyStore::save). A
    // field also changed elsewhere since it was shown, a task or a chosen role or goal deleted
    // meanwhile, a goal chosen that belongs to another role now: a message, nothing written, the
    // dialog stays (the refused field, or the role and goal, showing what is stored). A save closes
    // the dialog and announces the change.
    void save();
    // A change of tasks announced elsewhere: the boxes the user has not changed show the stored task.
    void followTask();
    // Whether FillBaseInfo found the task.
    bool taskLoaded() const { return m_taskLoaded; }

    QTabWidget* SSTab1;

    TaskForm& form() { return *m_form; }
    TimingMemo& timingMemo() { return *m_timing; }
    // TaskIdText as a number, 0 when it holds none.
    qint64 taskId() const;

protected:
    // `scale`: the "0:00", "12:00", "24:00" labels under the slider.
    TaskModifyDialog(const TaskForm::Rules& rules, bool scale, QWidget* parent);

private:
    // The task as stored, with what its role and goal boxes list; no task when it is gone.
    struct Stored
    {
        std::optional<TaskFields> task;
        QList<TaskEditStore::Entry> roles;
        std::optional<TaskEditStore::Entry> goal;
    };
    // Reads the task afresh (inside guarded()); false after a database failure, shown.
    bool readStored(Stored* out);
    // Every field of the form once, in the order a load shows them.
    void addShownFields();

    TaskForm* m_form;
    TimingMemo* m_timing;
    bool m_taskLoaded = false;
    Ui::ShownRecord<TaskFields> m_shown;
    Stored m_stored; // what the role and goal boxes list when a field is shown
};
