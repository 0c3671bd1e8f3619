#pragma once
// The planning ladder above the task list: roles and their journal, goals with their state and
// progress, long-term goals, goal notes, file and knowledge links, mission texts and mottos. The one
// store of the roles (juese) and goals (mubiao): the task windows and editors read them here too.
//
// The current day is Clock::today(). Dates are stored 'yyyy-MM-dd', empty ones as NULL. Every
// action that writes several rows runs in one Db::Transaction, which a refusal (nothing written)
// commits as well, so a caller's own transaction goes on; all functions throw DbError.
// Texts are bound, so quotes and wildcards are stored as typed.

#include "platform/RecordEdits.h"
#include "tasks/TaskStore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace PlanCodes {
// mubiao.zhuangtai
enum GoalState { GoalOpen = 0, GoalDone = 1, GoalGivenUp = 2 };
// lmubiao.wczt; Overdue is never stored, the list derives it.
enum LongState { LongWaiting = 0, LongDone = 1, LongGivenUp = 2, LongOverdue = 3 };
} // namespace PlanCodes

struct Role
{
    qint64 id = 0;
    QString name;
    QString content; // the role's mission
};

struct RoleNote
{
    qint64 id = 0;
    QString content;
    QDate djdate;
};

// A goal row; `roleName` is read along ("" when the role is gone or 0, and then `roleFound` is false).
struct Goal
{
    qint64 id = 0;
    QString title;
    QString content;
    QDate ksdate; // invalid for a pending goal
    QDate jsdate;
    qint64 juese = 0;
    int zhuangtai = PlanCodes::GoalOpen;
    int progress = 0;
    QDate wcdate;
    QString roleName;
    bool roleFound = false;

    // A goal with either day missing counts as pending.
    bool pending() const { return !ksdate.isValid() || !jsdate.isValid(); }
};

// What the add dialog and the goal editor write. A pending goal stores both days NULL.
struct GoalFields
{
    QString title;
    QString content;
    bool pending = false;
    QDate ksdate;
    QDate jsdate;
    qint64 juese = 0;
};

struct LongGoal
{
    qint64 id = 0;
    QString title;
    QDate ksdate;
    QDate jsdate;
    int quanzhong = 0;
    int wczt = PlanCodes::LongWaiting;
};

struct GoalNote
{
    qint64 id = 0;
    QString content;
    QDate djdate;
};

struct FileLink
{
    qint64 id = 0;
    QString fileurl;
};

struct LinkedNote
{
    qint64 id = 0;
    QString title;
    QString ltype;
};

// The goal lists, by what they hold.
enum class GoalList {
    Started,    // open, start day today or earlier (overdue ones too), by deadline
    NotStarted, // open, start day after today, by deadline
    Pending,    // open, neither day set, by id
    Ended,      // done or given up, closing day within a period, latest first
    PlanPending // the week plan's pending tab: open without a start day, whatever the deadline
};

// What a write for a record found. Anything but Done wrote nothing.
enum class PlanWrite {
    Done,
    Gone,             // the record no longer exists
    ParentGone,       // the role or goal it belongs to no longer exists
    ChangedSinceShown // a field changed here was changed elsewhere since it was shown
};

