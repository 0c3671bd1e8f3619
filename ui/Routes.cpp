/*
 * Defines the routes that ui/Routes.h declares extern, each starting without a function, so a call
 * made before one is assigned does nothing and answers false, 0 or null where it returns a value.
 */
#include "ui/Routes.h"

namespace Routes {

Route<void(qint64, QWidget*)> editTask;
Route<void(QLineEdit*)> pickContact;
Route<void()> addTaskQuick;
Route<void(qint64)> openTaskCard;
// Null comes back both when unbound and when no task is found, so check it before showing.
Route<QWidget*(QList<qint64>)> reminderCard;

Route<bool()> homeWindowVisible;
Route<int()> homeWindowTab;
Route<bool(QString)> setHomeDayLog;

Route<void()> showPlanByRole;
Route<void()> showPlanByDate;
Route<void(bool)> addMission;

Route<bool()> journalVisible;
Route<void()> showJournal;
Route<QWidget*()> journalWindow;
Route<void()> showSelfTestReview;
Route<void(QDate)> showDayReview;
Route<void()> showLogWizard;

Route<void(qint64)> showGuide;

Route<void()> addNote;
Route<void(qint64)> addNoteForGoal;
Route<void(qint64, qint64)> editNote;
Route<void(const QString&)> addGoal;

Route<bool()> todayBarVisible;
Route<void()> showTodayBar;
Route<void()> closeTodayBar;

Route<void()> endProgram;

} // namespace Routes
