/*
 * Applies the editors' rules to a task and carries out the writes to the task and category tables.
 * The rule functions turn an EditorChoice into fields and a bucket, which the store functions then
 * write. Moves take the state in which the caller's list showed the task and answer with the state
 * found, Open meaning that nothing stood in the way. An editor's save compares the task as shown,
 * as stored and as typed, so that fields the user left alone keep what the row holds. Roll-overs
 * and closings hand the time counted on a task to DaySecondsStore.
 */
#include "tasks/TaskStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "tasks/TaskFoundStore.h"
#include "tasks/TaskPlanStore.h"

using namespace TaskCodes;

void TaskFields::setQuadrant(Quadrant q)
{
    zhongyao = importantOf(q);
    jinpo = urgentOf(q);
}

// ---- Editor rules --------------------------------------------------------------------------------

namespace {

bool hasSetting(int type1)
{
    return type1 == Yearly || type1 == Monthly || type1 == Weekly;
}

// The last rules of both editors' buckets: a recurring task is on the schedule, a delegated one with
// its delegate.
int recurringOrDelegated(int grop, const EditorChoice& c)
{
    // The delegate is tested last and wins: a weekly task that is also delegated ends in
    // Delegated, not in Schedule.
    if (c.type1 != NoRecurrence)
        grop = Schedule;
    if (c.delegated)
        grop = Delegated;
    return grop;
}

// Day, time, recurrence and delegate as both editors write them; `userMark` for the user's own task.
// A kind without a setting leaves f.xunhuan alone.
void applyChoice(TaskFields& f, const EditorChoice& c, const QDate& current, const QString& userMark)
{
    f.today = c.scheduled ? c.day : QDate();
    f.intime = c.scheduled && c.remind ? c.time : QTime();
    f.type1 = c.type1;
    if (hasSetting(c.type1))
        f.xunhuan = c.cycle;
    // A daily task belongs to the current day whatever day was picked, or even if none was, so
    // this has to follow the assignment from c.day.
    if (c.type1 == Daily)
        f.today = current;
    f.weipai = c.delegated ? vbTrim(c.delegate) : userMark;
}

} // namespace

int bucketForNewTask(const EditorChoice& c)
{
    int grop = Inbox;
    if (c.scheduled)
        grop = Schedule;
    else if (c.homeWindowVisible)
        grop = Todo;
    if (c.desktopShow)
        grop = Schedule;
    return recurringOrDelegated(grop, c);
}

// Starts from the stored bucket, so a DoNow or Reference task with no day, recurrence or delegate
// stays where it is. A weekly task without a day goes from Schedule to Inbox here and is put back
// in Schedule by recurringOrDelegated().
int bucketForSavedTask(int storedGrop, const EditorChoice& c)
{
    int grop = storedGrop;
    if (c.scheduled)
        grop = Schedule;
    else if (grop == Schedule)
        grop = Inbox; // a scheduled task without its day waits in the inbox; other buckets keep the task
    else if (grop == Closed)
        grop = Todo; // the review lists find closed tasks by their day; the to-do list shows any status
    return recurringOrDelegated(grop, c);
}

void applyNewTaskChoice(TaskFields& f, const EditorChoice& c, const QDate& current)
{
    f.grop = bucketForNewTask(c);
    f.xunhuan = QString(); // only a kind with a setting has one
    applyChoice(f, c, current, userMarkNew());
    // Runs after applyChoice() so that the current day replaces any day picked; bucketForNewTask()
    // has already put such a task in Schedule unless it is delegated.
    if (c.desktopShow)
        f.today = current;
}

// Fills only what the user typed and leaves the bucket and a daily task's day alone:
// dayKindDelegate() settles both at the save, from the stored row. With keepRecurrence the kind
// and cycle already in f stay as they are.
void applyTypedChoice(TaskFields& f, const EditorChoice& c)
{
    f.today = c.scheduled ? c.day : QDate();
    f.intime = c.scheduled && c.remind ? c.time : QTime();
    if (!c.keepRecurrence) {
        f.type1 = c.type1;
        if (hasSetting(c.type1))
            f.xunhuan = c.cycle;
    }
    f.weipai = c.delegated ? vbTrim(c.delegate) : userMarkMoved();
}

// ---- Store ---------------------------------------------------------------------------------------