namespace PlanStore {

// A state change or delete of a goal or long-term goal a list shows, checked against the state the
// list showed inside its transaction: Done when written, Gone, or ChangedSinceShown with `found` the
// state met there (written elsewhere since the row was filled).
struct StateWrite
{
    PlanWrite result = PlanWrite::Gone;
    int found = 0;
};

struct RoleDelete
{
    PlanWrite result = PlanWrite::Gone;
    QList<qint64> goals; // the ids of the goals that went with it
};

// ---- Roles ---------------------------------------------------------------------------------------
QList<Role> roles(); // in table (id) order
std::optional<Role> role(qint64 id);
qint64 addRole(const QString& name, const QString& content);
// The role's name and description as `typed`, each written only where it differs from `shown` (the
// stored values the editor showed), and refused when the stored one left `shown` meanwhile.
PlanWrite saveRole(qint64 id, const Role& shown, const Role& typed);
// The role, its goals, the tasks of the role (by their own role column) and what only those rows
// reach: the role's journal and the deleted goals' notes and links. One transaction. Nothing is
// deleted when the role is gone (Gone) or no longer bears `shownName` (ChangedSinceShown).
RoleDelete deleteRole(qint64 id, const QString& shownName);

// Role journal entries, stored as typed and dated today. Each write checks the role in its own
// transaction: an entry of a role that is gone is neither added (0) nor changed. A change writes
// `typed` only where it differs from `shown` (the text the box showed), and is refused when the
// stored text left `shown` meanwhile.
qint64 addRoleNote(qint64 role, const QString& content);
PlanWrite updateRoleNote(qint64 role, qint64 id, const QString& shown, const QString& typed);
PlanWrite deleteRoleNote(qint64 role, qint64 id);
std::optional<RoleNote> roleNote(qint64 role, qint64 id); // as stored; none when gone

// Goals of a role whose deadline lies in [from, to], and with `withPending` also those without a
// start day; latest start first.
QList<Goal> goalsOfRole(qint64 role, const QDate& from, const QDate& to, bool withPending);

// ---- Goals ---------------------------------------------------------------------------------------
// The pick lists of the task windows and editors, in id order. Each keeps its own rule for a state or
// role never written (NULL):
// the open goals of a role, a NULL state counting as open and a NULL role as none (role 0 gives the
// goals without a role);
QList<Goal> openGoalsOfRole(qint64 role);
// every goal of a role, whatever its state, a NULL role counting as none;
QList<Goal> allGoalsOfRole(qint64 role);
// the goals of a role that are neither reached (1) nor given up (2); a NULL state or role leaves the
// goal out.
QList<Goal> unfinishedGoalsOfRole(qint64 role);

// The goal windows' lists; a NULL state leaves the goal out. `role` 0 lists every role's goals;
// `from`/`to` are read by the ended list only.
QList<Goal> goals(GoalList list, qint64 role = 0, const QDate& from = {}, const QDate& to = {});
std::optional<Goal> goal(qint64 id);
qint64 addGoal(const GoalFields& f); // open, progress 0; 0 when its role is gone
// The goal editor's save: title, description, days and role as `typed`, each written only where it
// differs from `shown` (the stored values the editor showed), in one statement; refused, with nothing
// written, when a field to write was changed elsewhere since (ChangedSinceShown) or the role chosen
// is gone (ParentGone). A goal given another role takes its tasks along in the same transaction
// (TaskStore::moveTasksOfGoal). State, progress and closing day stay.
PlanWrite saveGoal(qint64 id, const GoalFields& shown, const GoalFields& typed);
// The week plan's text (PlanRules::planText of `typed`), written when `typed` differs from `shown`,
// the stored text the plan box showed; refused when the stored text left `shown` meanwhile.
PlanWrite savePlan(qint64 id, const QString& shown, const QString& typed);
// Done and given up act on a goal still in the state shown; reopening on one still closed (done or
// given up, whichever it is now).
StateWrite markDone(qint64 id, int shownState);    // done, progress 100, closed today
StateWrite markGivenUp(qint64 id, int shownState); // given up, closed today; progress stays
StateWrite reopen(qint64 id);                      // open again; progress and closing day stay
// The progress as set, refused (ChangedSinceShown) when the stored one is no longer `shownPercent`.
PlanWrite setProgress(qint64 id, int shownPercent, int percent);
// The goal, its tasks, its notes and its file and knowledge links (never the notes or files
// themselves). A task of another role naming the goal goes too: it is the goal's task. One transaction,
// on a goal still in the state `shownState` (nothing deleted otherwise).
StateWrite deleteGoal(qint64 id, int shownState);
// The goal editor's order number of a task of the goal: ParentGone or Gone (the task was deleted or
// moved to another goal) write nothing.
PlanWrite setTaskOrder(qint64 goal, qint64 task, int number);
// The week plan's drop of task `moved` onto task `onto` in the goal's task list (PlanRules::dropMove):
// every task of the goal numbered again in one transaction. The moved task's new place (0-based), or
// nothing when either task has left the goal.
std::optional<int> dropTask(qint64 goal, qint64 moved, qint64 onto);

// ---- Long-term goals -----------------------------------------------------------------------------
QList<LongGoal> longGoals(); // heaviest first, equal weights by end day
std::optional<LongGoal> longGoal(qint64 id);
qint64 addLongGoal(const QString& title, const QDate& ks, const QDate& js, int weight); // waiting
// The long-term goal's title, days and weight as `typed`, each written only where it differs from
// `shown` (the stored values the dialog showed), and refused when the stored one left `shown`
// meanwhile. The state stays.
RecordEdits::Result saveLongGoal(qint64 id, const LongGoal& shown, const LongGoal& typed);
// The long-term goal's state (never LongOverdue, which only lists derive) as chosen, on one still in
// the stored state `shownState` (waiting for a row shown overdue).
StateWrite setLongGoalState(qint64 id, int shownState, PlanCodes::LongState state);
StateWrite deleteLongGoal(qint64 id, int shownState);

// ---- Goal notes and links ------------------------------------------------------------------------
// Writes for a goal check that it still exists: the note, file and knowledge links of a deleted
// goal are refused (0 or false) and nothing is written.
bool goalExists(qint64 id);
QList<GoalNote> goalNotes(qint64 goal);                  // newest first
qint64 addGoalNote(qint64 goal, const QString& content); // dated today; 0 when the goal is gone
// As updateRoleNote; the day stays.
PlanWrite updateGoalNote(qint64 goal, qint64 id, const QString& shown, const QString& typed);
PlanWrite deleteGoalNote(qint64 goal, qint64 id);
std::optional<GoalNote> goalNote(qint64 goal, qint64 id); // as stored; none when gone

QList<FileLink> fileLinks(qint64 goal);            // in link order
qint64 linkFile(qint64 goal, const QString& path); // 0 when the goal is gone
// The goal's links to exactly this path (letter case counts); other goals keep theirs. Gone when
// the goal has no such link any more.
PlanWrite unlinkFile(qint64 goal, const QString& path);
// The goal's links of these ids, in one transaction.
PlanWrite deleteFileLinks(qint64 goal, const QList<qint64>& ids);

// Knowledge notes linked to the goal, oldest first; links to deleted notes are not listed.
QList<LinkedNote> linkedNotes(qint64 goal);
// Links knowledge notes to a goal, each at most once, in one step: nothing is linked when the goal
// (ParentGone) or one of the notes (Gone) is gone by then.
PlanWrite linkNote(qint64 goal, qint64 note);
PlanWrite linkNotes(qint64 goal, const QList<qint64>& notes);
void unlinkNote(qint64 goal, qint64 note);

// ---- Mission texts and mottos --------------------------------------------------------------------
void addMission(const QString& text, bool motto);

} // namespace PlanStore

