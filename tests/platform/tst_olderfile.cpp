// A database file made by an earlier build, which lacks indexes of the delivered schema: opening it
// adds them once, in one go, and touches no table and no row; a file it cannot write is left as it
// was, with one message, and the program goes on.
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/Indexes.h"

#include <QApplication>
#include <QLockFile>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <future>
#include <thread>

namespace {

// Every index of the open file: name and statement.
QStringList indexList()
{
    QStringList list;
    QSqlQuery q = Db::exec(QStringLiteral(
        "select name, sql from sqlite_master where type='index' and sql is not null order by name"));
    while (q.next())
        list << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    return list;
}

// Every row of every table, value by value with its type, in rowid order.
QByteArray dump()
{
    QByteArray out;
    QStringList tables;
    QSqlQuery t = Db::exec(QStringLiteral(
        "select name from sqlite_master where type='table' and name not like 'sqlite_%' order by name"));
    while (t.next())
        tables << t.value(0).toString();
    for (const QString& table : tables) {
        out += table.toUtf8() + '\n';
        QSqlQuery q = Db::exec(QStringLiteral("select * from \"%1\" order by rowid").arg(table));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                out += QByteArray::number(v.isNull() ? -1 : v.typeId()) + ':' + v.toByteArray() + '\t';
            }
            out += '\n';
        }
    }
    return out;
}

// The other program on its own connection and thread, as its opening does it: it takes the work lock
// and the write lock, makes every delivered index, says so through `locked`, and commits `holdMs`
// later.
void otherProgramMakesTheIndexes(const QString& file, std::promise<void>& locked, int holdMs)
{
    QLockFile work(Indexes::workLockPath(file));
    work.lock();
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherThread"));
        other.setDatabaseName(file);
        other.open();
        QSqlQuery q(other);
        q.exec(QStringLiteral("begin immediate"));
        for (const Indexes::Statement& s : Indexes::delivered())
            q.exec(s.sql);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        q.exec(QStringLiteral("commit"));
        q = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("otherThread"));
}

int schemaVersion()
{
    return Db::scalar(QStringLiteral("pragma schema_version")).toInt();
}

} // namespace

