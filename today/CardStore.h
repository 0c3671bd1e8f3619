#pragma once
// Which task a new task card shows, when its opener names none of its own.

#include <QDateTime>
#include <QList>

namespace CardStore {

// Of the tasks whose reminder just fired: the one with the latest reminder time, then the highest
// id; 0 when none of them exists any more.
qint64 firedTask(const QList<qint64>& ids);
// The task of today with the latest reminder time not after `now` cut to the minute (then the
// highest id), whatever its state; 0 when there is none.
qint64 latestDue(const QDateTime& now);
// The newest task of the schedule bucket; 0 when there is none.
qint64 newestScheduled();

} // namespace CardStore
