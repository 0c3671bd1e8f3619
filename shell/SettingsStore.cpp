#include "shell/SettingsStore.h"

#include "platform/Db.h"
#include "platform/PasswordHash.h"

namespace SettingsStore {

void setLoginPassword(const QString& password)
{
    Db::exec(QStringLiteral("update user set password=? where id=1"), {PasswordHash::hash(password)});
}

bool checkLoginPassword(const QString& password)
{
    const QString stored = Db::text(Db::scalar(QStringLiteral("select password from user where id=1")));
    if (!PasswordHash::verify(password, stored))
        return false;
    // A hash of an older build is written anew once, so later logins take the shorter check. The
    // password was right: a failed write (the other program holding the file) leaves the old hash
    // for the next login and does not refuse this one.
    if (PasswordHash::needsRehash(stored)) {
        try {
            Db::exec(QStringLiteral("update user set password=? where id=1 and password=?"),
                     {PasswordHash::rehash(password, stored), stored});
        } catch (const DbError&) {
        }
    }
    return true;
}

bool askPasswordOnRestore()
{
    return Db::flag(Db::scalar(QStringLiteral("select mima from user where id=1")));
}

} // namespace SettingsStore
