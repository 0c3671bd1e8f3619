#pragma once
// The guide content of the home window (`xiangdao`), every read and write of it: daily maxims, growth
// challenges and tutorial entries, each numbered within its kind by `paixu`. The two editors number
// differently: the guide editor treats a number as a place (adding at a number makes room at it, moving
// an entry shifts the entries of its kind between the old and the new number); the motto dialog keeps
// the number as typed and allows equal numbers. All throw DbError.

#include "platform/RecordEdits.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class GuideKind { Tutorial, Motto, Challenge };

struct GuideEntry
{
    qint64 id = 0; // read only
    QString title;
    QString content;
    QString ltype; // the kind
    qint64 paixu = 0;
    QString imageurl;
    bool done = false; // read only: a challenge's done flag (wancheng)
};

// What the guide reader shows for a challenge.
struct GuideArticle
{
    QString title;
    QStringList maxims; // texts of the maxims that carry the challenge's title, in stored order
};

namespace GuideContentStore {

QString kindName(GuideKind kind); // "教程", "Merrowind", "Talsk训练"
// The kinds, in the order the guide editor offers them.
QStringList kinds();
// Every entry by kind name, then order number (then id).
QList<GuideEntry> entries();
// The entries of a kind in order number order (then id).
QList<GuideEntry> entries(GuideKind kind);
std::optional<GuideEntry> entry(qint64 id);
// Content of the first maxim numbered `paixu`, or nullopt when there is none.
std::optional<QString> motto(qint64 paixu);
// The entry `id` (a challenge) with the maxims of its title; nullopt when the entry is gone.
std::optional<GuideArticle> article(qint64 id);

// ---- The guide editor: numbers are places ------------------------------------------------------------
// Every entry numbered `e.paixu` or later, of every kind, moves one place back; then `e` is added
// (its done flag takes the default). One transaction.
qint64 addEntry(const GuideEntry& e);
// Writes the fields of `typed` that differ from `shown` (the entry as the editor showed it), as
// RecordEdits does. A new number moves the entry within its kind: from a lower number the entries of
// that kind after the old and up to the new number move forward, otherwise those from the new number
// up to before the old one move back. One transaction.
RecordEdits::Result updateEntry(qint64 id, const GuideEntry& shown, const GuideEntry& typed);

// ---- The motto dialog: numbers as typed --------------------------------------------------------------
// Adds an open entry of `kind`; no other number changes.
qint64 addAsTyped(GuideKind kind, const QString& title, const QString& content, qint64 paixu);
// Title, content and number of entry `id` where `typed` differs from `shown`, as RecordEdits does; its
// kind, picture and done flag stay.
RecordEdits::Result updateAsTyped(qint64 id, const GuideEntry& shown, const GuideEntry& typed);

bool deleteEntry(qint64 id); // the other numbers stay; false when it was gone

// ---- Challenge flags ---------------------------------------------------------------------------------
void reopenChallenges();
void setChallengeDone(qint64 id, bool done);

} // namespace GuideContentStore
