#pragma once
// The quick add-task dialog of the tray menu ("新建任务"): the task form with quick-capture presets.
// "桌面显示" puts the task on today's schedule and opens a task card on it. One instance
// (Windows::get<KlogAddNew>()); showing it while open only brings it forward, the close box
// unloads it without writing.

#include "taskedit/TaskForm.h"

#include <QDialog>

// The form's controls (Text1 .. OKButton, Shape1) are members through TaskForm::Controls. Here Check2
// reads "暂不安排", Check1 "非提醒任务", Check3 "桌面显示".
class KlogAddNew : public QDialog, public TaskForm::Controls
{
    Q_OBJECT
public:
    explicit KlogAddNew(QWidget* parent = nullptr);

    TaskForm& form() { return *m_form; }

    void load(); // runs inside the first show
    void save(); // OKButton

    void setVisible(bool visible) override;

private:
    TaskForm* m_form;
    bool m_loaded = false;
};
