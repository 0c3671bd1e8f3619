#include "today/ExportStore.h"

#include <QFile>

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
    QFile file(path);
    const QByteArray bytes = lines(titles);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ExportStore
