#pragma once
// Login passwords are kept only as Argon2id hashes. ASCII letters are folded to lower case
// first, because the login compares passwords without regard to letter case.

#include <QString>

namespace PasswordHash {
QString hash(const QString& password);
// The hash a new database is delivered with. It differs from hash() in one work parameter, so
// "the password is still the delivered one" is read from the stored text without hashing (a
// hash takes long enough to hold up the login window).
QString hashDelivered(const QString& password);
bool isDelivered(const QString& stored);
bool verify(const QString& password, const QString& stored);
// True for a hash written with other work parameters than hash() and hashDelivered() use now.
bool needsRehash(const QString& stored);
// The hash of `password` (verified against `stored`) with today's parameters, still the delivered
// kind when `stored` is.
QString rehash(const QString& password, const QString& stored);
QString fold(const QString& password);
} // namespace PasswordHash