namespace {

QVariant today()
{
    return Db::dateValue(Clock::today());
}

void run(const QString& sql, const QVariantList& values)
{
    Db::exec(sql, values);
}

// The fifteen values stand in the order of insertTask()'s column list; a column added there needs
// its value at the same position here.
QVariantList editorValues(const TaskFields& f)
{
    return {f.title,
            f.content,
            f.grop,
            Db::dateValue(f.today),
            Db::timeValue(f.intime),
            Db::dateValue(f.lastday),
            f.juese,
            f.mubiao,
            f.xuhao,
            f.zhongyao,
            f.jinpo,
            f.type1,
            f.xunhuan,
            f.weipai,
            f.rwtype};
}

// ---- The editors' save: one field compares as the window shows it --------------------------------

using Same = bool (*)(const TaskFields&, const TaskFields&);
using namespace TaskShown;

// Written as `columns` = `values` when the user changed the field (typed differs from shown).
void field(RecordEdits& edits, Same same, const TaskFields& shown, const TaskFields& stored,
           const TaskFields& typed, const QStringList& columns, const QVariantList& values)
{
    // The first flag says that the user changed the field, the second that the row has changed
    // since it was shown. Both use the same comparison, so a difference that `same` ignores counts
    // as neither.
    edits.field(!same(typed, shown), !same(stored, shown), columns, values);
}

bool sameDeadline(const TaskFields& a, const TaskFields& b)
{
    return a.lastday == b.lastday;
}
bool sameStartDay(const TaskFields& a, const TaskFields& b)
{
    return a.startday == b.startday;
}
bool sameStartTime(const TaskFields& a, const TaskFields& b)
{
    return a.starttime == b.starttime;
}

// Day, recurrence and delegate decide the bucket together, from the stored bucket and what the row
// holds after the save: the stored values where the user changed nothing.
void dayKindDelegate(RecordEdits& edits, const TaskFields& shown, const TaskFields& stored,
                     const TaskFields& typed)
{
    const bool day = !sameDay(typed, shown);
    const bool kind = !sameKind(typed, shown);
    const bool who = !sameDelegate(typed, shown);
    // Copying the stored row first lets the untouched parts come from it. If only the delegate was
    // typed, the day and kind that help to pick the bucket are the ones now in the row, even if
    // they differ from those shown.
    TaskFields after = stored;
    if (day) {
        after.today = typed.today;
        after.intime = typed.intime;
    }
    if (kind) {
        after.type1 = typed.type1;
        after.xunhuan = typed.xunhuan;
    }
    if (who)
        after.weipai = typed.weipai;
    const bool daily = after.type1 == Daily && (day || kind);
    if (daily)
        after.today = Clock::today();
    field(edits, sameDay, shown, stored, typed, {QStringLiteral("today"), QStringLiteral("intime")},
          {Db::dateValue(after.today), Db::timeValue(after.intime)});
    QStringList kindColumns{QStringLiteral("type1"), QStringLiteral("xunhuan")};
    QVariantList kindValues{after.type1, after.xunhuan};
    // When the day was not edited, the day field above has nothing to write, so the kind has to
    // bring today along. When it was edited, that field already carries the current day, and the
    // column is left out here.
    if (daily && !day) {
        kindColumns << QStringLiteral("today");
        kindValues << Db::dateValue(after.today);
    }
    field(edits, sameKind, shown, stored, typed, kindColumns, kindValues);
    field(edits, sameDelegate, shown, stored, typed, {QStringLiteral("weipai")}, {after.weipai});
    // The choice is rebuilt from the row as it will stand. For a weekly task in Schedule without a
    // day whose recurrence the user removed, nothing is scheduled, recurring or delegated, and
    // bucketForSavedTask() gives Inbox.
    EditorChoice c;
    c.scheduled = after.today.isValid();
    c.type1 = after.type1;
    c.delegated = !delegateName(after.weipai).isEmpty();
    // The bucket is passed as unchanged by others, because it is worked out afresh from the stored
    // one and cannot clash with it.
    edits.field(day || kind || who, false, {QStringLiteral("grop")}, {bucketForSavedTask(stored.grop, c)});
}

void editedFields(RecordEdits& edits, const TaskFields& shown, const TaskFields& stored,
                  const TaskFields& typed)
{
    edits.field(QStringLiteral("title"), shown.title, stored.title, typed.title);
    edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
    dayKindDelegate(edits, shown, stored, typed);
    field(edits, sameQuadrant, shown, stored, typed, {QStringLiteral("zhongyao"), QStringLiteral("jinpo")},
          {typed.zhongyao, typed.jinpo});
    // One choice: a role typed beside a goal set elsewhere would part a goal from its role.
    field(edits, sameRoleGoal, shown, stored, typed, {QStringLiteral("juese"), QStringLiteral("mubiao")},
          {typed.juese, typed.mubiao});
    field(edits, sameOrder, shown, stored, typed, {QStringLiteral("xuhao")}, {typed.xuhao});
    edits.field(QStringLiteral("rwtype"), shown.rwtype, stored.rwtype, typed.rwtype);
    field(edits, sameDeadline, shown, stored, typed, {QStringLiteral("lastday")},
          {Db::dateValue(typed.lastday)});
}

} // namespace

