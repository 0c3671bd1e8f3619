#include "platform/ChangesElsewhere.h"

#include "platform/ChangeBoard.h"
#include "platform/Db.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

// The hooks of one connection that announces its writes: the update hook collects the tables the
// open transaction changes, the commit hook counts them on the board just before the commit lands.
struct CommitCounter
{
    sqlite3* handle = nullptr;
    std::shared_ptr<ChangeBoard> board;
    quint64 slotsChanged = 0;     // slots the open transaction changed
    sqlite3_int64 rowsHooked = 0; // rows the update hook saw in it
    // The connection's total changes once the last transaction ended (the rows its hook saw, plus
    // those of a statement that committed on its own, counted only after its commit hook ran).
    sqlite3_int64 changesCounted = -1;
    // The reader's board as it stood at its last look, which the reader's own commits move too, so
    // they are never taken for another's.
    ChangeBoard::Counts* readersLastLook = nullptr;

    void count(int slot)
    {
        board->bump(slot);
        if (readersLastLook)
            ++(*readersLastLook)[slot];
    }
};

void onUpdate(void* context, int, const char* database, const char* table, sqlite3_int64)
{
    auto* c = static_cast<CommitCounter*>(context);
    ++c->rowsHooked;
    if (std::strcmp(database, "main") == 0)
        c->slotsChanged |= quint64(1) << ChangeBoard::slot(table);
}

// The statement that commits on its own, if one does: the commit hook runs inside it, before the
// connection counts its rows.
sqlite3_stmt* committingStatement(sqlite3* handle)
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s)) {
        if (sqlite3_stmt_busy(s) && !sqlite3_stmt_readonly(s))
            return s;
    }
    return nullptr;
}

