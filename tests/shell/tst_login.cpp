/*
 * Exercises the login window from the click down to the database: which passwords are accepted,
 * what opens or closes afterwards, and the duties that the first login of a day carries out. Each
 * test seeds contacts and tasks through the small helpers, logs in through the real widgets or
 * calls LoginStore directly, then reads back the task titles, myday values and last login date.
 * The harness holds the state a test works on, namely the clock, the recorded messages and opened
 * pages, and the count of program ends. Seeding has to come before the login, because the duties
 * run as part of it.
 */
#include "ShellHarness.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "shell/LoginStore.h"
#include "shell/frmlogin.h"
#include "ui/Lunar.h"
#include "ui/Site.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Ordered by id, so titles come back in the order they were inserted. The expected lists rely on
// that to check the order of the reminders as well as their wording.
QStringList taskTitles()
{
    QStringList titles;
    QSqlQuery q = Db::exec(QStringLiteral("select title from renwu order by id"));
    while (q.next())
        titles << q.value(0).toString();
    return titles;
}

// An empty birthday or nongli is stored as SQL null, not as an empty string, so a contact can lack
// either date or both.
qint64 addContact(const QString& name, const QString& birthday, const QString& nongli)
{
    return Db::insert(QStringLiteral("insert into renji (name, birthday, nongli) values (?, ?, ?)"),
                      {name, birthday.isEmpty() ? QVariant() : QVariant(birthday),
                       nongli.isEmpty() ? QVariant() : QVariant(nongli)});
}

// The task's day is fixed at 2026-12-13 whatever the harness clock says; only the title and myday
// vary.
qint64 addTask(const QString& title, int myday)
{
    return Db::insert(
        QStringLiteral("insert into renwu (title, grop, today, myday) values (?, 5, '2026-12-13', ?)"),
        {title, myday});
}

// A null myday or an unknown id would also read as 0, so the tests compare against nonzero values.
int myday(qint64 id)
{
    return Db::scalar(QStringLiteral("select myday from renwu where id=?"), {id}).toInt();
}
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    frmlogin* login()
    {
        frmlogin* w = Windows::get<frmlogin>();
        w->show();
        return w;
    }
    // Replaces whatever the box already holds, including a password filled in beforehand. An
    // accepted login unloads the window, so w must not be used after that.
    void typeAndLogin(frmlogin* w, const QString& text)
    {
        w->txtPassword->setText(text);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
    }

