#pragma once
// The task rows (`renwu`) and the task categories (`rwtype`): every change of bucket or status,
// the editors' inserts and updates, and the category rules. Lists read their own rows. The day a task
// card's seconds belong to is DaySecondsStore's rule: the closes, roll-overs and card writes go there.
//
// The current day is Clock::today(). Dates are written 'yyyy-MM-dd', times 'HH:mm:ss', empty
// values as NULL. Functions that write several rows run in one Db::Transaction; all throw DbError.

#include "platform/RecordEdits.h"
#include "tasks/DaySecondsStore.h"
#include "tasks/TaskCodes.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

// A drop in a goal's task list, by places (0-based) in the goal's order: the task at `from` goes to
// `to` and the tasks between close up; with `swap` only the two change places.
struct GoalTaskMove
{
    int from = 0;
    int to = 0;
    bool swap = false;
};

// One task row as the editors see it. Members carry the column names.
struct TaskFields
{
    qint64 id = 0; // read only: set by loadTask
    QString title;
    QString content;
    int grop = TaskCodes::Inbox;
    int zhuangtai = TaskCodes::Open; // not written by insertTask/saveEditedTask
    QDate today;                     // planned day, or closing day in bucket 7; invalid = none
    QTime intime;                    // reminder time; invalid = no reminder
    QDate lastday;                   // deadline; invalid = none
    qint64 juese = 0;                // role id, 0 = none
    qint64 mubiao = 0;               // goal id, 0 = none
    int xuhao = 0;                   // order number within the goal
    bool xuhaoEmpty = false;         // read only: no order number was ever written (loadTask)
    int zhongyao = 0;                // important 0/1
    int jinpo = 0;                   // urgent 0/1
    int myday = TaskCodes::NoKey;    // not written by insertTask/saveEditedTask
    int type1 = TaskCodes::NoRecurrence;
    QString xunhuan;
    bool xunhuanSet = false; // read only: a setting is stored, an empty text counts (loadTask)
    QString weipai;
    QString rwtype;
    qint64 paytime = 0; // seconds spent; not written by insertTask/saveEditedTask
    QDate startday;
    QTime starttime;
    QString wangluo; // read only: nothing writes it

    TaskCodes::Quadrant quadrant() const { return TaskCodes::quadrantOf(zhongyao, jinpo); }
    void setQuadrant(TaskCodes::Quadrant q);
};

// A task's fields as the editors show them, each compared as one: the day with its reminder time,
// the recurrence kind with its setting, the delegate (the user's marks "i", "I" and none are one), the
// quadrant, the role with its goal, the order number (none written is not 0). The save and the
// windows compare alike.
namespace TaskShown {
bool sameDay(const TaskFields& a, const TaskFields& b);
bool sameKind(const TaskFields& a, const TaskFields& b);
bool sameDelegate(const TaskFields& a, const TaskFields& b);
bool sameQuadrant(const TaskFields& a, const TaskFields& b);
bool sameRoleGoal(const TaskFields& a, const TaskFields& b);
bool sameOrder(const TaskFields& a, const TaskFields& b);
} // namespace TaskShown

// What the user chose in a task editor, as far as it decides the row's day, time, bucket,
// recurrence and delegate.
struct EditorChoice
{
    bool scheduled = false; // "暂不安排" unticked: the task gets `day`
    QDate day;              // the chosen planned day
    bool remind = false;    // "非提醒任务" unticked as well: the task gets `time`
    QTime time;             // the chosen reminder time
    int type1 = TaskCodes::NoRecurrence;
    QString cycle;                  // recurrence setting for yearly, monthly, weekly
    bool delegated = false;         // "其他人：" chosen
    QString delegate;               // the delegate's name; stored trimmed of blanks
    bool homeWindowVisible = false; // full add dialog: the home window is shown
    bool desktopShow = false;       // quick add dialog: "桌面显示" ticked
    bool keepRecurrence = false;    // edit with no kind chosen: type1 and xunhuan stay as stored
};

