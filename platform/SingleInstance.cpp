#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>

SingleInstance::SingleInstance(const QString& folder, const QString& name)
    : m_folder(folder), m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(name)))
{
    m_lock->setStaleLockTime(0); // a lock left by a crashed copy is taken over
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::lock()
{
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return Outcome::Held;
    // Only a lock file held by a live process means another copy; any other failure to make the
    // file is the folder's.
    return m_lock->error() == QLockFile::LockFailedError ? Outcome::Running : Outcome::NotWritable;
}

QString SingleInstance::notWritableText() const
{
    return QStringLiteral("程序文件夹 %1 无法写入，程序不能运行。请把程序放在可以写入的文件夹里再运行。")
        .arg(QDir::toNativeSeparators(m_folder));
}
