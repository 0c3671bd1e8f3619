#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>

SingleInstance::SingleInstance(const QString& folder, const QString& name)
    : m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(name)))
{
    m_lock->setStaleLockTime(0); // a lock left by a crashed copy is taken over
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}
