/*
 * Checks the start sequence of the program: taking the folder lock, resetting the shared state and
 * opening or building the database. Startup::begin() gives back a lock that tests as true on
 * success; on refusal it is empty, one message is shown and the database stays closed. Tests that
 * need to see whether begin() opened anything close the fixture's database first.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/SingleInstance.h"
#include "shell/Startup.h"
#include "ui/AppState.h"

#include <QDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void firstStartSetsStartValues()
    {
        // Values a fresh start must not keep, so that the checks below cannot pass just because
        // the state was untouched.
        appState().TaskCardMode = 2;
        appState().PopupCounter = 40;
        appState().NetUserName = QStringLiteral("x");
        auto lock = Startup::begin();
        QVERIFY(lock);
        QCOMPARE(appState().TaskCardMode, qint16(0));
        QCOMPARE(appState().PopupCounter, 0);
        QVERIFY(appState().NetUserName.isEmpty());
        QCOMPARE(appState().ConnString, f->file(QStringLiteral("mylive.jxq")));
        QVERIFY(Db::isOpen());
        QVERIFY(f->messages().shown.isEmpty());
    }

    void secondCopyShowsMessageAndEnds()
    {
        // Another copy holds the program folder's lock.
        SingleInstance running(f->folder(), QStringLiteral(".quorvel_time.lock"));
        QVERIFY(running.tryLock());
        // Closed beforehand, so that isOpen() at the end tells whether begin() opened it.
        Db::close();
        auto lock = Startup::begin();
        QVERIFY(!lock);
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("程序已经在运行")});
        QVERIFY(!Db::isOpen()); // nothing opened, nothing written
    }

    void missingDatabaseIsBuiltAndForeignOneRefused()
    {
        const QString db = f->file(QStringLiteral("mylive.jxq"));
        Db::close();
        QVERIFY(QFile::remove(db));
        // The lock is not kept in a variable, so it is gone after this statement and the second
        // begin() below meets the foreign file, not a held lock.
        QVERIFY(Startup::begin());
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from user")).toInt(), 1);
        QVERIFY(f->messages().shown.isEmpty());

        Db::close();
        const QByteArray foreign("PK\x03\x04 somebody else's file");
        {
            QFile out(db);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(foreign);
        }
        QVERIFY(!Startup::begin());
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().contains(db));
        QVERIFY(!Db::isOpen());
        // Read back byte by byte: a refused file must not be rebuilt or changed.
        QFile in(db);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), foreign);
    }

    void unwritableFolderIsNotASecondCopy()
    {
        // A folder in which no lock file can be made, whoever runs the test.
        Db::close();
        // The path names an ordinary file, and nothing can be created below a file, whatever
        // rights the user has.
        ProgramFolder::setPath(f->file(QStringLiteral("comm.ini")));
        QVERIFY(!Startup::begin());
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().contains(QStringLiteral("无法写入")));
        QVERIFY(!Db::isOpen());
    }

    void folderWithBlanksAndChinese()
    {
        const QString odd = f->file(QStringLiteral("我的 程序"));
        QDir().mkpath(odd);
        // The copy puts a database in the new folder, so the start opens an existing file under a
        // path with a blank and Chinese characters.
        QFile::copy(f->file(QStringLiteral("mylive.jxq")), odd + QStringLiteral("/mylive.jxq"));
        Db::close();
        ProgramFolder::setPath(odd);
        auto lock = Startup::begin();
        QVERIFY(lock);
        QCOMPARE(appState().ConnString, odd + QStringLiteral("/mylive.jxq"));
        QCOMPARE(Db::path(), appState().ConnString);
    }
};

QUORVEL_TEST(TestStartup)
#include "tst_startup.moc"