class TestOlderFile : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    QStringList m_delivered;

    QString file() const { return f->file(QStringLiteral("mylive.jxq")); }

    // The delivered file as an earlier build left it: every index gone, the rows kept.
    void dropEveryIndex()
    {
        m_delivered = indexList();
        QStringList names;
        QSqlQuery q =
            Db::exec(QStringLiteral("select name from sqlite_master where type='index' and sql is not null"));
        while (q.next())
            names << q.value(0).toString();
        for (const QString& name : names)
            Db::exec(QStringLiteral("drop index \"%1\"").arg(name));
        QVERIFY(indexList().isEmpty());
    }

    void openAsTheProgramsDo()
    {
        Db::open(file());
        Indexes::atOpen();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // Rows in every list the indexes serve, with texts, numbers and empty columns.
        Db::exec(
            QStringLiteral("insert into renwu (title, grop, today, intime) values ('提醒', 5, '2026-12-13', "
                           "'09:00:00')"));
        Db::exec(QStringLiteral("insert into renwu (title, grop, content) values ('待办', 6, null)"));
        Db::exec(QStringLiteral("insert into renji (name, birthday) values ('张三', '1980-12-16')"));
    }
    void cleanup() { f.reset(); }

    void missingIndexesAreAddedOnceAndRowsStay()
    {
        dropEveryIndex();
        QVERIFY(!m_delivered.isEmpty());
        QCOMPARE(Indexes::missing().size(), Indexes::delivered().size());
        const QByteArray rows = dump();
        Db::close();

        openAsTheProgramsDo();
        QCOMPARE(indexList(), m_delivered);
        QVERIFY(Indexes::missing().isEmpty());
        QCOMPARE(dump(), rows);
        QVERIFY(f->messages().shown.isEmpty());

        // The next opening finds nothing to do.
        const int version = schemaVersion();
        Db::close();
        openAsTheProgramsDo();
        QCOMPARE(schemaVersion(), version);
        QCOMPARE(indexList(), m_delivered);
        QCOMPARE(dump(), rows);
        QVERIFY(f->messages().shown.isEmpty());
    }

    // Both programs open the older file at once: the one that waited finds the indexes made and
    // says nothing, also when the other's work on a large file outlasts the write lock's wait. While
    // it waits, its message says what for.
    void indexesTheOtherProgramMadeMeanwhileAreNoFailure_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("busyTimeoutMs");
        QTest::newRow("within the wait") << 400 << 5000;
        QTest::newRow("longer than the wait") << 1500 << 200;
    }
    void indexesTheOtherProgramMadeMeanwhileAreNoFailure()
    {
        QFETCH(int, holdMs);
        QFETCH(int, busyTimeoutMs);
        dropEveryIndex();
        Db::close();
        std::promise<void> locked;
        std::thread other(otherProgramMakesTheIndexes, file(), std::ref(locked), holdMs);
        locked.get_future().wait();
        QStringList said;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* wait = qobject_cast<QProgressDialog*>(w);
                if (wait && wait->isVisible() && !said.contains(wait->labelText()))
                    said << wait->labelText();
            }
        });
        look.start(20);
        Db::open(file());
        Db::exec(QStringLiteral("pragma busy_timeout = %1").arg(busyTimeoutMs));
        Indexes::atOpen();
        other.join();
        QCOMPARE(f->messages().texts(), QStringList());
        QCOMPARE(indexList(), m_delivered);
        QVERIFY2(
            said.contains(QStringLiteral("另一个程序正在更新数据库文件（只在第一次打开时进行），请稍候……")),
            qPrintable(said.join('\n')));
    }

    // An index kept under a delivered name with an older definition is made again as delivered.
    void anIndexDefinedOtherwiseIsMadeAgain()
    {
        m_delivered = indexList();
        Db::exec(QStringLiteral("drop index renwu_grop"));
        Db::exec(QStringLiteral("create index renwu_grop on renwu (grop)"));
        Db::exec(QStringLiteral("drop index renji_name"));
        Db::exec(QStringLiteral("create index renji_name on renji (name) where name <> ''"));
        QCOMPARE(Indexes::missing(),
                 QStringList({QStringLiteral("renwu_grop"), QStringLiteral("renji_name")}));
        const QByteArray rows = dump();
        Db::close();
        openAsTheProgramsDo();
        QCOMPARE(indexList(), m_delivered);
        QVERIFY(Indexes::missing().isEmpty());
        QCOMPARE(dump(), rows);
        QVERIFY(f->messages().shown.isEmpty());
    }

    // The wait message's bar follows the work: an index of a large table weighs its rows.
    void progressWeighsEachIndexByItsTable()
    {
        Db::Transaction t;
        for (int i = 0; i < 3000; ++i)
            Db::insert(QStringLiteral("insert into renwu (title, grop) values (?, 6)"), {QString::number(i)});
        t.commit();
        dropEveryIndex();
        QList<qint64> steps;
        qint64 last = 0;
        qint64 whole = 0;
        QHash<QString, qint64> byName;
        const QList<Indexes::Statement> all = Indexes::delivered();
        Indexes::addMissing([&](qint64 done, qint64 total) {
            byName.insert(all.at(steps.size()).name, done - last);
            steps << done - last;
            last = done;
            whole = total;
        });
        QCOMPARE(steps.size(), all.size());
        QCOMPARE(last, whole);
        QVERIFY(byName.value(QStringLiteral("renwu_today")) > 3000);
        QVERIFY(byName.value(QStringLiteral("renwu_today")) >
                100 * byName.value(QStringLiteral("user_jiuxing")));
    }

    void aFileAnotherProgramWritesIsLeftAsItWas()
    {
        dropEveryIndex();
        const QByteArray rows = dump();
        Db::close();
        {
            // The other program is saving and keeps the write lock past the usual wait.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(file());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY2(lock.exec(QStringLiteral("begin immediate")), qPrintable(lock.lastError().text()));

            openAsTheProgramsDo();
            QVERIFY(Db::isOpen()); // the program goes on
            QCOMPARE(f->messages().shown.size(), 1);
            QVERIFY(f->messages().last().startsWith(Indexes::failureText(QString()).trimmed()));
            QVERIFY(indexList().isEmpty());
            QCOMPARE(dump(), rows);

            QVERIFY(lock.exec(QStringLiteral("rollback")));
            lock = QSqlQuery();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // Once the other program is done, the next opening brings the file up to date.
        Db::close();
        openAsTheProgramsDo();
        QCOMPARE(indexList(), m_delivered);
        QCOMPARE(f->messages().shown.size(), 1);
    }
};

QUORVEL_TEST(TestOlderFile)
#include "tst_olderfile.moc"
