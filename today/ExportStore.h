#pragma once
// The text export of a task list: one line per title, "■  " in front, CR LF after, appended to a
// file in UTF-8 without a byte-order mark.

#include <QString>
#include <QStringList>

namespace ExportStore {

QByteArray lines(const QStringList& titles);
// Appends the lines to `path` (creating it). False with `error` set when the file cannot be written.
bool append(const QString& path, const QStringList& titles, QString* error);

} // namespace ExportStore
