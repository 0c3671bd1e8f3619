#pragma once
// The home picture: which file of the program folder's `help` folder it is (`drmpic`, row drmid 1),
// the default picture, and the names new pictures are saved under.

#include <QDateTime>
#include <QString>

namespace PictureStore {

QString folder();      // <program folder>/help
QString defaultName(); // brandolin.jpg, delivered with the program

// The stored file name, empty when there is no row.
QString storedName();
// Remembers `name` as the home picture (adds row 1 when missing).
void remember(const QString& name);

// The file to show: the stored one when it exists, otherwise the default picture.
QString currentPath();

// A name for a picture saved at `now` that no file in `dir` has yet: yyyyMMddHHmmss.bmp, with
// "-2", "-3", ... before the extension when that is taken.
QString newName(const QDateTime& now, const QString& dir);

} // namespace PictureStore
