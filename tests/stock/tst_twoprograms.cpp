// quorvel_time and quorvel_stock on one file at once: each sees the other's committed postings, and a
// save made while the other program writes waits for it and succeeds. The other program is this
// test executable started again as "other_program", posting as the finance window does.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "stock/TradeStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <iostream>

namespace {

const char* const kDbVariable = "QUORVEL_OTHER_PROGRAM_DB";
const QString kCash = QStringLiteral("现金");

// The other program: adds an income record while holding the write lock a while, then, when told,
// reports the cash balance and the number of purchase records it sees.
class OtherProgram : public QObject
{
    Q_OBJECT
private slots:
    void run()
    {
        const QString file = QString::fromLocal8Bit(qgetenv(kDbVariable));
        if (file.isEmpty())
            return; // only as the child of twoProcessesShareTheFile
        Db::open(file);
        {
            Db::Transaction t;
            PostingStore::addRecord(MoneyRecord{0,
                                                QStringLiteral("工资"),
                                                Finance::Income,
                                                kCash,
                                                QStringLiteral("工资"),
                                                10000,
                                                QDate(2026, 12, 13),
                                                {}});
            std::printf("LOCKED\n");
            std::fflush(stdout);
            QThread::msleep(400);
            t.commit();
        }
        std::string line;
        std::getline(std::cin, line);
        const qint64 cash = PostingStore::loadAccount(1)->cents;
        const int purchases =
            Db::scalar(QStringLiteral("select count(*) from shouzhi where leixing='采购支出'")).toInt();
        std::printf("%lld %d\n", static_cast<long long>(cash), purchases);
        std::fflush(stdout);
        Db::close();
    }
};

const bool otherRegistered = [] {
    TestRegistry::all()["other_program"] = [] { return std::unique_ptr<QObject>(new OtherProgram); };
    return true;
}();

} // namespace

class TestTwoPrograms : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void twoProcessesShareTheFile()
    {
        StockSeed::goods(QStringLiteral("水果"), QStringLiteral("苹果"), 0, 3);
        const qint64 cash = StockSeed::account(kCash, 100000);
        QCOMPARE(cash, qint64(1));

        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kDbVariable), Db::path());
        other.setProcessEnvironment(env);
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("other_program")});
        QVERIFY(other.waitForStarted(10000));
        // Qt Test writes its own lines first.
        QByteArray line;
        while (line != "LOCKED") {
            while (!other.canReadLine())
                QVERIFY(other.waitForReadyRead(20000));
            line = other.readLine().trimmed();
        }

        // The other program holds the write lock: the purchase waits for it, then goes through.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(TradeStore::addPurchase(
                     StockSeed::purchase(QStringLiteral("水果"), QStringLiteral("苹果"), 10, 5, kCash)),
                 TradeSave::Done);
        QVERIFY2(timer.elapsed() >= 200, "the save did not wait for the other program");
        QCOMPARE(StockSeed::balance(cash), 100000 + 10000 - 5000);
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from shouzhi where yuanyin='工资'")).toInt(), 1);

        other.write("report\n");
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(20000));
        QCOMPARE(other.exitCode(), 0);
        const QList<QByteArray> lines = other.readAllStandardOutput().split('\n');
        QVERIFY(lines.contains(QByteArray("105000 1")));
    }
};

QUORVEL_TEST(TestTwoPrograms)
#include "tst_twoprograms.moc"
