#pragma once
// Passwords of outside services live in the desktop's secret store, never in the database file.
// The real store is QtKeychain (Secret Service / KWallet), run synchronously; tests install an
// in-memory double.

#include <QString>
#include <memory>

class SecretStore
{
public:
    enum Status {
        Ok,
        NotFound,    // nothing stored under the key
        Unavailable, // the desktop offers no secret store (or refused access)
        Failed       // anything else; see error()
    };

    virtual ~SecretStore() = default;
    virtual Status read(const QString& key, QString& secret) = 0;
    virtual Status write(const QString& key, const QString& secret) = 0;
    // Removing a key that holds nothing counts as Ok.
    virtual Status remove(const QString& key) = 0;
    // Detail of the last failure, for messages.
    virtual QString error() const = 0;

    static SecretStore& instance();
    static void install(std::unique_ptr<SecretStore> store); // null restores the real one
    // The service name the program's secrets are filed under.
    static QString service();
};
