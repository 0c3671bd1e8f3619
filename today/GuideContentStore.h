#pragma once
// The guide content of the home window (`xiangdao`): daily maxims, growth challenges and tutorial
// entries, each numbered within its kind by `paixu`. Adding at a number makes room at it; moving an
// entry shifts the entries of its kind between the old and the new number. All throw DbError.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct GuideEntry
{
    qint64 id = 0; // read only
    QString title;
    QString content;
    QString ltype; // the kind
    qint64 paixu = 0;
    QString imageurl;
};

namespace GuideContentStore {

// The kinds, in the order the editor offers them: "教程", "Merrowind", "Talsk训练".
QStringList kinds();
// Every entry by kind name, then order number (then id).
QList<GuideEntry> entries();
std::optional<GuideEntry> entry(qint64 id);
// Every entry numbered `e.paixu` or later, of every kind, moves one place back; then `e` is added
// (its done flag takes the default). One transaction.
qint64 addEntry(const GuideEntry& e);
// Moves entry `id` to `e.paixu` within kind `e.ltype`: from a lower number the entries of that kind
// after the old and up to the new number move forward, otherwise those from the new number up to
// before the old one move back; then every column of `e` is written. One transaction; false (nothing
// written) when the entry is gone.
bool updateEntry(qint64 id, const GuideEntry& e);
void deleteEntry(qint64 id); // the other numbers stay

} // namespace GuideContentStore
