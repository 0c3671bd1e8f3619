/*
 * Answers icon and type requests from what the file system says about a path and from its name.
 * Both per-file methods go through the same tests in order: root, then directory, then a lookup by
 * name. icon() hands the first two to the style's standard pixmaps, which also serve as its
 * fallback.
 */
#include "platform/NameIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QStyle>

namespace {

// The type a name suggests; the file itself is never opened.
QMimeType mimeByName(const QFileInfo& info)
{
    // MatchExtension matters here: Qt's default mode may read the content when the name does not
    // settle the type.
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

bool isRoot(const QFileInfo& info)
{
    return info.absoluteFilePath() == QLatin1String("/");
}

} // namespace

NameIconProvider::NameIconProvider()
{
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon NameIconProvider::icon(IconType type) const
{
    QStyle::StandardPixmap pixmap = QStyle::SP_FileIcon;
    if (type == Folder)
        pixmap = QStyle::SP_DirIcon;
    else if (type == Drive)
        pixmap = QStyle::SP_DriveHDIcon;
    else if (type == Computer)
        pixmap = QStyle::SP_ComputerIcon;
    else if (type == Desktop)
        pixmap = QStyle::SP_DesktopIcon;
    else if (type == Trashcan)
        pixmap = QStyle::SP_TrashIcon;
    else if (type == Network)
        pixmap = QStyle::SP_DriveNetIcon;
    return QApplication::style()->standardIcon(pixmap);
}

QIcon NameIconProvider::icon(const QFileInfo& info) const
{
    // Root is a directory too, so testing isDir() first would give it the folder icon.
    if (isRoot(info))
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    return QIcon::fromTheme(mimeByName(info).iconName(), icon(File));
}

QString NameIconProvider::type(const QFileInfo& info) const
{
    // Qt's Chinese translation has no words for these, so they are written here.
    if (isRoot(info))
        return QStringLiteral("驱动器");
    if (info.isDir())
        return QStringLiteral("文件夹");
    if (info.isFile()) {
        const QMimeType mime = mimeByName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    // isDir() and isFile() follow links, so only a link leading to neither gets here, such as a
    // broken one.
    if (info.isSymLink())
        return QStringLiteral("快捷方式");
    return QStringLiteral("未知");
}

NameIconProvider* NameIconProvider::shared()
{
    static NameIconProvider provider;
    return &provider;
}
