/*
 * Seeds tasks into a fresh store and checks what the home page queries return: row membership,
 * order, icon numbers, per-day counts and the recurring roll-over. Tests write rows through
 * TodaySeed::task, naming just the columns that matter, then read them back as DayTaskRow lists
 * through HomeStore, or as single columns after TaskStore has changed them. Comparing titles in
 * order checks filtering and sorting together. Expected lists depend on the seeded defaults, so
 * changing a default there can shift results here.
 */
#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "tasks/TaskStore.h"
#include "today/HomeStore.h"

#include <QTest>
#include <functional>

using TodaySeed::task;

namespace {

// Keeps the order of the rows, so a comparison against a title list fails on a wrong sort as well
// as on a missing or extra row.
QStringList titles(const QList<DayTaskRow>& rows)
{
    QStringList t;
    for (const DayTaskRow& r : rows)
        t << r.title;
    return t;
}

// Rows seeded without a "today" value are expected on this date, so it has to agree with the
// seed's default day. It is a Sunday, which the 周日 cases of the roll-over depend on. At namespace
// scope it can also be used in the capture-less lambdas of pagesJoinUp.
const QDate Today(2026, 12, 13);

} // namespace

class TestHomeStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Qt Test runs init and cleanup around each test function and around each data row, so the
    // exact sizes and counts expected below start from a new fixture every time.
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    // Rows are seeded out of order so that insertion order cannot pass for the sort. Key marks 1
    // to 3 come first whatever their time (要事一 leads with 20:00), then the row with no reminder,
    // then 07:00, 07:30 and 09:00.
    void scheduleOrdersKeyTasksThenTimes()
    {
        task({{"title", "无提醒"}, {"intime", TodaySeed::none()}});
        task({{"title", "七点"}, {"intime", "07:00:00"}});
        task({{"title", "要事三"}, {"myday", 3}});
        task({{"title", "要事一"}, {"myday", 1}, {"intime", "20:00:00"}});
        task({{"title", "要事二"}, {"myday", 2}, {"intime", "08:00:00"}});
        task({{"title", "立即执行"}, {"grop", 2}, {"intime", "07:30:00"}});
        // A wangluo of one blank is enough to mark the row: its title comes back with "@" in
        // front.
        task({{"title", "团队"}, {"wangluo", " "}, {"intime", "09:00:00"}});
        task({{"title", "昨天"}, {"today", "2026-12-12"}});
        task({{"title", "已完成"}, {"zhuangtai", 1}});
        task({{"title", "待办"}, {"grop", 6}, {"today", TodaySeed::none()}});

        QCOMPARE(titles(HomeStore::schedule(Today, false)),
                 (QStringList{"要事一", "要事二", "要事三", "无提醒", "七点", "立即执行", "@团队"}));
        QCOMPARE(titles(HomeStore::schedule(Today.addDays(-1), false)), QStringList{"昨天"});
        // With the flag set, the same seed gives one row more than the seven listed above.
        QCOMPARE(HomeStore::schedule(Today, true).size(), 8);
    }

    // Category, role and goal narrow the to-do list; a category with a quote is matched as typed.
    void todoFilters_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("role");
        QTest::addColumn<qint64>("goal");
        QTest::addColumn<QStringList>("expected");
        // A null category and a zero role or goal each mean no restriction, so this case lists
        // every open to-do row.
        QTest::newRow("everything") << QString() << qint64(0) << qint64(0) << QStringList{"a", "b", "c", "d"};
        QTest::newRow("quoted category") << "it's" << qint64(0) << qint64(0) << QStringList{"b", "d"};
        QTest::newRow("role") << QString() << qint64(2) << qint64(0) << QStringList{"c", "d"};
        QTest::newRow("role and goal") << QString() << qint64(2) << qint64(9) << QStringList{"d"};
        QTest::newRow("all three") << "it's" << qint64(2) << qint64(9) << QStringList{"d"};
        QTest::newRow("no match") << "工作" << qint64(2) << qint64(0) << QStringList{};
    }
    void todoFilters()
    {
        QFETCH(QString, category);
        QFETCH(qint64, role);
        QFETCH(qint64, goal);
        QFETCH(QStringList, expected);
        const QVariant none = TodaySeed::none();
        // Seeded as d, c, a, b but expected as a, b, c, d: the rows without xuhao come first, then
        // c with 1 and d with 2. The closed row "done" must not show under any filter.
        task({{"title", "d"},
              {"grop", 6},
              {"today", none},
              {"rwtype", "it's"},
              {"juese", 2},
              {"mubiao", 9},
              {"xuhao", 2}});
        task({{"title", "c"}, {"grop", 6}, {"today", none}, {"juese", 2}, {"xuhao", 1}});
        task({{"title", "a"}, {"grop", 6}, {"today", none}});
        task({{"title", "b"}, {"grop", 6}, {"today", none}, {"rwtype", "it's"}, {"juese", 1}});
        task({{"title", "done"}, {"grop", 6}, {"today", none}, {"zhuangtai", 1}});
        TodoFilter filter;
        // The filter's category is set only for a non-null string. An empty but non-null one would
        // be passed on as a category to match.
        if (!category.isNull())
            filter.category = category;
        filter.role = role;
        filter.goal = goal;
        QCOMPARE(titles(HomeStore::todo(filter)), expected);
    }

    void deadlineColours_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("mode");
        // The borders of the range: a deadline one day past gives mode 0, today up to two days
        // ahead gives 1, and three days ahead gives -1.
        QTest::newRow("-1 red") << -1 << 0;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("+2") << 2 << 1;
        QTest::newRow("+3 plain") << 3 << -1;
    }
    void deadlineColours()
    {
        QFETCH(int, offset);
        QFETCH(int, mode);
        QCOMPARE(HomeStore::deadlineMode(Today.addDays(offset), Today), mode);
        // An invalid date, meaning no deadline, gives the same -1 as a distant one.
        QCOMPARE(HomeStore::deadlineMode(QDate(), Today), -1);
    }

    void iconsOfRows()
    {
        task({{"title", "q"}, {"zhongyao", 1}, {"jinpo", 0}, {"myday", 4}});
        // An importance of 2 forms no known pair with urgency 0, so the quadrant falls back to 0,
        // while the 1 and 0 of "q" give quadrant 2. The key mark is judged separately: 2 gets icon
        // 8 here, and 4 gets 0.
        task({{"title", "bad pair"}, {"zhongyao", 2}, {"jinpo", 0}, {"myday", 2}});
        const QList<DayTaskRow> rows = HomeStore::schedule(Today, false);
        QCOMPARE(rows.at(0).quadrant, 0); // bad pair, key task 2 first
        QCOMPARE(HomeStore::keyIcon(rows.at(0).myday), 8);
        QCOMPARE(rows.at(1).quadrant, 2);
        QCOMPARE(HomeStore::keyIcon(rows.at(1).myday), 0);
    }

    // Closed today: the done and given-up records of the day; a completed recurring task shows as its
    // copy only, one given up as itself.
    void closedToday()
    {
        const qint64 plain = task({{"title", "plain"}, {"paytime", 3909}});
        const qint64 given = task({{"title", "given"}});
        // Two recurring tasks closed in different ways: the weekly one is completed and the daily
        // one given up, to tell the copy from the original.
        const qint64 weekly = task({{"title", "weekly"}, {"type1", 3}, {"xunhuan", "周日"}});
        const qint64 daily = task({{"title", "daily"}, {"type1", 4}});
        task({{"title", "yesterday"}, {"zhuangtai", 1}, {"today", "2026-12-12"}});
        TaskStore::completeTask(plain);
        TaskStore::closeTask(given, TaskCodes::GivenUp);
        TaskStore::completeTask(weekly);
        TaskStore::closeTask(daily, TaskCodes::GivenUp);

        const QList<DayTaskRow> rows = HomeStore::closedOn(Today);
        // The copy of "weekly" is created after every seeded row, so it stands behind "daily"
        // although its original was seeded before it.
        QCOMPARE(titles(rows), (QStringList{"plain", "given", "daily", "weekly"}));
        QCOMPARE(rows.at(2).id, daily);
        QCOMPARE(HomeStore::statusIcon(rows.at(0).zhuangtai), 5);
        QCOMPARE(HomeStore::statusIcon(rows.at(1).zhuangtai), 6);
        QCOMPARE(rows.at(0).paytime, qint64(3909));
        // The title alone cannot tell the copy from the recurring task; the differing id shows
        // that the listed row is a new record.
        QVERIFY(rows.at(3).id != weekly);
    }

    // The day does not limit this list: a task without one and a task planned for 2027 both
    // appear, the dayless one first. The task with zhuangtai 2 is left out.
    void delegatedListsEveryOpenDelegatedTask()
    {
        task({{"title", "b"}, {"grop", 4}, {"weipai", "张三"}, {"today", TodaySeed::none()}});
        task({{"title", "a"}, {"grop", 4}, {"weipai", "李四"}, {"today", "2027-01-01"}});
        task({{"title", "closed"}, {"grop", 4}, {"zhuangtai", 2}});
        QCOMPARE(titles(HomeStore::delegated()), (QStringList{"b", "a"}));
    }

    // Read two rows at a time, every list gives the rows of one whole read, in its order, once each;
    // rows with equal keys (same key mark, no reminder) are kept apart by id.
    void pagesJoinUp()
    {
        // Five rows of each kind make pages of two end inside groups with equal keys. For the
        // day's schedule, 日0, 日2 and 日4 have no reminder, so the first page stops between 日2 and
        // 日4.
        for (int i = 0; i < 5; ++i) {
            task({{"title", QStringLiteral("日%1").arg(i)},
                  {"intime", i % 2 ? QVariant("08:00:00") : TodaySeed::none()}});
            task({{"title", QStringLiteral("别日%1").arg(i)}, {"grop", 2}, {"today", "2026-12-20"}});
            task({{"title", QStringLiteral("办%1").arg(i)}, {"grop", 6}, {"juese", i % 2}, {"xuhao", 1}});
            task({{"title", QStringLiteral("托%1").arg(i)}, {"grop", 4}});
            task({{"title", QStringLiteral("毕%1").arg(i)}, {"grop", 7}, {"zhuangtai", 1}});
        }
        const std::function<QList<DayTaskRow>(int, const PageKey&)> lists[] = {
            [](int limit, const PageKey& after) { return HomeStore::schedule(Today, false, limit, after); },
            [](int limit, const PageKey& after) { return HomeStore::schedule(Today, true, limit, after); },
            [](int limit, const PageKey& after) { return HomeStore::todo({}, limit, after); },
            [](int limit, const PageKey& after) { return HomeStore::delegated(limit, after); },
            [](int limit, const PageKey& after) { return HomeStore::closedOn(Today, limit, after); },
        };
        for (const auto& read : lists) {
            QStringList paged;
            // A default PageKey starts at the top, and each later read continues after the key of
            // the last row received. Five rows come as 2, 2 and 1; ten rows need a sixth, empty
            // read to end the loop.
            for (PageKey after;;) {
                const QList<DayTaskRow> page = read(2, after);
                paged << titles(page);
                // This test must come before page.last(), which may not be called on an empty
                // list.
                if (page.size() < 2)
                    break;
                after = page.last().key;
            }
            // A limit of -1 reads the list without paging. The size check below keeps two empty
            // lists from comparing as equal.
            const QStringList whole = titles(read(-1, {}));
            QVERIFY(whole.size() >= 5);
            QCOMPARE(paged, whole);
        }
        QCOMPARE(HomeStore::schedule(Today, true).size(), 10);
    }

    // One grouped query; every state counts, other months do not.
    void monthCounts()
    {
        task();
        task({{"zhuangtai", 1}, {"grop", 7}});
        task({{"zhuangtai", 2}, {"grop", 7}});
        task({{"grop", 6}});
        task({{"today", "2026-12-01"}});
        task({{"today", "2026-12-31"}});
        task({{"today", "2027-01-01"}});
        task({{"today", "2026-11-30"}});
        task({{"today", TodaySeed::none()}});
        const QMap<int, int> counts = HomeStore::monthCounts(2026, 12);
        // The first four tasks fall on the 13th, whatever their state or group, and the 1st and
        // 31st check both ends of the month. Days without tasks have no entry in the map, and the
        // dayless task is not counted.
        QCOMPARE(counts, (QMap<int, int>{{1, 1}, {13, 4}, {31, 1}}));
        QCOMPARE(HomeStore::monthCounts(2027, 1), (QMap<int, int>{{1, 1}}));
    }

    // The recurring roll-over on the day each key falls on; `rolls` whether the row comes back.
    void rollOverKeys_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("type1");
        QTest::addColumn<QVariant>("xunhuan");
        QTest::addColumn<QVariantMap>("start");
        QTest::addColumn<bool>("rolls");
        // The usual starting row is closed, in group 7 and long past, so a roll-over has to change
        // its day, state and group.
        const QVariantMap past{{"today", "2026-01-01"}, {"zhuangtai", 1}, {"grop", 7}};
        const QVariant none = TodaySeed::none();
        // A yearly key needs its exact date: 2月29日 returns in leap year 2028, but in 2027 neither
        // 2-28 nor 3-1 stands in for it. The monthly 31日 likewise skips April instead of moving to
        // the 30th.
        QTest::newRow("2月29日 leap") << QDate(2028, 2, 29) << 1 << QVariant("2月29日") << past << true;
        QTest::newRow("2月29日 common year 2-28")
            << QDate(2027, 2, 28) << 1 << QVariant("2月29日") << past << false;
        QTest::newRow("2月29日 common year 3-1")
            << QDate(2027, 3, 1) << 1 << QVariant("2月29日") << past << false;
        QTest::newRow("31日 in April") << QDate(2027, 4, 30) << 2 << QVariant("31日") << past << false;
        QTest::newRow("31日 in May") << QDate(2027, 5, 31) << 2 << QVariant("31日") << past << true;
        QTest::newRow("周日") << QDate(2026, 12, 13) << 3 << QVariant("周日") << past << true;
        QTest::newRow("周日 on Monday") << QDate(2026, 12, 14) << 3 << QVariant("周日") << past << false;
        QTest::newRow("daily weeks ago") << QDate(2026, 12, 13) << 4 << none << past << true;
        // The key has to be written without leading zeros: 03月08日 does not match 8 March, while
        // 3月8日 does.
        QTest::newRow("03月08日 never") << QDate(2027, 3, 8) << 1 << QVariant("03月08日") << past << false;
        QTest::newRow("3月8日") << QDate(2027, 3, 8) << 1 << QVariant("3月8日") << past << true;
        QTest::newRow("null setting") << QDate(2026, 12, 13) << 3 << none << past << false;
        QTest::newRow("type1 5") << QDate(2026, 12, 13) << 5 << QVariant("周日") << past << false;
        // A task without a day can roll too, but its group matters: group 5 gets the day, while
        // group 0 in the next case is left alone.
        QTest::newRow("no-day weekly schedule task") << QDate(2026, 12, 13) << 3 << QVariant("周日")
                                                     << QVariantMap{{"today", none}, {"grop", 5}} << true;
        QTest::newRow("no-day daily inbox task")
            << QDate(2026, 12, 13) << 4 << none << QVariantMap{{"today", none}, {"grop", 0}} << false;
        // A daily task already on the day is not reopened, so finishing it lasts until the next
        // day.
        QTest::newRow("planned today stays done")
            << QDate(2026, 12, 13) << 4 << none
            << QVariantMap{{"today", "2026-12-13"}, {"zhuangtai", 1}, {"grop", 7}} << false;
    }
    void rollOverKeys()
    {
        QFETCH(QDate, day);
        QFETCH(int, type1);
        QFETCH(QVariant, xunhuan);
        QFETCH(QVariantMap, start);
        QFETCH(bool, rolls);
        // The data row supplies the starting state, and the recurrence columns are added to it
        // before seeding.
        QVariantMap row = start;
        row["type1"] = type1;
        row["xunhuan"] = xunhuan;
        const qint64 id = task(row);
        // The clock is moved to the tested day as well, so that it agrees with the date passed to
        // the roll-over.
        f->setNow(QDateTime(day, QTime(8, 0)));
        // The return value is the number of tasks rolled; with one task seeded it can be 1 or 0.
        QCOMPARE(TaskStore::rollOverRecurring(day), rolls ? 1 : 0);
        if (rolls) {
            QCOMPARE(TodaySeed::column(id, "today").toString(), day.toString(Qt::ISODate));
            QCOMPARE(TodaySeed::column(id, "zhuangtai").toInt(), 0);
            // A rolled task ends up in group 5 whichever group it started from, 7 for the closed
            // rows.
            QCOMPARE(TodaySeed::column(id, "grop").toInt(), 5);
        } else {
            QCOMPARE(TodaySeed::column(id, "grop"), start.value("grop"));
        }
    }
};

// The .moc include below has to stay, because a class with Q_OBJECT defined in a .cpp file needs
// its generated code in the same file.
QUORVEL_TEST(TestHomeStore)
#include "tst_homestore.moc"
