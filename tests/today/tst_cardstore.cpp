#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "today/CardStore.h"

#include <QTest>

using TodaySeed::task;

class TestCardStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    // Of the fired tasks the latest time wins, then the highest id; ids that are gone are skipped.
    void firedTaskChoice()
    {
        const qint64 early = task({{"intime", "09:00:00"}});
        const qint64 late1 = task({{"intime", "09:01:00"}});
        const qint64 late2 = task({{"intime", "09:01:00"}});
        QCOMPARE(CardStore::firedTask({early}), early);
        QCOMPARE(CardStore::firedTask({early, late1}), late1);
        QCOMPARE(CardStore::firedTask({late2, early, late1}), late2);
        QCOMPARE(CardStore::firedTask({999}), qint64(0));
        QCOMPARE(CardStore::firedTask({}), qint64(0));
    }

    // Without fired ids: the latest reminder of today up to the current minute, whatever its state.
    void latestDueCutsToTheMinute()
    {
        const qint64 half = task({{"intime", "09:30:00"}, {"zhuangtai", 1}, {"grop", 7}});
        task({{"intime", "09:31:00"}});
        task({{"intime", "09:40:00"}, {"today", "2026-12-12"}});
        task({{"intime", TodaySeed::none()}});
        QCOMPARE(CardStore::latestDue(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 45))), half);
        QCOMPARE(CardStore::latestDue(QDateTime(QDate(2026, 12, 13), QTime(9, 29, 59))), qint64(0));
    }

    void newestScheduled()
    {
        QCOMPARE(CardStore::newestScheduled(), qint64(0));
        const qint64 a = task();
        task({{"grop", 6}});
        QCOMPARE(CardStore::newestScheduled(), a);
    }
};

QUORVEL_TEST(TestCardStore)
#include "tst_cardstore.moc"
