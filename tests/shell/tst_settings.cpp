/*
 * Drives the settings page through its real buttons and checks what ends up in the user table, the
 * recorded messages and the open windows. A new Fixture and page are built for each test and taken
 * down in reverse order. The password tests type into Text5, press Command4 and read row 1 of user
 * back, directly through storedPassword() and through LoginStore. The rehash test leaves the page
 * alone and feeds LoginStore a hash made with libsodium. The last test presses Command5 and
 * Command6 twice each and finds the tour and the tutorial through Windows.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/Ini.h"
#include "platform/PasswordHash.h"
#include "shell/FrmAD.h"
#include "shell/FrmHelp.h"
#include "shell/Frmzc.h"
#include "shell/LoginStore.h"
#include "ui/Windows.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <sodium.h>

class TestSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // A QPointer turns null when the page is destroyed, which is what lets a test assert that the
    // page is still there after a failed save.
    QPointer<Frmzc> page;

    QString storedPassword()
    {
        return Db::text(Db::scalar(QStringLiteral("select password from user where id=1")));
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        page = new Frmzc;
        page->show();
    }
    void cleanup()
    {
        // Deleting through the QPointer does nothing if the page is already gone. The fixture goes
        // last because it was there before the page and the windows.
        delete page;
        Windows::closeAll();
        f.reset();
    }

    // An empty message marks a row that must be accepted; stored is then the plain text that must
    // verify against the new hash. In refused rows stored is not used.
    void passwordRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // "" when the password is taken
        QTest::addColumn<QString>("stored");
        const QString empty = QStringLiteral("请输入要更改的登录密码！");
        const QString shortText = QStringLiteral("密码需要大于5位！");
        const QString badChar = QStringLiteral("密码必须由数字、英文字母或下划线组成！");
        QTest::newRow("empty") << QString() << empty << QString();
        // Six blanks would satisfy the length rule, so this row shows that trimming comes before
        // the emptiness check.
        QTest::newRow("only spaces") << QStringLiteral("      ") << empty << QString();
        QTest::newRow("spaces around")
            << QStringLiteral("  abc123  ") << QString() << QStringLiteral("abc123");
        QTest::newRow("exactly six") << QStringLiteral("ab_12Z") << QString() << QStringLiteral("ab_12Z");
        QTest::newRow("upper case") << QStringLiteral("ABCDEFG") << QString() << QStringLiteral("ABCDEFG");
        QTest::newRow("five") << QStringLiteral("abc12") << shortText << QString();
        // This text breaks two rules, three characters and a quote. Expecting the length message
        // fixes the order: length first, then characters.
        QTest::newRow("short with quote") << QStringLiteral("a'b") << shortText << QString();
        QTest::newRow("inner space") << QStringLiteral("abc 1234") << badChar << QString();
        // Trimming takes blanks but not tabs, so seven characters reach the character check and
        // the tab is refused there.
        QTest::newRow("tab is no space") << QStringLiteral("\tabc123") << badChar << QString();
        QTest::newRow("chinese") << QStringLiteral("密码密码密码") << badChar << QString();
        // Letters outside ASCII must fail, so the character rule cannot rest on a Unicode test
        // such as QChar::isLetter.
        QTest::newRow("full width") << QStringLiteral("ａｂｃｄｅｆ") << badChar << QString();
        QTest::newRow("punctuation") << QStringLiteral("abc-123") << badChar << QString();
        QTest::newRow("quote") << QStringLiteral("abc'123") << badChar << QString();
    }

    void passwordRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // The note-service rows and the restore flag must not be touched by a change.
        Db::exec(QStringLiteral("update user set mima=1 where id=1"));
        Db::exec(QStringLiteral("insert into user (password, jiuxing) values (?, 101)"),
                 {QStringLiteral("me@x.cn")});
        Db::exec(QStringLiteral("insert into user (password, jiuxing) values (?, 102)"),
                 {QStringLiteral("secret")});
        // Read after the seeding, so that a refused password can be compared with exactly what row
        // 1 held before the click.
        const QString before = storedPassword();

        page->Text5->setText(typed);
        QTest::mouseClick(page->Command4, Qt::LeftButton);

        if (message.isEmpty()) {
            QVERIFY(f->messages().shown.isEmpty());
            const QString hash = storedPassword();
            QVERIFY(hash != stored);
            // An accepted row needs a non-empty stored text, because contains() is true for an
            // empty string and this check would then fail.
            QVERIFY(!hash.contains(stored));
            QVERIFY(PasswordHash::verify(stored, hash));
            QVERIFY(LoginStore::checkLoginPassword(stored));
            QVERIFY(!LoginStore::checkLoginPassword(Fixture::defaultPassword()));
            QCOMPARE(page->Text5->text(), typed); // the box keeps its text
        } else {
            QCOMPARE(f->messages().texts(), QStringList{message});
            QCOMPARE(storedPassword(), before);
            QVERIFY(LoginStore::checkLoginPassword(Fixture::defaultPassword()));
        }
        QVERIFY(LoginStore::askPasswordOnRestore());
        QCOMPARE(Db::scalar(QStringLiteral("select password from user where jiuxing=101")).toString(),
                 QStringLiteral("me@x.cn"));
        QCOMPARE(Db::scalar(QStringLiteral("select password from user where jiuxing=102")).toString(),
                 QStringLiteral("secret"));
    }

    // Saving the same text twice must pass silently both times. Login ignores letter case but not
    // length: Good_Pass lacks the final 1 and is refused.
    void sameTextAgainAndCaseBlindLogin()
    {
        page->Text5->setText(QStringLiteral("Good_Pass1"));
        QTest::mouseClick(page->Command4, Qt::LeftButton);
        QTest::mouseClick(page->Command4, Qt::LeftButton);
        QVERIFY(f->messages().shown.isEmpty());
        QVERIFY(LoginStore::checkLoginPassword(QStringLiteral("good_pass1")));
        QVERIFY(LoginStore::checkLoginPassword(QStringLiteral("GOOD_PASS1")));
        QVERIFY(!LoginStore::checkLoginPassword(QStringLiteral("Good_Pass")));
    }

    // Hashes of an older build (64 MiB) still log in and are written anew, the delivered one as the
    // delivered kind; a wrong password writes nothing.
    void olderHashesAreRewrittenAtLogin_data()
    {
        QTest::addColumn<bool>("delivered");
        QTest::newRow("own password") << false;
        QTest::newRow("delivered password") << true;
    }
    void olderHashesAreRewrittenAtLogin()
    {
        QFETCH(bool, delivered);
        QVERIFY(sodium_init() >= 0);
        // The hash is made from lower-case text while the login below uses a capital S, so the
        // login has to fold the typed text to lower case before verifying.
        const QByteArray plain = QByteArrayLiteral("secret_1");
        char old[crypto_pwhash_STRBYTES];
        // delivered counts as 0 or 1 here, so the delivered row gets one more pass than the plain
        // interactive limit. That is the one parameter in which the two rows differ, and
        // isDelivered() has to tell them apart by it.
        QCOMPARE(crypto_pwhash_str(old, plain.constData(), plain.size(),
                                   crypto_pwhash_OPSLIMIT_INTERACTIVE + delivered,
                                   crypto_pwhash_MEMLIMIT_INTERACTIVE),
                 0);
        Db::exec(QStringLiteral("update user set password=? where id=1"), {QString::fromLatin1(old)});
        QCOMPARE(PasswordHash::isDelivered(QString::fromLatin1(old)), delivered);

        QVERIFY(!LoginStore::checkLoginPassword(QStringLiteral("secret_2")));
        QCOMPARE(storedPassword(), QString::fromLatin1(old));
        QVERIFY(LoginStore::checkLoginPassword(QStringLiteral("Secret_1")));
        const QString now = storedPassword();
        QVERIFY(now != QString::fromLatin1(old));
        QVERIFY(!PasswordHash::needsRehash(now));
        QCOMPARE(PasswordHash::isDelivered(now), delivered);
        QVERIFY(LoginStore::checkLoginPassword(QStringLiteral("secret_1")));
        // Each call of crypto_pwhash_str draws a new salt, so a second rewrite would change the
        // text even for the same password. Equal text proves that nothing was written.
        QCOMPARE(storedPassword(), now); // written once
    }

    // Without the user table the save cannot work. The user must get exactly one message, and the
    // page must survive the error.
    void missingRowOneFailsVisibly()
    {
        Db::exec(QStringLiteral("drop table user"));
        page->Text5->setText(QStringLiteral("abcdef"));
        QTest::mouseClick(page->Command4, Qt::LeftButton);
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(page); // the page stays
    }

    void tourAndTutorialOpenOnceEach()
    {
        // With the value 1 the tour ticks its box while loading and shows one note, which gives
        // the message counts below a known start.
        WriteIni(QStringLiteral("option"), QStringLiteral("presentation"),
                 f->file(QStringLiteral("comm.ini")), QStringLiteral("1"));
        QTest::mouseClick(page->Command5, Qt::LeftButton);
        QPointer<FrmAD> tour = Windows::find<FrmAD>();
        QVERIFY(tour && tour->isVisible());
        QVERIFY(!tour->parentWidget());          // a window of its own
        QCOMPARE(f->messages().shown.size(), 1); // the "will not pop up again" note of its load
        // Pressed again: brought forward, not loaded again.
        QTest::mouseClick(page->Command5, Qt::LeftButton);
        QCOMPARE(Windows::find<FrmAD>(), tour.data());
        QCOMPARE(f->messages().shown.size(), 1);

        QTest::mouseClick(page->Command6, Qt::LeftButton);
        FrmHelp* help = Windows::find<FrmHelp>();
        QVERIFY(help && help->isVisible());
        // Moves the tutorial away from its first page. If the second press loaded it anew, page 1
        // would be shown instead of 7.
        help->nodeClick(help->node(QStringLiteral("a7")));
        QTest::mouseClick(page->Command6, Qt::LeftButton);
        QCOMPARE(Windows::find<FrmHelp>(), help);
        QCOMPARE(help->shownPage(), 7);
        QVERIFY(page->isVisible()); // the settings page stays open
    }
};

QUORVEL_TEST(TestSettings)
#include "tst_settings.moc"
