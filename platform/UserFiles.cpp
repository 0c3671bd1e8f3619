#include "platform/UserFiles.h"

#include "platform/Db.h"
#include "platform/Seams.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace UserFiles {

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    // QSaveFile keeps the file's permissions and renames onto it only after a complete write. Its
    // commit does not notice a failure of the final flush, so the flush is checked first.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

bool append(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size() &&
        file.flush())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

namespace {

// The same file whichever way it is named: links resolved where the file exists.
QString sameFile(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

bool isDatabaseFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString target = sameFile(path);
    QStringList databases{ProgramFolder::file(QStringLiteral("mylive.jxq"))};
    if (Db::isOpen())
        databases << Db::path();
    for (const QString& database : std::as_const(databases)) {
        const QString base = sameFile(database);
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            if (target == base + QLatin1String(suffix))
                return true;
        }
    }
    return false;
}

} // namespace UserFiles
