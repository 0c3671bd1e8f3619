#pragma once
// The files a program folder is delivered with: the database mylive.jxq, the article file
// magazine.mdb, the settings file comm.ini, the reminder sound and the help pictures.
// They are built from the program's resources, only where missing; existing files are never touched.

#include <QString>
#include <QStringList>

namespace DeliveredFiles {
// Creates every missing delivered file in `folder` (an empty database file counts as missing);
// returns the names it created. The database and settings file are private to their owner.
// Throws DbError.
QStringList install(const QString& folder);
// Builds `folder`/mylive.jxq from the delivered database when it is missing or empty; true when it did.
bool ensureDatabase(const QString& folder);
// Opens `folder`/mylive.jxq as the process connection, building it first when missing or empty.
// A file that is not this program's database is refused with a message naming it and left as it
// was. Throws DbError.
void openDatabase(const QString& folder);
// Builds a fresh database from the delivered schema and rows (the login password is the hash of
// `defaultPassword`). Used by install() and by tests.
void createDatabase(const QString& file, const QString& defaultPassword);
void createMagazine(const QString& file);
// Text of a resource below :/data.
QString resourceText(const QString& name);
} // namespace DeliveredFiles
