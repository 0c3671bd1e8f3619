#include "shell/LoginStore.h"

#include "contacts/ContactStore.h"

#include "platform/Db.h"
#include "platform/Ini.h"
#include "platform/PasswordHash.h"
#include "platform/Seams.h"
#include "tasks/TaskStore.h"
#include "ui/Helpers.h"
#include "ui/Lunar.h"

namespace LoginStore {

QString defaultPassword()
{
    return ReadIni(QStringLiteral("option"), QStringLiteral("defaultpassword"),
                   ProgramFolder::file(QStringLiteral("comm.ini")));
}

bool passwordIsDefault()
{
    QSqlQuery q = Db::exec(QStringLiteral("select password from user where id=1"));
    if (!Db::next(q))
        return true;
    // Read from the stored text: no hash runs before the login window is shown.
    return !defaultPassword().isEmpty() && PasswordHash::isDelivered(Db::text(q.value(0)));
}

bool checkPassword(const QString& typed)
{
    const QString password = vbTrim(typed);
    // An empty text never matches; hashing it would only cost time.
    return !password.isEmpty() && checkLoginPassword(password);
}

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

QDate lastLoginDate()
{
    return Db::date(Db::scalar(QStringLiteral("select logindate from user where id=1")));
}

bool runFirstLoginDuties(const QDate& today)
{
    Db::Transaction t;
    const QDate last = lastLoginDate();
    if (last.isValid() && last >= today) {
        t.commit(); // nothing to do today; a plain read, not a failure
        return false;
    }
    Db::change(QStringLiteral("update user set logindate=?, xiangdao=0 where id=1"), {Db::dateText(today)});
    TaskStore::clearKeyMarks();
    const QStringList reminders = solarBirthdayReminders(today) + lunarBirthdayReminders(today);
    for (const QString& text : reminders)
        TaskStore::addBirthdayTask(text);
    t.commit();
    return true;
}

QStringList solarBirthdayReminders(const QDate& today)
{
    QStringList texts;
    for (const ContactStore::Birthday& b : ContactStore::solarBirthdaysOn(today.addDays(3)))
        texts << QStringLiteral("三天后是") + b.name + QStringLiteral("的生日（公历") + b.text +
                     QStringLiteral("）！");
    return texts;
}

QStringList lunarBirthdayReminders(const QDate& today)
{
    const QString monthDay = LunarMonthDay(today.addDays(3));
    // Outside the lunar table there is no text, and an empty one would match every contact.
    if (monthDay.isEmpty())
        return {};
    QStringList texts;
    for (const ContactStore::Birthday& b : ContactStore::lunarBirthdaysEndingWith(monthDay))
        texts << QStringLiteral("三天后是") + b.name + QStringLiteral("的生日（") + b.text +
                     QStringLiteral("）！");
    return texts;
}

int popupMinutes()
{
    return static_cast<int>(Db::integer(Db::scalar(QStringLiteral("select tanchu from user where id=1"))));
}

bool askPasswordOnRestore()
{
    return Db::flag(Db::scalar(QStringLiteral("select mima from user where id=1")));
}

} // namespace LoginStore
