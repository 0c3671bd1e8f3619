#pragma once
// Writing files the user chose, and the one set of files no code may open behind SQLite.

#include <QByteArray>
#include <QString>

namespace UserFiles {

// Replaces `path` with `bytes` through a temporary file beside it: the old file stays as it was
// unless every byte was written. False with `error` set otherwise.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Adds `bytes` at the end of `path`, creating it when missing. False with `error` set otherwise.
bool append(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether `path` is the program's database or one of SQLite's files beside it. Opening and closing
// any of them in this process would drop the connection's locks.
bool isDatabaseFile(const QString& path);

} // namespace UserFiles
