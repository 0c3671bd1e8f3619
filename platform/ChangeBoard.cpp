#include "platform/ChangeBoard.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Two processes share these counters: they must work without a lock and keep no pointer inside.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "shared counters need lock-free atomics");

struct ChangeBoard::Block
{
    std::atomic<std::uint64_t> counts[Slots + 1];
};

namespace {
std::uint64_t fnv1a(const char* bytes, std::size_t size, bool foldCase)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (foldCase && c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// The shared-memory name of a database file's board. The slot count is part of it, so builds that
// divide names differently never read each other's counters.
QByteArray boardName(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    const QString canonical = info.canonicalFilePath();
    const QByteArray path = (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toUtf8();
    return QByteArray("/quorvel-changes-") + QByteArray::number(ChangeBoard::Slots) + '-' +
           QByteArray::number(static_cast<qulonglong>(fnv1a(path.constData(), path.size(), false)), 16);
}
} // namespace

std::shared_ptr<ChangeBoard> ChangeBoard::of(const QString& databasePath)
{
    // One mapping per file and process: every connection of the process sees the same counters.
    static QMutex mutex;
    static std::map<QByteArray, std::weak_ptr<ChangeBoard>> boards;
    const QByteArray name = boardName(databasePath);
    QMutexLocker lock(&mutex);
    if (std::shared_ptr<ChangeBoard> board = boards[name].lock())
        return board;
    const int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat st
    {
    };
    // A new block is zero-filled; both programs may size it at once, to the same size.
    if (fstat(fd, &st) != 0 || (st.st_size < off_t(sizeof(Block)) && ftruncate(fd, sizeof(Block)) != 0)) {
        ::close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, sizeof(Block), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (memory == MAP_FAILED)
        return nullptr;
    std::shared_ptr<ChangeBoard> board(new ChangeBoard(static_cast<Block*>(memory)));
    boards[name] = board;
    return board;
}

void ChangeBoard::discard(const QString& databasePath)
{
    shm_unlink(boardName(databasePath).constData());
}

int ChangeBoard::slot(const char* table)
{
    return static_cast<int>(fnv1a(table, std::strlen(table), true) % Slots);
}

int ChangeBoard::slot(const QString& table)
{
    return slot(table.toUtf8().constData());
}

ChangeBoard::ChangeBoard(Block* block) : m_block(block) {}

ChangeBoard::~ChangeBoard()
{
    munmap(m_block, sizeof(Block));
}

void ChangeBoard::bump(int slot)
{
    m_block->counts[slot].fetch_add(1);
}

ChangeBoard::Counts ChangeBoard::read() const
{
    Counts counts{};
    for (int i = 0; i <= Slots; ++i)
        counts[i] = m_block->counts[i].load();
    return counts;
}
