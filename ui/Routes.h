#pragma once
// Every opening a window may ask for across libraries, and the answers it may need from windows it
// cannot include. shell/Wiring.cpp binds them all at start-up (the program and the test fixture call
// the same binding); a test may rebind one. An unbound route does nothing and answers a default value.

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>

class QLineEdit;
class QWidget;

template <typename Signature> class Route;

template <typename R, typename... Args> class Route<R(Args...)>
{
public:
    using Function = std::function<R(Args...)>;

    Route& operator=(Function f)
    {
        m_f = std::move(f);
        return *this;
    }
    explicit operator bool() const { return bool(m_f); }
    R operator()(Args... args) const
    {
        if (m_f)
            return m_f(std::forward<Args>(args)...);
        return R();
    }

private:
    Function m_f;
};

namespace Routes {

// ---- tasks ----
// The modify-task dialog Dlogmodrw on a task, opened over `opener` (modal).
extern Route<void(qint64 taskId, QWidget* opener)> editTask;
// The contact picker, handing the chosen name to `box`.
extern Route<void(QLineEdit* box)> pickContact;
// The quick add-task dialog KlogAddNew (tray 新建任务).
extern Route<void()> addTaskQuick;
// A new task card Frmts2 on the opener's task (0: none, the card falls back by TaskCardMode).
extern Route<void(qint64 taskId)> openTaskCard;
// A new task card for a reminder on the tasks whose reminder time just fired, loaded and not shown yet
// (the reminder shows it); null when no task could be found.
extern Route<QWidget*(QList<qint64> taskIds)> reminderCard;

// ---- home window ----
extern Route<bool()> homeWindowVisible; // Frmmain is shown
extern Route<int()> homeWindowTab;      // Frmmain's SSTab1 current tab
// Replaces the text of Frmmain's day-log box; false (nothing written) when Frmmain is not shown.
extern Route<bool(QString text)> setHomeDayLog;

// ---- roles, goals, week plan ----
extern Route<void()> showPlanByRole;       // the plan-by-role window (week plan 按事务查看规划)
extern Route<void()> showPlanByDate;       // the plan-by-date window (week plan 按时间查看规划)
extern Route<void(bool motto)> addMission; // DlogSM: a mission statement, or a motto when `motto`

// ---- journal ----
extern Route<bool()> journalVisible;         // the morning journal FrmToday is shown
extern Route<void()> showJournal;            // FrmToday modeless, brought forward when open
extern Route<QWidget*()> journalWindow;      // FrmToday, loaded when it is not, not shown (the pop-up)
extern Route<void()> showSelfTestReview;     // DlogCeyan modeless (home 时间管理自测)
extern Route<void(QDate day)> showDayReview; // DlogDayInfo on `day`, all its parts refilled (home 往日回顾)
extern Route<void()> showLogWizard;          // DlogJRZ modeless (home 使用日志向导)

// ---- shell ----
extern Route<void(qint64 guideId)> showGuide; // FrmPG on a growth challenge

// ---- knowledge ----
extern Route<void()> addNote; // the quick note KlogAddFF (tray 新建知识)
// A new add-note dialog Dlogaddff whose note is linked to the goal (announced: the goal's editor
// lists it).
extern Route<void(qint64 goalId)> addNoteForGoal;
// Note `noteId` in the modify-note dialog Dlogmodff, or in the tree-note editor for a tree note.
extern Route<void(qint64 noteId, qint64 goalId)> editNote;
// The add-goal dialog Dlogmb (its one window) handed a name from a tree note (null: none).
extern Route<void(const QString& title)> addGoal;

// ---- today bar ----
extern Route<bool()> todayBarVisible;
extern Route<void()> showTodayBar;  // ToolBar modeless
extern Route<void()> closeTodayBar; // unload ToolBar

// ---- program ----
extern Route<void()> endProgram; // ends the process (tests rebind it)

} // namespace Routes
