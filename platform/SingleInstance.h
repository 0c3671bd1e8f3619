#pragma once
// One running copy per program folder, held by a lock file beside the database.

#include <QString>
#include <memory>

class QLockFile;

class SingleInstance
{
public:
    enum class Outcome {
        Held,       // this process now holds the lock
        Running,    // a live copy holds it
        NotWritable // the lock file cannot be made: the folder cannot be written
    };

    // `name` is the lock file's name inside `folder`.
    SingleInstance(const QString& folder, const QString& name);
    ~SingleInstance();
    Outcome lock();
    // True when this process now holds the lock.
    bool tryLock() { return lock() == Outcome::Held; }
    // Message for NotWritable, naming the folder.
    QString notWritableText() const;

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};
