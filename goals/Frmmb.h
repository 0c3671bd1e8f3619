#pragma once
// The week-plan module window: open goals in three tabs (started, not started, waiting for dates),
// the plan text of the goal clicked, and that goal's tasks in their order, reordered by dragging a
// row onto another.

#include "goals/PlanStore.h"
#include "ui/ShownBoxes.h"

#include <QWidget>
#include <memory>

class PagedList;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ReportRows {
class Held;
}

class Frmmb : public QWidget
{
    Q_OBJECT
public:
    explicit Frmmb(QWidget* parent = nullptr);
    ~Frmmb() override;

    // ---- Public procedures -------------------------------------------------------------------------
    void RwList(qint64 goalId); // ListView2: the goal's tasks by order number
    void FillNoBeginMB();       // ListView3
    void FillWaitMB();          // ListView4
    // Refills the current tab's goal list; its plan box then shows the first goal's text.
    void UpdateMubiao();

    // ---- Rules of the controls ---------------------------------------------------------------------
    void tabChosen();
    void goalClicked(int tab);       // ListView1/3/4 ItemClick
    void goalDoubleClicked(int tab); // ListView1/3/4 DblClick: the goal editor
    void savePlan(int tab);          // Command3/4/8 "保存"
    void editTaskClicked();          // Command6 and ListView2 DblClick
    void deleteTaskClicked();        // Command7
    void addTaskClicked();           // Command5
    void planByRoleClicked();        // Command1
    void planByDateClicked();        // Command2
    // A drop of the selected task row onto row `onto` (0-based; -1 for no row): the new order is
    // written 1..n and the list refilled. False when nothing was dropped.
    bool dropTask(int onto);

    // The goal list, plan box and save button of tab 0..2.
    QTreeWidget* goalList(int tab) const;
    QPlainTextEdit* planBox(int tab) const;
    // The goal the plan box of `tab` was loaded for; 0 when none.
    qint64 planGoal(int tab) const { return m_planGoal[tab]; }
    // The goal whose tasks ListView2 shows; 0 when none.
    qint64 taskGoal() const { return m_taskGoal; }

    QTabWidget* SSTab1;
    QTreeWidget* ListView1;
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command3;
    QTreeWidget* ListView3;
    QPlainTextEdit* RichTextBox2;
    QPushButton* Command4;
    QTreeWidget* ListView4;
    QPlainTextEdit* RichTextBox3;
    QPushButton* Command8;
    QGroupBox* Frame3;
    QTreeWidget* ListView2;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void FillStartedMB();
    void fillGoals(int tab);
    bool readGoals(int tab, QList<Goal>* goals);
    void addGoalRows(int tab, const QList<Goal>& goals);
    // Goals changed elsewhere: the current tab's list follows, keeping the user's view.
    void followGoals();
    // A refill: an untouched plan box shows its goal's stored plan again; typing stays.
    void followGoalText(int tab);
    // Tasks changed elsewhere: the goal's task list follows, keeping the user's view.
    void refreshTasks();
    // The task list of `goal` with at least `rows` rows shown, a page at least (the rest come as the
    // list scrolls).
    void fillTasks(qint64 goal, int rows);
    // No goal is held: the plan box of `tab` and the task list are emptied, so nothing is saved
    // for a goal the user no longer sees highlighted.
    void letGoGoal(int tab);
    void clearTasks();
    // The goals deleted with a role leave the goal lists, and what the window held of them.
    void goalsDeleted(const QList<qint64>& goals);

    qint64 m_planGoal[3] = {0, 0, 0};
    Ui::ShownRecord<Goal> m_planShown[3];                       // what each plan box showed of its goal
    ReportRows::Held* m_goals[3] = {nullptr, nullptr, nullptr}; // each goal list's held goal
    qint64 m_taskGoal = 0;
    std::unique_ptr<PagedList> m_taskPages;
    bool m_announcing = false;
};
