#pragma once
// The full add-task dialog "添加任务": every task field, presets from the window it was opened over,
// the validation chain, one new renwu row, then the visible lists and today's reminders refresh.
//
// Openers: the home window shows the default instance (Windows::get<dlogaddrw>()->show()); the
// tree-note editors do the same and then set Text1; the goal editor creates `new dlogaddrw`, sets
// CallerGoal, shows it and calls SelMubiao(goal id). Showing a closed dialog loads it
// first; a save or the close box unloads (deletes) it.

#include "taskedit/TaskForm.h"

#include <QDialog>
#include <QRect>

struct Goal;

// The form's controls (Text1 .. OKButton) are members through TaskForm::Controls. Here Check2 reads
// "暂不安排", Check1 "非提醒任务", Check3 "立即执行" (used by nothing).
class dlogaddrw : public QDialog, public TaskForm::Controls
{
    Q_OBJECT
public:
    explicit dlogaddrw(QWidget* parent = nullptr);

    // The goal whose editor opened the dialog, 0 for none: a save announces a task added to it, and
    // that editor refills its task list.
    qint64 CallerGoal = 0;
    // Chooses the goal's role and then the goal; an id that is no goal leaves the choice alone.
    void SelMubiao(qint64 goalId);

    QPushButton* Command3; // "选择": the contact picker fills Text4

    // The week plan's goal: the week plan sets it before the dialog's first show.
    struct WeekPlanGoal
    {
        bool visible = false;  // opened from the week-plan window
        int rows = 0;          // rows of the goal list of its current tab
        qint64 selectedId = 0; // the goal of that list's selected row, 0 for none
    };
    WeekPlanGoal weekPlan;

    TaskForm& form() { return *m_form; }

    // Steps, public for tests and openers.
    bool load(); // false when the dialog closed itself instead of showing
    void save(); // OKButton

    void setVisible(bool visible) override;

private:
    void presetGoal(const Goal& goal);
    void followPresetGoal();

    TaskForm* m_form;
    bool m_loaded = false;
    qint64 m_presetGoal = 0; // the week plan's goal the lists were preset with
};
