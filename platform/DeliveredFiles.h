#pragma once
// The files a program folder is delivered with: the database mylive.jxq, the article file
// magazine.mdb, the settings file comm.ini, the reminder sound and the help pictures.
// They are built from the program's resources, only where missing; existing files are never touched.

#include <QString>
#include <QStringList>

namespace DeliveredFiles {
// Creates every missing delivered file in `folder`; returns the names it created. Throws DbError.
QStringList install(const QString& folder);
// Builds a fresh database from the delivered schema and rows (the login password is the hash of
// `defaultPassword`). Used by install() and by tests.
void createDatabase(const QString& file, const QString& defaultPassword);
void createMagazine(const QString& file);
// Text of a resource below :/data.
QString resourceText(const QString& name);
} // namespace DeliveredFiles
