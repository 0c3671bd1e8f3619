/*
 * Checks how ReviewStore turns the task rows of renwu into the review of a day and of a week. Each
 * test starts from an emptied task table, seeds rows that differ from a plain open task in a few
 * columns, and compares the answer with hand-worked lists and sums. One rule runs through the day
 * list, the closed titles and the week's numbers: a finished recurring task is left out, because
 * its done copy stands for it. The seeded rows are therefore mostly near misses, each failing or
 * meeting one condition.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "journal/ReviewStore.h"
#include "support/Seed.h"

#include <QTest>

namespace {

const QDate Day(2026, 12, 13); // a Sunday
using M = QVariantMap;

// A plain open task of the day with `overrides` on top.
qint64 addReviewTask(const M& overrides)
{
    // The default day is the same date as Day, so a task that doesn't override today belongs to
    // the day under test.
    M row{{"title", "任务"}, {"grop", 5},  {"zhuangtai", 0}, {"today", "2026-12-13"}, {"zhongyao", 0},
          {"jinpo", 0},      {"juese", 0}, {"paytime", 0},   {"weipai", "I"},         {"rwtype", "工作"}};
    // An override replaces the default or adds a column the default row lacks, such as intime. An
    // empty QVariant also replaces its default, which is how a test leaves paytime or juese
    // without a value.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        row[it.key()] = it.value();
    return Seed::row(QStringLiteral("renwu"), row);
}

// The id returned is what a task's juese column refers to.
qint64 addRole(const QString& name)
{
    return Seed::row(QStringLiteral("juese"), {{"name", name}});
}

} // namespace

class TestReviewStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from renwu"));
    }
    void cleanup() { f.reset(); }

    void dayTasks()
    {
        const qint64 role = addRole(QStringLiteral("父亲"));
        const qint64 gone = addRole(QStringLiteral("已删"));
        // The role is made and then deleted so that its id is a real one that no longer leads to a
        // row. A task still holding it must read like a task without a role.
        Db::exec(QStringLiteral("delete from juese where id=?"), {gone});
        // The evening task is added before the morning one, so the expected order can only come
        // from sorting by intime, not from the order of adding.
        addReviewTask(M{{"title", "晚"},
                        {"intime", "20:00:00"},
                        {"juese", role},
                        {"paytime", 3725},
                        {"zhongyao", 1},
                        {"jinpo", 1}});
        addReviewTask(M{{"title", "早"}, {"intime", "08:00:00"}, {"juese", gone}, {"zhongyao", 1}});
        addReviewTask(M{{"title", "无时"},
                        {"juese", QVariant()},
                        {"zhuangtai", 1},
                        {"grop", 7},
                        {"jinpo", 2},
                        {"rwtype", QVariant()},
                        {"paytime", QVariant()}});
        addReviewTask(M{{"title", "别的日子"}, {"today", "2026-12-12"}});
        // Finished today, a recurring task waits for its next day: its done copy is today's record.
        addReviewTask(M{{"title", "循环"}, {"type1", 4}, {"zhuangtai", 1}, {"grop", 7}, {"paytime", 60}});

        const QList<DayTask> tasks = ReviewStore::dayTasks(Day);
        // Five tasks went in. The one dated the day before and the finished recurring one stay
        // out.
        QCOMPARE(tasks.size(), 3);
        QCOMPARE(tasks[0].title, QStringLiteral("无时")); // no reminder time sorts first
        QCOMPARE(tasks[0].role, QStringLiteral("无关联主题"));
        // zhongyao 0 with jinpo 2 fits none of the four quadrants, which gives 0.
        QCOMPARE(tasks[0].quadrant, 0);
        QCOMPARE(tasks[0].paytime, 0);
        QCOMPARE(tasks[0].category, QString());
        QCOMPARE(tasks[1].title, QStringLiteral("早"));
        QCOMPARE(tasks[1].role, QStringLiteral("无关联主题"));
        // Important but not pressing, zhongyao 1 and jinpo 0, is quadrant 2; the evening task has
        // 1 and 1 and lands in quadrant 1.
        QCOMPARE(tasks[1].quadrant, 2);
        QCOMPARE(tasks[2].role, QStringLiteral("父亲"));
        QCOMPARE(tasks[2].quadrant, 1);
        QCOMPARE(tasks[2].paytime, 3725);
        QCOMPARE(tasks[2].category, QStringLiteral("工作"));
        QVERIFY(ReviewStore::dayTasks(Day.addDays(1)).isEmpty());
    }

    void closedTasks()
    {
        addReviewTask(M{{"title", "放弃的"}, {"zhuangtai", 2}, {"grop", 7}});
        addReviewTask(M{{"title", "开着的"}});
        addReviewTask(M{{"title", "完成的"}, {"zhuangtai", 1}, {"grop", 7}});
        addReviewTask(M{{"title", "昨天完成"}, {"zhuangtai", 1}, {"today", "2026-12-12"}});
        // Same state and day as the finished task above; type1 alone keeps this one out of the
        // titles.
        addReviewTask(
            M{{"title", "完成的循环"}, {"type1", 4}, {"zhuangtai", 1}, {"grop", 7}}); // its copy counts
        // Given up (zhuangtai 2) instead of finished, a recurring task stays in the list under its
        // own title.
        addReviewTask(M{{"title", "放弃的循环"}, {"type1", 3}, {"zhuangtai", 2}, {"grop", 7}});
        QCOMPARE(ReviewStore::closedTaskTitles(Day), (QStringList{"放弃的", "完成的", "放弃的循环"}));
    }

    void weekBounds_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("monday");
        QTest::newRow("monday") << QDate(2026, 12, 7) << QDate(2026, 12, 7);
        QTest::newRow("wednesday") << QDate(2026, 12, 9) << QDate(2026, 12, 7);
        // A Sunday closes its week, so it goes back six days to its Monday and not forward to the
        // next day.
        QTest::newRow("sunday") << QDate(2026, 12, 13) << QDate(2026, 12, 7);
        // 1 January 2027 is a Friday; its Monday lies four days back, in the old year.
        QTest::newRow("across a year") << QDate(2027, 1, 1) << QDate(2026, 12, 28);
    }
    void weekBounds()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, monday);
        QCOMPARE(ReviewStore::weekStart(day), monday);
        QCOMPARE(ReviewStore::weekEnd(day), monday.addDays(6));
    }

    void weekStats()
    {
        // Inside the week, Monday and Sunday included.
        addReviewTask(
            M{{"today", "2026-12-07"}, {"zhuangtai", 1}, {"zhongyao", 1}, {"jinpo", 1}, {"paytime", 100}});
        addReviewTask(
            M{{"today", "2026-12-13"}, {"zhuangtai", 2}, {"zhongyao", 1}, {"jinpo", 1}, {"paytime", 20}});
        // A missing paytime must add 0 to its quadrant and leave the task counted.
        addReviewTask(M{{"today", "2026-12-10"},
                        {"zhuangtai", 1},
                        {"zhongyao", 0},
                        {"jinpo", 1},
                        {"paytime", QVariant()}});
        // Still open, so it counts only under open: its 50 may appear in none of the time sums.
        addReviewTask(
            M{{"today", "2026-12-10"}, {"zhuangtai", 0}, {"zhongyao", 1}, {"jinpo", 0}, {"paytime", 50}});
        // To-do bucket counts in every week, with or without a day.
        addReviewTask(M{{"today", QVariant()}, {"grop", 6}, {"zhuangtai", 1}, {"paytime", 7}});
        addReviewTask(M{{"today", "2025-01-01"}, {"grop", 6}, {"zhuangtai", 0}});
        // Outside the week.
        addReviewTask(M{{"today", "2026-12-06"}, {"zhuangtai", 1}, {"zhongyao", 1}, {"jinpo", 1}});
        // With the row above, this puts one task on the day before the week and one on the day
        // after it, to catch a bound that is off by one.
        addReviewTask(M{{"today", "2026-12-14"}, {"zhuangtai", 0}});
        // Finished recurring tasks count as their done copies, not themselves (their time too); one
        // given up has no copy and counts itself.
        addReviewTask(M{{"today", "2026-12-08"},
                        {"type1", 4},
                        {"grop", 7},
                        {"zhuangtai", 1},
                        {"zhongyao", 1},
                        {"jinpo", 1},
                        {"paytime", 40}});
        // Being in the to-do bucket doesn't bring a finished recurring task back in: its 5 must be
        // missing from the fourth sum.
        addReviewTask(M{{"today", QVariant()}, {"type1", 3}, {"grop", 6}, {"zhuangtai", 1}, {"paytime", 5}});
        addReviewTask(M{{"today", "2026-12-06"}, {"type1", 4}, {"grop", 7}, {"zhuangtai", 1}});
        addReviewTask(
            M{{"today", "2026-12-08"}, {"type1", 3}, {"grop", 7}, {"zhuangtai", 2}, {"paytime", 9}});

        const WeekStats s = ReviewStore::weekStats(QDate(2026, 12, 7), QDate(2026, 12, 13));
        // Index 0 to 3 holds quadrant 1 to 4, done and given up together. The two in quadrant 4
        // are the dayless to-do and the given-up recurring task, both with zhongyao and jinpo 0.
        QCOMPARE(QList<int>(std::begin(s.closed), std::end(s.closed)), (QList<int>{2, 0, 1, 2}));
        // Quadrant 1 is 100 + 20, quadrant 4 is 7 + 9. The 40 of the finished recurring task on 8
        // December is not in the first sum.
        QCOMPARE(QList<qint64>(std::begin(s.paytime), std::end(s.paytime)), (QList<qint64>{120, 0, 0, 16}));
        QCOMPARE(s.done, 3);
        QCOMPARE(s.givenUp, 2);
        // One is the open task of 10 December, the other the to-do dated 2025, which counts in
        // this week as well.
        QCOMPARE(s.open, 2);
    }

    void weekStatsCountsAPlannedToDoOnce()
    {
        // A to-do task with a day inside the week is one task, whichever way it is found.
        addReviewTask(M{{"today", "2026-12-09"},
                        {"grop", 6},
                        {"zhuangtai", 2},
                        {"zhongyao", 0},
                        {"jinpo", 1},
                        {"paytime", 30}});
        // Its day is after the week, but as an open to-do it still counts, which gives the 1 under
        // open.
        addReviewTask(M{{"today", "2026-12-20"}, {"grop", 6}, {"zhuangtai", 0}});
        const WeekStats s = ReviewStore::weekStats(QDate(2026, 12, 7), QDate(2026, 12, 13));
        // The first task meets both conditions, a day in the week and grop 6. Adding up two
        // separate searches would give 2 here and a time of 60 instead of 30.
        QCOMPARE(QList<int>(std::begin(s.closed), std::end(s.closed)), (QList<int>{0, 0, 1, 0}));
        QCOMPARE(s.paytime[2], 30);
        QCOMPARE(s.givenUp, 1);
        QCOMPARE(s.open, 1);
    }
};

QUORVEL_TEST(TestReviewStore)
#include "tst_reviewstore.moc"
