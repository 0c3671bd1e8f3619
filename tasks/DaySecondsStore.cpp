#include "tasks/DaySecondsStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "tasks/TaskStore.h"

#include <algorithm>

using namespace TaskCodes;
using namespace DaySecondsStore;

namespace {

QList<CardTime*>& openCards()
{
    static QList<CardTime*> cards;
    return cards;
}

// Per task with open cards; a record is entered once its transaction committed.
QHash<qint64, DayRecords>& recordsOfCards()
{
    static QHash<qint64, DayRecords> records;
    return records;
}

// The task moved on from `day` while cards counted for it: that day's occurrence is a record apart.
bool dayApart(qint64 task, const QDate& day)
{
    const auto it = recordsOfCards().constFind(task);
    return it != recordsOfCards().cend() && it->value(day).apart;
}

// Entered while the task has cards open.
void keepRecords(qint64 task, const DayRecords& records)
{
    if (!CardTime::on(task).isEmpty())
        recordsOfCards()[task] = records;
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
        recordsOfCards().remove(m_task); // only cards write to them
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
    m_sureOpen = std::min(m_sureOpen, unwritten());
}

QList<CardTime*> CardTime::on(qint64 task)
{
    QList<CardTime*> out;
    for (CardTime* c : openCards())
        if (c->m_task == task)
            out << c;
    return out;
}

namespace {

void run(const QString& sql, const QVariantList& values)
{
    Db::exec(sql, values);
}

// The copy of a recurring task writes empty text, not NULL, for a missing description or category.
QString orEmpty(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The one-off row, closed as `status`, that records a recurring task's `day` with `seconds`; the
// task's timing start goes with it when it lies on that day.
qint64 addDayRecord(const TaskFields& task, Status status, const QDate& day, qint64 seconds)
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
bool heldByTask(const TaskFields& task, const QDate& day)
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
bool keepOnDay(const TaskFields& task, const QDate& day, qint64 seconds, DayRecord& record)
{
    if (seconds == 0)
        return true;
    if (record.id != 0)
        return addToRecord(record.id, seconds);
    record.id = addDayRecord(task, GivenUp, day, seconds);
    return true;
}

// Seconds a card counted for an occurrence closed or deleted by a writer that does not take the
// cards' seconds (another tool), met by the card's own write or finish: a one-off task's row is the
// one record of all its time, so those counted while it was surely open go there, as the minute's
// write would have put them; the rest, and all of a recurring task's (its closed occurrence has no
// record of ours to hold them) or a deleted one's, are recorded nowhere. Returns how many.
qint64 keepLate(const std::optional<TaskFields>& task, qint64 seconds, qint64& sure)
{
    const qint64 kept = task && task->type1 <= 0 ? std::min(seconds, sure) : 0;
    if (kept > 0)
        addToRecord(task->id, kept);
    sure -= kept;
    return seconds - kept;
}

// Seconds open cards counted and have not written, taken into a closing occurrence.
struct CardSeconds
{
    CardTime* card;
    QDate day;
    qint64 seconds;
};

// Once the closing committed: the cards no longer hold what it took.
void takeFromCards(const QList<CardSeconds>& taken)
{
    for (const CardSeconds& t : taken)
        t.card->written(t.day, t.seconds);
}

// The occurrence of a day apart, recorded apart from the task.
Closing closeDayApart(qint64 id, Status status, const QDate& day, qint64 seconds,
                      const std::function<void()>& first)
{
    Db::Transaction tx;
    if (first)
        first();
    Closing out;
    DayRecords records = recordsOfCards().value(id);
    DayRecord& record = records[day];
    // Its record holds it as given up until it is finished.
    const std::optional<TaskFields> task = record.id == 0 ? TaskStore::loadTask(id) : std::nullopt;
    out.found = record.id == 0 && !task ? Occurrence::Gone : Occurrence::Open;
    if (record.id != 0) {
        const QVariant state =
            Db::scalar(QStringLiteral("select ifnull(zhuangtai, 0) from renwu where id = ?"), {record.id});
        if (!state.isValid())
            out.found = Occurrence::Gone;
        else if (state.toInt() == Done)
            out.found = Occurrence::Done;
    }
    if (out.found != Occurrence::Open) {
        tx.commit();
        return out;
    }
    QList<CardSeconds> taken;
    for (CardTime* c : CardTime::on(id))
        if (c->unwritten(day) != 0) {
            taken.append({c, day, c->unwritten(day)});
            seconds += c->unwritten(day);
        }
    if (record.id != 0)
        run(QStringLiteral("update renwu set zhuangtai = ?, paytime = coalesce(paytime, 0) + ? where id = ?"),
            {int(status), seconds, record.id});
    else
        record.id = addDayRecord(*task, status, day, seconds);
    out.record = record.id;
    tx.commit();
    takeFromCards(taken);
    for (CardTime* c : CardTime::on(id))
        if (c->day() == day)
            c->close(status == Done ? Occurrence::Done : Occurrence::GivenUp);
    keepRecords(id, records);
    return out;
}

// A recurring task's current occurrence closed on `day`, with the seconds counted for it and not
// written yet, by day: each day's seconds go to that day's record. Returns the closing day's.
qint64 closeRecurring(const TaskFields& task, Status status, const QDate& day, QMap<QDate, qint64> perDay,
                      DayRecords& records)
{
    perDay[task.today.isValid() ? task.today : day] += task.paytime; // the time it holds
    const qint64 closing = perDay.take(day);
    const qint64 made = records.value(day).id; // a record of the closing day made before
    qint64 record = 0;
    if (status == Done) {
        // The finished occurrence is recorded by its done copy, which takes its time: the task waits,
        // closed, for its next day with nothing timed yet.
        if (made != 0 && Db::change(QStringLiteral("update renwu set zhuangtai = ?, paytime = "
                                                   "coalesce(paytime, 0) + ? where id = ?"),
                                    {Done, closing, made}) > 0)
            record = made;
        else
            record = addDayRecord(task, Done, day, closing);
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
        keepOnDay(task, it.key(), it.value(), records[it.key()]);
    return record;
}

// The task's current occurrence, closed on `day`. `finishing`, the card that finishes it, keeps
// what it can of its seconds when the occurrence was closed elsewhere (keepLate).
Closing closeCurrent(qint64 id, Status status, const QDate& day, qint64 seconds,
                     const std::function<void()>& first = {}, CardTime* finishing = nullptr)
{
    Db::Transaction tx;
    if (first)
        first();
    Closing out;
    const std::optional<TaskFields> task = TaskStore::loadTask(id);
    out.found = occurrenceOf(task);
    if (out.found != Occurrence::Open) {
        QMap<QDate, qint64> late;
        qint64 dropped = 0;
        if (finishing) {
            qint64 sure = finishing->sureOpen();
            const QMap<QDate, qint64> days = finishing->unwrittenByDay();
            for (auto it = days.cbegin(); it != days.cend(); ++it)
                if (!dayApart(id, it.key())) {
                    late.insert(it.key(), it.value());
                    dropped += keepLate(task, it.value(), sure);
                }
        }
        tx.commit();
        if (finishing) {
            for (auto it = late.cbegin(); it != late.cend(); ++it)
                finishing->written(it.key(), it.value());
            finishing->drop(dropped);
            finishing->close(out.found);
        }
        return out;
    }
    // What open cards counted for it and have not written is part of it: all but the seconds of
    // days apart. The cards learn of it only once it is committed: a failure leaves their seconds
    // with them.
    DayRecords records = recordsOfCards().value(id);
    QMap<QDate, qint64> perDay;
    perDay[day] += seconds;
    qint64 total = seconds;
    QList<CardSeconds> taken;
    for (CardTime* c : CardTime::on(id)) {
        const QMap<QDate, qint64> days = c->unwrittenByDay();
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            if (!records.value(it.key()).apart) {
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
        out.record = closeRecurring(*task, status, day, perDay, records);
    }
    tx.commit();
    takeFromCards(taken);
    for (CardTime* c : CardTime::on(id))
        if (!records.value(c->day()).apart)
            c->close(status == Done ? Occurrence::Done : Occurrence::GivenUp);
    // The days of the occurrence closed are done with; the days apart stay open to their cards.
    for (auto it = records.begin(); it != records.end();)
        it = it->apart ? std::next(it) : records.erase(it);
    keepRecords(id, records);
    return out;
}

// A card's `seconds` of `day` written where they belong (`task` as read in the transaction); where
// the occurrence they count for stands: not Open, nothing was written.
// Those recorded nowhere are added to `dropped` (keepLate, `sure` its seconds surely open).
Occurrence writeDay(const std::optional<TaskFields>& task, const QDate& day, qint64 seconds,
                    DayRecords& records, qint64& sure, qint64& dropped)
{
    const auto it = records.find(day);
    if (it != records.end() && it->id != 0) {
        if (addToRecord(it->id, seconds))
            return Occurrence::Open;
        if (it->apart) {
            dropped += seconds;
            return Occurrence::Gone; // the day's record was deleted: its occurrence with it
        }
        it->id = 0; // deleted: the day gets a new one
    }
    if (!task) {
        dropped += keepLate(task, seconds, sure);
        return Occurrence::Gone;
    }
    if (it != records.end() && it->apart) { // that day's occurrence went on without the task
        it->id = addDayRecord(*task, GivenUp, day, seconds);
        return Occurrence::Open;
    }
    const Occurrence found = occurrenceOf(task);
    if (found != Occurrence::Open) {
        dropped += keepLate(task, seconds, sure); // closed by a writer that did not take them
        return found;
    }
    if (heldByTask(*task, day))
        run(QStringLiteral("update renwu set paytime = coalesce(paytime, 0) + ? where id = ?"),
            {seconds, task->id});
    else
        records[day].id = addDayRecord(*task, GivenUp, day, seconds);
    return Occurrence::Open;
}

} // namespace

namespace DaySecondsStore {

Closing close(qint64 task, Status status, qint64 seconds, const CardTime* card)
{
    // The day of the work that closes it: the finishing card's run, else the current day.
    const QDate day = card && card->day().isValid() ? card->day() : Clock::today();
    if (card && dayApart(task, day))
        return closeDayApart(task, status, day, seconds, {});
    return closeCurrent(task, status, day, seconds);
}

Closing finishCard(CardTime& card, const std::function<void()>& first)
{
    Closing out;
    if (card.closedAs() != Occurrence::Open) {
        // Recorded already, by the closing that took the card's seconds.
        out.found = card.closedAs();
        if (first) {
            Db::Transaction tx;
            first();
            tx.commit();
        }
        return out;
    }
    const QDate day = card.day().isValid() ? card.day() : Clock::today();
    if (dayApart(card.task(), day))
        return closeDayApart(card.task(), Done, day, 0, first);
    return closeCurrent(card.task(), Done, day, 0, first, &card);
}

Occurrence countSecond(CardTime& card)
{
    // Seen open since the last second was counted: this one started while it was open.
    const bool startedOpen = card.versionSeen() >= 0 && card.sureOpen() == card.unwritten();
    card.count();
    if (card.closedAs() != Occurrence::Open)
        return card.closedAs();
    // Nobody else committed since the occurrence was seen open: it still is. A day apart's record
    // is the cards' own; its write finds it if it was deleted.
    const qint64 version = Db::dataVersion();
    if (version == card.versionSeen() || dayApart(card.task(), card.day())) {
        card.seenOpen(version);
        return Occurrence::Open;
    }
    const QVariant state =
        Db::scalar(QStringLiteral("select ifnull(zhuangtai, 0) from renwu where id = ?"), {card.task()});
    Occurrence found = Occurrence::Gone;
    if (state.isValid())
        found = state.toInt() == Open      ? Occurrence::Open
                : state.toInt() == GivenUp ? Occurrence::GivenUp
                                           : Occurrence::Done;
    if (found == Occurrence::Open)
        card.seenOpen(version);
    else if (startedOpen)
        card.seenOpen(card.versionSeen());
    return found;
}

TaskStore::RunStart startRun(CardTime& card, bool timingStart)
{
    const QDate day = Clock::today();
    Db::Transaction tx;
    TaskStore::RunStart out;
    const DayRecord record = recordsOfCards().value(card.task()).value(day);
    // A record of the day made before holds some of its seconds; while it was made for a day apart
    // (only a clock put back meets one), it is the occurrence the run counts for.
    Occurrence madeAs = Occurrence::Open;
    if (record.id != 0) {
        QSqlQuery q = Db::exec(QStringLiteral("select paytime, ifnull(zhuangtai, 0) from renwu where id = ?"),
                               {record.id});
        madeAs = Occurrence::Gone;
        if (Db::next(q)) {
            out.recorded = Db::integer(q.value(0));
            madeAs = Db::integer(q.value(1)) == Done ? Occurrence::Done : Occurrence::Open;
        }
    }
    if (record.apart) {
        out.found = madeAs;
    } else {
        const std::optional<TaskFields> task = TaskStore::loadTask(card.task());
        out.found = occurrenceOf(task);
        if (out.found == Occurrence::Open) {
            if (timingStart)
                run(QStringLiteral("update renwu set startday = ?, starttime = ? where id = ?"),
                    {Db::dateValue(Clock::today()), Db::timeValue(Clock::timeOfDay()), card.task()});
            if (heldByTask(*task, day))
                out.recorded += task->paytime;
        }
    }
    const qint64 version = Db::dataVersion();
    tx.commit();
    if (out.found == Occurrence::Open) {
        card.runsFor(day);
        card.seenOpen(version);
    }
    return out;
}

Occurrence addToOpen(qint64 task, qint64 seconds)
{
    Db::Transaction tx;
    const Occurrence found = occurrenceOf(TaskStore::loadTask(task));
    if (found == Occurrence::Open && seconds != 0)
        run(QStringLiteral("update renwu set paytime = coalesce(paytime, 0) + ? where id = ?"),
            {seconds, task});
    tx.commit();
    return found;
}

Occurrence writeCard(CardTime& card)
{
    if (card.closedAs() != Occurrence::Open)
        return card.closedAs();
    if (card.unwritten() == 0)
        return Occurrence::Open; // nothing to write: no commit the other program would notice
    const QMap<QDate, qint64> days = card.unwrittenByDay();
    DayRecords records = recordsOfCards().value(card.task());
    Occurrence found = Occurrence::Open;
    qint64 sure = card.sureOpen();
    qint64 dropped = 0;
    Db::Transaction tx;
    const std::optional<TaskFields> task = TaskStore::loadTask(card.task());
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const Occurrence at = writeDay(task, it.key(), it.value(), records, sure, dropped);
        if (it.key() == card.day())
            found = at;
    }
    const qint64 version = Db::dataVersion();
    tx.commit();
    // Written, or, the occurrence closed or gone, recorded nowhere.
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        card.written(it.key(), it.value());
    card.drop(dropped);
    keepRecords(card.task(), records);
    if (found != Occurrence::Open)
        card.close(found);
    else
        card.seenOpen(version);
    return found;
}

void dropCounted(qint64 task)
{
    for (CardTime* c : CardTime::on(task)) {
        const QMap<QDate, qint64> days = c->unwrittenByDay();
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            if (!dayApart(task, it.key()))
                c->written(it.key(), it.value());
    }
}

// A recurring task leaves the day it stood on for a later one: what it held for that day stays there
// (a given-up occurrence is recorded by a copy, an open one's time is kept as keepOnDay does), and
// the days it leaves behind are days apart for the cards still counting for them.
void DaysLeft::leave(const TaskFields& task, const QDate& to)
{
    if (!task.today.isValid() || task.zhuangtai == Done)
        return; // time without a day goes on with the task; a finished one's went with its copy
    DayRecords records = recordsOfCards().value(task.id);
    DayRecord& record = records[task.today];
    if (task.zhuangtai == GivenUp) {
        addDayRecord(task, GivenUp, task.today, task.paytime);
        return; // its cards stopped when it was given up
    }
    // A card still counting for the day writes there later: its record is made now, with the timing
    // start, which the task gives up for its new occurrence.
    bool counting = false;
    for (const CardTime* c : CardTime::on(task.id))
        counting = counting || c->unwritten(task.today) != 0;
    if (record.id == 0 && counting)
        record.id = addDayRecord(task, GivenUp, task.today, task.paytime);
    else
        keepOnDay(task, task.today, task.paytime, record);
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it.key() < to)
            it->apart = true;
    m_byTask[task.id] = records;
}

void DaysLeft::keepForCards() const
{
    for (auto it = m_byTask.cbegin(); it != m_byTask.cend(); ++it)
        keepRecords(it.key(), it.value());
}

} // namespace DaySecondsStore