// Bucket of a new task, rules in this order, each later one overriding: inbox; schedule when a day is
// planned, otherwise to-do when the home window is shown; schedule when "桌面显示" is ticked;
// schedule when recurring; delegated when delegated.
int bucketForNewTask(const EditorChoice& c);
// Bucket of an edited task: schedule when a day is planned; without a day a scheduled task goes to
// the inbox, a closed one to the to-do list, and every other bucket stays (a do-now task stays do-now,
// a delegated one taken back by the user stays delegated with the user's mark); schedule when
// recurring; delegated when delegated.
int bucketForSavedTask(int storedGrop, const EditorChoice& c);

// Apply the choice to the row before an insert: grop, today (the chosen day; `current` for
// "桌面显示" and for a daily task), intime, type1, xunhuan (only for yearly/monthly/weekly),
// weipai ("i" or the trimmed delegate).
void applyNewTaskChoice(TaskFields& f, const EditorChoice& c, const QDate& current);
// The day, time, recurrence and delegate an edited task's boxes stand for, before the rules of the
// save (bucket, a daily task's day): keepRecurrence leaves type1 and xunhuan as `f` has them, a kind
// without a setting leaves xunhuan; the user's own task is marked "I".
void applyTypedChoice(TaskFields& f, const EditorChoice& c);

struct TaskCategory
{
    qint64 id = 0;
    QString name;
};

// What a task editor's category box holds: a pick of category `id` (listed as `name`), or a name
// typed by hand (`id` 0).
struct CategoryChoice
{
    qint64 id = 0;
    QString name;
};

enum class CategoryChange {
    Done,
    EmptyName,        // the new name is empty
    FixedCategory,    // "其他" cannot be renamed or deleted
    NameTaken,        // a category of that name exists (case-blind)
    Gone,             // the category was deleted meanwhile: nothing was written
    ChangedSinceShown // it bears another name than the one shown (renamed elsewhere): nothing written
};

// A finish or give-up of a task's occurrence.
struct Closing
{
    Occurrence found = Occurrence::Gone;
    qint64 record = 0; // found Open: the occurrence's record (a recurring task's copy, or the task)
    bool closed() const { return found == Occurrence::Open; }
};

