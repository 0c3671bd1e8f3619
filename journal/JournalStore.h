#pragma once
// The journal's rows: the prompts (`tiwen`: morning-journal guide questions, kind 0, and day-log
// headings, kind 1), the answers to guide questions (`huida`, at most one per guide and day) and
// the dream board (`ganwu`). Every function throws DbError.

#include "platform/RecordEdits.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace Prompt {
enum Kind { Guide = 0, Heading = 1 };
}

// A guide question with the answer given on the day asked for (empty when none).
struct Guide
{
    qint64 id = 0;
    QString title;
    QString content; // the guidance text
    QString answer;
};

struct Heading
{
    qint64 id = 0;
    QString title;
};

struct Dream
{
    qint64 id = 0;
    QString title;
    QString file; // the picture's file name in the help folder, no folder
};

// One answer of a day, under its guide question (an empty title when the guide was deleted).
struct DayAnswer
{
    QString title;
    QString answer;
};

// Why a guide question cannot be stored: the question or the guidance text is blank.
enum class GuideCheck { Ok, EmptyTitle, EmptyContent };

namespace JournalStore {

// ---- Guide questions ---------------------------------------------------------------------------
// Checks in this order: the question, then the guidance text, each blank after trimming spaces.
GuideCheck checkGuide(const QString& title, const QString& content);
// Guide questions in id order, each with its answer of `day`.
QList<Guide> guides(const QDate& day);
// The guide question `id` (kind 0 only); nullopt when it is gone.
std::optional<Guide> guide(qint64 id);
// Stores the texts trimmed of spaces; 0 without writing when checkGuide refuses them.
qint64 addGuide(const QString& title, const QString& content);
// The question and guidance text of guide `id` as `typed`, trimmed of spaces, each written only
// where it differs from `shown` (as the dialog showed it), as RecordEdits does; Gone for a heading.
// The dialog passes only texts checkGuide accepts. The kind stays.
RecordEdits::Result saveGuide(qint64 id, const Guide& shown, const Guide& typed);

// ---- Answers -----------------------------------------------------------------------------------
QString answer(qint64 guideId, const QDate& day);
// Stores `text` as typed as the answer of `guideId` on `day`: changes the day's row when there is
// one, otherwise adds it. A blank text writes nothing and returns false.
bool saveAnswer(qint64 guideId, const QDate& day, const QString& text);
// The answer the user typed to guide `guideId` for `day`, over `shown` (the day's answer as the window
// showed it, empty for none), by saveAnswer, in one transaction that first checks: Gone, with nothing
// written, when the guide was deleted; ChangedSinceShown when the day's stored answer is no longer
// `shown`. A blank text writes nothing.
RecordEdits::Result saveTypedAnswer(qint64 guideId, const QDate& day, const QString& shown,
                                    const QString& text);
// Every answer of `day` in the order they were first written, also those of deleted guides.
QList<DayAnswer> answersOfDay(const QDate& day);

// ---- Day-log headings --------------------------------------------------------------------------
QList<Heading> headings(); // in id order
// The title is stored trimmed of spaces; a blank title writes nothing (0).
qint64 addHeading(const QString& title);
std::optional<Heading> heading(qint64 id); // kind 1 only; nullopt when it is gone
// The title of heading `id` as `typed`, trimmed of spaces, written only where it differs from `shown`
// (as the wizard showed it) and refused when the stored one left `shown` meanwhile, as RecordEdits
// does; Gone for a guide question. The wizard passes only a title that is not blank.
RecordEdits::Result saveHeading(qint64 id, const Heading& shown, const Heading& typed);

// A prompt of either kind; its answers stay.
bool deletePrompt(qint64 id); // false when it was gone

// ---- Dream board -------------------------------------------------------------------------------
constexpr int MaxDreamTitle = 30;
QList<Dream> dreams(); // in id order
// The title trimmed of spaces must be 1 to MaxDreamTitle characters (checked by the caller).
qint64 addDream(const QString& title, const QString& file);
// Adds the dream and writes its picture as `file` in DreamFiles::folder() through `writePicture`
// (given the full path; false when it could not write) as one step: a failed write leaves no row,
// a failed insert or commit removes the file again. False when the picture was not written.
bool addDreamWithPicture(const QString& title, const QString& file,
                         const std::function<bool(const QString& path)>& writePicture);
void deleteDream(qint64 id); // the picture file stays

} // namespace JournalStore

// Where the dream pictures live: the program folder's `help` folder.
namespace DreamFiles {
QString folder();
// Creates the folder when it is missing; false when that fails.
bool ensureFolder();
// A file name made of `at` ("yyyyMMddHHmmss.bmp") that names no file in `folder` yet: a clash
// within one second gets "_2", "_3", ... before the extension.
QString uniqueName(const QString& folder, const QDateTime& at);
} // namespace DreamFiles