// Rules of the goal windows that need no database.
namespace PlanRules {
// A save's answer in RecordEdits' words, for the windows' Ui::ShownRecord: a gone parent reads as gone.
RecordEdits::Result recordResult(PlanWrite write);
// A goal's fields as stored.
GoalFields fieldsOf(const Goal& g);
// Whether two sets of fields give the same days: both pending, or both dated on the same two days.
bool sameDays(const GoalFields& a, const GoalFields& b);
// The week plan's text as stored: every "'" becomes "’".
QString planText(const QString& typed);
// Slider steps (0..10) of a stored percentage: percent / 10 rounded, halves to even (25 -> 2, 35 -> 4).
int progressSteps(int percent);
// The long-term state shown: a waiting goal past its end day is overdue.
int longStateShown(const LongGoal& g, const QDate& today);
// "还剩：N天" from today to the end day (0 on the end day), "超出：N天" after it.
QString countdownText(const QDate& end, const QDate& today);
// The add-goal dialog's default deadline: the Sunday that ends next week.
QDate nextWeekSunday(const QDate& today);
// Checks of the long-term dialogs in their order; empty when the input passes, and then `weight`
// holds the whole number that passed. `focusWeight` tells which box the message is about.
struct LongGoalCheck
{
    QString message;
    bool focusTitle = false;
    bool focusWeight = false;
    int weight = 0;
};
LongGoalCheck checkLongGoal(const QString& title, const QDate& ks, const QDate& js,
                            const QString& weightText);
// The week plan's drag and drop in a goal's list of `count` tasks: `from` the dragged row, `onto` the
// row it was dropped on (both 0-based). Above or onto itself: the task moves there; onto the last row:
// it changes places with the last task; further down: it moves to the drop place. Nothing for a row
// outside the list.
std::optional<GoalTaskMove> dropMove(int count, int from, int onto);
} // namespace PlanRules
