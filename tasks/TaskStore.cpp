#include "tasks/TaskStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "platform/Text.h"

using namespace TaskCodes;

// ---- Codes ---------------------------------------------------------------------------------------

bool TaskCodes::isUser(const QString& weipai)
{
    return weipai.compare(userMarkNew(), Qt::CaseInsensitive) == 0;
}

QString TaskCodes::delegateName(const QString& weipai)
{
    return weipai.isEmpty() || isUser(weipai) ? QString() : weipai;
}

Quadrant TaskCodes::quadrantOf(int zhongyao, int jinpo)
{
    if (zhongyao != 0)
        return jinpo != 0 ? ImportantUrgent : ImportantNotUrgent;
    return jinpo != 0 ? UrgentNotImportant : Neither;
}

int TaskCodes::listQuadrant(const QVariant& zhongyao, const QVariant& jinpo)
{
    if (zhongyao.isNull() || jinpo.isNull())
        return 0;
    bool ok1 = false;
    bool ok2 = false;
    const qlonglong z = zhongyao.toLongLong(&ok1);
    const qlonglong j = jinpo.toLongLong(&ok2);
    if (!ok1 || !ok2 || (z != 0 && z != 1) || (j != 0 && j != 1))
        return 0;
    return quadrantOf(int(z), int(j));
}

int TaskCodes::importantOf(Quadrant q)
{
    return q == ImportantUrgent || q == ImportantNotUrgent ? 1 : 0;
}

int TaskCodes::urgentOf(Quadrant q)
{
    return q == ImportantUrgent || q == UrgentNotImportant ? 1 : 0;
}