private slots:
    // QTest calls this before each test function and again before each data row, so a password
    // stored by one row never reaches the next.
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void windowAsDelivered()
    {
        frmlogin* w = login();
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvel时间管理软件 V4.81"));
        QCOMPARE(w->Label1->text(), QStringLiteral("密码："));
        QCOMPARE(w->Command1->text(), QStringLiteral("登录"));
        QCOMPARE(w->Label2->text(), QStringLiteral("第一次登录，请直接点登录按钮"));
        QCOMPARE(w->txtPassword->echoMode(), QLineEdit::Password);
        // The delivered password is in the box, so a first login needs one click.
        QCOMPARE(w->txtPassword->text(), Fixture::defaultPassword());
        QCOMPARE(Fixture::defaultPassword().size(), 5);
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

        // The hint label also works as a link: one click asks the desktop for exactly one page,
        // and the harness records the address.
        QTest::mouseClick(w->Label2, Qt::LeftButton);
        QCOMPARE(h->fixture.desktop().opened, QList<QUrl>{Site::pageUrl(QString())});
    }

    void changedPasswordEmptiesTheBox()
    {
        LoginStore::setLoginPassword(QStringLiteral("Abc_123"));
        QVERIFY(login()->txtPassword->text().isEmpty());
    }

    // An empty stored value leaves the delivered password in force. The rows fix the comparison
    // rules: surrounding spaces are ignored, letter case does not matter, and the rest has to
    // match in full.
    void passwords_data()
    {
        QTest::addColumn<QString>("stored"); // empty: the delivered one
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString preset = Fixture::defaultPassword();
        QTest::newRow("default") << QString() << preset << true;
        QTest::newRow("blanks around")
            << QString() << QStringLiteral("  ") + preset + QStringLiteral(" ") << true;
        QTest::newRow("wrong") << QString() << QStringLiteral("12345") << false;
        QTest::newRow("empty") << QString() << QString() << false;
        QTest::newRow("blanks only") << QString() << QStringLiteral("   ") << false;
        // Only spaces are stripped. A leading tab counts as part of the password and makes it
        // wrong.
        QTest::newRow("tab is no blank") << QString() << QStringLiteral("\t") + preset << false;
        // Quotes are plain characters here: this row and the next must end in the ordinary
        // wrong-password message, not in a database error.
        QTest::newRow("injection") << QString() << QStringLiteral("' or '1'='1") << false;
        QTest::newRow("quote after") << QString() << preset + QStringLiteral("'") << false;
        QTest::newRow("other case") << QStringLiteral("Abc_123") << QStringLiteral("aBC_123") << true;
        QTest::newRow("same case") << QStringLiteral("Abc_123") << QStringLiteral("Abc_123") << true;
        QTest::newRow("old default after change") << QStringLiteral("Abc_123") << preset << false;
        QTest::newRow("prefix") << QStringLiteral("Abc_123") << QStringLiteral("Abc_12") << false;
    }
    void passwords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        if (!stored.isEmpty())
            LoginStore::setLoginPassword(stored);
        frmlogin* w = login();
        typeAndLogin(w, typed);
        if (accepted) {
            QVERIFY(h->fixture.messages().shown.isEmpty());
            QVERIFY(Windows::find<MDIfrm>());
            QVERIFY(!Windows::find<frmlogin>()); // the frame's opening unloads the login window
            QCOMPARE(LoginStore::lastLoginDate(), QDate(2026, 12, 13));
        } else {
            QCOMPARE(h->fixture.messages().texts(), QStringList{QStringLiteral("密码错误，请重新填写！")});
            QVERIFY(!Windows::find<MDIfrm>());
            QCOMPARE(Windows::find<frmlogin>(), w);
            QCOMPARE(w->txtPassword->text(), typed); // kept as typed for the next try
            // A fresh database starts with this date. A refused login leaves it alone, so it does
            // not use up the day's first login.
            QCOMPARE(LoginStore::lastLoginDate(), QDate(2020, 1, 1));
        }
    }

    // Return on the main keyboard and Enter on the keypad are separate key codes in Qt, so each is
    // tried once: the first with a wrong password, the second with the right one.
    void enterLogsInLikeTheButton()
    {
        frmlogin* w = login();
        w->txtPassword->setText(QStringLiteral("nope"));
        QTest::keyClick(w->txtPassword, Qt::Key_Return);
        QCOMPARE(h->fixture.messages().texts(), QStringList{QStringLiteral("密码错误，请重新填写！")});
        w->txtPassword->setText(Fixture::defaultPassword());
        QTest::keyClick(w->txtPassword, Qt::Key_Enter);
        QVERIFY(Windows::find<MDIfrm>());
        // Still the one message from the failed try; the successful login adds none.
        QCOMPARE(h->fixture.messages().shown.size(), 1);
    }

    void closingWithoutLoginEndsTheProgram()
    {
        login()->close();
        QCOMPARE(h->ended, 1);
    }

    // Logs in three times: first on 12-13, again the same day, then on 12-14. The first login of a
    // day sets the key tasks' myday to 5, puts xiangdao back to 0 and adds a task for each
    // birthday three days ahead.
    void firstLoginDutiesOncePerDay()
    {
        // today 2026-12-13: birthdays on 12-16 are three days away.
        const QString lunar = LunarMonthDay(QDate(2026, 12, 16));
        // An empty text would be stored as null by addContact, and the lunar cases below would
        // then test nothing.
        QVERIFY(!lunar.isEmpty());
        const qint64 key1 = addTask(QStringLiteral("要事一"), 1);
        const qint64 key3 = addTask(QStringLiteral("要事三"), 3);
        Db::exec(QStringLiteral("update user set xiangdao=7 where id=1"));
        addContact(QStringLiteral("张三"), QStringLiteral("1990-12-16"), QString());
        // Matches by both calendars and so gets two reminders. The lunar text matches although a
        // year stands before it, because only the end is compared; the quote in the name must
        // survive into the title.
        addContact(QStringLiteral("李'四"), QStringLiteral("1985-12-16"), QStringLiteral("1985年") + lunar);
        addContact(QStringLiteral("王五"), QString(), lunar + QStringLiteral("生")); // not at the end
        addContact(QStringLiteral("赵六"), QStringLiteral("1990-12-17"), QString());
        addContact(QStringLiteral("钱七"), QString(), QString());
        addContact(QStringLiteral("孙八"), QString(), lunar);
        addContact(QStringLiteral("周九"), QStringLiteral("1992-12-16 08:00:00"), QString()); // with a time

        typeAndLogin(login(), Fixture::defaultPassword());
        QVERIFY(Windows::find<MDIfrm>());
        // The two existing tasks come first, then the solar reminders in contact order, then the
        // lunar ones. A time stored with a birthday is dropped from the title, while lunar text is
        // quoted as stored.
        const QStringList expected{
            QStringLiteral("要事一"),
            QStringLiteral("要事三"),
            QStringLiteral("三天后是张三的生日（公历1990-12-16）！"),
            QStringLiteral("三天后是李'四的生日（公历1985-12-16）！"),
            QStringLiteral("三天后是周九的生日（公历1992-12-16）！"),
            QStringLiteral("三天后是李'四的生日（1985年") + lunar + QStringLiteral("）！"),
            QStringLiteral("三天后是孙八的生日（") + lunar + QStringLiteral("）！"),
        };
        QCOMPARE(taskTitles(), expected);
        QCOMPARE(myday(key1), 5);
        QCOMPARE(myday(key3), 5);
        QCOMPARE(LoginStore::lastLoginDate(), QDate(2026, 12, 13));
        QCOMPARE(Db::scalar(QStringLiteral("select xiangdao from user where id=1")).toInt(), 0);
        QSqlQuery q =
            Db::exec(QStringLiteral("select today, grop, rwtype, zhuangtai, myday, type1, intime, weipai "
                                    "from renwu where title like '三天后%'"));
        int rows = 0;
        while (q.next()) {
            ++rows;
            QCOMPARE(q.value(0).toString(), QStringLiteral("2026-12-13"));
            QCOMPARE(q.value(1).toInt(), 5);
            QCOMPARE(q.value(2).toString(), QStringLiteral("其他"));
            QCOMPARE(q.value(3).toInt(), 0);
            QCOMPARE(q.value(4).toInt(), 5);
            QCOMPARE(q.value(5).toInt(), 0);
            QVERIFY(q.value(6).isNull());
            QVERIFY(q.value(7).isNull());
        }
        // Three solar and two lunar reminders. The count also keeps the loop above from passing on
        // an empty result.
        QCOMPARE(rows, 5);

        // A second login the same day repeats nothing.
        Db::exec(QStringLiteral("update renwu set myday=2 where id=?"), {key1});
        // The main window of the previous login is still open; left there, it would satisfy the
        // check below even if this login failed.
        ShellHarness::closeEverything();
        typeAndLogin(login(), Fixture::defaultPassword());
        QVERIFY(Windows::find<MDIfrm>());
        QCOMPARE(taskTitles(), expected);
        // Had the duties run again, the 2 set above would be back at 5.
        QCOMPARE(myday(key1), 2);

        // The next day is a first login again: 12-17 is three days away now.
        h->fixture.setNow(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        ShellHarness::closeEverything();
        typeAndLogin(login(), Fixture::defaultPassword());
        // Skips the seven titles already checked, so exactly one new reminder may follow them.
        QCOMPARE(taskTitles().mid(expected.size()),
                 QStringList{QStringLiteral("三天后是赵六的生日（公历1990-12-17）！")});
        QCOMPARE(myday(key1), 5);
        QCOMPARE(LoginStore::lastLoginDate(), QDate(2026, 12, 14));
    }

    // Each day is three before the date of interest: 26 February leads to the 29th in 2028 but to
    // 1 March in 2027, and 29 December 2026 leads to 1 January 2027.
    void solarBirthdays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("reminders");
        const QString leap = QStringLiteral("三天后是闰日的生日（公历2000-02-29）！");
        const QString march = QStringLiteral("三天后是三月的生日（公历1999-03-01）！");
        QTest::newRow("29 February in a leap year") << QDate(2028, 2, 26) << QStringList{leap};
        QTest::newRow("no 29 February otherwise") << QDate(2027, 2, 26) << QStringList{march};
        QTest::newRow("across the year end")
            << QDate(2026, 12, 29) << QStringList{QStringLiteral("三天后是元旦的生日（公历1980-01-01）！")};
    }
    // All three contacts exist in each row, so the exact list also shows that the other two are
    // left out. The day is passed in directly, without a login.
    void solarBirthdays()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, reminders);
        addContact(QStringLiteral("闰日"), QStringLiteral("2000-02-29"), QString());
        addContact(QStringLiteral("三月"), QStringLiteral("1999-03-01"), QString());
        addContact(QStringLiteral("元旦"), QStringLiteral("1980-01-01"), QString());
        QCOMPARE(LoginStore::solarBirthdayReminders(today), reminders);
    }

    void noLunarTextNoLunarReminders()
    {
        // Three days after the table's last day there is no lunar date: nobody gets a lunar reminder,
        // and the rest of the duties still run.
        const QDate today = lunarTableLastDay();
        h->fixture.setNow(QDateTime(today, QTime(9, 0)));
        QVERIFY(LunarMonthDay(today.addDays(3)).isEmpty());
        addContact(QStringLiteral("甲"), QString(), QStringLiteral("腊月三十"));
        // Any text ends with the empty string, so a plain comparison of endings would match even
        // this entry.
        addContact(QStringLiteral("乙"), QString(), QStringLiteral("x"));
        // Born thirty years before the target day, so the solar reminder is still due.
        addContact(QStringLiteral("丙"), today.addDays(3).addYears(-30).toString(Qt::ISODate), QString());
        const qint64 key = addTask(QStringLiteral("要事"), 2);
        QVERIFY(LoginStore::runFirstLoginDuties(today));
        QCOMPARE(taskTitles(), (QStringList{QStringLiteral("要事"),
                                            QStringLiteral("三天后是丙的生日（公历") +
                                                today.addDays(3).addYears(-30).toString(Qt::ISODate) +
                                                QStringLiteral("）！")}));
        QCOMPARE(myday(key), 5);
    }

    // The duties take effect together or not at all: when reading the contacts fails, the key task
    // keeps its 1, no reminder is added and the login date stays. The same login window remains
    // open and the main window does not appear.
    void failedDutiesWriteNothing()
    {
        const qint64 key = addTask(QStringLiteral("要事"), 1);
        addContact(QStringLiteral("张三"), QStringLiteral("1990-12-16"), QString());
        // The birthday step fails half way (the contacts cannot be read).
        Db::exec(QStringLiteral("drop table renji"));
        frmlogin* w = login();
        typeAndLogin(w, Fixture::defaultPassword());
        QCOMPARE(h->fixture.messages().shown.size(), 1);
        QVERIFY(h->fixture.messages().last().startsWith(QStringLiteral("数据库操作没有完成")));
        QCOMPARE(LoginStore::lastLoginDate(), QDate(2020, 1, 1));
        QCOMPARE(myday(key), 1);
        QCOMPARE(taskTitles(), QStringList{QStringLiteral("要事")});
        QVERIFY(!Windows::find<MDIfrm>());
        QCOMPARE(Windows::find<frmlogin>(), w);
    }
};

QUORVEL_TEST(TestLogin)
#include "tst_login.moc"
