#pragma once
// Row 1 of table user, its one reader and writer: the login password (kept only as an Argon2id hash),
// the day's first-login duties (stamping the day, clearing the key-task marks and the birthday
// reminders of contacts) and the options the main frame and the tray read.

#include <QDate>
#include <QString>
#include <QStringList>

namespace LoginStore {

// The login password the program is delivered with (comm.ini), "" when the file does not say.
QString defaultPassword();
// True when row 1 still holds the delivered password (or there is no row 1 to say otherwise).
bool passwordIsDefault();
// The typed text, stripped of surrounding blanks, against row 1's password; letter case is not compared.
bool checkPassword(const QString& typed);
// Stores the hash of `password` as the login password. Throws DbError.
void setLoginPassword(const QString& password);
// True when `password` is the login password (letter case is not compared); a hash of an older
// build is then written anew with the current work parameters. Throws DbError.
bool checkLoginPassword(const QString& password);

// Day of the last first login of a day (user.logindate of row 1); invalid when empty.
QDate lastLoginDate();
// On the first login of `today` (today later than logindate, or logindate empty): stamps the day,
// gives every task "no key task", and adds the birthday tasks of birthdayReminders(today), all in one
// transaction. Returns true when the duties ran. Throws DbError (and then nothing is written).
bool runFirstLoginDuties(const QDate& today);

// Reminder texts for contacts whose birthday is three days after `today`: first every contact whose
// solar birthday falls on that month and day, then every contact whose lunar birthday text ends with
// the lunar month and day of that date (none when the date has no lunar text). In id order each.
QStringList solarBirthdayReminders(const QDate& today);
QStringList lunarBirthdayReminders(const QDate& today);

// user.tanchu of row 1: minutes between journal pop-ups, 0 = never.
int popupMinutes();
// user.mima of row 1: ask for the password before a window is restored from the tray.
bool askPasswordOnRestore();

} // namespace LoginStore
