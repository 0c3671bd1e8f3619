// Two programs on one file, damaged or foreign files, private modes, settings bytes and searches.
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "platform/Guarded.h"
#include "platform/Ini.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <future>
#include <thread>
#include <unistd.h>

namespace {

// An unreadable or missing file gives the same empty array as an empty file, so a comparison with
// non-empty expected bytes still fails when the file is gone.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: the failure is recorded, but the calling test carries on.
// The QFile is closed when it leaves scope, so the bytes are written out before the caller opens
// the path again.
void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Qt reports Owner bits for the file's owner and User bits for the account running the program. An
// exact comparison with permissions() therefore needs both pairs.
QFileDevice::Permissions ownerOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

// Another program writing the same file: it takes the write lock, adds a row and keeps the lock
// until `release` is set (or `holdMs` passed when it is never set).
class OtherWriter
{
public:
    // Blocks until the thread has run its BEGIN IMMEDIATE and insert. Without this wait the test's
    // own save could reach the file first and there would be nothing to wait for.
    OtherWriter(const QString& file, int holdMs) : m_release(m_releaseSignal.get_future())
    {
        std::promise<void> locked;
        std::future<void> lockedFuture = locked.get_future();
        m_thread = std::thread([this, file, holdMs, &locked] { run(file, holdMs, locked); });
        lockedFuture.wait();
    }
    // The release has to come before the join; otherwise the end of the scope would wait for the
    // rest of holdMs, up to a minute for a writer made with 60000.
    ~OtherWriter()
    {
        release();
        m_thread.join();
    }
    // A promise can be set only once and a second set_value throws, so the flag makes repeated
    // calls harmless. It is a plain bool, used only on the thread that owns the object.
    void release()
    {
        if (!m_released) {
            m_released = true;
            m_releaseSignal.set_value();
        }
    }

private:
    // A Qt SQL connection belongs to the thread that created it, so the connection is opened, used
    // and removed in here. The random name keeps it apart from the test's own connection.
    void run(const QString& file, int holdMs, std::promise<void>& locked)
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            // IMMEDIATE takes the write lock at once; a plain BEGIN would put it off until the
            // first write.
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("insert into t (v) values ('other')"));
            locked.set_value();
            // Ends on release or after holdMs, whichever comes first. Both ways lead to the
            // COMMIT, so the 'other' row is kept in either case.
            m_release.wait_for(std::chrono::milliseconds(holdMs));
            q.exec(QStringLiteral("COMMIT"));
            db.close();
        }
        // The inner block has destroyed the query and the database handle by now. Qt warns about a
        // connection still in use if it is removed while such objects exist.
        QSqlDatabase::removeDatabase(name);
    }

    // Must be declared before m_release: members are built in declaration order, and the future is
    // taken from this promise.
    std::promise<void> m_releaseSignal;
    std::future<void> m_release;
    bool m_released = false;
    std::thread m_thread;
};

// A save of several statements that starts with a read, as most of the program's saves do.
bool saveAfterRead()
{
    // The count goes into the row's text, so the row shows which state the transaction saw: 'ours
    // 0' before the other program's commit, 'ours 1' after it. Reading first is the hard case in
    // SQLite, because a transaction that read an older state cannot go on to write once another
    // connection has committed.
    return guarded([] {
        Db::Transaction tx;
        const qint64 n = Db::integer(Db::scalar(QStringLiteral("select count(*) from t")));
        Db::exec(QStringLiteral("insert into t (v) values (?)"), {QStringLiteral("ours %1").arg(n)});
        Db::exec(QStringLiteral("insert into t (v) values ('ours, second row')"));
        tx.commit();
    });
}

// The condition is pasted into the SQL as it stands, so pass only fixed text written in the tests.
int rows(const QString& where)
{
    return Db::scalar(QStringLiteral("select count(*) from t where ") + where).toInt();
}

} // namespace

// Each test gets a new Fixture from init() and loses it in cleanup(). The Db functions take no
// connection argument and work on one shared open database, so a test that swaps the file must
// close Db first.
class TestSharing : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    QString database() const { return f->file(QStringLiteral("mylive.jxq")); }

