#pragma once
// What the two dialogs that change an existing task share: the modify-task dialog Dlogmodrw and the
// task card's edit dialog DlogModrw2. Both carry the tab control SSTab1 with the task form on
// "编辑任务" (TaskForm), the timing and memo tabs (TimingMemo), load the task named by TaskIdText with
// FillBaseInfo and write it back with their OK button.

#include "taskedit/TaskForm.h"
#include "taskedit/TimingMemo.h"

#include <QDialog>
#include <QTime>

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
    // OKButton: the validation chain, then the row; a task deleted meanwhile gets a message and
    // nothing is written. A save closes the dialog and announces the change.
    void save();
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
    TaskForm* m_form;
    TimingMemo* m_timing;
    bool m_taskLoaded = false;
    // What the load showed, so that a save of untouched fields writes them back as they were.
    QString m_loadedTimeText;
    QTime m_loadedTime;
    QString m_loadedContent;
    QString m_shownContent;
};
