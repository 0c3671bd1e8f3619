#pragma once
// A program folder this process cannot write into, as for a user who may run the programs but not
// change their folder; as it was again when the object goes. Root writes anywhere, so a test run as
// root takes another user's id meanwhile, and the folder and its files become that user's.

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString& folder) : m_folder(folder), m_root(::geteuid() == 0)
    {
        if (m_root)
            giveTo(Nobody);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        m_ready = !m_root || ::seteuid(Nobody) == 0;
    }
    ~UnwritableFolder()
    {
        if (m_root && ::seteuid(0) != 0)
            qFatal("cannot take back the root id");
        QFile::setPermissions(m_folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (m_root)
            giveTo(0);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // False when the process could not take another user's id (then the folder is still writable).
    bool ready() const { return m_ready; }

private:
    static constexpr uid_t Nobody = 65534;

    void giveTo(uid_t user) const
    {
        QStringList paths{m_folder};
        for (const QFileInfo& info : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden))
            paths << info.filePath();
        for (const QString& path : paths) {
            if (::chown(QFile::encodeName(path).constData(), user, gid_t(-1)) != 0)
                qWarning("cannot hand %s over", qPrintable(path));
        }
    }

    QString m_folder;
    bool m_root;
    bool m_ready = false;
};
