/*
 * Reads, writes and removes passwords in the desktop's secret store and gives callers a plain
 * status in place of a signal. Each operation builds a QtKeychain job on the stack and hands it to
 * run(), which looks for a provider on the session bus, waits for the job in a local event loop
 * and maps its error to a Status. The store in use sits in one static slot, filled on first use
 * and replaced by install().
 */
#include "platform/SecretStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// QtKeychain reports only "unknown error" when the desktop has no secret service, so look first:
// a Secret Service provider or KWallet, running or activatable on the session bus.
bool desktopHasSecretService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QStringList services{QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                               QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
    for (const QString& name : services) {
        if (bus.interface()->isServiceRegistered(name))
            return true;
    }
    // Reached when none of the names is running: a service the bus can start on demand counts as
    // present too.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    if (activatable.isValid()) {
        for (const QString& name : services) {
            if (activatable.value().contains(name))
                return true;
        }
    }
    return false;
}

class KeychainStore : public SecretStore
{
public:
    Status read(const QString& key, QString& secret) override
    {
        QKeychain::ReadPasswordJob job(SecretStore::service());
        // The job lives on the stack, so it must not delete itself when it finishes.
        job.setAutoDelete(false);
        job.setKey(key);
        Status status = run(job);
        // Any status but Ok empties the caller's text, so an old value cannot pass for the secret.
        secret = status == Ok ? job.textData() : QString();
        return status;
    }

    Status write(const QString& key, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(SecretStore::service());
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(secret);
        return run(job);
    }

    Status remove(const QString& key) override
    {
        QKeychain::DeletePasswordJob job(SecretStore::service());
        job.setAutoDelete(false);
        job.setKey(key);
        Status status = run(job);
        return status == NotFound ? Ok : status;
    }

    QString error() const override { return m_error; }

private:
    // The jobs report through a signal; wait for it in a local loop so callers get a plain answer.
    Status run(QKeychain::Job& job)
    {
        if (!desktopHasSecretService()) {
            m_error = QStringLiteral("no secret service on the session bus");
            return Unavailable;
        }
        QEventLoop loop;
        // A job may finish inside start(), before the loop runs; quit() would then have no effect
        // and exec() would wait for ever. User input is held back during the wait, but other
        // events are still handled, so other code can run before this returns.
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job.start();
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_error = job.errorString();
        switch (job.error()) {
        case QKeychain::NoError:
            m_error.clear();
            return Ok;
        case QKeychain::EntryNotFound:
            return NotFound;
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
        case QKeychain::AccessDenied:
        case QKeychain::AccessDeniedByUser:
            return Unavailable;
        default:
            return Failed;
        }
    }

    // Detail of the last run(): emptied by success, replaced by any other outcome, NotFound
    // included.
    QString m_error;
};

std::unique_ptr<SecretStore>& current()
{
    static std::unique_ptr<SecretStore> store;
    if (!store)
        store = std::make_unique<KeychainStore>();
    return store;
}

} // namespace

SecretStore& SecretStore::instance()
{
    return *current();
}

void SecretStore::install(std::unique_ptr<SecretStore> store)
{
    // The store held before is destroyed here, so a reference from instance() must not be kept
    // across this call.
    current() = store ? std::move(store) : std::make_unique<KeychainStore>();
}

QString SecretStore::service()
{
    return QStringLiteral("quorvel");
}