namespace TaskStore {

// ---- Reading one row -------------------------------------------------------------------------
std::optional<TaskFields> loadTask(qint64 id); // nullopt when the row is gone
inline std::optional<TaskFields> readTask(qint64 id)
{
    return loadTask(id);
}

// ---- Editors (rows 16..19) ---------------------------------------------------------------------
// Inserts every editor column of `f` (title, content, grop, today, intime, lastday, juese, mubiao,
// xuhao, zhongyao, jinpo, type1, xunhuan, weipai, rwtype); zhuangtai, myday, paytime take the
// defaults. Adds `f.rwtype` to the categories when missing. One transaction; returns the new id.
qint64 insertTask(const TaskFields& f);
// The category `choice` stands for, found inside the writing transaction: a pick by its id, under
// its present name (`gone` when it was deleted since, whatever bears its name now); a typed name as
// the category of that name ignoring case (the names are unique so), in its stored spelling, or as a
// new one (`isNew`) when none bears it.
struct CategoryFound
{
    QString name;
    bool gone = false;
    bool isNew = false;
};
CategoryFound findCategory(const CategoryChoice& choice);
// The add dialogs' write, in one transaction: `f` with the category `category` stands for
// (findCategory; a new one added first), applyNewTaskChoice with Clock::today(), then insertTask.
// Nothing is written for a category picked and gone since.
struct TaskAdd
{
    qint64 id = 0;             // the task added
    bool categoryGone = false; // the category picked was deleted: nothing written
    bool newCategory = false;  // the category typed in was added to the list
};
TaskAdd addNewTask(TaskFields f, const EditorChoice& c, const CategoryChoice& category);
struct TaskSave
{
    RecordEdits::Result result = RecordEdits::Result::Done;
    bool categoryGone = false; // the category picked was deleted: nothing written
    bool newCategory = false;  // the category typed in was added to the list
};
// The save of a stored task a window shows (the modify dialogs, the wizard's description, the card's
// content), through RecordEdits::save: only the fields in which `typed` differs from `shown` (the task
// as the window showed it) are written; nothing when such a field was changed elsewhere as well since
// (ChangedSinceShown) or the row is gone. Fields: title, content, the day with its reminder time, the
// recurrence, the delegate (the user's marks "i", "I" and none are one), quadrant, the role with its
// goal (one choice: a goal belongs to its role), order number, category, deadline. When the day,
// recurrence or delegate is written the bucket follows by bucketForSavedTask from the stored one, and
// a daily task gets Clock::today(). A category changed is the one `category` stands for (findCategory;
// with no pick, typed.rwtype as typed): a new one is added first, one picked and deleted since writes
// nothing (categoryGone, the task being there).
TaskSave saveEditedTask(qint64 id, const TaskFields& shown, const TaskFields& typed,
                        const CategoryChoice& category = {});
// The timing tab's save by the same rule: startday, starttime and paytime as typed where they differ
// from `shown`.
RecordEdits::Result saveTiming(qint64 id, const TaskFields& shown, const TaskFields& typed);
// 计时清零, by the moves' rule below: startday and starttime empty, paytime 0; what open cards counted
// for the task's occurrence until now is dropped. A task shown open and closed since keeps its time.
Occurrence resetTiming(qint64 id, bool shownOpen = true);

// ---- Task window moves (rows 1..8) -------------------------------------------------------------
// Each move of a task a window shows runs in one transaction that first looks at the task: nothing is
// written when it was finished or given up since the window showed it open (`shownOpen`), or is gone.
// The answer is what was found: Occurrence::Open when the task was moved. A task shown closed (the
// review lists) moves, keeping its status, only while it is still closed: reopened since, it is
// left as it is (Occurrence::Reopened). TaskFoundStore looks.
Occurrence toInbox(qint64 id, bool shownOpen = true); // 1: grop 0, today/intime empty, weipai "I"
// 2: each also reopened (zhuangtai 0), weipai "i"; `shownOpen` tells, per id, whether it was shown
// open. Tasks finished, given up or deleted since shown are left as they are: returns how many.
int allToInbox(const QList<qint64>& ids, const QList<bool>& shownOpen);
Occurrence doNow(qint64 id, bool shownOpen = true); // 3: grop 2, today current day, weipai "I"
// 4, 14: grop 5, today `day`
Occurrence schedule(qint64 id, const QDate& day, bool shownOpen = true);
// 5, 12: grop 4, weipai `name` as given (the delegate dialog passes it trimmed, the wizard as typed)
Occurrence delegate(qint64 id, const QString& name, bool shownOpen = true);
Occurrence toTodo(qint64 id, bool shownOpen = true);      // 6: grop 6, today empty, weipai "I"
Occurrence toReference(qint64 id, bool shownOpen = true); // 7: grop 3, weipai "I"
// 8, 9, 30, 38: the row only (its memos stay), by the moves' rule: a task finished, given up or
// deleted since it was shown open, or reopened since it was shown closed, is left as it is.
Occurrence deleteShownTask(qint64 id, bool shownOpen = true);

// ---- GTD wizard (rows 9..15) -------------------------------------------------------------------
// Moves by the rule above.
Occurrence fileToReference(qint64 id, bool shownOpen = true); // 10: grop 3 only
Occurrence scheduleToday(qint64 id, bool shownOpen = true);   // 11, 25: grop 5, today current day
Occurrence fileToTodo(qint64 id, bool shownOpen = true);      // 13: grop 6 only
// The description by saveEditedTask, when the task still applies by the moves' rule (`found` Open);
// otherwise nothing is written and the result is Gone.
TaskSave saveWizardDescription(qint64 id, const TaskFields& shown, const TaskFields& typed, bool shownOpen,
                               Occurrence& found);

// ---- Home window (rows 20..30) -----------------------------------------------------------------
bool hasPastOpenTasks(); // 20: is there an open task planned before today (ask first)
// 20: every open task planned before today moves to today; returns count. A recurring one leaves the
// time of the day it stood on behind, as the roll-over does.
int rollOverPastTasks();
// 21: every recurring task planned before `today`, or in bucket 5 without a day, whose setting
// matches `today` becomes open, bucket 5, planned `today`, and starts its new occurrence from nothing
// (no time, no timing start). The time of the day it leaves stays there: a given-up task leaves the
// record of its given-up occurrence behind, a given-up one-off copy of its day holding its time (as
// completeTask's copy), and an open one holding time leaves the same (its day passed unfinished).
// Cards still counting for that day go on counting for it, into that record. One transaction;
// returns the number of rows rolled.
int rollOverRecurring(const QDate& today);
// 22, 23, 31, 33 (任务完成, 任务放弃, the card's 完成): closes an occurrence of the task as `status` (Done
// or GivenUp) with `seconds` more spent on it, in one transaction that first checks the occurrence is
// still open: one finished, given up or gone meanwhile is answered as found and nothing is written.
// The seconds open cards counted for it and have not written (CardTime) are taken into it as well,
// once each, and those cards learn it was closed.
// The day of the work that closes it is the day the run of `card` started, when a card finishes it,
// otherwise today: the record is dated that day. When the roll-over moved the task on from that day
// while the card counted, the occurrence closed is that day's, recorded apart; the task's current
// occurrence stays open with its time. Otherwise it is the task's current occurrence.
// A one-off task is closed and dated that day, and is the one record of all its time. A recurring
// task's occurrence keeps each day's seconds on their day: those of the closing day go to its
// record, a done one-off copy (title, content, role, goal, quadrant, category; type1 0, myday 5,
// grop 5, weipai "I", xuhao 0) or, given up, the task itself; the time of the day the task stood on,
// when that is another day, stays there in a given-up copy. A finished recurring task keeps no time
// and no timing start for its next occurrence. A copy takes the timing start when it lies on its day.
Closing closeTask(qint64 id, TaskCodes::Status status, qint64 seconds = 0, const CardTime* card = nullptr);
inline Closing completeTask(qint64 id, qint64 seconds = 0)
{
    return closeTask(id, TaskCodes::Done, seconds);
}
Occurrence unscheduleToTodo(qint64 id, bool shownOpen = true); // 24: grop 6, today empty, myday 5 (a move)
// 26, by the moves' rule: mark k (1..3) goes to `id`, and leaves every other task holding it only
// then; with moveToToday (to-do and delegated tabs) the task also gets grop 5 and today current day.
Occurrence setKeyTask(qint64 id, int k, bool moveToToday, bool shownOpen = true);
// 27, by the moves' rule.
Occurrence setQuadrant(qint64 id, TaskCodes::Quadrant q, bool shownOpen = true);
// A reopen of a task a window shows with status `shown` (closed on the review list; open, or closed
// by the window itself, on the today bar): written only while the task still has that status (one
// shown closed: while it is closed, finished or given up), so a task reopened or deleted since, or
// shown open and closed since, is left as it is. `found` is the status found.
struct Reopening
{
    bool reopened = false;
    Occurrence found = Occurrence::Gone;
};
// The status a list row shows for a stored `zhuangtai`.
Occurrence statusShown(int zhuangtai);
Reopening reopenToSchedule(qint64 id, Occurrence shown); // 28, 32: grop 5, zhuangtai 0 (today kept)
Reopening reopenToTodo(qint64 id, Occurrence shown);     // 29: grop 6, zhuangtai 0, today empty

// ---- Task card (rows 33, 34) -------------------------------------------------------------------
// 33: closeTask as Done by `card`, with `seconds` beside those the open cards hold.
Closing finishOnCard(CardTime& card, qint64 seconds = 0);
// 33 with the description typed on the card, in one transaction: the content is saved first by
// saveEditedTask (`typed` as the card's boxes read, against `shown`), whatever the finish finds. The
// occurrence found closed elsewhere keeps what the card counted while it was surely open when the
// task is a one-off (its row is the one record of its time); the card holds what was recorded
// nowhere (CardTime::dropped).
struct CardFinish
{
    Closing closing;
    std::optional<TaskSave> saved;    // with typed text only
    std::optional<TaskFields> stored; // the task right after that save
};
CardFinish finishOnCard(CardTime& card, const TaskFields& shown, const std::optional<TaskFields>& typed);
// One second counted by `card`; the occurrence as found: read only once another connection
// committed since it was last seen open.
Occurrence countSecond(CardTime& card);
struct RunStart
{
    Occurrence found = Occurrence::Gone; // of the occurrence the run counts for
    qint64 recorded = 0;                 // Open: the seconds recorded for it on today so far
};
// 34: a run of `card` starts now, counting for today, when the occurrence it counts for is open;
// `timingStart` (开始) then writes startday today and starttime now. Otherwise nothing is written.
RunStart startRun(CardTime& card, bool timingStart);
// 34: the seconds a card counted, added to paytime while the task is open: once its occurrence is
// finished or given up they belong to nothing more and nothing is written.
Occurrence countOnCard(qint64 id, qint64 seconds);
// The same with the card's seconds not written yet, when its occurrence was not closed already (a
// checkpoint, a pause, the card closing), each day's to that day's record (see CardTime), in one
// transaction. Afterwards the card holds none, and, when they could not be written, knows its
// occurrence as found.
Occurrence countOnCard(CardTime& card);

// ---- Login, roles, goals, week plan (rows 35..38) ----------------------------------------------
void clearKeyMarks();                         // 35: every task myday 5
qint64 addBirthdayTask(const QString& title); // 36: today current day, grop 5, rwtype "其他"
int deleteTasksOfRole(qint64 roleId);         // 37
int deleteTasksOfGoal(qint64 goalId);         // 37
// A goal moved to another role takes its tasks along (role 0: none), in the caller's transaction, so a
// task's goal always belongs to its role. Returns the number of tasks written.
int moveTasksOfGoal(qint64 goalId, qint64 roleId);
// 38: task `id`, shown as a task of `goal`, gets order number `xuhao`; false (nothing written) when
// it is gone or no longer of that goal.
bool setOrderNumber(qint64 goal, qint64 id, int xuhao);
// 38 drag: task `moved` dropped on task `onto`, both shown in the list of `goal`. In one transaction
// the places both hold now in the goal's order (xuhao, then id) go to `rule` (the goal's count, the
// place of `moved`, that of `onto`), and the goal's tasks are numbered 1..n after the move it gives.
// Nothing is written when either task is gone or no longer of the goal, or the rule gives no move.
// One statement numbers the tasks however many the goal has; a number right already is not written.
using DropRule = std::function<std::optional<GoalTaskMove>(int count, int from, int onto)>;
std::optional<GoalTaskMove> moveInGoal(qint64 goal, qint64 moved, qint64 onto, const DropRule& rule);

// ---- Categories (row 39) -----------------------------------------------------------------------
QList<TaskCategory> categories();               // in id order
QStringList categoryNames();                    // in id order
bool categoryExists(const QString& name);       // case-blind: the names are unique so
bool addCategory(const QString& name);          // false (nothing added) when it exists (case-blind)
void addCategoryIfMissing(const QString& name); // the editors on save
// Category `id`, shown as `shown`, and every task carrying its very name (case and all) take the new
// name, in one transaction. Checks in order: empty new name; then, inside the transaction, Gone when `id` is
// not there, ChangedSinceShown when it bears another name than `shown`, FixedCategory for "其他", NameTaken.
CategoryChange renameCategory(qint64 id, const QString& shown, const QString& newName);
// Deletes category `id` (shown as `shown`); the tasks of its very name get "其他". Gone, ChangedSinceShown
// and FixedCategory as for a rename: a delete never acts on an entry the user did not see.
CategoryChange deleteCategory(qint64 id, const QString& shown);

} // namespace TaskStore
