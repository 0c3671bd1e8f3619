/*
 * Seeds tasks straight into the renwu table, opens the renwu_tongji window and checks the counts
 * and times it shows for a span of days, then its title bar buttons. addTask() supplies the rows,
 * so the expected figures can be worked out from the seed calls. Each test gets a fresh Fixture
 * and an emptied table before the window is fetched, because the window counts as soon as it
 * opens.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "journal/renwu_tongji.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

// The status decides grop too: 7 for a status above 0, otherwise 5.
void addTask(const QString& day, int status, int important, int urgent, qint64 paytime)
{
    Seed::row(QStringLiteral("renwu"), {{"title", "任务"},
                                        {"grop", status > 0 ? 7 : 5},
                                        {"today", day},
                                        {"zhuangtai", status},
                                        {"zhongyao", important},
                                        {"jinpo", urgent},
                                        {"paytime", paytime}});
}

} // namespace

class TestWeekStats : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // Leaves the seeded tasks as the sole source of the counts.
        Db::exec(QStringLiteral("delete from renwu"));
    }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    // Opened on a Sunday: the week from the Monday before, counted at once; "统计" counts again for
    // the dates chosen.
    void seededWeek()
    {
        addTask(QStringLiteral("2026-12-07"), 1, 1, 1, 3725);
        addTask(QStringLiteral("2026-12-13"), 2, 1, 1, 100);
        addTask(QStringLiteral("2026-12-09"), 1, 0, 0, 0);
        addTask(QStringLiteral("2026-12-10"), 0, 1, 0, 50);
        // One day past the Sunday, so it is left out at first and comes in when DTP2 moves to the
        // 14th.
        addTask(QStringLiteral("2026-12-14"), 1, 0, 1, 10);

        auto* w = Windows::get<renwu_tongji>();
        QCOMPARE(w->DTP1->date(), QDate(2026, 12, 7));
        QCOMPARE(w->DTP2->date(), QDate(2026, 12, 13));
        QCOMPARE(w->ListView1->topLevelItemCount(), 4);
        QCOMPARE(w->ListView1->topLevelItem(0)->text(2), QStringLiteral("2"));
        // The tasks of the 7th and the 13th, one finished and one given up: 3725 + 100 = 3825
        // seconds, or 1 hour, 3 minutes and 45 seconds. Both end days belong to the span.
        QCOMPARE(w->ListView1->topLevelItem(0)->text(3), QStringLiteral("01小时03分45秒"));
        QCOMPARE(w->ListView1->topLevelItem(1)->text(2), QStringLiteral("0")); // open tasks never count here
        QCOMPARE(w->ListView1->topLevelItem(3)->text(3), QStringLiteral("00小时00分00秒"));
        QCOMPARE(w->Label2->text(), QStringLiteral("完成的任务：2    放弃的任务：1    未完成的任务：1"));

        w->DTP2->setDate(QDate(2026, 12, 14));
        w->Command1_Click();
        QCOMPARE(w->ListView1->topLevelItem(2)->text(2), QStringLiteral("1"));
        QCOMPARE(w->Label2->text(), QStringLiteral("完成的任务：3    放弃的任务：1    未完成的任务：1"));
    }

    // A fixed single border: the title bar offers closing only (window managers show every button
    // unless the window names its own).
    void closeButtonOnly()
    {
        const Qt::WindowFlags flags = Windows::get<renwu_tongji>()->windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }
};

QUORVEL_TEST(TestWeekStats)
#include "tst_weekstats.moc"
