#include "platform/PasswordHash.h"

#include "platform/Db.h"

#include <sodium.h>

namespace {
void ensureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw DbError(QStringLiteral("密码库无法初始化"));
}
} // namespace

namespace PasswordHash {

QString fold(const QString& password)
{
    QString folded = password;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

// Argon2id with 19 MiB and two passes (one of the settings OWASP gives as equal in strength): a
// login waits for one check, and with the interactive preset's 64 MiB that alone was most of it.
constexpr unsigned long long kOps = 2;
constexpr size_t kMemory = 19u * 1024u * 1024u;
// The delivered password's hash takes one pass more; nothing else tells it apart.
constexpr unsigned long long kDeliveredOps = kOps + 1;
// Hashes written before: the interactive preset (64 MiB), the delivered one with one pass more.
constexpr size_t kOldMemory = 64u * 1024u * 1024u;

static QString hashWith(const QString& password, unsigned long long ops)
{
    ensureSodium();
    const QByteArray plain = fold(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()), ops,
                              kMemory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw DbError(QStringLiteral("内存不足，无法计算密码"));
    return QString::fromLatin1(out);
}

static QString prefix(size_t memory, unsigned long long ops)
{
    return QStringLiteral("$argon2id$v=19$m=%1,t=%2,p=1$").arg(memory / 1024).arg(ops);
}

QString hash(const QString& password)
{
    return hashWith(password, kOps);
}

QString hashDelivered(const QString& password)
{
    return hashWith(password, kDeliveredOps);
}

bool isDelivered(const QString& stored)
{
    return stored.startsWith(prefix(kMemory, kDeliveredOps)) ||
           stored.startsWith(prefix(kOldMemory, kDeliveredOps));
}

bool needsRehash(const QString& stored)
{
    return !stored.startsWith(prefix(kMemory, kOps)) && !stored.startsWith(prefix(kMemory, kDeliveredOps));
}

QString rehash(const QString& password, const QString& stored)
{
    return isDelivered(stored) ? hashDelivered(password) : hash(password);
}

bool verify(const QString& password, const QString& stored)
{
    ensureSodium();
    const QByteArray s = stored.toLatin1();
    if (s.isEmpty() || s.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = fold(password).toUtf8();
    return crypto_pwhash_str_verify(s.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0;
}

} // namespace PasswordHash
