#pragma once
// Row 1 of table user: the login password (kept only as an Argon2id hash) and the flag that asks
// for it before a window is restored from the tray.

#include <QString>

namespace SettingsStore {
// Stores the hash of `password` as the login password. Throws DbError.
void setLoginPassword(const QString& password);
// True when `password` is the login password (letter case is not compared); a hash of an older
// build is then written anew with the current work parameters. Throws DbError.
bool checkLoginPassword(const QString& password);
// user.mima of row 1: ask for the password before a window is restored from the tray.
bool askPasswordOnRestore();
} // namespace SettingsStore
