#pragma once
// File icons and type names decided by the file's name alone. Qt's own providers may read a file
// to guess its type; reading (and closing) the database file drops SQLite's locks on it, so
// everything that shows icons for arbitrary files uses this one instead.

#include <QAbstractFileIconProvider>

class NameIconProvider : public QAbstractFileIconProvider
{
public:
    NameIconProvider();
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // One provider for the whole program; it outlives every dialog that uses it.
    static NameIconProvider* shared();
};