namespace TaskStore {

// Gives no value when the row is gone. The extra columns noxuhao and hasxunhuan record whether
// xuhao and xunhuan were NULL, which the plain int and text fields no longer show.
std::optional<TaskFields> loadTask(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, title, content, grop, zhuangtai, today, intime, lastday, juese, "
                                "mubiao, xuhao, zhongyao, jinpo, myday, type1, xunhuan, weipai, rwtype, "
                                "paytime, startday, starttime, wangluo, xuhao is null as noxuhao, "
                                "xunhuan is not null as hasxunhuan from renwu where id = ?"),
                 {id});
    if (!Db::next(q))
        return std::nullopt;
    TaskFields f;
    f.id = Db::integer(q.value(QStringLiteral("id")));
    f.title = Db::text(q.value(QStringLiteral("title")));
    f.content = Db::text(q.value(QStringLiteral("content")));
    f.grop = int(Db::integer(q.value(QStringLiteral("grop"))));
    f.zhuangtai = int(Db::integer(q.value(QStringLiteral("zhuangtai"))));
    f.today = Db::date(q.value(QStringLiteral("today")));
    f.intime = Db::time(q.value(QStringLiteral("intime")));
    f.lastday = Db::date(q.value(QStringLiteral("lastday")));
    f.juese = Db::integer(q.value(QStringLiteral("juese")));
    f.mubiao = Db::integer(q.value(QStringLiteral("mubiao")));
    f.xuhao = int(Db::integer(q.value(QStringLiteral("xuhao"))));
    f.xuhaoEmpty = Db::flag(q.value(QStringLiteral("noxuhao")));
    f.zhongyao = int(Db::integer(q.value(QStringLiteral("zhongyao"))));
    f.jinpo = int(Db::integer(q.value(QStringLiteral("jinpo"))));
    const QVariant myday = q.value(QStringLiteral("myday"));
    f.myday = myday.isNull() ? NoKey : int(Db::integer(myday));
    f.type1 = int(Db::integer(q.value(QStringLiteral("type1"))));
    f.xunhuan = Db::text(q.value(QStringLiteral("xunhuan")));
    f.xunhuanSet = Db::flag(q.value(QStringLiteral("hasxunhuan")));
    f.weipai = Db::text(q.value(QStringLiteral("weipai")));
    f.rwtype = Db::text(q.value(QStringLiteral("rwtype")));
    f.paytime = Db::integer(q.value(QStringLiteral("paytime")));
    f.startday = Db::date(q.value(QStringLiteral("startday")));
    f.starttime = Db::time(q.value(QStringLiteral("starttime")));
    f.wangluo = Db::text(q.value(QStringLiteral("wangluo")));
    return f;
}

// ---- Editors -------------------------------------------------------------------------------------

