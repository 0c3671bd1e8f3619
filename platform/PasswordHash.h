#pragma once
// Login passwords are kept only as Argon2id hashes. ASCII letters are folded to lower case
// first, because the login compares passwords without regard to letter case.

#include <QString>

namespace PasswordHash {
QString hash(const QString& password);
bool verify(const QString& password, const QString& stored);
QString fold(const QString& password);
} // namespace PasswordHash