QString TaskCodes::recurrenceKey(int type1, const QDate& date)
{
    if (!date.isValid())
        return {};
    switch (type1) {
    case Yearly:
        return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    case Monthly:
        return QStringLiteral("%1日").arg(date.day());
    case Weekly: {
        static const QString names[] = {
            QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
            QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日")};
        return names[date.dayOfWeek() - 1]; // Qt counts Monday as 1
    }
    default:
        return {};
    }
}

bool TaskCodes::recurrenceMatches(int type1, const QString& xunhuan, const QDate& date)
{
    switch (type1) {
    case Yearly:
    case Monthly:
    case Weekly:
        return !xunhuan.isNull() && xunhuan == recurrenceKey(type1, date);
    case Daily:
        return true;
    default:
        return false;
    }
}

void TaskFields::setQuadrant(Quadrant q)
{
    zhongyao = importantOf(q);
    jinpo = urgentOf(q);
}

// ---- Fields as the editors show them --------------------------------------------------------------

bool TaskShown::sameDay(const TaskFields& a, const TaskFields& b)
{
    return a.today == b.today && a.intime == b.intime;
}

bool TaskShown::sameKind(const TaskFields& a, const TaskFields& b)
{
    return a.type1 == b.type1 && a.xunhuan == b.xunhuan;
}

bool TaskShown::sameDelegate(const TaskFields& a, const TaskFields& b)
{
    return delegateName(a.weipai) == delegateName(b.weipai);
}

bool TaskShown::sameQuadrant(const TaskFields& a, const TaskFields& b)
{
    return a.zhongyao == b.zhongyao && a.jinpo == b.jinpo;
}

bool TaskShown::sameRoleGoal(const TaskFields& a, const TaskFields& b)
{
    return a.juese == b.juese && a.mubiao == b.mubiao;
}

bool TaskShown::sameOrder(const TaskFields& a, const TaskFields& b)
{
    return a.xuhao == b.xuhao && a.xuhaoEmpty == b.xuhaoEmpty;
}

// ---- Editor rules --------------------------------------------------------------------------------

namespace {

// The copy of a recurring task writes empty text, not NULL, for a missing description or category.
QString orEmpty(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool hasSetting(int type1)
{
    return type1 == Yearly || type1 == Monthly || type1 == Weekly;
}

// The last rules of both editors' buckets: a recurring task is on the schedule, a delegated one with
// its delegate.
int recurringOrDelegated(int grop, const EditorChoice& c)
{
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
    if (c.desktopShow)
        f.today = current;
}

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
    if (daily && !day) {
        kindColumns << QStringLiteral("today");
        kindValues << Db::dateValue(after.today);
    }
    field(edits, sameKind, shown, stored, typed, kindColumns, kindValues);
    field(edits, sameDelegate, shown, stored, typed, {QStringLiteral("weipai")}, {after.weipai});
    EditorChoice c;
    c.scheduled = after.today.isValid();
    c.type1 = after.type1;
    c.delegated = !delegateName(after.weipai).isEmpty();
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

QList<CardTime*>& openCards()
{
    static QList<CardTime*> cards;
    return cards;
}

// A one-off record of a day of a recurring task that open cards count on: made when seconds of a
// day the task does not stand on are written, or when the task moves on from a day it held time for.
struct DayCopy
{
    qint64 record = 0;    // 0: none made yet
    bool movedOn = false; // the task moved on from that day: the day's occurrence is the record's own
};
using DayCopies = QMap<QDate, DayCopy>;

// Per task with open cards; a record is entered once its transaction committed.
QHash<qint64, DayCopies>& dayCopies()
{
    static QHash<qint64, DayCopies> copies;
    return copies;
}

bool movedOn(qint64 task, const QDate& day)
{
    const auto it = dayCopies().constFind(task);
    return it != dayCopies().cend() && it->value(day).movedOn;
}

void keepCopies(qint64 task, const DayCopies& copies)
{
    if (!CardTime::on(task).isEmpty())
        dayCopies()[task] = copies;
}

} // namespace

CardTime::CardTime(qint64 task) : m_task(task)
{
    openCards() << this;
}

CardTime::~CardTime()
{
    openCards().removeOne(this);
    if (on(m_task).isEmpty())
        dayCopies().remove(m_task); // only cards write to them
}

qint64 CardTime::unwritten() const
{
    qint64 n = 0;
    for (qint64 seconds : m_unwritten)
        n += seconds;
    return n;
}

void CardTime::written(const QDate& day, qint64 seconds)
{
    const auto it = m_unwritten.find(day);
    if (it == m_unwritten.end())
        return;
    *it -= seconds;
    if (*it == 0)
        m_unwritten.erase(it);
}

QList<CardTime*> CardTime::on(qint64 task)
{
    QList<CardTime*> out;
    for (CardTime* c : openCards())
        if (c->m_task == task)
            out << c;
    return out;
}

namespace TaskStore {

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

qint64 addNewTask(TaskFields f, const EditorChoice& c)
{
    applyNewTaskChoice(f, c, Clock::today());
    return insertTask(f);
}

TaskSave saveEditedTask(qint64 id, const TaskFields& shown, const TaskFields& typed)
{
    TaskSave out;
    out.result = RecordEdits::save<TaskFields>(
        QStringLiteral("renwu"), id, [id] { return loadTask(id); },
        [&](RecordEdits& edits, const TaskFields& stored) { editedFields(edits, shown, stored, typed); },
        [&](const RecordEdits& edits, const TaskFields&) {
            // The category goes in before the task.
            if (edits.writes(QStringLiteral("rwtype")) && !typed.rwtype.isEmpty())
                out.newCategory = addCategory(typed.rwtype);
        });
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

void resetTiming(qint64 id)
{
    run(QStringLiteral("update renwu set startday = null, starttime = null, paytime = 0 where id = ?"), {id});
    // Seconds counted for a day the task moved on from belong to that day's record.
    for (CardTime* c : CardTime::on(id)) {
        const QMap<QDate, qint64> days = c->unwrittenByDay();
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            if (!movedOn(id, it.key()))
                c->written(it.key(), it.value());
    }
}

// ---- Task window ---------------------------------------------------------------------------------

void toInbox(qint64 id)
{
    // The inbox lists open tasks only: a done task moved there is opened again, or no list would show it.
    run(QStringLiteral("update renwu set grop = ?, zhuangtai = ?, today = null, intime = null, weipai = ? "
                       "where id = ?"),
        {Inbox, Open, userMarkMoved(), id});
}

void allToInbox(const QList<qint64>& ids)
{
    Db::Transaction tx;
    for (qint64 id : ids)
        run(QStringLiteral(
                "update renwu set today = null, intime = null, grop = ?, weipai = ?, zhuangtai = ? "
                "where id = ?"),
            {Inbox, userMarkNew(), Open, id});
    tx.commit();
}

void doNow(qint64 id)
{
    run(QStringLiteral("update renwu set weipai = ?, grop = ?, today = ? where id = ?"),
        {userMarkMoved(), DoNow, today(), id});
}

bool schedule(qint64 id, const QDate& day)
{
    return Db::change(QStringLiteral("update renwu set grop = ?, today = ? where id = ?"),
                      {Schedule, Db::dateValue(day), id}) > 0;
}

bool delegate(qint64 id, const QString& name)
{
    return Db::change(QStringLiteral("update renwu set grop = ?, weipai = ? where id = ?"),
                      {Delegated, name, id}) > 0;
}

void toTodo(qint64 id)
{
    run(QStringLiteral("update renwu set weipai = ?, grop = ?, today = null where id = ?"),
        {userMarkMoved(), Todo, id});
}

void toReference(qint64 id)
{
    run(QStringLiteral("update renwu set grop = ?, weipai = ? where id = ?"),
        {Reference, userMarkMoved(), id});
}

bool deleteTask(qint64 id)
{
    return Db::change(QStringLiteral("delete from renwu where id = ?"), {id}) > 0;
}

// ---- GTD wizard ----------------------------------------------------------------------------------

bool fileToReference(qint64 id)
{
    return Db::change(QStringLiteral("update renwu set grop = ? where id = ?"), {Reference, id}) > 0;
}

bool scheduleToday(qint64 id)
{
    return schedule(id, Clock::today());
}

bool fileToTodo(qint64 id)
{
    // The to-do list shows tasks without a day only.
    return Db::change(QStringLiteral("update renwu set grop = ?, today = null where id = ?"), {Todo, id}) > 0;
}

// ---- Home window ---------------------------------------------------------------------------------

bool hasPastOpenTasks()
{
    return Db::scalar(QStringLiteral("select 1 from renwu where today < ? and zhuangtai = ? limit 1"),
                      {today(), Open})
        .isValid();
}

namespace {

// The one-off row, closed as `status`, that records a recurring task's `day` with `seconds`; the
// task's timing start goes with it when it lies on that day.
qint64 addRecordCopy(const TaskFields& task, Status status, const QDate& day, qint64 seconds)
{
    const bool started = task.startday.isValid() && task.startday == day;
    return Db::insert(
        QStringLiteral("insert into renwu (title, content, type1, today, juese, mubiao, jinpo, zhongyao, "
                       "myday, grop, paytime, zhuangtai, rwtype, weipai, xuhao, startday, starttime) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {task.title, orEmpty(task.content), NoRecurrence, Db::dateValue(day), task.juese, task.mubiao,
         task.jinpo, task.zhongyao, NoKey, Schedule, seconds, int(status), orEmpty(task.rwtype),
         userMarkMoved(), 0, Db::dateValue(started ? task.startday : QDate()),
         Db::timeValue(started ? task.starttime : QTime())});
}

Occurrence occurrenceOf(const std::optional<TaskFields>& task)
{
    if (!task)
        return Occurrence::Gone;
    if (task->zhuangtai == Open)
        return Occurrence::Open;
    return task->zhuangtai == GivenUp ? Occurrence::GivenUp : Occurrence::Done;
}

// The task's own time holds the seconds of `day`: a one-off task is one record of all its time, and
// a recurring one holds those of the day it stands on (all of them when it stands on none).
bool standsOn(const TaskFields& task, const QDate& day)
{
    return task.type1 <= 0 || !task.today.isValid() || !day.isValid() || task.today == day;
}

// False when the record is gone.
bool addToRecord(qint64 record, qint64 seconds)
{
    return Db::change(QStringLiteral("update renwu set paytime = coalesce(paytime, 0) + ? where id = ?"),
                      {seconds, record}) > 0;
}

// Seconds of a recurring task's `day` the task does not hold stay on their day: in the record made for
// it before, or in a new one, given up: the day passed, or is passing, without the occurrence
// finished on it. False when the record made before is gone.
bool keepOnDay(const TaskFields& task, const QDate& day, qint64 seconds, DayCopy& copy)
{
    if (seconds == 0)
        return true;
    if (copy.record != 0)
        return addToRecord(copy.record, seconds);
    copy.record = addRecordCopy(task, GivenUp, day, seconds);
    return true;
}

// A recurring task leaves the day it stood on for a later one: what it held for that day stays there
// (a given-up occurrence is recorded by a copy, an open one's time is kept as above), and the days
// it leaves behind are occurrences of their own for the cards still counting for them.
void moveOn(const TaskFields& task, const QDate& to, QHash<qint64, DayCopies>& changed)
{
    if (!task.today.isValid() || task.zhuangtai == Done)
        return; // time without a day goes on with the task; a finished one's went with its copy
    DayCopies copies = dayCopies().value(task.id);
    DayCopy& copy = copies[task.today];
    if (task.zhuangtai == GivenUp) {
        addRecordCopy(task, GivenUp, task.today, task.paytime);
        return; // its cards stopped when it was given up
    }
    // A card still counting for the day writes there later: its record is made now, with the timing
    // start, which the task gives up for its new occurrence.
    bool counting = false;
    for (const CardTime* c : CardTime::on(task.id))
        counting = counting || c->unwritten(task.today) != 0;
    if (copy.record == 0 && counting)
        copy.record = addRecordCopy(task, GivenUp, task.today, task.paytime);
    else
        keepOnDay(task, task.today, task.paytime, copy);
    for (auto it = copies.begin(); it != copies.end(); ++it)
        if (it.key() < to)
            it->movedOn = true;
    changed[task.id] = copies;
}

void keepAll(const QHash<qint64, DayCopies>& changed)
{
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        keepCopies(it.key(), it.value());
}

} // namespace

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
    QHash<qint64, DayCopies> changed;
    for (qint64 id : recurring) {
        if (const std::optional<TaskFields> task = loadTask(id))
            moveOn(*task, Clock::today(), changed);
        run(QStringLiteral("update renwu set paytime = 0, startday = null, starttime = null where id = ?"),
            {id});
    }
    const int moved =
        Db::change(QStringLiteral("update renwu set today = ? where today < ? and zhuangtai = ?"),
                   {today(), today(), Open});
    tx.commit();
    keepAll(changed);
    return moved;
}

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
    QHash<qint64, DayCopies> changed;
    for (qint64 id : due)
        if (const std::optional<TaskFields> task = loadTask(id))
            moveOn(*task, day, changed);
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
    keepAll(changed);
    return int(due.size());
}

namespace {

// Seconds open cards counted and have not written, taken into a closing occurrence.
struct Taken
{
    CardTime* card;
    QDate day;
    qint64 seconds;
};

void handOver(const QList<Taken>& taken)
{
    for (const Taken& t : taken)
        t.card->written(t.day, t.seconds);
}

// The occurrence of a day the task moved on from while cards counted for it, recorded apart.
Closing closeMovedOn(qint64 id, Status status, const QDate& day, qint64 seconds)
{
    Db::Transaction tx;
    Closing out;
    DayCopies copies = dayCopies().value(id);
    DayCopy& copy = copies[day];
    // Its record holds it as given up until it is finished.
    const std::optional<TaskFields> task = copy.record == 0 ? loadTask(id) : std::nullopt;
    out.found = copy.record == 0 && !task ? Occurrence::Gone : Occurrence::Open;
    if (copy.record != 0) {
        const QVariant state =
            Db::scalar(QStringLiteral("select ifnull(zhuangtai, 0) from renwu where id = ?"), {copy.record});
        if (!state.isValid())
            out.found = Occurrence::Gone;
        else if (state.toInt() == Done)
            out.found = Occurrence::Done;
    }
    if (out.found != Occurrence::Open) {
        tx.commit();
        return out;
    }
    QList<Taken> taken;
    for (CardTime* c : CardTime::on(id))
        if (c->unwritten(day) != 0) {
            taken.append({c, day, c->unwritten(day)});
            seconds += c->unwritten(day);
        }
    if (copy.record != 0)
        run(QStringLiteral("update renwu set zhuangtai = ?, paytime = coalesce(paytime, 0) + ? where id = ?"),
            {int(status), seconds, copy.record});
    else
        copy.record = addRecordCopy(*task, status, day, seconds);
    out.record = copy.record;
    tx.commit();
    handOver(taken);
    for (CardTime* c : CardTime::on(id))
        if (c->day() == day)
            c->close(status == Done ? Occurrence::Done : Occurrence::GivenUp);
    keepCopies(id, copies);
    return out;
}

// A recurring task's current occurrence closed on `day`, with the seconds counted for it and not
// written yet, by day: each day's seconds go to that day's record. Returns the closing day's.
qint64 closeRecurring(const TaskFields& task, Status status, const QDate& day, QMap<QDate, qint64> perDay,
                      DayCopies& copies)
{
    perDay[task.today.isValid() ? task.today : day] += task.paytime; // the time it holds
    const qint64 closing = perDay.take(day);
    const qint64 made = copies.value(day).record; // a record of the closing day made before
    qint64 record = 0;
    if (status == Done) {
        // The finished occurrence is recorded by its done copy, which takes its time: the task waits,
        // closed, for its next day with nothing timed yet.
        if (made != 0 && Db::change(QStringLiteral("update renwu set zhuangtai = ?, paytime = "
                                                   "coalesce(paytime, 0) + ? where id = ?"),
                                    {Done, closing, made}) > 0)
            record = made;
        else
            record = addRecordCopy(task, Done, day, closing);
        run(QStringLiteral("update renwu set zhuangtai = ?, grop = ?, today = ?, paytime = 0, "
                           "startday = null, starttime = null where id = ?"),
            {Done, Closed, Db::dateValue(day), task.id});
    } else {
        // Given up, the task is its own record, with its time, until the roll-over leaves a copy of
        // it behind; a record of the day made before joins it.
        qint64 joined = 0;
        if (made != 0) {
            joined = Db::integer(Db::scalar(
                QStringLiteral("select paytime from renwu where id = ? and zhuangtai = ?"), {made, GivenUp}));
            Db::exec(QStringLiteral("delete from renwu where id = ? and zhuangtai = ?"), {made, GivenUp});
        }
        const bool started = task.startday == day;
        run(QStringLiteral("update renwu set zhuangtai = ?, grop = ?, today = ?, paytime = ?, "
                           "startday = ?, starttime = ? where id = ?"),
            {GivenUp, Closed, Db::dateValue(day), closing + joined,
             Db::dateValue(started ? task.startday : QDate()),
             Db::timeValue(started ? task.starttime : QTime()), task.id});
        record = task.id;
    }
    // The other days' seconds stay on their days; those of a record since deleted are dropped.
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it)
        keepOnDay(task, it.key(), it.value(), copies[it.key()]);
    return record;
}

// The task's current occurrence, closed on `day`.
Closing closeCurrent(qint64 id, Status status, const QDate& day, qint64 seconds)
{
    Db::Transaction tx;
    Closing out;
    const std::optional<TaskFields> task = loadTask(id);
    out.found = occurrenceOf(task);
    if (out.found != Occurrence::Open) {
        tx.commit();
        return out;
    }
    // What open cards counted for it and have not written is part of it: all but the seconds of
    // days the task moved on from. The cards learn of it only once it is committed: a failure leaves
    // their seconds with them.
    DayCopies copies = dayCopies().value(id);
    QMap<QDate, qint64> perDay;
    perDay[day] += seconds;
    qint64 total = seconds;
    QList<Taken> taken;
    for (CardTime* c : CardTime::on(id)) {
        const QMap<QDate, qint64> days = c->unwrittenByDay();
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            if (!copies.value(it.key()).movedOn) {
                taken.append({c, it.key(), it.value()});
                perDay[it.key().isValid() ? it.key() : day] += it.value();
                total += it.value();
            }
    }
    if (task->type1 <= 0) {
        run(QStringLiteral("update renwu set zhuangtai = ?, grop = ?, today = ?, "
                           "paytime = coalesce(paytime, 0) + ? where id = ?"),
            {int(status), Closed, Db::dateValue(day), total, id});
        out.record = id;
    } else {
        out.record = closeRecurring(*task, status, day, perDay, copies);
    }
    tx.commit();
    handOver(taken);
    for (CardTime* c : CardTime::on(id))
        if (!copies.value(c->day()).movedOn)
            c->close(status == Done ? Occurrence::Done : Occurrence::GivenUp);
    // The days of the occurrence closed are done with; those moved on from stay open to their cards.
    for (auto it = copies.begin(); it != copies.end();)
        it = it->movedOn ? std::next(it) : copies.erase(it);
    keepCopies(id, copies);
    return out;
}

} // namespace

Closing closeTask(qint64 id, Status status, qint64 seconds, const CardTime* card)
{
    Q_ASSERT(status == Done || status == GivenUp);
    // The day of the work that closes it: the finishing card's run, else the current day.
    const QDate day = card && card->day().isValid() ? card->day() : Clock::today();
    if (card && movedOn(id, day))
        return closeMovedOn(id, status, day, seconds);
    return closeCurrent(id, status, day, seconds);
}

void unscheduleToTodo(qint64 id)
{
    run(QStringLiteral("update renwu set grop = ?, today = null, myday = ? where id = ?"), {Todo, NoKey, id});
}

void setKeyTask(qint64 id, int k, bool moveToToday)
{
    Q_ASSERT(k >= FirstKey && k <= ThirdKey);
    if (k < FirstKey || k > ThirdKey)
        return;
    Db::Transaction tx;
    run(QStringLiteral("update renwu set myday = ? where myday = ?"), {NoKey, k});
    if (moveToToday)
        run(QStringLiteral("update renwu set grop = ?, myday = ?, today = ? where id = ?"),
            {Schedule, k, today(), id});
    else
        run(QStringLiteral("update renwu set myday = ? where id = ?"), {k, id});
    tx.commit();
}

void setQuadrant(qint64 id, Quadrant q)
{
    run(QStringLiteral("update renwu set zhongyao = ?, jinpo = ? where id = ?"),
        {importantOf(q), urgentOf(q), id});
}

bool reopenToSchedule(qint64 id)
{
    return Db::change(QStringLiteral("update renwu set grop = ?, zhuangtai = ? where id = ?"),
                      {Schedule, Open, id}) > 0;
}

void reopenToTodo(qint64 id)
{
    run(QStringLiteral("update renwu set grop = ?, zhuangtai = ?, today = null where id = ?"),
        {Todo, Open, id});
}

// ---- Task card -----------------------------------------------------------------------------------

Closing finishOnCard(CardTime& card, qint64 seconds)
{
    return closeTask(card.task(), Done, seconds, &card);
}

RunStart startRun(CardTime& card, bool timingStart)
{
    const QDate day = Clock::today();
    Db::Transaction tx;
    RunStart out;
    const DayCopy copy = dayCopies().value(card.task()).value(day);
    // A record of the day made before holds some of its seconds; while it was made for a day the task
    // moved on from (only a clock put back meets one), it is the occurrence the run counts for.
    Occurrence madeAs = Occurrence::Open;
    if (copy.record != 0) {
        QSqlQuery q = Db::exec(QStringLiteral("select paytime, ifnull(zhuangtai, 0) from renwu where id = ?"),
                               {copy.record});
        madeAs = Occurrence::Gone;
        if (Db::next(q)) {
            out.recorded = Db::integer(q.value(0));
            madeAs = Db::integer(q.value(1)) == Done ? Occurrence::Done : Occurrence::Open;
        }
    }
    if (copy.movedOn) {
        out.found = madeAs;
    } else {
        const std::optional<TaskFields> task = loadTask(card.task());
        out.found = occurrenceOf(task);
        if (out.found == Occurrence::Open) {
            if (timingStart)
                run(QStringLiteral("update renwu set startday = ?, starttime = ? where id = ?"),
                    {today(), Db::timeValue(Clock::timeOfDay()), card.task()});
            if (standsOn(*task, day))
                out.recorded += task->paytime;
        }
    }
    tx.commit();
    if (out.found == Occurrence::Open)
        card.runsFor(day);
    return out;
}

Occurrence countOnCard(qint64 id, qint64 seconds)
{
    Db::Transaction tx;
    const Occurrence found = occurrenceOf(loadTask(id));
    if (found == Occurrence::Open && seconds != 0)
        run(QStringLiteral("update renwu set paytime = coalesce(paytime, 0) + ? where id = ?"),
            {seconds, id});
    tx.commit();
    return found;
}

namespace {

// A card's `seconds` of `day` written where they belong (`task` as read in the transaction); where
// the occurrence they count for stands: not Open, nothing was written.
Occurrence writeDay(const std::optional<TaskFields>& task, const QDate& day, qint64 seconds,
                    DayCopies& copies)
{
    const auto it = copies.find(day);
    if (it != copies.end() && it->record != 0) {
        if (addToRecord(it->record, seconds))
            return Occurrence::Open;
        if (it->movedOn)
            return Occurrence::Gone; // the day's record was deleted: its occurrence with it
        it->record = 0;              // deleted: the day gets a new one
    }
    if (!task)
        return Occurrence::Gone;
    if (it != copies.end() && it->movedOn) { // that day's occurrence went on without the task
        it->record = addRecordCopy(*task, GivenUp, day, seconds);
        return Occurrence::Open;
    }
    const Occurrence found = occurrenceOf(task);
    if (found != Occurrence::Open)
        return found; // finished or given up: the seconds belong to nothing more
    if (standsOn(*task, day))
        run(QStringLiteral("update renwu set paytime = coalesce(paytime, 0) + ? where id = ?"),
            {seconds, task->id});
    else
        copies[day].record = addRecordCopy(*task, GivenUp, day, seconds);
    return Occurrence::Open;
}

} // namespace

Occurrence countOnCard(CardTime& card)
{
    if (card.closedAs() != Occurrence::Open)
        return card.closedAs();
    if (card.unwritten() == 0)
        return Occurrence::Open; // nothing to write: no commit the other program would notice
    const QMap<QDate, qint64> days = card.unwrittenByDay();
    DayCopies copies = dayCopies().value(card.task());
    Occurrence found = Occurrence::Open;
    Db::Transaction tx;
    const std::optional<TaskFields> task = loadTask(card.task());
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const Occurrence at = writeDay(task, it.key(), it.value(), copies);
        if (it.key() == card.day())
            found = at;
    }
    tx.commit();
    // Written, or, the occurrence closed or gone, belonging to nothing more.
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        card.written(it.key(), it.value());
    keepCopies(card.task(), copies);
    if (found != Occurrence::Open)
        card.close(found);
    return found;
}