qint64 insertTask(const TaskFields& f)
{
    Db::Transaction tx;
    if (!f.rwtype.isEmpty())
        addCategoryIfMissing(f.rwtype); // the category goes in before the task
    const qint64 id = Db::insert(
        QStringLiteral("insert into renwu (title, content, grop, today, intime, lastday, juese, mubiao, "
                       "xuhao, zhongyao, jinpo, type1, xunhuan, weipai, rwtype) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        editorValues(f));
    tx.commit();
    return id;
}

// A choice with an id has its name read again, so a category renamed meanwhile is used under its
// new name, and a deleted one is reported as gone. A choice with id 0 is looked up by name.
CategoryFound findCategory(const CategoryChoice& choice)
{
    CategoryFound found;
    if (choice.id != 0) {
        const QVariant name =
            Db::scalar(QStringLiteral("select rwtype from rwtype where id = ?"), {choice.id});
        found.gone = !name.isValid();
        found.name = found.gone ? choice.name : Db::text(name);
        return found;
    }
    // The very name first, should another writer have left namesakes in other case.
    const QVariant name = Db::scalar(QStringLiteral("select rwtype from rwtype where rwtype = ? "
                                                    "order by rwtype = ? collate binary desc, id limit 1"),
                                     {choice.name, choice.name});
    // An empty name that matches no row is not announced as new. A typed name that matches takes
    // the stored spelling, so the task and the category table hold the same text.
    found.isNew = !name.isValid() && !choice.name.isEmpty();
    found.name = name.isValid() ? Db::text(name) : choice.name;
    return found;
}

// The category is settled before anything is written. If it was deleted meanwhile, no task goes in
// and id keeps its initial value, so callers test categoryGone first.
TaskAdd addNewTask(TaskFields f, const EditorChoice& c, const CategoryChoice& category)
{
    Db::Transaction tx;
    TaskAdd out;
    const CategoryFound found = findCategory(category);
    out.categoryGone = found.gone;
    if (!found.gone) {
        f.rwtype = found.name;
        out.newCategory = found.isNew;
        applyNewTaskChoice(f, c, Clock::today());
        out.id = insertTask(f); // a new category goes in first
    }
    tx.commit();
    return out;
}

TaskSave saveEditedTask(qint64 id, const TaskFields& shown, const TaskFields& typed,
                        const CategoryChoice& category)
{
    Db::Transaction tx;
    TaskSave out;
    TaskFields sent = typed; // with the category as found
    CategoryFound found;
    // The category is looked up only if the user changed it, so an untouched one that has been
    // deleted does not stop the save. Without an id the name comes from typed.rwtype, not from the
    // choice.
    if (typed.rwtype != shown.rwtype) {
        found = findCategory(category.id != 0 ? category : CategoryChoice{0, typed.rwtype});
        sent.rwtype = found.name;
    }
    if (found.gone) {
        // A missing category stops the whole save, the other fields included. With the task still
        // there the result is Done together with categoryGone, so categoryGone has to be read
        // before the result; if the task is missing too, the result is Gone.
        out.categoryGone = loadTask(id).has_value();
        out.result = out.categoryGone ? RecordEdits::Result::Done : RecordEdits::Result::Gone;
        tx.commit();
        return out;
    }
    // `sent` and not `typed` is compared and written, as it holds the category in its stored
    // spelling. The last callback adds a new category only if the task's rwtype is among the
    // writes; otherwise the category table is left as it was.
    out.result = RecordEdits::save<TaskFields>(
        QStringLiteral("renwu"), id, [id] { return loadTask(id); },
        [&](RecordEdits& edits, const TaskFields& stored) { editedFields(edits, shown, stored, sent); },
        [&](const RecordEdits& edits, const TaskFields&) {
            // The category goes in before the task.
            if (edits.writes(QStringLiteral("rwtype")) && found.isNew)
                out.newCategory = addCategory(sent.rwtype);
        });
    tx.commit();
    return out;
}

RecordEdits::Result saveTiming(qint64 id, const TaskFields& shown, const TaskFields& typed)
{
    return RecordEdits::save<TaskFields>(
        QStringLiteral("renwu"), id, [id] { return loadTask(id); },
        [&](RecordEdits& edits, const TaskFields& stored) {
            field(edits, sameStartDay, shown, stored, typed, {QStringLiteral("startday")},
                  {Db::dateValue(typed.startday)});
            field(edits, sameStartTime, shown, stored, typed, {QStringLiteral("starttime")},
                  {Db::timeValue(typed.starttime)});
            edits.field(QStringLiteral("paytime"), shown.paytime, stored.paytime, typed.paytime);
        });
}

// ---- Task window ---------------------------------------------------------------------------------

namespace {

Occurrence foundShown(qint64 id, bool shownOpen)
{
    return TaskFoundStore::shown(id, shownOpen);
}

// The check of the task's state and the statement go to TaskFoundStore together, so the moves that
// use this open no transaction of their own. `values` follow the placeholders, with the id last.
Occurrence moveShown(qint64 id, bool shownOpen, const QString& sql, const QVariantList& values)
{
    return TaskFoundStore::write(id, shownOpen, sql, values);
}

} // namespace

Occurrence resetTiming(qint64 id, bool shownOpen)
{
    Db::Transaction tx;
    const Occurrence found = foundShown(id, shownOpen);
    if (found == Occurrence::Open) {
        run(QStringLiteral("update renwu set startday = null, starttime = null, paytime = 0 where id = ?"),
            {id});
        DaySecondsStore::dropCounted(id);
    }
    tx.commit();
    return found;
}

Occurrence toInbox(qint64 id, bool shownOpen)
{
    // The inbox lists open tasks only: a done task moved there is opened again, or no list would show it.
    return moveShown(id, shownOpen,
                     QStringLiteral("update renwu set grop = ?, zhuangtai = ?, today = null, intime = null, "
                                    "weipai = ? where id = ?"),
                     {Inbox, Open, userMarkMoved(), id});
}

// Returns how many tasks were left alone: of five ids with two refused, three move and the result
// is 2. One refused task does not stop the rest, and an id without an entry in shownOpen is taken
// as shown open.
int allToInbox(const QList<qint64>& ids, const QList<bool>& shownOpen)
{
    Db::Transaction tx;
    int left = 0;
    for (int i = 0; i < ids.size(); ++i) {
        if (foundShown(ids[i], shownOpen.value(i, true)) != Occurrence::Open) {
            ++left;
            continue;
        }
        run(QStringLiteral(
                "update renwu set today = null, intime = null, grop = ?, weipai = ?, zhuangtai = ? "
                "where id = ?"),
            {Inbox, userMarkNew(), Open, ids[i]});
    }
    tx.commit();
    return left;
}

Occurrence doNow(qint64 id, bool shownOpen)
{
    return moveShown(id, shownOpen,
                     QStringLiteral("update renwu set weipai = ?, grop = ?, today = ? where id = ?"),
                     {userMarkMoved(), DoNow, today(), id});
}

Occurrence schedule(qint64 id, const QDate& day, bool shownOpen)
{
    return moveShown(id, shownOpen, QStringLiteral("update renwu set grop = ?, today = ? where id = ?"),
                     {Schedule, Db::dateValue(day), id});
}

Occurrence delegate(qint64 id, const QString& name, bool shownOpen)
{
    return moveShown(id, shownOpen, QStringLiteral("update renwu set grop = ?, weipai = ? where id = ?"),
                     {Delegated, name, id});
}

// Resets weipai as well as the day, unlike the wizard's fileToTodo(), which leaves weipai
// untouched.
Occurrence toTodo(qint64 id, bool shownOpen)
{
    return moveShown(id, shownOpen,
                     QStringLiteral("update renwu set weipai = ?, grop = ?, today = null where id = ?"),
                     {userMarkMoved(), Todo, id});
}

Occurrence toReference(qint64 id, bool shownOpen)
{
    return moveShown(id, shownOpen, QStringLiteral("update renwu set grop = ?, weipai = ? where id = ?"),
                     {Reference, userMarkMoved(), id});
}

// Deleting goes through the same check as a move, so a task that was finished after the list was
// read is not removed unseen.
Occurrence deleteShownTask(qint64 id, bool shownOpen)
{
    return moveShown(id, shownOpen, QStringLiteral("delete from renwu where id = ?"), {id});
}

// ---- GTD wizard ----------------------------------------------------------------------------------

Occurrence fileToReference(qint64 id, bool shownOpen)
{
    return moveShown(id, shownOpen, QStringLiteral("update renwu set grop = ? where id = ?"),
                     {Reference, id});
}

TaskSave saveWizardDescription(qint64 id, const TaskFields& shown, const TaskFields& typed, bool shownOpen,
                               Occurrence& found)
{
    Db::Transaction tx;
    // The check and the save share one transaction. A refused save reports Gone whatever the
    // reason, so `found` is the value that tells a finished task from a deleted one.
    found = foundShown(id, shownOpen);
    TaskSave saved;
    if (found == Occurrence::Open)
        saved = saveEditedTask(id, shown, typed);
    else
        saved.result = RecordEdits::Result::Gone;
    tx.commit();
    return saved;
}

Occurrence scheduleToday(qint64 id, bool shownOpen)
{
    return schedule(id, Clock::today(), shownOpen);
}

Occurrence fileToTodo(qint64 id, bool shownOpen)
{
    // The to-do list shows tasks without a day only.
    return moveShown(id, shownOpen, QStringLiteral("update renwu set grop = ?, today = null where id = ?"),
                     {Todo, id});
}

// ---- Home window ---------------------------------------------------------------------------------

bool hasPastOpenTasks()
{
    return Db::scalar(QStringLiteral("select 1 from renwu where today < ? and zhuangtai = ? limit 1"),
                      {today(), Open})
        .isValid();
}

// The recurring tasks are picked out first, because after the last update no open task has a day
// before today and the same search would find none. With three past open tasks, one of them
// weekly, all three move to today and 3 is returned, while only the weekly one has its timing
// cleared.
int rollOverPastTasks()
{
    Db::Transaction tx;
    QList<qint64> recurring;
    QSqlQuery q =
        Db::exec(QStringLiteral("select id from renwu where type1 > 0 and today < ? and zhuangtai = ?"),
                 {today(), Open});
    while (Db::next(q))
        recurring << Db::integer(q.value(0));
    q.finish();
    DaySecondsStore::DaysLeft left;
    for (qint64 id : recurring) {
        if (const std::optional<TaskFields> task = loadTask(id))
            left.leave(*task, Clock::today());
        run(QStringLiteral("update renwu set paytime = 0, startday = null, starttime = null where id = ?"),
            {id});
    }
    const int moved =
        Db::change(QStringLiteral("update renwu set today = ? where today < ? and zhuangtai = ?"),
                   {today(), today(), Open});
    tx.commit();
    left.keepForCards();
    return moved;
}

// Takes recurring tasks in any status, so one finished last time comes back as Open. Each row
// taken gets `day` as its day, and the search wants an earlier one or none, so a second run for
// the same day does not take it again.
int rollOverRecurring(const QDate& day)
{
    const QVariant dayValue = Db::dateValue(day);
    Db::Transaction tx;
    // Read the candidates first: no updates while the select is being stepped.
    QList<qint64> due;
    // A recurring schedule task saved without a day is due on its first matching day as well;
    // inbox and to-do rows without a day stay where they are.
    QSqlQuery q = Db::exec(QStringLiteral("select id, type1, xunhuan from renwu where type1 > 0 and "
                                          "(today < ? or (today is null and grop = ?))"),
                           {dayValue, Schedule});
    while (Db::next(q))
        if (recurrenceMatches(int(Db::integer(q.value(QStringLiteral("type1")))),
                              Db::text(q.value(QStringLiteral("xunhuan"))), day))
            due << Db::integer(q.value(QStringLiteral("id")));
    q.finish();
    // The time must be noted before the update clears it. In that update the case conditions see
    // the row as it was, although today and zhuangtai are set in the same statement. An open row
    // without a day and with paytime 600 keeps the 600; one dated the day before goes to 0, and
    // its startday and starttime become NULL because their case has no else.
    DaySecondsStore::DaysLeft left;
    for (qint64 id : due)
        if (const std::optional<TaskFields> task = loadTask(id))
            left.leave(*task, day);
    // The new occurrence starts from nothing; one without a day carries its time on.
    for (qint64 id : due)
        run(QStringLiteral(
                "update renwu set "
                "paytime = case when ifnull(zhuangtai, 0) = 0 and today is null then paytime "
                "else 0 end, "
                "startday = case when ifnull(zhuangtai, 0) = 0 and today is null then startday end, "
                "starttime = case when ifnull(zhuangtai, 0) = 0 and today is null then starttime end, "
                "zhuangtai = ?, today = ?, grop = ? where id = ?"),
            {Open, dayValue, Schedule, id});
    tx.commit();
    left.keepForCards();
    return int(due.size());
}

Closing closeTask(qint64 id, Status status, qint64 seconds, const CardTime* card)
{
    Q_ASSERT(status == Done || status == GivenUp);
    return DaySecondsStore::close(id, status, seconds, card);
}

// Besides the day the key mark is removed, which toTodo() does not do; the reminder time and
// weipai stay.
Occurrence unscheduleToTodo(qint64 id, bool shownOpen)
{
    return moveShown(id, shownOpen,
                     QStringLiteral("update renwu set grop = ?, today = null, myday = ? where id = ?"),
                     {Todo, NoKey, id});
}

Occurrence setKeyTask(qint64 id, int k, bool moveToToday, bool shownOpen)
{
    Q_ASSERT(k >= FirstKey && k <= ThirdKey);
    if (k < FirstKey || k > ThirdKey)
        return Occurrence::Open;
    Db::Transaction tx;
    const Occurrence found = foundShown(id, shownOpen);
    if (found == Occurrence::Open) {
        // The task holding the mark is found through the index of marked tasks, whose condition is
        // stated word for word: SQLite does not take `myday = ?` to imply it.
        static_assert(NoKey == 5, "renwu_keymarks is declared for myday 5");
        // A key has one holder at a time, so the old one is released first. If task 7 holds key k
        // and task 9 is to get it, 7 is set to 5 and then 9 to k; `id <> ?` spares a task that
        // already has it.
        run(QStringLiteral("update renwu set myday = 5 where myday is not 5 and myday = ? and id <> ?"),
            {k, id});
        if (moveToToday)
            run(QStringLiteral("update renwu set grop = ?, myday = ?, today = ? where id = ?"),
                {Schedule, k, today(), id});
        else
            run(QStringLiteral("update renwu set myday = ? where id = ?"), {k, id});
    }
    tx.commit();
    return found;
}

Occurrence setQuadrant(qint64 id, Quadrant q, bool shownOpen)
{
    return moveShown(id, shownOpen, QStringLiteral("update renwu set zhongyao = ?, jinpo = ? where id = ?"),
                     {importantOf(q), urgentOf(q), id});
}

namespace {

Reopening reopenShown(qint64 id, Occurrence shown, const QString& sql, const QVariantList& values)
{
    Reopening r;
    // reopen() fills r.found with the state it met, while its own result says whether the task was
    // reopened, so a refusal carries its reason.
    r.reopened = TaskFoundStore::reopen(id, shown, sql, values, r.found);
    return r;
}

} // namespace

Occurrence statusShown(int zhuangtai)
{
    return zhuangtai == Done      ? Occurrence::Done
           : zhuangtai == GivenUp ? Occurrence::GivenUp
                                  : Occurrence::Open;
}

Reopening reopenToSchedule(qint64 id, Occurrence shown)
{
    // The stored day is kept, so the task returns to the schedule on the day it had;
    // reopenToTodo() clears it, as that list takes only tasks without a day.
    return reopenShown(id, shown, QStringLiteral("update renwu set grop = ?, zhuangtai = ? where id = ?"),
                       {Schedule, Open, id});
}

Reopening reopenToTodo(qint64 id, Occurrence shown)
{
    return reopenShown(id, shown,
                       QStringLiteral("update renwu set grop = ?, zhuangtai = ?, today = null where id = ?"),
                       {Todo, Open, id});
}

// ---- Task card -----------------------------------------------------------------------------------

Closing finishOnCard(CardTime& card, qint64 seconds)
{
    return closeTask(card.task(), Done, seconds, &card);
}

CardFinish finishOnCard(CardTime& card, const TaskFields& shown, const std::optional<TaskFields>& typed)
{
    CardFinish out;
    // The save is handed over as a callback, so finishCard() decides when it runs in relation to
    // the closing. Without typed fields it does nothing, and saved and stored keep their initial
    // values. stored is read back after the save, so it also shows fields changed elsewhere.
    const auto save = [&] {
        if (typed) {
            out.saved = saveEditedTask(card.task(), shown, *typed);
            out.stored = loadTask(card.task());
        }
    };
    out.closing = DaySecondsStore::finishCard(card, save);
    return out;
}

Occurrence countSecond(CardTime& card)
{
    return DaySecondsStore::countSecond(card);
}

RunStart startRun(CardTime& card, bool timingStart)
{
    return DaySecondsStore::startRun(card, timingStart);
}

Occurrence countOnCard(qint64 id, qint64 seconds)
{
    return DaySecondsStore::addToOpen(id, seconds);
}

Occurrence countOnCard(CardTime& card)
{
    return DaySecondsStore::writeCard(card);
}

// ---- Login, roles, goals, week plan --------------------------------------------------------------

void clearKeyMarks()
{
    // Only marked rows are written, found through the index of marked tasks; its condition is
    // repeated word for word so the index applies (a bound value would hide it).
    static_assert(NoKey == 5, "renwu_keymarks is declared for myday 5");
    // `is not` treats NULL as different from 5, so a row with an empty myday is set to 5 too;
    // loadTask() reads both as NoKey.
    run(QStringLiteral("update renwu set myday = 5 where myday is not 5"), {});
}

qint64 addBirthdayTask(const QString& title)
{
    return Db::insert(QStringLiteral("insert into renwu (title, today, grop, rwtype) values (?, ?, ?, ?)"),
                      {title, today(), Schedule, fixedCategory()});
}

int deleteTasksOfRole(qint64 roleId)
{
    return Db::change(QStringLiteral("delete from renwu where juese = ?"), {roleId});
}

int deleteTasksOfGoal(qint64 goalId)
{
    return Db::change(QStringLiteral("delete from renwu where mubiao = ?"), {goalId});
}

int moveTasksOfGoal(qint64 goalId, qint64 roleId)
{
    // `is not` also matches tasks with a NULL role and skips those that already have roleId, so
    // the count covers only tasks that really changed.
    return Db::change(QStringLiteral("update renwu set juese = ? where mubiao = ? and juese is not ?"),
                      {roleId, goalId, roleId});
}

bool setOrderNumber(qint64 goal, qint64 id, int xuhao)
{
    // The goal in the condition keeps a task that has since gone to another goal from being
    // numbered in this one; the result is then false.
    return Db::change(QStringLiteral("update renwu set xuhao = ? where id = ? and mubiao = ?"),
                      {xuhao, id, goal}) > 0;
}

namespace {

// Places are 0-based and row_number() starts at 1, hence the + 1. Moving place 0 to 2 among A, B,
// C, D numbered 1 to 4 gives a = 1 and b = 3: A becomes 3, B 1, C 2, and D stays 4 and is not
// written. With swap only A and C trade numbers. `x is not n` also takes in tasks whose number is
// NULL.
void numberInGoal(qint64 goal, const GoalTaskMove& move)
{
    // A goal never ordered before has thousands of tasks to number: one statement numbers them all.
    // The numbers that change are worked out first, so a later drop looks up only those rows.
    Db::exec(
        QStringLiteral("with placed(id, x, p) as (select id, xuhao, row_number() over (order by xuhao, id) "
                       "from renwu where mubiao = ?), "
                       "m(a, b, swap) as (select ?, ?, ?), "
                       "wanted(id, n) as materialized (select id, n from (select id, x, case "
                       "when p = a then b "
                       "when swap then case when p = b then a else p end "
                       "when a < b and p > a and p <= b then p - 1 "
                       "when b < a and p >= b and p < a then p + 1 "
                       "else p end as n from placed, m) where x is not n) "
                       "update renwu set xuhao = wanted.n from wanted where renwu.id = wanted.id"),
        {goal, move.from + 1, move.to + 1, move.swap ? 1 : 0});
}

} // namespace

std::optional<GoalTaskMove> moveInGoal(qint64 goal, qint64 moved, qint64 onto, const DropRule& rule)
{
    Db::Transaction tx;
    // The places are read in the transaction that renumbers, so they match the row numbers
    // numberInGoal() works out; both sort by (xuhao, id) with missing numbers first.
    const TaskPlanStore::GoalTaskPlaces places = TaskPlanStore::placesInGoal(goal, {moved, onto});
    std::optional<GoalTaskMove> move;
    // Both tasks must still belong to the goal; otherwise the rule is not asked and no move is
    // returned. The rule itself may also decline, and in both cases nothing is written.
    if (places.place.contains(moved) && places.place.contains(onto))
        move = rule(places.count, places.place.value(moved), places.place.value(onto));
    if (move)
        numberInGoal(goal, *move);
    tx.commit();
    return move;
}

// ---- Categories ----------------------------------------------------------------------------------

QList<TaskCategory> categories()
{
    QList<TaskCategory> result;
    QSqlQuery q = Db::exec(QStringLiteral("select id, rwtype from rwtype order by id"));
    while (Db::next(q))
        result.append(
            {Db::integer(q.value(QStringLiteral("id"))), Db::text(q.value(QStringLiteral("rwtype")))});
    return result;
}

QStringList categoryNames()
{
    QStringList names;
    for (const TaskCategory& c : categories())
        names << c.name;
    return names;
}

bool categoryExists(const QString& name)
{
    // nocase ignores case for the letters A to Z only, so "Work" and "work" are one name, while
    // accented letters in different case are two.
    return Db::scalar(QStringLiteral("select 1 from rwtype where rwtype = ? collate nocase limit 1"), {name})
        .isValid();
}

bool addCategory(const QString& name)
{
    if (categoryExists(name))
        return false;
    // Never NULL: an empty name is a category of its own.
    Db::insert(QStringLiteral("insert into rwtype (rwtype) values (?)"),
               {name.isNull() ? QString(QLatin1String("")) : name});
    return true;
}

void addCategoryIfMissing(const QString& name)
{
    addCategory(name);
}

namespace {

// Category `id` as the user saw it, read inside the writing transaction: Done with its name in
// `stored`, or why nothing may be written.
CategoryChange categoryAsShown(qint64 id, const QString& shown, QString& stored)
{
    const QVariant name = Db::scalar(QStringLiteral("select rwtype from rwtype where id = ?"), {id});
    if (!name.isValid())
        return CategoryChange::Gone;
    stored = Db::text(name);
    // The comparison is exact, so even a change of case since the list was read stops the write.
    // It comes before the test for the fixed category, so an outdated list is reported first.
    if (stored != shown)
        return CategoryChange::ChangedSinceShown;
    return stored == fixedCategory() ? CategoryChange::FixedCategory : CategoryChange::Done;
}

} // namespace

CategoryChange renameCategory(qint64 id, const QString& shown, const QString& newName)
{
    if (newName.isEmpty())
        return CategoryChange::EmptyName;
    Db::Transaction tx;
    QString oldName;
    CategoryChange check = categoryAsShown(id, shown, oldName);
    if (check == CategoryChange::Done && categoryExists(newName))
        check = CategoryChange::NameTaken;
    if (check != CategoryChange::Done) {
        tx.commit(); // nothing written: a caller's own transaction goes on
        return check;
    }
    // Tasks hold their category by name, not by id, so the table row and the tasks have to change
    // in one transaction. Renaming "work" changes tasks marked "work" and leaves those marked
    // "Work".
    Db::change(QStringLiteral("update rwtype set rwtype = ? where id = ?"), {newName, id});
    // The tasks of the very name only; the first term lets the (case-blind) index find them.
    run(QStringLiteral("update renwu set rwtype = ? where rwtype = ? and rwtype = ? collate binary"),
        {newName, oldName, oldName});
    tx.commit();
    return CategoryChange::Done;
}

CategoryChange deleteCategory(qint64 id, const QString& shown)
{
    Db::Transaction tx;
    QString name;
    const CategoryChange check = categoryAsShown(id, shown, name);
    if (check != CategoryChange::Done) {
        tx.commit();
        return check;
    }
    Db::change(QStringLiteral("delete from rwtype where id = ?"), {id});
    // Tasks of the deleted category stay and are put under the fixed one, instead of keeping a
    // name the table no longer has.
    run(QStringLiteral("update renwu set rwtype = ? where rwtype = ? and rwtype = ? collate binary"),
        {fixedCategory(), name, name});
    tx.commit();
    return CategoryChange::Done;
}

} // namespace TaskStore
