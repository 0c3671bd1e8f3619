/*
 * Keeps secrets in a map and answers with SecretStore status codes, so a test can switch the store
 * off, plant entries or count calls through the public fields.
 */
#pragma once
// In-memory secret store for tests; `available = false` plays a desktop without one.

#include "platform/SecretStore.h"

#include <QMap>

class MemorySecretStore : public SecretStore
{
public:
    QMap<QString, QString> secrets;
    bool available = true;
    int writes = 0; // attempts, also while unavailable
    int removes = 0;

    Status read(const QString& key, QString& secret) override
    {
        // Cleared first, so a failed read leaves the caller an empty string rather than its old
        // value.
        secret.clear();
        if (!available)
            return Unavailable;
        if (!secrets.contains(key))
            return NotFound;
        secret = secrets.value(key);
        return Ok;
    }
    Status write(const QString& key, const QString& secret) override
    {
        ++writes;
        if (!available)
            return Unavailable;
        secrets.insert(key, secret);
        return Ok;
    }
    Status remove(const QString& key) override
    {
        ++removes;
        if (!available)
            return Unavailable;
        // Removing a key that was not stored still gives Ok.
        secrets.remove(key);
        return Ok;
    }
    QString error() const override { return available ? QString() : QStringLiteral("no secret store"); }
};
