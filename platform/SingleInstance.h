#pragma once
// One running copy per program folder, held by a lock file beside the database.

#include <QString>
#include <memory>

class QLockFile;

class SingleInstance
{
public:
    // `name` is the lock file's name inside `folder`.
    SingleInstance(const QString& folder, const QString& name);
    ~SingleInstance();
    // True when this process now holds the lock; false when another running copy does.
    bool tryLock();

private:
    std::unique_ptr<QLockFile> m_lock;
};
