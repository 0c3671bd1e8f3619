#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "journal/ReviewStore.h"
#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "tasks/TaskPlanStore.h"
#include "tasks/TaskStore.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/HomeStore.h"
#include "today/ToolBar.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using TodaySeed::column;
using TodaySeed::task;

// One occurrence of a daily task, timed on cards and finished or given up by every way the user has,
// one after another as a user may: it is recorded once, on the day it was for, with all the time
// counted for it; whatever comes later writes nothing and says so; every reader of that day counts
// the one record; the next occurrence starts from nothing.
class TestFinishPaths : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 m_task = 0;
    QList<QPointer<Frmts2>> m_cards;

    static QDate day() { return QDate(2026, 12, 14); } // a Monday

    // Right button on the task's row of `list`, then the menu item `action`.
    static void chooseFromMenu(QTreeWidget* list, qint64 id, const char* action)
    {
        QTreeWidgetItem* row = ReportRows::rowOf(list, id);
        QVERIFY2(row, action);
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualItemRect(row).center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, action);
        QAction* item = menu->findChild<QAction*>(QLatin1String(action));
        QVERIFY2(item, action);
        menu->hide();
        item->trigger();
    }

    Frmmain* home()
    {
        auto* w = Windows::get<Frmmain>();
        w->show();
        return w;
    }

    ToolBar* bar()
    {
        auto* w = Windows::get<ToolBar>();
        w->show();
        return w;
    }

    // 桌面显示 on the home page's schedule; the card that opened.
    Frmts2* openCard()
    {
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        chooseFromMenu(home()->ListView1, m_task, "zuomian");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* card = qobject_cast<Frmts2*>(w); card && !before.contains(w))
                return card;
        return nullptr;
    }

    void step(const QString& what)
    {
        const QStringList words = what.split(QLatin1Char(' '));
        const QString verb = words.first();
        auto card = [&]() -> Frmts2* {
            const int n = words.value(1).toInt();
            return n < m_cards.size() ? m_cards.at(n).data() : nullptr;
        };
        if (what == QStringLiteral("card again")) { // 桌面显示 on the task of the card open
            QVERIFY(!openCard());
            QVERIFY(!m_cards.isEmpty() && m_cards.first());
            QVERIFY(m_cards.first()->Timer3->isActive());
        } else if (verb == QStringLiteral("card")) { // a new card, started
            Frmts2* c = openCard();
            QVERIFY(c);
            QCOMPARE(c->Command1->text(), QStringLiteral("开始"));
            QTest::mouseClick(c->Command1, Qt::LeftButton);
            m_cards << c;
        } else if (verb == QStringLiteral("tick")) { // "tick n k": k seconds on card n
            QVERIFY(card());
            for (int i = 0; i < words.value(2).toInt(); ++i)
                card()->tick();
        } else if (verb == QStringLiteral("stopped")) { // card n counts no more
            QVERIFY(card());
            QVERIFY(!card()->Timer3->isActive());
            QCOMPARE(card()->Command1->text(), QStringLiteral("结束"));
        } else if (verb == QStringLiteral("暂停") || verb == QStringLiteral("继续")) {
            QVERIFY(card());
            QCOMPARE(card()->Command1->text(), verb);
            QTest::mouseClick(card()->Command1, Qt::LeftButton);
        } else if (verb == QStringLiteral("×")) {
            QVERIFY(card());
            QTest::mouseClick(card()->Image1, Qt::LeftButton);
        } else if (verb == QStringLiteral("完成")) {
            QVERIFY(card());
            QTest::mouseClick(card()->Command2, Qt::LeftButton);
        } else if (what == QStringLiteral("home 任务完成")) {
            chooseFromMenu(home()->ListView1, m_task, "wancheng");
        } else if (what == QStringLiteral("home 任务放弃")) {
            chooseFromMenu(home()->ListView1, m_task, "fangqi");
        } else if (what == QStringLiteral("bar 任务完成")) {
            chooseFromMenu(bar()->ListView1, m_task, "wancheng");
        } else if (what ==
                   QStringLiteral("bar 放弃任务")) { // on the row the bar shows, whatever it stands for
            ToolBar* b = bar();
            QTreeWidgetItem* row = ReportRows::selected(b->ListView1);
            QVERIFY(row);
            chooseFromMenu(b->ListView1, ReportRows::id(row), "fangqi");
        } else if (verb == QStringLiteral("bar")) { // "bar n": the bar lists n tasks
            QCOMPARE(bar()->ListView1->topLevelItemCount(), words.value(1).toInt());
        } else if (verb == QStringLiteral("midnight")) {
            f->setNow(QDateTime(day().addDays(1), QTime(0, 0)));
            if (words.value(1) == QStringLiteral("rolled")) // the running program's reminder timer
                ReminderService::instance().reminderTick();
        } else {
            QFAIL(qPrintable(what));
        }
        QCoreApplication::processEvents();
    }

    // Every reader of the day counts its one record, `status` with `seconds`; the next day holds the
    // task's next occurrence, open, when `nextOpen`.
    void checkDay(int status, int seconds, bool nextOpen)
    {
        const QDate next = day().addDays(1);
        const QList<DayTaskRow> closed = HomeStore::closedOn(day()); // 本日回顾
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().zhuangtai, status);
        QCOMPARE(closed.first().paytime, qint64(seconds));
        const QList<DayTask> review = ReviewStore::dayTasks(day()); // 回顾
        QCOMPARE(review.size(), 1);
        QCOMPARE(review.first().id, closed.first().id);
        QCOMPARE(review.first().paytime, qint64(seconds));
        const WeekStats week = ReviewStore::weekStats(day(), day().addDays(6)); // 一周任务统计
        QCOMPARE(week.done, status == 1 ? 1 : 0);
        QCOMPARE(week.givenUp, status == 2 ? 1 : 0);
        QCOMPARE(week.open, nextOpen ? 1 : 0);
        QCOMPARE(week.closed[1], 1);
        QCOMPARE(week.paytime[1], qint64(seconds));
        const QMap<int, int> counts = HomeStore::monthCounts(day().year(), day().month()); // the calendar
        QCOMPARE(counts.value(day().day()), 1);
        QCOMPARE(counts.value(next.day()), nextOpen ? 1 : 0);
        QList<int> planned; // 按时间查看规划: the state of each row, by day
        for (const PlanRow& r : TaskPlanStore::tasksBetween(day().addDays(-1), next.addDays(1)))
            planned << (r.today == day() ? r.zhuangtai : 10 + r.zhuangtai);
        QCOMPARE(planned, nextOpen ? (QList<int>{status, 10}) : QList<int>{status});
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>(QDateTime(day(), QTime(23, 58, 45)));
        ReminderService::instance().forget();
        ReminderService::instance().rebuild();
        m_task = task({{"title", "晨跑"}, {"type1", 4}, {"today", Db::dateText(day())}, {"zhongyao", 1}});
        m_cards.clear();
    }
    void cleanup()
    {
        for (const QPointer<Frmts2>& c : m_cards)
            delete c.data();
        Windows::closeAll();
        ReminderService::instance().forget();
        f.reset();
    }

    void finishPaths_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("status");    // of the day's record
        QTest::addColumn<int>("seconds");   // on the day's record
        QTest::addColumn<bool>("nextOpen"); // the next day's occurrence is open already
        QTest::addColumn<QStringList>("said");
        using L = QStringList;
        const QString elsewhereDone = QStringLiteral("该任务已经在别处完成，卡片计的时间已经计入！");
        const QString elsewhereGivenUp = QStringLiteral("该任务已经在别处放弃，卡片计的时间已经计入！");
        const QString done = QStringLiteral("该任务已经完成！");
        const QString givenUp = QStringLiteral("该任务已经放弃！");
        const QString congrats = QStringLiteral("恭喜，继续努力！");
        QTest::newRow("card 完成") << L{"card", "tick 0 4", "完成 0"} << 1 << 4 << false << L{congrats};
        QTest::newRow("card ×, home page 任务完成")
            << L{"card", "tick 0 4", "× 0", "home 任务完成"} << 1 << 4 << false << L{};
        QTest::newRow("card counting, home page 任务完成, card ×")
            << L{"card", "tick 0 4", "home 任务完成", "stopped 0", "× 0"} << 1 << 4 << false
            << L{elsewhereDone};
        QTest::newRow("card counting, today bar 任务完成, card 完成")
            << L{"card", "tick 0 4", "bar 任务完成", "完成 0"} << 1 << 4 << false << L{elsewhereDone, done};
        QTest::newRow("card ×, today bar shown, home page 任务完成: the bar follows")
            << L{"card", "tick 0 4", "× 0", "bar 1", "home 任务完成", "bar 0"} << 1 << 4 << false << L{};
        QTest::newRow("桌面显示 again brings the counting card back, 完成")
            << L{"card", "tick 0 3", "card again", "tick 0 1", "完成 0"} << 1 << 4 << false << L{congrats};
        QTest::newRow("card paused, home page 任务完成")
            << L{"card", "tick 0 3", "暂停 0", "home 任务完成"} << 1 << 3 << false << L{elsewhereDone};
        QTest::newRow("today bar 任务完成, then 放弃任务 on its row")
            << L{"card", "tick 0 4", "× 0", "bar 任务完成", "bar 放弃任务"} << 1 << 4 << false << L{done};
        QTest::newRow("card counting, home page 任务放弃, card 完成")
            << L{"card", "tick 0 4", "home 任务放弃", "完成 0"} << 2 << 4 << false
            << L{elsewhereGivenUp, givenUp};
        QTest::newRow("card ×, today bar 放弃任务")
            << L{"card", "tick 0 4", "× 0", "bar 放弃任务"} << 2 << 4 << false << L{};
        QTest::newRow("card across midnight, rolled at midnight")
            << L{"card", "tick 0 75", "midnight rolled", "tick 0 25", "完成 0"} << 1 << 100 << true
            << L{congrats};
        QTest::newRow("card across midnight, the new day rolled on the finish")
            << L{"card", "tick 0 75", "midnight", "tick 0 25", "完成 0"} << 1 << 100 << true << L{congrats};
    }
    void finishPaths()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, status);
        QFETCH(int, seconds);
        QFETCH(bool, nextOpen);
        QFETCH(QStringList, said);
        for (const QString& s : steps) {
            step(s);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(s));
        }
        QTRY_COMPARE(f->messages().texts(), said);
        for (const QPointer<Frmts2>& c : m_cards)
            QTRY_VERIFY(!c || c->Command1->text() == QStringLiteral("结束"));

        checkDay(status, seconds, nextOpen);
        if (QTest::currentTestFailed())
            return;
        const QDate next = day().addDays(1);

        // The next day's occurrence: open from the home page's load on, with nothing timed.
        for (const QPointer<Frmts2>& c : m_cards)
            delete c.data();
        m_cards.clear();
        Windows::closeAll();
        f->setNow(QDateTime(next, QTime(8, 0)));
        f->messages().clear();
        QCOMPARE(home()->ListView1->topLevelItemCount(), 1);
        QCOMPARE(column(m_task, "zhuangtai").toInt(), 0);
        Frmts2* c = openCard();
        QVERIFY(c);
        QCOMPARE(c->Command1->text(), QStringLiteral("开始"));
        QCOMPARE(c->Label3->text(), SpentTimeText(0));
        m_cards << c;
        QVERIFY(HomeStore::closedOn(next).isEmpty());
        checkDay(status, seconds, true); // the day's record stays as it was
    }
};

QUORVEL_TEST(TestFinishPaths)
#include "tst_finishpaths.moc"