bool isDelete(sqlite3_stmt* statement)
{
    const char* sql = sqlite3_sql(statement);
    while (sql && (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r'))
        ++sql;
    return sql && sqlite3_strnicmp(sql, "delete", 6) == 0;
}

int onCommit(void* context)
{
    auto* c = static_cast<CommitCounter*>(context);
    // The update hook does not see every change: `delete from t` without a condition empties the
    // table without it. Such rows, which name no table, count as "unknown".
    const sqlite3_int64 total = sqlite3_total_changes64(c->handle);
    bool unseen = false;
    if (sqlite3_stmt* statement = committingStatement(c->handle)) {
        // Its rows are not counted yet: all seen, unless it is a delete that saw none.
        unseen = c->slotsChanged == 0 && isDelete(statement);
        c->changesCounted = total + c->rowsHooked;
    } else {
        // A transaction's statements are all counted by its COMMIT.
        unseen = total > c->changesCounted + c->rowsHooked;
        c->changesCounted = total;
    }
    for (int slot = 0; slot < ChangeBoard::Slots; ++slot) {
        if (c->slotsChanged & (quint64(1) << slot))
            c->count(slot);
    }
    if (unseen)
        c->count(ChangeBoard::Unknown);
    c->slotsChanged = 0;
    c->rowsHooked = 0;
    return 0; // the commit goes on
}

void onRollback(void* context)
{
    auto* c = static_cast<CommitCounter*>(context);
    c->slotsChanged = 0;
    c->rowsHooked = 0;
    c->changesCounted = sqlite3_total_changes64(c->handle);
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant v = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// Every announcing connection's hooks, by its handle (a handle closed without notice is replaced
// when its address comes back).
std::map<sqlite3*, std::unique_ptr<CommitCounter>>& counters()
{
    static std::map<sqlite3*, std::unique_ptr<CommitCounter>> all;
    return all;
}

CommitCounter* countCommits(const QSqlDatabase& db, ChangeBoard::Counts* readersLastLook)
{
    sqlite3* handle = handleOf(db);
    if (!handle)
        return nullptr;
    auto c = std::make_unique<CommitCounter>();
    c->handle = handle;
    c->board = ChangeBoard::of(db.databaseName());
    c->readersLastLook = readersLastLook;
    c->changesCounted = sqlite3_total_changes64(handle);
    if (!c->board) {
        sqlite3_update_hook(handle, nullptr, nullptr);
        sqlite3_commit_hook(handle, nullptr, nullptr);
        sqlite3_rollback_hook(handle, nullptr, nullptr);
        counters().erase(handle);
        return nullptr;
    }
    sqlite3_update_hook(handle, &onUpdate, c.get());
    sqlite3_commit_hook(handle, &onCommit, c.get());
    sqlite3_rollback_hook(handle, &onRollback, c.get());
    CommitCounter* raw = c.get();
    counters()[handle] = std::move(c);
    return raw;
}

void stopCounting(CommitCounter* c)
{
    if (!c)
        return;
    sqlite3_update_hook(c->handle, nullptr, nullptr);
    sqlite3_commit_hook(c->handle, nullptr, nullptr);
    sqlite3_rollback_hook(c->handle, nullptr, nullptr);
    counters().erase(c->handle);
}

// The process connection's hooks, and what it saw at its last look.
CommitCounter* g_processCounter = nullptr;
qint64 g_versionAtLastLook = -1; // the file's data_version; -1 before the first look
ChangeBoard::Counts g_boardAtLastLook{};
// Slots that moved at the last look: a writer counts just before its commit lands, so a count may
// be read before the commit it announces, and that commit told only at a later look.
quint64 g_slotsMovedAtLastLook = 0;
bool g_unknownMovedAtLastLook = false;

} // namespace

namespace Db {

bool Changes::touches(const char* table) const
{
    return m_anything || (m_bits & (quint64(1) << ChangeBoard::slot(table))) != 0;
}

bool Changes::touchesAny(std::initializer_list<const char*> tables) const
{
    return std::any_of(tables.begin(), tables.end(), [this](const char* t) { return touches(t); });
}

void announceWrites(const QSqlDatabase& db)
{
    countCommits(db, nullptr);
}

void startCountingCommits(const QSqlDatabase& processConnection)
{
    g_processCounter = countCommits(processConnection, &g_boardAtLastLook);
    g_versionAtLastLook = -1;
}

void stopCountingCommits()
{
    stopCounting(g_processCounter);
    g_processCounter = nullptr;
    g_versionAtLastLook = -1;
}

Changes changesElsewhere()
{
    const qint64 version = dataVersion();
    const bool first = g_versionAtLastLook < 0;
    const bool changed = !first && version != g_versionAtLastLook;
    g_versionAtLastLook = version;
    if (first) {
        g_boardAtLastLook = g_processCounter ? g_processCounter->board->read() : ChangeBoard::Counts{};
        g_slotsMovedAtLastLook = 0;
        g_unknownMovedAtLastLook = false;
    }
    if (!changed)
        return Changes::none();
    if (!g_processCounter)
        return Changes::anything();
    // Read only now that the file moved: whatever commit moved it counted before it landed.
    const ChangeBoard::Counts board = g_processCounter->board->read();
    quint64 moved = 0;
    for (int slot = 0; slot < ChangeBoard::Slots; ++slot) {
        if (board[slot] != g_boardAtLastLook[slot])
            moved |= quint64(1) << slot;
    }
    const bool unknown = board[ChangeBoard::Unknown] != g_boardAtLastLook[ChangeBoard::Unknown];
    g_boardAtLastLook = board;
    const quint64 movedBefore = g_slotsMovedAtLastLook;
    const bool unknownBefore = g_unknownMovedAtLastLook;
    g_slotsMovedAtLastLook = moved;
    g_unknownMovedAtLastLook = unknown;
    // A commit no counter explains is one whose writer does not announce.
    if (moved == 0 || unknown || unknownBefore)
        return Changes::anything();
    return Changes::inSlots(moved | movedBefore);
}

} // namespace Db
