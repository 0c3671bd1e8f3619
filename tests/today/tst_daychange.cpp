#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"

#include "journal/ReviewStore.h"
#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "tasks/TaskPlanStore.h"
#include "tasks/TaskStore.h"
#include "today/Frmts2.h"
#include "today/HomeStore.h"
#include "today/ToolBar.h"
#include "ui/AppState.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using TodaySeed::column;
using TodaySeed::task;

// A task timed on cards while the day changes under the running program, finished by a card or
// elsewhere: every second lands on the day it was counted (a run across midnight: the day the run
// started), a finish records the day of the run that finished it, and every reader of a day (本日回顾,
// 回顾, 一周任务统计, the calendar, 按时间查看规划) shows the same records.
class TestDayChange : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 m_task = 0;
    QList<QPointer<Frmts2>> m_cards;

    static QDate monday() { return QDate(2026, 12, 14); }

    Frmts2* card(int n) { return n < m_cards.size() ? m_cards.at(n).data() : nullptr; }

    // The running program's second: the clock moves on, the reminder timer looks at the day (and
    // rolls recurring tasks over at midnight), every counting card counts. The test counts for the
    // cards, so their own timers are kept still.
    void second()
    {
        f->setNow(Clock::current().addSecs(1));
        ReminderService::instance().reminderTick();
        for (const QPointer<Frmts2>& c : m_cards)
            if (c && c->Command1->text() == QStringLiteral("暂停"))
                c->tick();
        QCoreApplication::processEvents();
    }

    void step(const QString& what)
    {
        const QStringList words = what.split(QLatin1Char(' '));
        const QString verb = words.first();
        const int n = words.value(1).toInt();
        if (verb == QStringLiteral("at")) { // "at <day after Monday> <time>"
            f->setNow(QDateTime(monday().addDays(n),
                                QTime::fromString(words.value(2), QStringLiteral("HH:mm:ss"))));
            ReminderService::instance().reminderTick();
        } else if (verb == QStringLiteral("run")) { // "run <seconds>"
            for (int i = 0; i < n; ++i)
                second();
        } else if (verb == QStringLiteral("card")) { // 桌面显示 on the task: a new card, not started
            appState().TaskCardMode = 0;
            Frmts2* c = Frmts2::open(m_task);
            QVERIFY(c);
            c->Timer1->stop();
            m_cards << c;
        } else if (verb == QStringLiteral("开始") || verb == QStringLiteral("继续") ||
                   verb == QStringLiteral("暂停")) {
            QVERIFY(card(n));
            QCOMPARE(card(n)->Command1->text(), verb);
            QTest::mouseClick(card(n)->Command1, Qt::LeftButton);
            card(n)->Timer3->stop();
        } else if (verb == QStringLiteral("完成")) {
            QVERIFY(card(n));
            QTest::mouseClick(card(n)->Command2, Qt::LeftButton);
        } else if (verb == QStringLiteral("shows")) { // "shows <card> <seconds>"
            QVERIFY(card(n));
            QCOMPARE(card(n)->Label3->text(), SpentTimeText(words.value(2).toInt()));
        } else if (verb == QStringLiteral("counting")) {
            QVERIFY(card(n));
            QCOMPARE(card(n)->Command1->text(), QStringLiteral("暂停"));
        } else if (what == QStringLiteral("bar 任务完成")) {
            auto* bar = Windows::get<ToolBar>();
            bar->show();
            QTreeWidgetItem* row = ReportRows::rowOf(bar->ListView1, m_task);
            QVERIFY(row);
            QVERIFY(bar->prepareMenu(row));
            bar->wancheng();
        } else {
            QFAIL(qPrintable(what));
        }
        QCoreApplication::processEvents();
    }

    // The records of one day, "status:seconds" in order, as each reader of the day shows them.
    void checkDay(int offset, QStringList expected)
    {
        const QDate day = monday().addDays(offset);
        const QString where = day.toString(Qt::ISODate);
        expected.sort();
        QStringList closed;
        for (const QString& r : expected)
            if (!r.startsWith(QLatin1Char('0')))
                closed << r;
        QStringList review; // 本日回顾
        for (const DayTaskRow& r : HomeStore::closedOn(day))
            review << QStringLiteral("%1:%2").arg(r.zhuangtai).arg(r.paytime);
        review.sort();
        QVERIFY2(review == closed, qPrintable(where + QStringLiteral(" 本日回顾: ") + review.join(' ')));
        QList<qint64> seconds; // 回顾
        for (const DayTask& t : ReviewStore::dayTasks(day))
            seconds << t.paytime;
        QList<qint64> wanted;
        for (const QString& r : expected)
            wanted << r.section(QLatin1Char(':'), 1).toLongLong();
        std::sort(seconds.begin(), seconds.end());
        std::sort(wanted.begin(), wanted.end());
        QVERIFY2(seconds == wanted, qPrintable(where + QStringLiteral(" 回顾")));
        const QMap<int, int> counts = HomeStore::monthCounts(day.year(), day.month()); // the calendar
        QVERIFY2(counts.value(day.day()) == expected.size(), qPrintable(where + QStringLiteral(" calendar")));
        QStringList planned; // 按时间查看规划
        for (const PlanRow& r : TaskPlanStore::tasksBetween(day.addDays(-1), day.addDays(1)))
            planned << QString::number(r.zhuangtai);
        planned.sort();
        QStringList states;
        for (const QString& r : expected)
            states << r.section(QLatin1Char(':'), 0, 0);
        QVERIFY2(planned == states,
                 qPrintable(where + QStringLiteral(" 按时间查看规划: ") + planned.join(' ')));
    }

    // 一周任务统计 of the week: the records of all its days.
    void checkWeek(const QStringList& records)
    {
        int done = 0;
        int givenUp = 0;
        int open = 0;
        qint64 closedSeconds = 0;
        for (const QString& r : records) {
            const int status = r.section(QLatin1Char(':'), 1, 1).toInt();
            done += status == 1;
            givenUp += status == 2;
            open += status == 0;
            if (status != 0)
                closedSeconds += r.section(QLatin1Char(':'), 2).toLongLong();
        }
        const WeekStats week = ReviewStore::weekStats(monday(), monday().addDays(6));
        QCOMPARE(week.done, done);
        QCOMPARE(week.givenUp, givenUp);
        QCOMPARE(week.open, open);
        QCOMPARE(week.closed[1], done + givenUp); // important, not urgent
        QCOMPARE(week.paytime[1], closedSeconds);
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>(QDateTime(monday(), QTime(8, 0)));
        ReminderService::instance().forget();
        ReminderService::instance().rebuild();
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

    void finishAcrossTheDay_data()
    {
        QTest::addColumn<QString>("kind"); // daily, weekly (周一), one-off; planned on Monday
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("records"); // "<day after Monday>:<status>:<seconds>"
        QTest::addColumn<int>("congrats"); // "恭喜，继续努力！" said so often, and nothing else
        using L = QStringList;
        QTest::newRow("opened before midnight, started after")
            << "daily" << L{"at 0 23:59:00", "card", "run 70", "开始 0", "shows 0 0", "run 4", "完成 0"}
            << L{"1:1:4"} << 1;
        QTest::newRow("one run across midnight, written before it")
            << "daily" << L{"at 0 23:58:45", "card", "开始 0", "run 100", "完成 0"} << L{"0:1:100", "1:0:0"}
            << 1;
        QTest::newRow("one run across midnight, written after it")
            << "daily" << L{"at 0 23:59:30", "card", "开始 0", "run 150", "完成 0"} << L{"0:1:150", "1:0:0"}
            << 1;
        QTest::newRow("paused before midnight, resumed after")
            << "daily" << L{"at 0 23:58:00", "card",   "开始 0",    "run 30", "暂停 0",
                            "run 120",       "继续 0", "shows 0 0", "run 25", "完成 0"}
            << L{"0:2:30", "1:1:25"} << 1;
        QTest::newRow("paused before midnight, finished after")
            << "daily" << L{"at 0 23:58:00", "card", "开始 0", "run 30", "暂停 0", "run 120", "完成 0"}
            << L{"0:1:30", "1:0:0"} << 1;
        QTest::newRow("a run across midnight paused after it, then the new day's")
            << "daily" << L{"at 0 23:59:29", "card",   "开始 0", "run 39",    "暂停 0", "继续 0", "shows 0 0",
                            "run 8",         "暂停 0", "继续 0", "shows 0 8", "run 3",  "完成 0"}
            << L{"0:2:39", "1:1:11"} << 1;
        QTest::newRow("a run across midnight, the new day's finished on the today bar")
            << "daily"
            << L{"at 0 23:59:30", "card", "开始 0", "run 40", "bar 任务完成", "counting 0", "run 5", "完成 0"}
            << L{"0:1:45", "1:1:0"} << 1;
        QTest::newRow("weekly finished late on a card")
            << "weekly" << L{"at 2 09:00:00", "card", "开始 0", "run 90", "完成 0"} << L{"2:1:90"} << 1;
        QTest::newRow("weekly worked on its day, finished late")
            << "weekly" << L{"at 0 20:00:00", "card",   "开始 0",    "run 30", "暂停 0",
                             "at 2 09:00:00", "继续 0", "shows 0 0", "run 20", "完成 0"}
            << L{"0:2:30", "2:1:20"} << 1;
        QTest::newRow("one-off across midnight")
            << "one-off" << L{"at 0 23:59:30", "card", "开始 0", "run 40", "完成 0"} << L{"0:1:40"} << 1;
    }
    void finishAcrossTheDay()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, records);
        QFETCH(int, congrats);
        m_task = task({{"title", "晨跑"},
                       {"type1", kind == QStringLiteral("daily")    ? 4
                                 : kind == QStringLiteral("weekly") ? 3
                                                                    : 0},
                       {"xunhuan", kind == QStringLiteral("weekly") ? QVariant("周一") : QVariant()},
                       {"today", Db::dateText(monday())},
                       {"zhongyao", 1}});
        for (const QString& s : steps) {
            step(s);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(s));
        }
        QTRY_COMPARE(f->messages().texts(), QStringList(congrats, QStringLiteral("恭喜，继续努力！")));
        for (int day = 0; day < 7; ++day) {
            QStringList expected;
            for (const QString& r : records)
                if (r.section(QLatin1Char(':'), 0, 0).toInt() == day)
                    expected << r.section(QLatin1Char(':'), 1);
            checkDay(day, expected);
            if (QTest::currentTestFailed())
                return;
        }
        checkWeek(records);
    }

    // The program dies while a card counts: no close, no pause. What it counted reached the file a
    // minute at a time, one commit each and no more often, on the day the run started, the day
    // change in between included.
    void killedWhileCounting()
    {
        m_task = task({{"title", "晨跑"}, {"type1", 4}, {"today", Db::dateText(monday())}, {"zhongyao", 1}});
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        other.changedElsewhere();
        step("at 0 23:57:30");
        step("card");
        step("开始 0");
        QVERIFY(other.changedElsewhere()); // the timing start
        int commits = 0;
        for (int i = 0; i < 5 * 60 + 59; ++i) {
            second();
            commits += other.changedElsewhere();
        }
        QCOMPARE(card(0)->Label3->text(), SpentTimeText(359));
        QCOMPARE(commits, 5 + 1); // the writes and the roll-over at midnight
        delete card(0);           // no close handler runs

        // Read on a connection of its own, as after a restart.
        qint64 written = -1;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after-kill"));
            db.setDatabaseName(f->file(QStringLiteral("mylive.jxq")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select sum(paytime) from renwu")) && q.next());
            written = q.value(0).toLongLong();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("after-kill"));
        QCOMPARE(written, qint64(300));
        QVERIFY(359 - written < CardTime::CheckpointSeconds);
        // The day's record keeps what was written, given up since the card never finished it; the
        // new day's occurrence is open with nothing.
        checkDay(0, {"2:300"});
        checkDay(1, {"0:0"});
    }
};

QUORVEL_TEST(TestDayChange)
#include "tst_daychange.moc"
