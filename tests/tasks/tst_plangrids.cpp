/*
 * Drives the two plan grids, one by date and one by role, against a database that init() seeds
 * afresh for each test. A test adds its own tasks first, then builds the window and compares the
 * grid as joined strings, along with the lengths of merged runs and cell colours. The expected
 * dates rest on the fixture's day, 2026-12-13.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "tasks/FrmDate.h"
#include "tasks/FrmGuiHua.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Role and goal ids are written as given, with no lookup here, so a test can point a task at a
// role or goal that has no row, as planByDate() does with 77 and 99.
qint64 task(const QString& title, const QVariant& today, qint64 role, qint64 goal, int zhuangtai = 0,
            const QVariant& xuhao = QVariant(), const QVariant& intime = QVariant())
{
    return Seed::row(QStringLiteral("renwu"), {{"title", title},
                                               {"today", today},
                                               {"juese", role},
                                               {"mubiao", goal},
                                               {"zhuangtai", zhuangtai},
                                               {"xuhao", xuhao},
                                               {"intime", intime},
                                               {"grop", 5}});
}

qint64 role(const QString& name)
{
    return Seed::row(QStringLiteral("juese"), {{"name", name}});
}

qint64 goal(const QString& title, qint64 roleId, const QVariant& jsdate)
{
    return Seed::row(QStringLiteral("mubiao"),
                     {{"title", title}, {"juese", roleId}, {"jsdate", jsdate}, {"zhuangtai", 0}});
}

// Rows 1.. of the grid, each as its columns 1..6 joined by "|".
QStringList gridRows(const PlanGridWindow* w)
{
    QStringList rows;
    for (int r = 1; r <= w->dataRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 6; ++c)
            cells << w->cell(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);

} // namespace

class TestPlanGrids : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 work = 0, home = 0, report = 0, move = 0, later = 0;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>(); // today 2026-12-13
        work = role(QStringLiteral("工作"));
        home = role(QStringLiteral("家庭"));
        // The deadlines cover a later date, one exactly 30 days before the fixture's day, where
        // FrmDate's range also starts, and none at all.
        report = goal(QStringLiteral("年报"), work, "2026-12-31");
        move = goal(QStringLiteral("搬家"), home, "2026-11-13");
        later = goal(QStringLiteral("读书"), work, QVariant());
    }
    void cleanup()
    {
        // Tests leave shown windows behind in raw pointers, so they are closed here while the
        // fixture still exists.
        closeEverything();
        f.reset();
    }

    // Days compare as days (the 9th before the 10th), both ends excluded, equal days merged.
    void planByDate()
    {
        task(QStringLiteral("十号"), "2026-12-10", work, report, 1, 2, "09:30:00");
        task(QStringLiteral("九号"), "2026-12-09", home, move, 2);
        task(QStringLiteral("也是十号"), "2026-12-10", 0, 99, 0, 1);
        task(QStringLiteral("起点"), "2026-11-13", work, report);
        task(QStringLiteral("终点"), "2027-01-12", work, report);
        task(QStringLiteral("无日期"), QVariant(), work, report);
        task(QStringLiteral("范围内最早"), "2026-11-14", 77, report);
        // A recurring task finished on the 9th waits there for its next day: its done copy is the record.
        const qint64 daily = task(QStringLiteral("晨跑"), "2026-12-09", work, report, 1);
        // The date lies inside the range, and 十号 is listed although its status is 1 too, so it is
        // type1 and grop that keep this row out.
        Db::exec(QStringLiteral("update renwu set type1 = 4, grop = 7 where id = ?"), {daily});
        auto* w = new FrmDate;
        w->show();
        // The default range reaches 30 days to either side of 2026-12-13. With both ends excluded,
        // 起点 and 终点 drop out and 2026-11-14 gives the first row.
        QCOMPARE(w->DTP1->date(), QDate(2026, 11, 13));
        QCOMPARE(w->DTP2->date(), QDate(2027, 1, 12));
        QCOMPARE(w->cell(0, 1), QStringLiteral("日期时间"));
        // Role and goal are resolved separately: role 77 leaves its cell blank while goal 年报 still
        // shows, and role 0 with goal 99 leaves both blank. On the 10th, number 2 comes before
        // number 1, so the order number alone does not sort a day.
        QCOMPARE(
            gridRows(w),
            (QStringList{"2026-11-14||年报|范围内最早||非提醒任务", "2026-12-09|家庭|搬家|九号||非提醒任务",
                         "2026-12-10|工作|年报|十号√|2|09:30:00", "2026-12-10|||也是十号|1|非提醒任务"}));
        QCOMPARE(w->mergedRows(3, 1), 2);
        QCOMPARE(w->mergedRows(1, 1), 1);
        QCOMPARE(w->cellColor(3, 4), Green);
        QCOMPARE(w->cellColor(2, 4), Red);
        QCOMPARE(w->cellColor(4, 4), QColor(Qt::black));

        w->DTP1->setDate(QDate(2026, 12, 20));
        QCOMPARE(w->dataRows(), 4); // nothing happens before "统计"
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // No seeded task lies between 2026-12-20 and 2027-01-12, and an empty result still keeps
        // one data row of six blank cells.
        QCOMPARE(w->dataRows(), 1);
        QCOMPARE(gridRows(w), QStringList{"|||||"});
    }

    // Roles by id, their goals by deadline (both ends included), each goal's tasks by order number.
    void planByRole()
    {
        task(QStringLiteral("写提纲"), "2026-12-10", work, report, 1, 2);
        task(QStringLiteral("收集数据"), "2026-12-09", work, report, 0, 1);
        task(QStringLiteral("打包"), QVariant(), home, move, 2, 1);
        task(QStringLiteral("读完"), QVariant(), work, later, 0, 1);
        auto* w = new FrmGuiHua;
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("事务规划一览表"));
        QVERIFY(!w->Check1->isChecked());
        QCOMPARE(gridRows(w), (QStringList{"工作|年报|2026-12-31|收集数据|1|2026-12-09",
                                           "工作|年报|2026-12-31|写提纲√|2|2026-12-10",
                                           "家庭|搬家|2026-11-13|打包|1|未安排"}));
        QCOMPARE(w->mergedRows(1, 1), 2);
        QCOMPARE(w->mergedRows(1, 2), 2);
        // The deadline column does not merge, although rows 1 and 2 both read 2026-12-31.
        QCOMPARE(w->mergedRows(1, 3), 1);
        QCOMPARE(w->cellColor(2, 4), Green);
        QCOMPARE(w->cellColor(3, 4), Red);

        w->Check1->setChecked(true);
        QCOMPARE(w->dataRows(), 3);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(
            gridRows(w),
            (QStringList{"工作|读书|未定|读完|1|未安排", "工作|年报|2026-12-31|收集数据|1|2026-12-09",
                         "工作|年报|2026-12-31|写提纲√|2|2026-12-10", "家庭|搬家|2026-11-13|打包|1|未安排"}));
        // The undated goal comes first within its role, so the role run grows to 1 + 2 = 3 rows
        // and the 年报 run now starts at row 2.
        QCOMPARE(w->mergedRows(1, 1), 3);
        QCOMPARE(w->mergedRows(1, 2), 1);
        QCOMPARE(w->mergedRows(2, 2), 2);
    }

    // A goal title repeated under two roles merges only within each role.
    void goalMergesStayWithinTheirRole()
    {
        const qint64 a = goal(QStringLiteral("同名"), work, "2026-12-20");
        const qint64 b = goal(QStringLiteral("同名"), home, "2026-12-21");
        task(QStringLiteral("甲"), QVariant(), work, a);
        task(QStringLiteral("乙"), QVariant(), home, b);
        auto* w = new FrmGuiHua;
        // The rows are there without show(). The goals from init() have no tasks in this test and
        // so give no rows.
        QCOMPARE(gridRows(w),
                 (QStringList{"工作|同名|2026-12-20|甲||未安排", "家庭|同名|2026-12-21|乙||未安排"}));
        QCOMPARE(w->mergedRows(1, 2), 1);
        delete w;
    }

    // A long plan shows a page of 200 rows and the next one when scrolled to its end; a merged run
    // that goes on past a page grows with it.
    void longPlansReadPagesAsTheyScroll()
    {
        Db::Transaction tx;
        for (int i = 0; i < 150; ++i)
            task(QStringLiteral("早%1").arg(i), "2026-12-01", work, report, 0, i);
        for (int i = 0; i < 100; ++i)
            task(QStringLiteral("晚%1").arg(i), "2026-12-02", home, move, 0, i);
        tx.commit();
        auto* w = new FrmDate;
        w->show();
        // Of the 250 tasks, 150 fall on the first day and 100 on the second, so the first page
        // ends 50 rows into the second run.
        QCOMPARE(w->dataRows(), 200);
        QCOMPARE(w->mergedRows(1, 1), 150);
        QCOMPARE(w->mergedRows(151, 1), 50);
        w->MSHFlexGrid1->scrollToBottom();
        // QTRY_COMPARE keeps events running until the next page is in. The run from row 151 must
        // then count 50 + 50 = 100 rows instead of starting anew at row 201.
        QTRY_COMPARE(w->dataRows(), 250);
        QCOMPARE(w->mergedRows(151, 1), 100);
        QCOMPARE(w->cell(250, 4), QStringLiteral("晚99"));

        // The plan by role pages the same way, goal merges within their role included.
        auto* g = new FrmGuiHua;
        g->Check1->setChecked(true);
        // Reads the grid again with Check1 on. The undated goal has no task here, so the total
        // stays at 250.
        g->fill();
        g->show();
        QCOMPARE(g->dataRows(), 200);
        QCOMPARE(g->mergedRows(1, 2), 150);
        QCOMPARE(g->mergedRows(151, 1), 50);
        g->MSHFlexGrid1->scrollToBottom();
        QTRY_COMPARE(g->dataRows(), 250);
        QCOMPARE(g->mergedRows(151, 1), 100);
        QCOMPARE(g->mergedRows(151, 2), 100);
        QCOMPARE(g->cell(151, 4), QStringLiteral("晚0"));
    }

    void closePictureCloses()
    {
        // QPointer turns null if closing deletes the window, so the check below accepts a deleted
        // window as well as a hidden one.
        QPointer<FrmDate> w = new FrmDate;
        w->show();
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QVERIFY(!w || !w->isVisible());
    }
};

QUORVEL_TEST(TestPlanGrids)
#include "tst_plangrids.moc"
