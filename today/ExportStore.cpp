/*
 * Builds the export bytes in memory and hands them to UserFiles::append in one call; an empty list
 * gives an empty array.
 */
#include "today/ExportStore.h"

#include "platform/UserFiles.h"

namespace ExportStore {

QByteArray lines(const QStringList& titles)
{
    QByteArray bytes;
    for (const QString& title : titles)
        bytes += (QStringLiteral("■  ") + title + QStringLiteral("\r\n")).toUtf8();
    return bytes;
}

bool append(const QString& path, const QStringList& titles, QString* error)
{
    return UserFiles::append(path, lines(titles), error);
}

} // namespace ExportStore
