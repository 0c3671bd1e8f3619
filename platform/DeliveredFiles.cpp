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

namespace {

// Runs scripts on a connection of its own, so building a file never disturbs the process connection.
class ScratchConnection
{
public:
    explicit ScratchConnection(const QString& file)
        : m_name(QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (!db.open())
            throw DbError(QStringLiteral("无法创建数据库文件 %1：%2").arg(file, db.lastError().text()));
        db.transaction();
    }
    ~ScratchConnection()
    {
        {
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
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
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

void copyResource(const QString& resource, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target + QStringLiteral(".part"));
    if (!QFile::copy(resource, target + QStringLiteral(".part")) ||
        !QFile::rename(target + QStringLiteral(".part"), target))
        throw DbError(QStringLiteral("无法写入文件 %1").arg(target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// Builds into a temporary name and renames at the end, so a failed build leaves nothing half made.
template <typename Build>
void buildFile(const QString& target, Build build)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    try {
        build(part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw DbError(QStringLiteral("无法写入文件 %1").arg(target));
    }
}

} // namespace

namespace DeliveredFiles {

QString resourceText(const QString& name)
{
    QFile f(QStringLiteral(":/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("程序资源缺失：%1").arg(name));
    return QString::fromUtf8(f.readAll());
}

void createDatabase(const QString& file, const QString& defaultPassword)
{
    ScratchConnection c(file);
    c.run(resourceText(QStringLiteral("schema.sql")));
    c.run(resourceText(QStringLiteral("seed.sql")));
    c.exec(QStringLiteral("update user set password=? where id=1"), {PasswordHash::hash(defaultPassword)});
    c.commit();
}

void createMagazine(const QString& file)
{
    ScratchConnection c(file);
    c.run(resourceText(QStringLiteral("magazine.sql")));
    c.commit();
}

QStringList install(const QString& folder)
{
    QDir dir(folder);
    dir.mkpath(QStringLiteral("."));
    QStringList created;
    const QString ini = dir.filePath(QStringLiteral("comm.ini"));
    if (!QFileInfo::exists(ini)) {
        copyResource(QStringLiteral(":/data/comm.ini"), ini);
        created << QStringLiteral("comm.ini");
    }
    const QString db = dir.filePath(QStringLiteral("mylive.jxq"));
    if (!QFileInfo::exists(db)) {
        const QString password = ReadIni(QStringLiteral("option"), QStringLiteral("defaultpassword"), ini);
        buildFile(db, [&](const QString& part) { createDatabase(part, password); });
        created << QStringLiteral("mylive.jxq");
    }
    const QString magazine = dir.filePath(QStringLiteral("magazine.mdb"));
    if (!QFileInfo::exists(magazine)) {
        buildFile(magazine, [](const QString& part) { createMagazine(part); });
        created << QStringLiteral("magazine.mdb");
    }
    // Everything else below :/data/files is copied as it stands (sound, pictures, help pages).
    const QString root = QStringLiteral(":/data/files");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString resource = it.next();
        const QString relative = resource.mid(root.size() + 1);
        const QString target = dir.filePath(relative);
        if (!QFileInfo::exists(target)) {
            copyResource(resource, target);
            created << relative;
        }
    }
    return created;
}

} // namespace DeliveredFiles
