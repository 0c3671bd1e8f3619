#pragma once
// The day an occurrence's seconds belong to: a task card counts each second for the day its run
// started, and the seconds of a day go to the task while the task stands on that day, otherwise to a
// record of that day of their own. Closing an occurrence, a roll-over moving a recurring task on and a
// card writing what it counted keep to that rule here; TaskStore's functions of the same names call in.

#include "tasks/TaskCodes.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <functional>

struct TaskFields;
struct Closing;
namespace TaskStore {
struct RunStart;
}

// Where a task's occurrence stood when an action on it came: still open, so the action was done; or
// already finished, given up or gone, so nothing was written. Reopened: an action on a task shown
// closed found it open again, so nothing was written either.
enum class Occurrence { Open, Done, GivenUp, Gone, Reopened };

// The seconds one open task card counted and has not written yet, each kept with the day it was
// counted on: the day its run (开始 or 继续, until 暂停, 完成 or the close) started, so a run across
// midnight counts for the day it started. The task store sets that day when a run starts
// (TaskStore::startRun) and decides where each day's seconds go: to the task while the task stands
// on that day, otherwise to a record of their own day. A counting card writes them every minute, when
// it pauses and when it closes (TaskStore::countOnCard); until then a finish or give-up of their
// occurrence, from whatever window, takes them into its record within its transaction. A card holds
// one for its life; user-interface thread only.
class CardTime
{
public:
    // A counting card writes what it counted once this many seconds are unwritten.
    static constexpr qint64 CheckpointSeconds = 60;

    explicit CardTime(qint64 task);
    ~CardTime();
    CardTime(const CardTime&) = delete;
    CardTime& operator=(const CardTime&) = delete;

    qint64 task() const { return m_task; }
    // The day the card's current or last run started; invalid before its first.
    QDate day() const { return m_day; }
    void count() { ++m_unwritten[m_day]; }
    qint64 unwritten() const;
    qint64 unwritten(const QDate& day) const { return m_unwritten.value(day); }
    const QMap<QDate, qint64>& unwrittenByDay() const { return m_unwritten; }
    // Open while the occurrence the card counts for is open; what it found once a finish or give-up
    // took its seconds, or once its seconds could be written nowhere.
    Occurrence closedAs() const { return m_closedAs; }
    // Of the seconds not written, those counted while the occurrence was surely open: the store saw
    // it open after they were counted, or nobody else committed to the file since it did.
    qint64 sureOpen() const { return m_sureOpen; }
    // Seconds counted for an occurrence closed or deleted elsewhere that could be recorded nowhere.
    qint64 dropped() const { return m_dropped; }

    // For the task store: a run starts and counts for `day`; `seconds` of `day` went to the
    // database (or belong to nothing more); the card's occurrence was found `as`.
    void runsFor(const QDate& day) { m_day = day; }
    void written(const QDate& day, qint64 seconds);
    void close(Occurrence as) { m_closedAs = as; }
    // The occurrence was seen open with the file at data_version `version`: all counted so far was
    // counted while it was open.
    void seenOpen(qint64 version)
    {
        m_version = version;
        m_sureOpen = unwritten();
    }
    qint64 versionSeen() const { return m_version; }
    void drop(qint64 seconds) { m_dropped += seconds; }
    static QList<CardTime*> on(qint64 task); // the cards open on `task`

private:
    qint64 m_task;
    QDate m_day;
    QMap<QDate, qint64> m_unwritten;
    Occurrence m_closedAs = Occurrence::Open;
    qint64 m_version = -1;
    qint64 m_sureOpen = 0;
    qint64 m_dropped = 0;
};

namespace DaySecondsStore {

// The one-off record of a day of a recurring task that open cards count on: made when seconds of a
// day the task does not stand on are written, or when the task moves on from a day it held time for.
struct DayRecord
{
    qint64 id = 0;      // 0: none made yet
    bool apart = false; // the task moved on from the day: the day's occurrence is the record's own
};
using DayRecords = QMap<QDate, DayRecord>;

// TaskStore::closeTask: the day of the work that closes the occurrence is the day `card`'s run
// started, otherwise today; a day apart is closed in its record, else the task's current occurrence.
Closing close(qint64 task, TaskCodes::Status status, qint64 seconds, const CardTime* card);
// TaskStore::finishOnCard: `first` runs in the closing's transaction before it.
Closing finishCard(CardTime& card, const std::function<void()>& first);
// TaskStore::countSecond.
Occurrence countSecond(CardTime& card);
// TaskStore::startRun.
TaskStore::RunStart startRun(CardTime& card, bool timingStart);
// TaskStore::countOnCard with seconds given: to the task's own time while it is open.
Occurrence addToOpen(qint64 task, qint64 seconds);
// TaskStore::countOnCard of a card: its unwritten seconds, each day's where they belong.
Occurrence writeCard(CardTime& card);
// After the task's time was reset: what its cards counted for it is dropped, the seconds of days
// apart aside (they belong to those days' records).
void dropCounted(qint64 task);

// The days one roll-over moves recurring tasks on from: what each task held for the day it stood on
// stays on that day, and the days it leaves become days apart for the cards still counting for them.
class DaysLeft
{
public:
    // In the roll-over's transaction, before `task` is moved on to `to`.
    void leave(const TaskFields& task, const QDate& to);
    // Once the roll-over committed: the cards' days apart as left.
    void keepForCards() const;

private:
    QHash<qint64, DayRecords> m_byTask;
};

} // namespace DaySecondsStore
