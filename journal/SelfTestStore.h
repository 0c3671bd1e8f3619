#pragma once
// The time-management self-test: its items (`ceping`), one score per day and item (`cefen`) and
// one row per completed run with the run's notes (`ceriqi`). Every function throws DbError.

#include "platform/RecordEdits.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct SelfTestItem
{
    qint64 id = 0; // read only
    QString title;
    QString ltype; // the test type
    QString content;
    QString lingfen; // caption of the answer worth 0 points
    QString yifen;   // 1 point
    QString sanfen;  // 3 points
};

struct SelfTestScore
{
    qint64 itemId = 0;
    int grade = 0;
};

namespace SelfTestStore {

// The test type every run and every new item is given.
QString testType();
// Scores an answer can give, in the order the answers are offered.
constexpr int Grades[] = {0, 1, 3};

// ---- Items (the items editor) ------------------------------------------------------------------
QList<SelfTestItem> items(); // in id order
std::optional<SelfTestItem> item(qint64 id);
// Adds the item with its three answer captions trimmed of spaces, the other texts as given.
qint64 addItem(const SelfTestItem& item);
// Writes each text of `typed` as given where it differs from `shown` (the item as the editor showed
// it), as RecordEdits does; the item's scores and progress mark stay. One transaction.
RecordEdits::Result updateItem(qint64 id, const SelfTestItem& shown, const SelfTestItem& typed);
void deleteItem(qint64 id); // its scores stay

// ---- A run (the wizard) ------------------------------------------------------------------------
// Marks every item as not asked yet.
void startRun();
// The item with the lowest id not asked yet in this run; nullopt when the run is over.
std::optional<SelfTestItem> nextItem();
// Stores `grade` as the score of `itemId` on `day` (changing that day's score when there is one)
// and marks the item asked, in one transaction. Returns true when the score row is new.
bool answerItem(qint64 itemId, const QDate& day, int grade);
// Ends the run on `day`, in one transaction: every mark is reset; when the last score of the run
// was new a run row is added with `notes`, otherwise the notes of every run row of `day` become
// `notes`.
void finishRun(const QDate& day, const QString& notes, bool lastScoreWasNew);
// The run notes with one more block: title, CR, two spaces, the note as typed, CR, CR. A note
// blank after trimming spaces adds nothing.
QString appendNote(const QString& notes, const QString& title, const QString& note);

// ---- The review --------------------------------------------------------------------------------
// Days of the newest `count` runs, newest first (ordered by day, then by row).
QList<QDate> latestRuns(int count = 3);
// Days of the newest `count` runs before `day`, newest first.
QList<QDate> runsBefore(const QDate& day, int count = 3);
// The scores of `day`, in the order they were first written.
QList<SelfTestScore> scores(const QDate& day);

} // namespace SelfTestStore
