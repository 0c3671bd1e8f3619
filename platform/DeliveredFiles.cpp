/*
 * Builds the files missing from a program folder out of the compiled-in resources. Each build goes
 * through buildFile(), which fills a .part file beside the target and then renames it, so a final
 * name appears only with complete content. SQLite files are filled through a ScratchConnection
 * whose single transaction has to be committed before the rename. install() writes comm.ini before
 * the database, because the initial login password is read from that file, and openDatabase()
 * hands the finished file to Db::open().
 */
#include "platform/DeliveredFiles.h"

#include "platform/Db.h"
#include "platform/Ini.h"
#include "platform/PasswordHash.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>

namespace {

// Runs scripts on a connection of its own, so building a file never disturbs the process connection.
class ScratchConnection
{
public:
    // Opens the file and starts the transaction that later run() and exec() calls share; without
    // commit() the destructor rolls it all back. The random name keeps connections apart in Qt's
    // registry.
    explicit ScratchConnection(const QString& file)
        : m_name(QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (!db.open())
            throw DbError(QStringLiteral("无法创建数据库文件 %1：%2").arg(file, db.lastError().text()));
        if (!db.transaction())
            throw DbError(QStringLiteral("无法创建数据库文件 %1：%2").arg(file, db.lastError().text()));
    }
    ~ScratchConnection()
    {
        {
            // This handle must be gone before removeDatabase(), which expects no live copies of
            // the connection, hence the inner block. Passing false keeps the lookup from reopening
            // it.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    void run(const QString& script)
    {
        for (const QString& statement : Db::splitScript(script))
            exec(statement, {});
    }
    void exec(const QString& sql, const QVariantList& values)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        bool ok = q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!ok || !q.exec())
            throw DbError(QStringLiteral("建库语句失败：%1\n%2").arg(q.lastError().text(), sql.left(200)));
    }
    void commit()
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.commit())
            throw DbError(QStringLiteral("无法保存数据库文件：%1").arg(db.lastError().text()));
    }

private:
    QString m_name;
};

constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kShared = kPrivate | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Creates `file` empty with `mode` from the start, so private data is never readable by others.
void createEmpty(const QString& file, QFileDevice::Permissions mode)
{
    QFile::remove(file);
    QFile f(file);
    // NewOnly refuses a name that already exists, which is why a .part left by an interrupted run
    // is removed first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode))
        throw DbError(QStringLiteral("无法写入文件 %1：%2").arg(file, f.errorString()));
}

// Moves a finished build onto its final name in one step (replacing an empty file there).
void moveInto(const QString& part, const QString& target)
{
    // QFile::rename() would refuse an existing target; std::rename() replaces it on POSIX systems,
    // which the zero-length database case needs.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        throw DbError(QStringLiteral("无法写入文件 %1").arg(target));
    }
}

// Builds into a temporary name and renames at the end, so a failed build leaves nothing half made.
template <typename Build> void buildFile(const QString& target, QFileDevice::Permissions mode, Build build)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString part = target + QStringLiteral(".part");
    try {
        createEmpty(part, mode);
        // build() gets the file already created with its mode and only fills it, so the
        // permissions carry over to the final name.
        build(part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    moveInto(part, target);
}

void copyResource(const QString& resource, const QString& target, QFileDevice::Permissions mode)
{
    buildFile(target, mode, [&](const QString& part) {
        QFile in(resource);
        QFile out(part);
        // A short write is caught by comparing sizes, and flush() brings out errors still held in
        // the buffer.
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
            out.write(in.readAll()) != in.size() || !out.flush())
            throw DbError(QStringLiteral("无法写入文件 %1").arg(target));
    });
}

// A database file that holds nothing: never written, or cut to nothing. Its rows may still sit
// in a write-ahead log beside it, and then it is not empty.
bool isEmptyDatabase(const QString& file)
{
    const QFileInfo info(file);
    const QFileInfo log(file + QStringLiteral("-wal"));
    return !info.exists() || (info.isFile() && info.size() == 0 && !(log.exists() && log.size() > 0));
}

