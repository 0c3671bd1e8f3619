#pragma once
// Whether a write of a task a window shows still applies, looked at inside the writing transaction:
// a task shown open must still be open, one shown closed (the review lists) still closed, and neither
// may be gone. TaskStore's moves, reopens and timing reset ask here before they write. The fields of a
// task as the editors show them are compared here too (TaskShown, declared beside TaskFields).

#include "tasks/DaySecondsStore.h"

#include <QString>
#include <QVariantList>

namespace TaskFoundStore {

// The task's status as stored: Gone for no row.
Occurrence status(qint64 id);
// What a write of a task shown open (`shownOpen`) or shown closed meets: Open when it applies (shown
// open and still open, or shown closed and still finished or given up, either way round); otherwise
// Done or GivenUp for one shown open, Reopened for one shown closed, or Gone.
Occurrence shown(qint64 id, bool shownOpen);
// `sql` with `values` in one transaction, when shown() finds that it applies; returns what it found.
Occurrence write(qint64 id, bool shownOpen, const QString& sql, const QVariantList& values);

// A reopen of a task shown with status `shown` (see TaskStore::Reopening): `sql` runs only while the
// task still has that status, a task shown closed counting as still closed when it was finished or
// given up since. Returns whether it ran, and sets `found` to the status found.
bool reopen(qint64 id, Occurrence shown, const QString& sql, const QVariantList& values, Occurrence& found);

} // namespace TaskFoundStore
