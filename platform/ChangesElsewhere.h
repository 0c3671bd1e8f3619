#pragma once
// Who tells whom what changed. Every connection of ours counts, on the file's change board
// (platform/ChangeBoard), the tables each of its commits changes, just before the commit lands; the
// process connection, once PRAGMA data_version says another connection committed, reads the board
// to learn which tables, and takes a commit that no count explains (another tool's) for anything.

#include <QtGlobal>
#include <initializer_list>

class QSqlDatabase;

namespace Db {

// What other connections (the other program) committed to the file since a look: nothing, some
// tables (by their slot on the shared change board, so a table may be named by another that shares
// its slot), or anything when it cannot be told which.
class Changes
{
public:
    static Changes none() { return Changes(); }
    static Changes anything() { return Changes(true, 0); }
    static Changes inSlots(quint64 bits) { return Changes(false, bits); }

    bool any() const { return m_anything || m_bits != 0; }
    bool isAnything() const { return m_anything; }
    // True when `table` may have changed (always, for anything).
    bool touches(const char* table) const;
    bool touchesAny(std::initializer_list<const char*> tables) const;

private:
    Changes() = default;
    Changes(bool anything, quint64 bits) : m_anything(anything), m_bits(bits) {}
    bool m_anything = false;
    quint64 m_bits = 0;
};

// What another connection committed to the file since the last call; the first call after open only
// takes note. Asks SQLite's PRAGMA data_version, which this connection's own commits never move, so
// what this program wrote is never counted; only when it moved does it read the change board, where
// connections that announce their writes (announceWrites) count the tables each commit changed. A
// commit that no counter explains (a writer that does not announce, such as the sqlite3 shell) is
// anything. Throws DbError.
Changes changesElsewhere();

// Makes `db` (a connection to a file) count the tables each of its commits changes on the file's
// change board, just before the commit lands, as the process connection does from open. For a
// connection that stands for the other program (tests, benchmarks).
void announceWrites(const QSqlDatabase& db);

// For Db::open and Db::close only: the process connection starts announcing its writes, its next
// look only takes note; and it stops.
void startCountingCommits(const QSqlDatabase& processConnection);
void stopCountingCommits();

} // namespace Db
