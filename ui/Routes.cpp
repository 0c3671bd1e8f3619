#include "ui/Routes.h"

namespace Routes {

Route<void(qint64, QWidget*)> editTask;
Route<void(QLineEdit*)> pickContact;
Route<void()> addTaskQuick;
Route<void()> openTaskCard;

Route<bool()> homeWindowVisible;
Route<int()> homeWindowTab;
Route<bool(const QString&)> setHomeDayLog;

Route<void()> showPlanByRole;
Route<void()> showPlanByDate;
Route<void(bool)> addMission;

Route<bool()> journalVisible;
Route<void()> showJournal;
Route<void()> showDayReview;
Route<void()> showDayLogWizard;
Route<void()> showSelfTest;

Route<void()> addNote;

Route<bool()> todayBarVisible;
Route<void()> showTodayBar;
Route<void()> closeTodayBar;

Route<void()> endProgram;

} // namespace Routes
