#pragma once
// The knowledge notes (`fangfa`: plain notes, tree notes and the day log) and their categories
// (`fftype`). A note names its category by name in `ltype`; renaming or deleting a category
// carries its notes along (those of that very name, case and all). "日志" is the day log's category
// and can be neither renamed nor deleted.
//
// Dates are written 'yyyy-MM-dd'; today is Clock::today(). A category's notes are found by its name
// case and all; the categories' names are kept unique ignoring case, and searches match what is typed
// ("%" and "_" match themselves) ignoring case. Everything throws DbError.

#include "platform/Pages.h"
#include "tasks/TaskStore.h" // CategoryChange: FixedCategory is "日志" here

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct NoteRow
{
    qint64 id = 0;
    QString title;
    QDate addtime;
    QString ltype;
    PageKey key = {}; // its place in the list it was read for, when read in pages
};

struct NoteCategory
{
    qint64 id = 0;
    QString name;
};

struct Note
{
    qint64 id = 0;
    QString title;
    QString content;
    QDate addtime;
    QString ltype;
};

// A tree note as its editor shows it: the outline and the note are two fields kept in the one
// content column ("records&&&note"), so each is saved without the other.
struct TreeNoteFields
{
    QString title;
    QString ltype;
    QString outline;   // the records before "&&&"
    QString note;      // after it
    bool clean = true; // false: the content is no tree note that reads cleanly (changed elsewhere)
};

// What a save of a note answers: RecordEdits' answers, or the category chosen is gone (nothing
// written).
enum class NoteSave { Done, ChangedSinceShown, Gone, CategoryGone };
// A category chosen for a new note: a pick from a list (its id, `name` as listed), or id 0 and a
// name typed.
struct NoteCategoryChoice
{
    qint64 id = 0;
    QString name;
};
// What an add of a note answers: added, or nothing written since the goal it was to be linked to is
// gone, the category picked is gone, or it is the day log's for a goal's note.
enum class NoteAdd { Added, GoalGone, CategoryGone, DayLogCategory };
struct NoteAdded
{
    NoteAdd result = NoteAdd::Added;
    qint64 id = 0;             // the note's, when added
    QString ltype;             // the category it was filed under
    bool categoryMade = false; // a typed new name was made a category with it
};
// What a save of a day's log from the home page answers.
enum class DayLogSave { Added, Done, ChangedSinceShown, Gone };

namespace NoteStore {

QString dayLogCategory();                   // "日志"
bool isDayLogCategory(const QString& name); // case-blind, as the column compares

// ---- Categories ---------------------------------------------------------------------------------
QStringList categories();           // names in id order
QList<NoteCategory> categoryRows(); // the same with their ids
// Whether a category bears the name, case aside: the check that keeps names unique.
bool categoryExists(const QString& name);
// The name category `id` bears now; nullopt when it is gone.
std::optional<QString> categoryName(qint64 id);
// Adds the name as given; EmptyName for "", NameTaken when it exists.
CategoryChange addCategory(const QString& name);
// Category `id`, shown as `shown`, and every note of it take the new name, in one transaction. Checks
// in this order: new name empty, new name "日志" (NameTaken), `shown` "日志" (FixedCategory); then,
// inside the transaction, Gone when `id` is not there, ChangedSinceShown when it bears another name
// than `shown` (renamed elsewhere), new name taken (also when it is the old name).
CategoryChange renameCategory(qint64 id, const QString& shown, const QString& newName);
// Deletes category `id` (shown as `shown`) and every note of it, in one transaction; links to goals
// stay. FixedCategory, Gone and ChangedSinceShown as for a rename: never another entry than the one seen.
CategoryChange deleteCategory(qint64 id, const QString& shown);

// ---- Notes --------------------------------------------------------------------------------------
// Notes of a category (its very name), newest first.
QList<NoteRow> notesOfCategory(const QString& ltype);
// Notes whose title (or, with `inContent`, title or content) contains `keyword`, in one category
// or in all when none is given; in the table's order. A category typed matches ignoring case, as the
// search does; an `exactCategory` (one picked from a list) only its very name.
QList<NoteRow> search(const QString& keyword, const std::optional<QString>& ltype, bool inContent,
                      bool exactCategory = false);
std::optional<Note> loadNote(qint64 id); // nullopt when the note is gone
// The categories a new note may take: all of them, but for a note linked to a goal not the day
// log's, since a note written as knowledge must never become the day's log.
QStringList categoriesForNote(qint64 goalId);
// Adds a note dated today, in one transaction that decides its category: a pick is found by its id
// and filed under its present name (CategoryGone when it is no longer there); a typed name takes the
// stored spelling of the category it names ignoring case, or, with `makeCategory`, is made a new
// category with the note (CategoryGone without); an empty name files it under none. With a goal, the note is
// linked to it; nothing is written when that goal is gone or the category is the day log's.
NoteAdded addNote(const QString& title, const QString& content, const NoteCategoryChoice& category,
                  qint64 goalId = 0, bool makeCategory = false);
// The same for a category named `ltype` as typed; the id the insert gave, 0 when nothing was written.
qint64 addNote(const QString& title, const QString& content, const QString& ltype, qint64 goalId = 0,
               bool makeCategory = false);
// Title, content and category of note `id` where `typed` differs from `shown`, as RecordEdits does;
// the date stays. A category chosen that no longer exists by that very name writes nothing
// (CategoryGone).
NoteSave saveNote(qint64 id, const Note& shown, const Note& typed);
// The same for a tree note; outline and note are written together as its content, each as typed
// or, left alone, as stored now. A content that no longer reads as a tree note refuses both.
NoteSave saveTreeNote(qint64 id, const TreeNoteFields& shown, const TreeNoteFields& typed);
TreeNoteFields treeNoteFields(const Note& note);
void deleteNote(qint64 id); // its links to goals stay

// ---- A goal's notes (the linked ones: PlanStore::linkedNotes) -------------------------------------
// Links each note to the goal (once), or removes their links; one transaction each. The notes stay.
bool linkNotes(qint64 goalId, const QList<qint64>& noteIds); // false (nothing linked) when the goal is gone
bool unlinkNotes(qint64 goalId,
                 const QList<qint64>& noteIds); // false (nothing unlinked) when the goal is gone
// Notes not linked to the goal, newest first, within a category when given and with titles
// containing `titlePart` when it is not empty; with a `limit`, that many rows after the row of `after`.
QList<NoteRow> unlinkedNotes(qint64 goalId, const std::optional<QString>& ltype, const QString& titlePart,
                             int limit = -1, const PageKey& after = {});

// ---- The day log --------------------------------------------------------------------------------
// The log of a day: the first (lowest id) "日志" note dated that day, with or without a time of day.
std::optional<Note> dayLog(const QDate& day);
// Saves the log of `day` as the home page showed it (`shown`; id 0: the day had none) and as typed:
// with none shown, adds one titled with the day's date and "日志" unless the day has one by now
// (ChangedSinceShown); else writes the content where typed differs from shown, as RecordEdits does.
// The content is stored as given.
DayLogSave saveDayLog(const QDate& day, const Note& shown, const Note& typed);

} // namespace NoteStore