// The folder's delivered default password, or the built-in file's when the folder has none.
QString defaultPassword(const QString& folder)
{
    const QString value = ReadIni(QStringLiteral("option"), QStringLiteral("defaultpassword"),
                                  QDir(folder).filePath(QStringLiteral("comm.ini")));
    // A blank value counts as none too, since ReadIni() returns empty text for both.
    return value.isEmpty() ? ReadIni(QStringLiteral("option"), QStringLiteral("defaultpassword"),
                                     QStringLiteral(":/data/comm.ini"))
                           : value;
}

} // namespace

namespace DeliveredFiles {

QString resourceText(const QString& name)
{
    QFile f(QStringLiteral(":/data/") + name);
    // Throwing here keeps an absent script from passing as an empty one and producing a database
    // without tables.
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("程序资源缺失：%1").arg(name));
    return QString::fromUtf8(f.readAll());
}

void createDatabase(const QString& file, const QString& defaultPassword)
{
    ScratchConnection c(file);
    c.run(resourceText(QStringLiteral("schema.sql")));
    c.run(resourceText(QStringLiteral("seed.sql")));
    // Runs after the seed, whose row with id 1 it updates, and inside the same transaction, so no
    // committed file holds the seed's own password.
    c.exec(QStringLiteral("update user set password=? where id=1"), {PasswordHash::hashDelivered(defaultPassword)});
    c.commit();
}

// Despite the .mdb name install() gives it, the result is an SQLite file.
void createMagazine(const QString& file)
{
    ScratchConnection c(file);
    c.run(resourceText(QStringLiteral("magazine.sql")));
    c.commit();
}

bool ensureDatabase(const QString& folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("mylive.jxq"));
    // Content is not examined: a file with any bytes is left alone, and openDatabase() relies on
    // Db::open() to refuse a wrong kind.
    if (!isEmptyDatabase(file))
        return false;
    const QString password = defaultPassword(folder);
    buildFile(file, kPrivate, [&](const QString& part) { createDatabase(part, password); });
    return true;
}

void openDatabase(const QString& folder)
{
    ensureDatabase(folder);
    Db::open(QDir(folder).filePath(QStringLiteral("mylive.jxq")), QStringLiteral("user"));
}

QStringList install(const QString& folder)
{
    QDir dir(folder);
    dir.mkpath(QStringLiteral("."));
    QStringList created;
    const QString ini = dir.filePath(QStringLiteral("comm.ini"));
    if (!QFileInfo::exists(ini)) {
        copyResource(QStringLiteral(":/data/comm.ini"), ini, kPrivate);
        created << QStringLiteral("comm.ini");
    }
    if (ensureDatabase(folder))
        created << QStringLiteral("mylive.jxq");
    const QString magazine = dir.filePath(QStringLiteral("magazine.mdb"));
    // Only absence counts here, so a zero-length article file stays, unlike the database.
    if (!QFileInfo::exists(magazine)) {
        buildFile(magazine, kShared, [](const QString& part) { createMagazine(part); });
        created << QStringLiteral("magazine.mdb");
    }
    // Everything else below :/data/files is copied as it stands (sound, pictures, help pages).
    const QString root = QStringLiteral(":/data/files");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString resource = it.next();
        // The root has 12 characters, so mid(13) also drops the slash: :/data/files/help/a.png
        // gives help/a.png, and buildFile() makes the help folder.
        const QString relative = resource.mid(root.size() + 1);
        const QString target = dir.filePath(relative);
        if (!QFileInfo::exists(target)) {
            copyResource(resource, target, kShared);
            created << relative;
        }
    }
    // A throw part way leaves earlier files in place, each complete; the next call skips those and
    // goes on.
    return created;
}

} // namespace DeliveredFiles
