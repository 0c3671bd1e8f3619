/*
 * Checks GrowthStore against a fixture database: when the plan row in chengzhang counts as
 * started, what starting a plan writes, the day arithmetic and the mission text. Guide entries
 * come in where the two stores meet, as challenge flags that must outlive a restart and as mottos
 * looked up by number. A new fixture is built before each test function and data row, so a test
 * may delete or rewrite rows freely.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "today/GrowthStore.h"
#include "today/GuideContentStore.h"

#include <QTest>

class TestGrowthStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    void setPlan(const QVariant& state, const QVariant& start)
    {
        // Without a where clause this relies on the plan row the fixture delivers; on an empty
        // table it would change nothing.
        Db::change(QStringLiteral("update chengzhang set zhuangtai = ?, ksdate = ?"), {state, start});
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void planStates_data()
    {
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<bool>("started");
        const QVariant null(QMetaType(QMetaType::QString));
        QTest::newRow("delivered: not started") << QVariant(0) << null << false;
        QTest::newRow("started") << QVariant(1) << QVariant("2026-12-01") << true;
        // Both columns must be filled: a start day without a state, or state 1 without a start
        // day, reads as not started.
        QTest::newRow("state empty") << QVariant(QMetaType(QMetaType::Int)) << QVariant("2026-12-01")
                                     << false;
        QTest::newRow("start day empty") << QVariant(1) << null << false;
    }
    void planStates()
    {
        QFETCH(QVariant, state);
        QFETCH(QVariant, start);
        QFETCH(bool, started);
        setPlan(state, start);
        QCOMPARE(GrowthStore::plan().started, started);
    }

    void missingPlanRowIsNotStartedAndStartingAddsIt()
    {
        Db::change(QStringLiteral("delete from chengzhang"));
        QVERIFY(!GrowthStore::plan().started);
        // With the row gone, startPlan has to insert one; a bare update would leave the plan
        // unstarted.
        GrowthStore::startPlan(QDate(2026, 12, 13));
        QCOMPARE(GrowthStore::plan().start, QDate(2026, 12, 13));
        QVERIFY(GrowthStore::plan().started);
        GrowthStore::startPlan(QDate(2026, 12, 20)); // a restart changes the one row
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from chengzhang")).toInt(), 1);
        QCOMPARE(GrowthStore::plan().start, QDate(2026, 12, 20));
    }

    void restartKeepsChallengeFlags()
    {
        const qint64 id = GuideContentStore::addAsTyped(GuideKind::Challenge, "早起", "六点起床", 1);
        GuideContentStore::setChallengeDone(id, true);
        GrowthStore::startPlan(QDate(2026, 12, 13));
        GrowthStore::startPlan(QDate(2026, 12, 14));
        for (const GuideEntry& row : GuideContentStore::entries(GuideKind::Challenge))
            if (row.id == id)
                QVERIFY(row.done);
    }

    // Days left and the motto key by start day; nothing clamps, and far days need 64 bits.
    void daysLeft_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("key");
        const QDate today(2026, 12, 13);
        // With d days since the start, 361 - d are left and the key is d + 57: d = 400 gives -39
        // and 457, and a start three days ahead makes d = -3, giving 364 and 54.
        QTest::newRow("today") << today << qint64(361) << qint64(57);
        QTest::newRow("d 361") << today.addDays(-361) << qint64(0) << qint64(418);
        QTest::newRow("d 400") << today.addDays(-400) << qint64(-39) << qint64(457);
        QTest::newRow("three days ahead") << today.addDays(3) << qint64(364) << qint64(54);
        QTest::newRow("a century back") << QDate(1926, 1, 1) << qint64(361 - 36871) << qint64(36871 + 57);
    }
    void daysLeft()
    {
        QFETCH(QDate, start);
        QFETCH(qint64, left);
        QFETCH(qint64, key);
        const qint64 d = GrowthStore::planDay({true, start}, QDate(2026, 12, 13));
        QCOMPARE(GrowthStore::daysLeft(d), left);
        QCOMPARE(d + GrowthStore::FirstMottoKey, key);
    }

    void mottoOfTheDay()
    {
        QVERIFY(GuideContentStore::motto(57).has_value()); // delivered
        QVERIFY(!GuideContentStore::motto(100000).has_value());
        // The number now exists but belongs to a challenge, so the motto lookup must still come
        // back empty.
        GuideContentStore::addAsTyped(GuideKind::Challenge, "不是格言", "x", 100000);
        QVERIFY(!GuideContentStore::motto(100000).has_value());
    }

    void missionTextJoinsRoles()
    {
        QCOMPARE(GrowthStore::missionText(), QString());
        for (const char* text : {"A", "B", "C"})
            Db::insert(QStringLiteral("insert into juese (name, content) values ('r', ?)"), {QString(text)});
        // The separator follows each role, the last one included.
        QCOMPARE(GrowthStore::missionText(), QStringLiteral("A\r\rB\r\rC\r\r"));
    }
};

QUORVEL_TEST(TestGrowthStore)
#include "tst_growthstore.moc"
