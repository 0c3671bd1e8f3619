/*
 * Chooses the home picture from the name stored in `drmpic` and the files in the help folder, and
 * finds free names for new pictures. currentPath() joins storedName() with the folder and falls
 * back to the default; remember() and newName() do not copy or create files.
 */
#include "today/PictureStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFileInfo>

namespace PictureStore {

QString folder()
{
    return ProgramFolder::file(QStringLiteral("help"));
}

QString defaultName()
{
    return QStringLiteral("brandolin.jpg");
}

QString storedName()
{
    return Db::text(Db::scalar(QStringLiteral("select picname from drmpic where drmid = 1 limit 1")));
}

void remember(const QString& name)
{
    Db::Transaction tx;
    // Selects a constant, not `picname`, so a row with an empty name still counts as present and
    // is updated.
    if (Db::scalar(QStringLiteral("select 1 from drmpic where drmid = 1")).isValid())
        Db::change(QStringLiteral("update drmpic set picname = ? where drmid = 1"), {name});
    else
        Db::insert(QStringLiteral("insert into drmpic (drmid, picname) values (1, ?)"), {name});
    tx.commit();
}

QString currentPath()
{
    const QString name = storedName();
    const QDir dir(folder());
    // Only a plain file name counts: the row never leads outside the picture folder.
    if (!name.isEmpty() && QFileInfo(name).fileName() == name && QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    // The default path is returned without a check that the file exists.
    return dir.filePath(defaultName());
}

QString newName(const QDateTime& now, const QString& dir)
{
    const QString stem = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = stem + QStringLiteral(".bmp");
    // If 20240301120000.bmp exists, 20240301120000-2.bmp is tried next. The name is not reserved,
    // so save the picture before asking for another.
    for (int n = 2; QFileInfo::exists(QDir(dir).filePath(name)); ++n)
        name = QStringLiteral("%1-%2.bmp").arg(stem).arg(n);
    return name;
}

} // namespace PictureStore