// ---- Login, roles, goals, week plan --------------------------------------------------------------

void clearKeyMarks()
{
    // Only marked rows are written, found through the index of marked tasks; its condition is
    // repeated word for word so the index applies (a bound value would hide it).
    static_assert(NoKey == 5, "renwu_keymarks is declared for myday 5");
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
    return Db::change(QStringLiteral("update renwu set juese = ? where mubiao = ? and juese is not ?"),
                      {roleId, goalId, roleId});
}

void setOrderNumber(qint64 id, int xuhao)
{
    run(QStringLiteral("update renwu set xuhao = ? where id = ?"), {xuhao, id});
}

void moveInGoal(qint64 goal, const GoalTaskMove& move)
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

CategoryChange renameCategory(const QString& oldName, const QString& newName)
{
    if (newName.isEmpty())
        return CategoryChange::EmptyName;
    if (!categoryExists(oldName)) // deleted elsewhere meanwhile, the fixed one included
        return CategoryChange::Gone;
    if (oldName == fixedCategory())
        return CategoryChange::FixedCategory;
    if (categoryExists(newName))
        return CategoryChange::NameTaken;
    Db::Transaction tx;
    // A category deleted elsewhere renames nothing, not even tasks that still name it.
    if (Db::change(QStringLiteral("update rwtype set rwtype = ? where rwtype = ? collate nocase"),
                   {newName, oldName}) == 0)
        return CategoryChange::Gone;
    run(QStringLiteral("update renwu set rwtype = ? where rwtype = ? collate nocase"), {newName, oldName});
    tx.commit();
    return CategoryChange::Done;
}

CategoryChange deleteCategory(const QString& name)
{
    if (name == fixedCategory())
        return CategoryChange::FixedCategory;
    Db::Transaction tx;
    if (Db::change(QStringLiteral("delete from rwtype where rwtype = ? collate nocase"), {name}) == 0)
        return CategoryChange::Gone;
    run(QStringLiteral("update renwu set rwtype = ? where rwtype = ? collate nocase"),
        {fixedCategory(), name});
    tx.commit();
    return CategoryChange::Done;
}

} // namespace TaskStore
