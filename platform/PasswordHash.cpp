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

static QString hashWith(const QString& password, unsigned long long ops)
{
    ensureSodium();
    const QByteArray plain = fold(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()), ops,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DbError(QStringLiteral("内存不足，无法计算密码"));
    return QString::fromLatin1(out);
}

static const unsigned long long kDeliveredOps = crypto_pwhash_OPSLIMIT_INTERACTIVE + 1;

QString hash(const QString& password)
{
    return hashWith(password, crypto_pwhash_OPSLIMIT_INTERACTIVE);
}

QString hashDelivered(const QString& password)
{
    return hashWith(password, kDeliveredOps);
}

bool isDelivered(const QString& stored)
{
    const QString params = QStringLiteral("$argon2id$v=19$m=%1,t=%2,p=1$")
                               .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
                               .arg(kDeliveredOps);
    return stored.startsWith(params);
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
