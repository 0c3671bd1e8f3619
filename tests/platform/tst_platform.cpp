/*
 * Checks the shared ground under the programs: database calls and transactions, the wording of
 * failures, value readers, the script splitter, ini files, password hashes and the instance lock.
 * Db calls throw DbError; guarded() turns that into false and one message, which the Fixture
 * records for the test to read. Every test function and data row starts on a new Fixture, so
 * tables made and files damaged in one do not reach the next.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/Guarded.h"
#include "platform/Ini.h"
#include "platform/PasswordHash.h"
#include "platform/SingleInstance.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Qt Test calls this before each data row as well, which is why tests with several rows can
    // create the same table every time.
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void rolledBackTransactionLeavesNothing()
    {
        Db::exec(QStringLiteral("create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
        // The second insert throws, so commit() is not reached and the transaction ends open. The
        // count of 0 below shows that the first insert, good in itself, went with it.
        bool ok = guarded([] {
            Db::Transaction tx;
            Db::exec(QStringLiteral("insert into t (v) values (?)"), {QStringLiteral("a")});
            Db::exec(QStringLiteral("insert into missing_table (v) values (?)"), {QStringLiteral("b")});
            tx.commit();
        });
        QVERIFY(!ok);
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
        // One failed action gives one message, not one per statement or per level.
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().startsWith(QStringLiteral("数据库操作没有完成")));
        // The program goes on: the next action works.
        QVERIFY(
            guarded([] { Db::exec(QStringLiteral("insert into t (v) values (?)"), {QStringLiteral("c")}); }));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
    }

    // A statement can fail at any row: stepping onto it throws, and only a true end reads as the end.
    void aReadFailingAtALaterRowThrows()
    {
        Db::exec(QStringLiteral("create table t (id INTEGER PRIMARY KEY)"));
        Db::exec(QStringLiteral("insert into t values (1), (2), (3)"));
        // abs() of the smallest integer overflows at row 3 only.
        QSqlQuery q = Db::exec(QStringLiteral(
            "select abs(case when id = 3 then -9223372036854775807 - 1 else id end) from t order by id"));
        // QSqlQuery::next() returns false both at the end and on an error. Db::next() tells them
        // apart: rows 1 and 2 step, row 3 throws.
        QVERIFY(Db::next(q));
        QVERIFY(Db::next(q));
        QVERIFY_THROWS_EXCEPTION(DbError, Db::next(q));
        q = Db::exec(QStringLiteral("select id from t where id < 3 order by id"));
        QVERIFY(Db::next(q));
        QVERIFY(Db::next(q));
        QVERIFY(!Db::next(q));
    }

    // A read stopped by an error says in words that it stopped and that nothing was changed; it
    // says the file is damaged only when SQLite's own check of the file finds damage, and gives the
    // driver's text on a line of its own.
    void aReadFailingMidwaySaysWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        QTest::newRow("a value that cannot be computed")
            << "sound" << QStringLiteral("读取数据时出错，没有读完。请再试一次。");
        // An index pointing at rows that are not there: "malformed" to the read, which SQLite's
        // quick check (it does not hold indexes against their tables) does not find.
        QTest::newRow("malformed to the read, sound to the check")
            << "index" << QStringLiteral("读取数据时出错，没有读完。请再试一次。");
        QTest::newRow("a damaged page")
            << "page" << QStringLiteral("读取数据时出错，没有读完。SQLite 的检查发现数据库文件已经损坏。");
    }
    void aReadFailingMidwaySaysWhy()
    {
        QFETCH(QString, file);
        QFETCH(QString, says);
        const QString path = f->file(QStringLiteral("mylive.jxq"));
        Db::exec(QStringLiteral("create table a (id INTEGER PRIMARY KEY, v TEXT, x TEXT)"));
        Db::exec(QStringLiteral("create table b (id INTEGER PRIMARY KEY, v TEXT, x TEXT)"));
        Db::exec(QStringLiteral("create index av on a (v)"));
        // The page counts before and after the filling bracket the pages that the new rows take
        // up; the damage below is aimed between them.
        const int firstPage = Db::scalar(QStringLiteral("PRAGMA page_count")).toInt();
        // 2000 rows with a text of 100 digits each spread the table over many pages. The padded v
        // keeps text order equal to id order.
        Db::exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                           "insert into a select i, printf('v%05d', i), printf('%0100d', i) from n"));
        Db::exec(QStringLiteral("insert into b values (1, 'w', 'y')"));
        const int lastPage = Db::scalar(QStringLiteral("PRAGMA page_count")).toInt();
        const int pageSize = Db::scalar(QStringLiteral("PRAGMA page_size")).toInt();
        // Used for the sound file: ids 1 and 2 are read, then abs() overflows at id 3.
        QString read =
            QStringLiteral("select abs(case when id = 3 then -9223372036854775807 - 1 else id end) "
                           "from a order by id");
        // Swapping the two root pages makes a read the rows of b, while the index av still lists
        // 2000 rows of a. The tree of b holds id 1 alone, so the first index entry finds a row and
        // the second does not.
        if (file == QLatin1String("index")) {
            Db::exec(QStringLiteral("PRAGMA writable_schema=ON"));
            const QVariant rootA =
                Db::scalar(QStringLiteral("select rootpage from sqlite_master where name='a'"));
            const QVariant rootB =
                Db::scalar(QStringLiteral("select rootpage from sqlite_master where name='b'"));
            Db::exec(QStringLiteral("update sqlite_master set rootpage = ? where name = 'a'"), {rootB});
            Db::exec(QStringLiteral("update sqlite_master set rootpage = ? where name = 'b'"), {rootA});
            // "indexed by" forces the way through av, and x is not part of that index, so every
            // entry has to be looked up in the table. Without either, the mismatch could go
            // unnoticed.
            read = QStringLiteral("select x from a indexed by av where v > '' order by v");
        }
        // Closing before the file is touched matters twice: the raw write below works on a file no
        // connection holds open, and the next opening parses the schema anew, with the swapped
        // root pages.
        Db::close();
        if (file == QLatin1String("page")) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, hence the - 1. With a first page of 10 and a last of
            // 110 the middle is page 60, which starts at 59 x pageSize.
            QVERIFY(out.seek(qint64((firstPage + lastPage) / 2 - 1) * pageSize));
            // Exactly one page is overwritten, so the file keeps its length and the other pages
            // stay readable.
            out.write(QByteArray(pageSize, '\xff'));
            read = QStringLiteral("select x from a order by id");
        }
        Db::open(path);
        int rows = 0;
        QVERIFY(!guarded([&] {
            QSqlQuery q = Db::exec(read);
            while (Db::next(q))
                ++rows;
        }));
        // Some rows must have come before the failure; otherwise the test would show a statement
        // that failed at its start, not a read that broke off.
        QVERIFY(rows > 0);
        const QStringList lines = f->messages().last().split(QLatin1Char('\n'));
        // The three lines are the general heading, the reason in plain words and the driver's own
        // text.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), failureText(QString()).trimmed());
        QCOMPARE(lines.at(1), says);
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("详细信息：")), qPrintable(lines.at(2)));
    }

    void innerFailureSpoilsOuterTransaction()
    {
        Db::exec(QStringLiteral("create table t (v TEXT)"));
        // The inner error is caught, so the DbError expected here has to come from outer.commit():
        // once an inner transaction ends without commit, the outer one can no longer be committed.
        // The row 'x' is gone too.
        QVERIFY_THROWS_EXCEPTION(DbError, [] {
            Db::Transaction outer;
            Db::exec(QStringLiteral("insert into t values ('x')"));
            try {
                Db::Transaction inner;
                throw DbError(QStringLiteral("boom"));
            } catch (const DbError&) {
            }
            outer.commit();
        }());
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
    }

    void hostileTextRoundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quotes") << QStringLiteral("it's \"quoted\"");
        QTest::newRow("percent") << QStringLiteral("100% _done_");
        QTest::newRow("injection") << QStringLiteral("x'; drop table t; --");
        QTest::newRow("chinese") << QStringLiteral("今天的任务");
    }
    void hostileTextRoundTrips()
    {
        QFETCH(QString, value);
        Db::exec(QStringLiteral("create table t (v TEXT COLLATE NOCASE)"));
        Db::exec(QStringLiteral("insert into t (v) values (?)"), {value});
        // Bound values reach the column as data, so quotes and semicolons must come back unchanged
        // and the table must still be there.
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select v from t"))), value);
        // A % or _ inside the value acts as a wildcard here, but it still matches itself, so the
        // row is found in every case.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from t where v like ?"),
                            {QStringLiteral("%") + value + QStringLiteral("%")})
                     .toInt(),
                 1);
    }

    void nullReadersGiveEmptyValues()
    {
        QVariant null;
        QCOMPARE(Db::text(null), QString());
        QVERIFY(!Db::date(null).isValid());
        QVERIFY(!Db::time(null).isValid());
        QCOMPARE(Db::integer(null), 0);
        // Text that is no number reads as 0.0 rather than throwing.
        QCOMPARE(Db::number(QVariant(QStringLiteral("abc"))), 0.0);
        QCOMPARE(Db::date(QVariant(QStringLiteral("2026-02-03"))), QDate(2026, 2, 3));
        // A text with a time behind the date gives its date part; Db::time() below takes the other
        // half of such a text.
        QCOMPARE(Db::date(QVariant(QStringLiteral("2026-12-13 09:30:00"))), QDate(2026, 12, 13));
        // February 30 becomes an invalid date and does not roll over into March.
        QVERIFY(!Db::date(QVariant(QStringLiteral("2026-02-30"))).isValid());
        QVERIFY(!Db::date(QVariant(QStringLiteral("2026-1x-03"))).isValid());
        QCOMPARE(Db::dateText(QDate(2026, 1, 5)), QStringLiteral("2026-01-05"));
        // A year below 1000 must come out with four digits, "0812-11-30", or dates compared as
        // text would sort wrongly.
        QCOMPARE(Db::dateText(QDate(812, 11, 30)), QDate(812, 11, 30).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(Db::time(QVariant(QStringLiteral("07:05:09"))), QTime(7, 5, 9));
        QCOMPARE(Db::time(QVariant(QStringLiteral("2026-12-13 23:59:58"))), QTime(23, 59, 58));
        // 24:00:00 is refused, not read as midnight.
        QVERIFY(!Db::time(QVariant(QStringLiteral("24:00:00"))).isValid());
        QVERIFY(!Db::time(QVariant(QStringLiteral("07:6x:00"))).isValid());
        // An invalid date is written as NULL, so that the column stays empty and reads back as
        // invalid.
        QVERIFY(Db::dateValue(QDate()).isNull());
    }

    void scriptSplitterKeepsQuotedSemicolons()
    {
        // Of the five semicolons outside plain text, those in quotes and in comments must not
        // split. The closing comment adds no third, empty statement.
        const QStringList parts = Db::splitScript(QStringLiteral(
            "insert into a values ('x;y'); -- note; here\ninsert into b values (\"q;\");/* c; */"));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0], QStringLiteral("insert into a values ('x;y')"));
        QCOMPARE(parts[1], QStringLiteral("insert into b values (\"q;\")"));
    }

    void iniRules()
    {
        const QString missing = f->file(QStringLiteral("none.ini"));
        // With no file, a read gives empty text and a write does nothing; it does not create the
        // file.
        QCOMPARE(ReadIni(QStringLiteral("option"), QStringLiteral("presentation"), missing), QString());
        WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), missing, QStringLiteral("1"));
        QVERIFY(!QFile::exists(missing));

        const QString ini = f->file(QStringLiteral("comm.ini"));
        QCOMPARE(ReadIni(QStringLiteral("option"), QStringLiteral("presentation"), ini), QStringLiteral("0"));
        WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), ini, QStringLiteral("1"));
        // Key and value outside ASCII have to survive the write and the later writes to the same
        // file.
        WriteIni(QStringLiteral("option"), QStringLiteral("名字"), ini, QStringLiteral("时间管理"));
        WriteIni(QStringLiteral("other"), QStringLiteral("k"), ini, QStringLiteral("v"));
        QCOMPARE(ReadIni(QStringLiteral("option"), QStringLiteral("presentation"), ini), QStringLiteral("1"));
        QCOMPARE(ReadIni(QStringLiteral("option"), QStringLiteral("名字"), ini), QStringLiteral("时间管理"));
        QCOMPARE(ReadIni(QStringLiteral("other"), QStringLiteral("k"), ini), QStringLiteral("v"));
        // The key exists under "option" alone; a lookup must stay within its own section.
        QCOMPARE(ReadIni(QStringLiteral("other"), QStringLiteral("presentation"), ini), QString());
        // A key that was there before and that no call touched must outlive the three writes.
        QVERIFY(!ReadIni(QStringLiteral("option"), QStringLiteral("defaultpassword"), ini).isEmpty());
    }

    void passwordHashFoldsAsciiCase()
    {
        const QString stored = PasswordHash::hash(QStringLiteral("Abc12"));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        // Letters match without regard to case, but a blank at the end still makes another
        // password.
        QVERIFY(PasswordHash::verify(QStringLiteral("aBC12"), stored));
        QVERIFY(!PasswordHash::verify(QStringLiteral("abc12 "), stored));
        // Stored text that is no hash is refused even when it equals the password, so a plain word
        // in the column does not log anyone in.
        QVERIFY(!PasswordHash::verify(QStringLiteral("abc12"), QStringLiteral("abc12")));
        const QString delivered =
            Db::text(Db::scalar(QStringLiteral("select password from user where id=1")));
        QVERIFY(PasswordHash::verify(Fixture::defaultPassword(), delivered));
        // Still the delivered password is told from the stored text alone; any password the
        // user sets, even the same word, is his own.
        QVERIFY(PasswordHash::isDelivered(delivered));
        QVERIFY(!PasswordHash::isDelivered(stored));
        // The same word hashed again gives another stored text, since each hash has its own salt;
        // so it no longer counts as the delivered one.
        QVERIFY(!PasswordHash::isDelivered(PasswordHash::hash(Fixture::defaultPassword())));
        // Both texts must already carry the current settings, or a login would have reason to
        // write them anew.
        QVERIFY(!PasswordHash::needsRehash(stored));
        QVERIFY(!PasswordHash::needsRehash(delivered));
    }

    void secondInstanceIsRefused()
    {
        // The first object must outlive the second attempt, as its lock ends with it. Both name
        // the same file in the same folder.
        SingleInstance first(f->folder(), QStringLiteral("x.lock"));
        QVERIFY(first.tryLock());
        SingleInstance second(f->folder(), QStringLiteral("x.lock"));
        // Same process: QLockFile refuses a second holder too.
        QVERIFY(!second.tryLock());
    }
};

QUORVEL_TEST(TestPlatform)
#include "tst_platform.moc"