private slots:
    void init()
    {
        // The fixture must exist before Db::exec has a database to work on. The growing id of t
        // also gives the search test its insertion order.
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
    }
    void cleanup() { f.reset(); }

    void saveWaitsForAnotherWriter()
    {
        QElapsedTimer timer;
        timer.start();
        {
            OtherWriter other(database(), 600);
            QVERIFY(saveAfterRead());
        }
        // The hold is 600 ms, and the limit sits 100 ms lower to leave room for timing. A save
        // that did not wait would let the destructor release the lock at once, and the time would
        // stay far below 500.
        QVERIFY(timer.elapsed() >= 500);
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(rows(QStringLiteral("v='other'")), 1);
        QCOMPARE(rows(QStringLiteral("v like 'ours%'")), 2);
        QCOMPARE(rows(QStringLiteral("v='ours 1'")), 1); // read after the other program's commit
    }

    void writerOutlastingTheWaitGivesOneMessage()
    {
        // busy_timeout belongs to one connection, so this shortens the wait of the test's own
        // saves and leaves the other writer alone.
        Db::exec(QStringLiteral("PRAGMA busy_timeout=200"));
        {
            // The 60 seconds are only an upper limit, far beyond the 200 ms wait; the destructor
            // frees the lock at the end of the block.
            OtherWriter other(database(), 60000);
            QVERIFY(!saveAfterRead());
            QCOMPARE(rows(QStringLiteral("v like 'ours%'")), 0); // nothing of the failed save was written
        }
        // Once the other program is done, the same save goes through.
        QVERIFY(saveAfterRead());
        // Counted after both saves: one message from the failed save and none from the one that
        // went through.
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().contains(QStringLiteral("另一个程序")));
        QCOMPARE(rows(QStringLiteral("v like 'ours%'")), 2);
    }

    void missingOrEmptyDatabaseIsBuilt_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("missing") << false;
        QTest::newRow("zero bytes") << true;
    }
    void missingOrEmptyDatabaseIsBuilt()
    {
        QFETCH(bool, empty);
        // Closed before the file is removed, because on Unix an open connection would go on using
        // the deleted file.
        Db::close();
        QVERIFY(QFile::remove(database()));
        if (empty)
            writeBytes(database(), {});
        DeliveredFiles::openDatabase(f->folder());
        // A missing file and a zero-byte file must end the same way, with tables and starting rows
        // in place.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from user")).toInt(), 1);
        QVERIFY(Db::scalar(QStringLiteral("select count(*) from rwtype")).toInt() > 0);
        QCOMPARE(QFile::permissions(database()), ownerOnly());
    }

    void foreignFileIsRefusedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("not a database at all\n");
        // The empty array is a marker: the test then builds a real SQLite file that has no user
        // table.
        QTest::newRow("sqlite without user") << QByteArray();
    }
    void foreignFileIsRefusedAndLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        Db::close();
        QVERIFY(QFile::remove(database()));
        if (bytes.isEmpty()) {
            Db::open(database());
            Db::exec(QStringLiteral("create table other (x)"));
            // WAL mode is recorded in the database file itself. Switching back to DELETE puts all
            // content into the main file, so the bytes read below are complete and a later -wal
            // file can only come from openDatabase.
            Db::exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            Db::close();
            QFile::remove(database() + QStringLiteral("-shm"));
            QFile::remove(database() + QStringLiteral("-wal"));
            bytes = bytesOf(database());
        } else {
            writeBytes(database(), bytes);
        }
        // Stays empty if nothing is thrown, so the check for the path also fails when the file is
        // accepted.
        QString message;
        try {
            DeliveredFiles::openDatabase(f->folder());
        } catch (const DbError& e) {
            message = e.message();
        }
        QVERIFY(message.contains(database()));
        QVERIFY(!Db::isOpen());
        QCOMPARE(bytesOf(database()), bytes);
        QVERIFY(!QFile::exists(database() + QStringLiteral("-wal")));
    }

    void freshFilesArePrivate()
    {
        const QString folder = f->file(QStringLiteral("fresh"));
        DeliveredFiles::install(folder);
        for (const char* name : {"mylive.jxq", "comm.ini"})
            QCOMPARE(QFile::permissions(QDir(folder).filePath(QLatin1String(name))), ownerOnly());
        // The log beside an open database takes the database's mode.
        Db::open(QDir(folder).filePath(QStringLiteral("mylive.jxq")));
        // Changes no value but still writes to the log, so the -wal file exists while the
        // connection is open.
        Db::exec(QStringLiteral("update user set id=id"));
        QCOMPARE(QFile::permissions(QDir(folder).filePath(QStringLiteral("mylive.jxq-wal"))), ownerOnly());
        // A mode the user chose is kept by a settings write.
        const QString ini = QDir(folder).filePath(QStringLiteral("comm.ini"));
        // Group read makes this mode differ from that of a fresh file, so a write that reset the
        // mode would show.
        const auto chosen = ownerOnly() | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(ini, chosen));
        QVERIFY(WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), ini, QStringLiteral("1")));
        QCOMPARE(QFile::permissions(ini), chosen);
    }

    void settingsWriteKeepsOtherBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("after");
        // "\xc4\xe3\xba\xc3" is GBK text, not UTF-8.
        const QByteArray gbk("name=\xc4\xe3\xba\xc3\r\n");
        // Only the value's digit changes; the byte order mark, the GBK line and the note stay as
        // they were.
        QTest::newRow("replace") << QByteArray("\xef\xbb\xbf[option]\r\n" + gbk +
                                               "presentation=0\r\n; note\r\n")
                                 << QStringLiteral("option")
                                 << QByteArray("\xef\xbb\xbf[option]\r\n" + gbk +
                                               "presentation=1\r\n; note\r\n");
        // The new key goes after the section's last filled line and before the blank one, with the
        // file's CRLF.
        QTest::newRow("add to section")
            << QByteArray("[option]\r\n" + gbk + "\r\n[other]\r\nx=1") << QStringLiteral("option")
            << QByteArray("[option]\r\n" + gbk + "presentation=1\r\n\r\n[other]\r\nx=1");
        // chopped(2) cuts the CRLF off the GBK line. The write must first end that line, and it
        // uses the plain \n found in the rest of the file.
        QTest::newRow("new section, no last line break")
            << QByteArray("[other]\n" + gbk.chopped(2)) << QStringLiteral("option")
            << QByteArray("[other]\n" + gbk.chopped(2) + "\n[option]\npresentation=1\n");
    }
    void settingsWriteKeepsOtherBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QByteArray, after);
        const QString ini = f->file(QStringLiteral("comm.ini"));
        writeBytes(ini, before);
        QVERIFY(WriteIni(section, QStringLiteral("presentation"), ini, QStringLiteral("1")));
        QCOMPARE(bytesOf(ini), after);
        QVERIFY(f->messages().shown.isEmpty());
    }

    void failedSettingsWriteSaysSo()
    {
        const QString missing = f->file(QStringLiteral("none/comm.ini"));
        QVERIFY(!WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), missing,
                          QStringLiteral("1")));
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().contains(missing));
        if (::geteuid() == 0)
            return; // the owner of every file cannot be shut out of one
        const QString ini = f->file(QStringLiteral("comm.ini"));
        const QByteArray before = bytesOf(ini);
        // Only the folder loses write access and the file keeps its mode, so this covers a save
        // that cannot create a file beside the old one.
        QFile::setPermissions(f->folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool written =
            WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), ini, QStringLiteral("1"));
        // Restored before the checks, since a failing QVERIFY leaves the test and would skip this
        // line.
        QFile::setPermissions(f->folder(), ownerOnly() | QFileDevice::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(f->messages().shown.size(), 2);
        QCOMPARE(bytesOf(ini), before);
    }

    void lockOfAnUnwritableFolderIsNotASecondCopy()
    {
        SingleInstance first(f->folder(), QStringLiteral("x.lock"));
        QCOMPARE(first.lock(), SingleInstance::Outcome::Held);
        SingleInstance second(f->folder(), QStringLiteral("x.lock"));
        QCOMPARE(second.lock(), SingleInstance::Outcome::Running);
        // A "folder" that is a file cannot hold a lock file, whoever runs the test.
        SingleInstance inFile(database(), QStringLiteral("x.lock"));
        QCOMPARE(inFile.lock(), SingleInstance::Outcome::NotWritable);
        if (::geteuid() == 0)
            return;
        const QString readOnly = f->file(QStringLiteral("ro"));
        QDir().mkpath(readOnly);
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SingleInstance denied(readOnly, QStringLiteral("x.lock"));
        QCOMPARE(denied.lock(), SingleInstance::Outcome::NotWritable);
    }

    void searchTextMatchesItself_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Typed wildcards must count as plain text. As a wildcard, "%" or "_" would match all six
        // rows, and "100%" would also find "1000 items".
        QTest::newRow("percent") << QStringLiteral("%") << QStringList{QStringLiteral("100% done")};
        QTest::newRow("percent after digits")
            << QStringLiteral("100%") << QStringList{QStringLiteral("100% done")};
        QTest::newRow("underscore") << QStringLiteral("_") << QStringList{QStringLiteral("a_b")};
        QTest::newRow("quote") << QStringLiteral("'") << QStringList{QStringLiteral("it's")};
        QTest::newRow("escape char") << QStringLiteral("\\") << QStringList{QStringLiteral("back\\slash")};
        QTest::newRow("case-blind") << QStringLiteral("ITEMS") << QStringList{QStringLiteral("1000 items")};
    }
    void searchTextMatchesItself()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        for (const char* v : {"1000 items", "100% done", "a_b", "ab", "it's", "back\\slash"})
            Db::exec(QStringLiteral("insert into t (v) values (?)"), {QString::fromUtf8(v)});
        QStringList got;
        // likeClause supplies the condition with its placeholder and likeContains the value bound
        // to it, so the two are used as a pair.
        QSqlQuery q = Db::exec(QStringLiteral("select v from t where ") +
                                   Db::likeClause(QStringLiteral("v")) + QStringLiteral(" order by id"),
                               {Db::likeContains(typed)});
        while (q.next())
            got << q.value(0).toString();
        QCOMPARE(got, found);
        // With a whole value as the prefix, each text must find its own row and no other.
        QCOMPARE(Db::integer(Db::scalar(QStringLiteral("select count(*) from t where ") +
                                            Db::likeClause(QStringLiteral("v")),
                                        {Db::likeStartsWith(found.first())})),
                 1);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp.
QUORVEL_TEST(TestSharing)
#include "tst_sharing.moc"
