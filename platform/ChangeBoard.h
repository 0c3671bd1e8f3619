#pragma once
// A board both programs share, beside (never inside) the database file: one counter per slot of
// table names, bumped by a writer just before its commit lands, so a reader that learns of a commit
// (PRAGMA data_version) can tell which tables it touched without reading them. A block of POSIX
// shared memory named after the database file's canonical path; the database files themselves are
// never opened. Counters only grow; nothing is ever unlinked while in use.

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class ChangeBoard
{
public:
    // Table names hash into this many slots: two tables that share one only cost an extra refill.
    static constexpr int Slots = 64;
    // The counter meaning "a table the writer could not name".
    static constexpr int Unknown = Slots;
    using Counts = std::array<std::uint64_t, Slots + 1>;

    // The board of the database file at `databasePath`, shared by every process that has it open;
    // null when the system gives no shared memory (then every change counts as "anything").
    static std::shared_ptr<ChangeBoard> of(const QString& databasePath);
    // Takes the board of a database file that is gone away (a test's temporary file), so it leaves
    // nothing behind in the system's shared memory. Never for a file still in use.
    static void discard(const QString& databasePath);
    // The slot of a table name (case-blind, as SQLite's names are).
    static int slot(const char* table);
    static int slot(const QString& table);

    ~ChangeBoard();
    ChangeBoard(const ChangeBoard&) = delete;
    ChangeBoard& operator=(const ChangeBoard&) = delete;

    void bump(int slot);
    Counts read() const;

private:
    struct Block;
    explicit ChangeBoard(Block* block);
    Block* m_block;
};
