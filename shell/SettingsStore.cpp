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
    return PasswordHash::verify(password, stored);
}

bool askPasswordOnRestore()
{
    return Db::flag(Db::scalar(QStringLiteral("select mima from user where id=1")));
}

} // namespace SettingsStore
