#include "platform/SingleInstance.h"
#include "platform/Seams.h"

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
    return ProgramFolder::notWritableText(m_folder);
}
