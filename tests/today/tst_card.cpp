#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "journal/ReviewStore.h"
#include "platform/Db.h"
#include "tasks/TaskStore.h"
#include "today/CalendarText.h"
#include "today/DlgPhotoDrm.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/HomeStore.h"
#include "today/PictureStore.h"
#include "today/ToolBar.h"
#include "today/UserControl1.h"
#include "ui/AppState.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using TodaySeed::column;
using TodaySeed::task;

class TestCard : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    static constexpr int ImportantNotUrgentIndex = 1; // quadrant 2 in WeekStats' arrays

    Frmts2* card(qint64 id, int mode = 0, const QList<qint64>& fired = {})
    {
        appState().TaskCardMode = qint16(mode);
        return Frmts2::open(id, fired);
    }

    // 桌面显示 on a task of the day: the card opens with nothing timed for this occurrence yet, and
    // counts `seconds` from 开始 on.
    Frmts2* timedCard(qint64 id, int seconds)
    {
        Frmts2* c = card(id);
        if (!c)
            return nullptr;
        if (c->Command1->text() != QStringLiteral("开始") || c->Label3->text() != SpentTimeText(0))
            return nullptr;
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        for (int i = 0; i < seconds; ++i)
            c->tick();
        return c;
    }

    // Times `seconds` on the occurrence of the day and finishes it the way `path` names.
    void finishOccurrence(qint64 id, int seconds, const QString& path)
    {
        f->messages().clear();
        if (path == QStringLiteral("card")) {
            Frmts2* c = timedCard(id, seconds);
            QVERIFY(c);
            QTest::mouseClick(c->Command2, Qt::LeftButton);
            QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("恭喜，继续努力！")});
            return;
        }
        if (path == QStringLiteral("card closed with × between")) {
            QPointer<Frmts2> c = timedCard(id, 4);
            QVERIFY(c);
            QTest::mouseClick(c->Image1, Qt::LeftButton);
            QTRY_VERIFY(!c);
            c = card(id);
            QCOMPARE(c->Command1->text(), QStringLiteral("继续"));
            QCOMPARE(c->Label3->text(), SpentTimeText(4));
            QTest::mouseClick(c->Command1, Qt::LeftButton);
            for (int i = 4; i < seconds; ++i)
                c->tick();
            QTest::mouseClick(c->Command2, Qt::LeftButton);
            QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("恭喜，继续努力！")});
            return;
        }
        // Timed on a card closed with ×, then 任务完成 on a list.
        QPointer<Frmts2> c = timedCard(id, seconds);
        QVERIFY(c);
        QTest::mouseClick(c->Image1, Qt::LeftButton);
        QTRY_VERIFY(!c);
        if (path == QStringLiteral("today bar 任务完成")) {
            auto* bar = Windows::get<ToolBar>();
            bar->show();
            QTreeWidgetItem* row = bar->ListView1->topLevelItem(0);
            QVERIFY(row && row->data(0, Qt::UserRole).toLongLong() == id);
            bar->prepareMenu(row);
            bar->wancheng();
            QCOMPARE(row->text(3), QStringLiteral("已经完成"));
            return;
        }
        auto* home = Windows::get<Frmmain>();
        home->show();
        QCOMPARE(home->ListView1->topLevelItemCount(), 1);
        QTreeWidgetItem* row = home->ListView1->topLevelItem(0);
        home->prepareMenu(home->ListView1, row);
        QCOMPARE(ReportRows::selectedId(home->ListView1), id);
        home->wancheng();
        QCOMPARE(home->ListView1->topLevelItemCount(), 0);
        // The calendar counts the day's one record at once.
        const QDate today = Clock::today();
        const int cell = CalendarText::leadingBlanks(today.year(), today.month()) + today.day() - 1;
        QCOMPARE(home->MonthView1->GetRwNum(cell), QStringLiteral("1"));
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Frmts2*>(w))
                delete w;
        Windows::closeAll();
        f.reset();
    }

    // Mode x opener: the opener's id, the fired tasks, the newest scheduled task, or the fallback.
    void taskChoice_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list selection") << 0 << "selected"
                                        << "selected";
        QTest::newRow("no selection falls back to the latest reminder") << 0 << "none"
                                                                        << "nine";
        QTest::newRow("reminder: the fired task") << 1 << "fired"
                                                  << "ten";
        QTest::newRow("reminder without ids") << 1 << "none"
                                              << "nine";
        QTest::newRow("quick add passes its id") << 2 << "selected"
                                                 << "selected";
        QTest::newRow("quick add without id: newest scheduled") << 2 << "none"
                                                                << "newest";
    }
    void taskChoice()
    {
        QFETCH(int, mode);
        QFETCH(QString, opener);
        QFETCH(QString, shown);
        f->setNow(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 30)));
        QMap<QString, qint64> ids;
        ids["selected"] = task({{"title", "selected"}, {"grop", 6}});
        ids["nine"] = task({{"title", "nine"}, {"intime", "09:30:00"}});
        ids["ten"] = task({{"title", "ten"}, {"intime", "10:00:00"}});
        ids["newest"] = task({{"title", "newest"}});
        const qint64 id = opener == "selected" ? ids["selected"] : 0;
        const QList<qint64> fired = opener == "fired" ? QList<qint64>{ids["ten"]} : QList<qint64>{};
        Frmts2* c = card(id, mode, fired);
        QVERIFY(c);
        QCOMPARE(c->Label1->text(), shown);
    }

    void twoRemindersInOneTickShowTheLatestThenHighestId()
    {
        const qint64 a = task({{"title", "a"}, {"intime", "09:00:00"}});
        const qint64 b = task({{"title", "b"}, {"intime", "09:01:00"}});
        const qint64 c = task({{"title", "c"}, {"intime", "09:01:00"}});
        QCOMPARE(card(0, 1, {a, b})->Label1->text(), QStringLiteral("b"));
        QCOMPARE(card(0, 1, {c, b, a})->Label1->text(), QStringLiteral("c"));
    }

    void missingTaskOpensNoCard()
    {
        QVERIFY(!card(12345, 0));
        QVERIFY(!card(0, 1)); // no reminder has come today
    }

    // Caption per click, what is written, and what closing keeps.
    void stopwatch()
    {
        const qint64 fresh = task({{"title", "新"}});
        Frmts2* c = card(fresh);
        QCOMPARE(c->Command1->text(), QStringLiteral("开始"));
        QCOMPARE(c->Label3->text(), QStringLiteral("00小时00分00秒"));
        c->Command1_Click();
        QCOMPARE(c->Command1->text(), QStringLiteral("暂停"));
        QCOMPARE(column(fresh, "startday").toString(), QStringLiteral("2026-12-13"));
        QCOMPARE(column(fresh, "starttime").toString(), QStringLiteral("09:00:00"));
        QVERIFY(c->Timer3->isActive());
        c->tick();
        c->tick();
        c->Command1_Click();
        QCOMPARE(c->Command1->text(), QStringLiteral("继续"));
        QVERIFY(!c->Timer3->isActive());
        c->close();
        QCOMPARE(column(fresh, "paytime").toInt(), 2);

        const qint64 timed = task({{"title", "旧"}, {"paytime", 125}, {"startday", "2026-12-01"}});
        c = card(timed);
        QCOMPARE(c->Command1->text(), QStringLiteral("继续"));
        QCOMPARE(c->Label3->text(), QStringLiteral("00小时02分05秒"));
        c->Command1_Click();
        QCOMPARE(column(timed, "startday").toString(), QStringLiteral("2026-12-01"));
        c->close(); // nothing counted: nothing written
        QCOMPARE(column(timed, "paytime").toInt(), 125);
    }

    // One task, one counting card: 桌面显示 and a reminder on a task whose card is open bring that card
    // back (restored when minimised) instead of a second card counting the same seconds; once it is
    // closed a new card opens.
    void oneCardPerTask()
    {
        const qint64 id = task({{"paytime", 100}, {"intime", "08:30:00"}});
        QPointer<Frmts2> a = card(id);
        QVERIFY(QTest::qWaitForWindowExposed(a));
        a->Command1_Click();
        for (int i = 0; i < 3; ++i)
            a->tick();
        a->showMinimized();
        QCOMPARE(card(id), a.data());
        QVERIFY(!a->isMinimized() && a->isVisible());
        QCOMPARE(card(0, 1, {id}), a.data());
        int cards = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            cards += qobject_cast<Frmts2*>(w) ? 1 : 0;
        QCOMPARE(cards, 1);
        a->tick();
        QVERIFY(a->close());
        QCOMPARE(column(id, "paytime").toInt(), 104);
        Frmts2* b = card(id);
        QVERIFY(b && b != a.data());
        QCOMPARE(b->Label3->text(), SpentTimeText(104));
        // Another task has its own card.
        QVERIFY(card(task()) != b);
    }

    // A counting card commits once a minute at most, so the other program, which refills its lists
    // and boxes on every change it sees, sees none in its first minute; the pause and a finish
    // elsewhere (which takes what the card counted since) are one change each, and closing then
    // writes nothing.
    void countingIsNoChangeForTheOtherProgram()
    {
        const qint64 id = task({{"paytime", 10}});
        OtherProgram stock(f->file(QStringLiteral("mylive.jxq")));
        stock.changedElsewhere();
        Frmts2* c = card(id);
        c->Timer1->stop();
        QTest::mouseClick(c->Command1, Qt::LeftButton); // 继续
        QCOMPARE(c->Command1->text(), QStringLiteral("暂停"));
        for (int i = 0; i < 30; ++i) {
            f->setNow(QDateTime(Clock::today(), QTime(9, 0, 1 + i)));
            c->tick();
            QCoreApplication::processEvents();
            QVERIFY2(!stock.changedElsewhere(), qPrintable(QString::number(i)));
        }
        QCOMPARE(c->Label3->text(), SpentTimeText(40));
        QCOMPARE(column(id, "paytime").toInt(), 10);
        QTest::mouseClick(c->Command1, Qt::LeftButton); // 暂停
        QVERIFY(stock.changedElsewhere());
        QCOMPARE(column(id, "paytime").toInt(), 40);

        QTest::mouseClick(c->Command1, Qt::LeftButton); // 继续: a read only
        for (int i = 0; i < 5; ++i)
            c->tick();
        QVERIFY(!stock.changedElsewhere());
        auto* home = Windows::get<Frmmain>();
        home->show();
        home->prepareMenu(home->ListView1, ReportRows::rowOf(home->ListView1, id));
        home->wancheng();
        QVERIFY(stock.changedElsewhere());
        QCOMPARE(column(id, "paytime").toInt(), 45);
        QCOMPARE(column(id, "zhuangtai").toInt(), 1);
        QCOMPARE(c->Command1->text(), QStringLiteral("结束"));
        QTRY_COMPARE(f->messages().texts(),
                     QStringList{QStringLiteral("该任务已经在别处完成，卡片计的时间已经计入！")});
        c->tick();
        QVERIFY(c->close());
        QVERIFY(!stock.changedElsewhere());
        QCOMPARE(column(id, "paytime").toInt(), 45);
    }

    // A writer that takes no card's seconds (the sqlite3 shell) closes or deletes the task while a
    // card counts 10 s on it; the card learns it at its next second or at 完成. A one-off task keeps
    // what was counted while it was open (its row is its one record of time); a recurring task's
    // closed occurrence and a deleted task hold nothing of ours, and the card says how many seconds
    // were not recorded.
    void closedElsewhereWhileCounting_data()
    {
        QTest::addColumn<int>("type1");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("byFinish"); // learned at 完成, else at the next second
        QTest::addColumn<int>("paytime");   // stored afterwards (-1: the task is gone)
        QTest::addColumn<QString>("said");
        const QString done = "update renwu set zhuangtai = 1, grop = 7 where id = ?";
        const QString givenUp = "update renwu set zhuangtai = 2, grop = 7 where id = ?";
        const QString deleted = "delete from renwu where id = ?";
        QTest::newRow("one-off finished, next second")
            << 0 << done << false << 41 << "该任务已经在别处完成，卡片计的时间已经计入！";
        QTest::newRow("one-off finished, 完成")
            << 0 << done << true << 40 << "该任务已经在别处完成，卡片计的时间已经计入！";
        QTest::newRow("one-off given up, next second")
            << 0 << givenUp << false << 41 << "该任务已经在别处放弃，卡片计的时间已经计入！";
        QTest::newRow("recurring finished, next second")
            << 3 << done << false << 30 << "该任务已经在别处完成，卡片计的11秒没有计入！";
        QTest::newRow("recurring finished, 完成")
            << 3 << done << true << 30 << "该任务已经在别处完成，卡片计的10秒没有计入！";
        QTest::newRow("deleted, next second")
            << 0 << deleted << false << -1 << "该任务已经不存在，卡片计的11秒没有计入！";
        QTest::newRow("deleted, 完成")
            << 0 << deleted << true << -1 << "该任务已经不存在，卡片计的10秒没有计入！";
    }
    void closedElsewhereWhileCounting()
    {
        QFETCH(int, type1);
        QFETCH(QString, elsewhere);
        QFETCH(bool, byFinish);
        QFETCH(int, paytime);
        QFETCH(QString, said);
        const qint64 id = task({{"type1", type1}, {"xunhuan", "周日"}, {"paytime", 30}});
        OtherProgram shell(f->file(QStringLiteral("mylive.jxq")), OtherProgram::Silent);
        QPointer<Frmts2> c = card(id);
        c->Command1_Click();
        for (int i = 0; i < 10; ++i)
            c->tick();
        QCOMPARE(shell.exec(elsewhere, {id}), QString());
        f->messages().clear();
        if (byFinish) {
            c->Command2_Click();
            QCOMPARE(f->messages().texts(), QStringList{said});
            QTRY_VERIFY(!c);
        } else {
            c->tick();
            QCOMPARE(c->Command1->text(), QStringLiteral("结束"));
            QTRY_COMPARE(f->messages().texts(), QStringList{said});
            c->tick(); // stopped: counts nothing more
            QVERIFY(c->close());
        }
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), paytime < 0 ? 0 : 1);
        if (paytime >= 0)
            QCOMPARE(column(id, "paytime").toInt(), paytime);
    }

    void finishing_data()
    {
        QTest::addColumn<int>("type1");
        QTest::addColumn<int>("rows");
        QTest::newRow("plain") << 0 << 1;
        QTest::newRow("recurring leaves its copy") << 3 << 2;
    }
    void finishing()
    {
        QFETCH(int, type1);
        QFETCH(int, rows);
        const qint64 id = task({{"type1", type1}, {"xunhuan", "周日"}, {"paytime", 30}});
        Frmts2* c = card(id);
        c->Command1_Click();
        c->tick();
        c->Command2_Click();
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), rows);
        QCOMPARE(column(id, "grop").toInt(), 7);
        // The occurrence's time goes with its record: the copy of a recurring task, or the task.
        QCOMPARE(column(id, "paytime").toInt(), rows == 2 ? 0 : 31);
        if (rows == 2)
            QCOMPARE(Db::scalar("select paytime from renwu where id <> ?", {id}).toInt(), 31);
    }

    // A recurring task over its occurrences, timed on cards and finished one way or another: each
    // finished occurrence is one done record holding the seconds worked on it, the next starts from
    // nothing, and the day review, the calendar and the week's statistics count it once.
    void recurringOccurrences_data()
    {
        QTest::addColumn<int>("type1");
        QTest::addColumn<QString>("xunhuan");
        QTest::addColumn<QDate>("between"); // a day the program is used without finishing it
        QTest::addColumn<QDate>("second");  // the day of its second finished occurrence
        QTest::addColumn<QString>("path");
        const QDate monday(2026, 12, 14);
        for (const char* path :
             {"card", "card closed with × between", "today bar 任务完成", "home page 任务完成"}) {
            QTest::addRow("daily, %s", path)
                << 4 << "" << monday.addDays(1) << monday.addDays(3) << QString(path);
            QTest::addRow("weekly, %s", path)
                << 3 << "周一" << monday.addDays(1) << monday.addDays(7) << QString(path);
        }
    }
    void recurringOccurrences()
    {
        QFETCH(int, type1);
        QFETCH(QString, xunhuan);
        QFETCH(QDate, between);
        QFETCH(QDate, second);
        QFETCH(QString, path);
        const QDate first(2026, 12, 14);
        const qint64 id = task({{"title", "晨跑"},
                                {"type1", type1},
                                {"xunhuan", xunhuan.isEmpty() ? QVariant() : QVariant(xunhuan)},
                                {"today", "2026-12-07"},
                                {"grop", 7},
                                {"zhuangtai", 1},
                                {"zhongyao", 1}});
        const QList<std::pair<QDate, int>> finished{{first, 11}, {second, 10}};
        for (const auto& [day, seconds] : finished) {
            if (day == second) { // a day on which it is not finished
                f->setNow(QDateTime(between, QTime(7, 0)));
                TaskStore::rollOverRecurring(between);
            }
            f->setNow(QDateTime(day, QTime(7, 0)));
            TaskStore::rollOverRecurring(day);
            QCOMPARE(column(id, "today").toDate(), day);
            finishOccurrence(id, seconds, path);
            Windows::closeAll();

            QCOMPARE(column(id, "zhuangtai").toInt(), 1);
            QCOMPARE(column(id, "paytime").toInt(), 0);
            QVERIFY(column(id, "startday").isNull());
            const QList<DayTask> review = ReviewStore::dayTasks(day);
            QCOMPARE(review.size(), 1);
            QCOMPARE(review.first().title, QStringLiteral("晨跑"));
            QCOMPARE(review.first().paytime, qint64(seconds));
            QCOMPARE(TaskStore::loadTask(review.first().id)->startday, day);
            QCOMPARE(HomeStore::monthCounts(day.year(), day.month()).value(day.day()), 1);
        }
        QVERIFY(ReviewStore::dayTasks(between).isEmpty());
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), 3);

        const WeekStats week = ReviewStore::weekStats(first, first.addDays(6));
        const int inWeek = second < first.addDays(7) ? 2 : 1;
        QCOMPARE(week.done, inWeek);
        QCOMPARE(week.open, 0);
        QCOMPARE(week.closed[ImportantNotUrgentIndex], inWeek);
        QCOMPARE(week.paytime[ImportantNotUrgentIndex], qint64(inWeek == 2 ? 21 : 11));
    }

    void deletedMeanwhile()
    {
        const qint64 id = task();
        Frmts2* c = card(id);
        Seed::remove(QStringLiteral("renwu"), id);
        c->Image3_Click();
        QVERIFY(!f->messages().texts().contains("保存成功"));
        c->Command2_Click();
        QVERIFY(!f->messages().texts().contains("恭喜，继续努力！"));
        QCOMPARE(f->messages().texts().size(), 2);
    }

    // ✓, or × answered 是, on a card whose description another writer changed while " X" was typed
    // after it (the card following): typed on, or typed back to what the card showed, the save is
    // refused and said so once, the typing on the clipboard and the stored text in the box. Nothing
    // typed is left then, so × closes without a question.
    void contentChangedWhileTyped_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("typedBack");
        QTest::addColumn<QString>("kept"); // on the clipboard
        QTest::newRow("✓, typed on") << "✓" << false << "D1desc X";
        QTest::newRow("✓, typed back") << "✓" << true << "D1desc";
        QTest::newRow("×, typed on") << "×" << false << "D1desc X";
        QTest::newRow("×, typed back") << "×" << true << "D1desc";
    }
    void contentChangedWhileTyped()
    {
        QFETCH(QString, way);
        QFETCH(bool, typedBack);
        QFETCH(QString, kept);
        const qint64 id = task({{"content", "D1desc"}});
        QPointer<Frmts2> c = card(id);
        QVERIFY(c);
        c->RichTextBox1->moveCursor(QTextCursor::End);
        QTest::keyClicks(c->RichTextBox1, QStringLiteral(" X"));
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec("update renwu set content = 'OTHER' where id = ?", {id}), QString());
        c->followTask(); // as announced
        QCOMPARE(c->RichTextBox1->toPlainText(), QStringLiteral("D1desc X"));
        if (typedBack) {
            QTest::keyClick(c->RichTextBox1, Qt::Key_Backspace);
            QTest::keyClick(c->RichTextBox1, Qt::Key_Backspace);
            QCOMPARE(c->RichTextBox1->toPlainText(), QStringLiteral("D1desc"));
        }
        f->messages().clear();
        QGuiApplication::clipboard()->clear();

        QStringList said{Ui::changedSinceShownText(QStringLiteral("任务")), Ui::typedTextKeptText()};
        if (way == QStringLiteral("✓")) {
            c->Image3_Click();
        } else {
            said.prepend(QStringLiteral("您已经修改过内容，是否保存您的记录？"));
            f->messages().answers = {MessageBox::Yes};
            QVERIFY(!c->close());
        }
        QCOMPARE(f->messages().texts(), said);
        QCOMPARE(column(id, "content").toString(), QStringLiteral("OTHER"));
        QCOMPARE(c->RichTextBox1->toPlainText(), QStringLiteral("OTHER"));
        QCOMPARE(QGuiApplication::clipboard()->text(), kept);
        f->messages().clear();
        QVERIFY(c->close());
        QCOMPARE(f->messages().texts(), QStringList());
    }

    // Cards fired together come to rest a step apart, each title band in sight; a card opened after
    // one has closed takes the free place again.
    void cardsFiredTogetherStandApart()
    {
        const auto rested = [](Frmts2* c) {
            while (c->Timer1->isActive())
                c->slideStep();
            return c->frameGeometry();
        };
        Frmts2* first = card(task());
        Frmts2* second = card(task());
        QVERIFY(first && second);
        const QRect a = rested(first);
        const QRect b = rested(second);
        QVERIFY2(b.top() < a.top() && b.left() < a.left(),
                 qPrintable(QStringLiteral("first at %1,%2, second at %3,%4")
                                .arg(a.x())
                                .arg(a.y())
                                .arg(b.x())
                                .arg(b.y())));
        QVERIFY(a.top() - b.top() >= first->Label1->geometry().bottom());
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(b));
        delete first;
        QCOMPARE(rested(card(task())), a);
    }

    // The card minimises to the taskbar, where desktops list plain windows (tool windows are left
    // out), keeps counting there and comes back as it was.
    void minimisedCardCanBeRestored()
    {
        Frmts2* c = card(task());
        QVERIFY(QTest::qWaitForWindowExposed(c));
        c->Command1_Click();
        QTest::mouseClick(c->Image2, Qt::LeftButton);
        QVERIFY(c->isMinimized());
        QCOMPARE(c->windowType(), Qt::Window);
        QVERIFY(c->Timer3->isActive());
        c->showNormal();
        QVERIFY(!c->isMinimized() && c->isVisible());
    }

    void contentSaveTurnsQuotes()
    {
        const qint64 id = task();
        Frmts2* c = card(id);
        c->RichTextBox1->setPlainText("say \"it's\"");
        c->Image3_Click();
        QCOMPARE(column(id, "content").toString(), QStringLiteral("say ”it’s”"));
        QCOMPARE(f->messages().last(), QStringLiteral("保存成功"));
    }

    // The bar: today's open schedule and do-now tasks, key tasks first; its menu and marks.
    void todayBar()
    {
        task({{"title", "待办"}, {"grop", 6}});
        task({{"title", "无时间"}});
        task({{"title", "要事"}, {"myday", 2}, {"intime", "15:00:00"}});
        task({{"title", "早"}, {"intime", "07:00:00"}, {"grop", 2}});
        const qint64 weekly =
            task({{"title", "每周"}, {"type1", 3}, {"xunhuan", "周日"}, {"intime", "08:00:00"}});
        auto* bar = Windows::get<ToolBar>();
        QStringList shown;
        for (int i = 0; i < bar->ListView1->topLevelItemCount(); ++i)
            shown << bar->ListView1->topLevelItem(i)->text(2);
        QCOMPARE(shown, (QStringList{"要事", "无时间", "早", "每周"}));
        QCOMPARE(bar->ListView1->topLevelItem(1)->text(1), QStringLiteral("非提醒任务"));
        QCOMPARE(bar->ListView1->topLevelItem(1)->text(3), QStringLiteral("执行"));

        QTreeWidgetItem* row = bar->ListView1->topLevelItem(3);
        bar->prepareMenu(row);
        bar->wancheng();
        QCOMPARE(row->text(3), QStringLiteral("已经完成"));
        QCOMPARE(column(weekly, "grop").toInt(), 7);
        // The finished occurrence is its done copy, and the row now stands for it: reopened, it is
        // the copy that comes back, while the weekly task waits for its next Sunday.
        const qint64 copy = Db::scalar("select max(id) from renwu").toLongLong();
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), 6);
        QCOMPARE(column(copy, "type1").toInt(), 0);
        QCOMPARE(bar->selectedTask(), copy);
        bar->weiwancheng();
        QCOMPARE(column(copy, "grop").toInt(), 5);
        QCOMPARE(column(copy, "zhuangtai").toInt(), 0);
        QCOMPARE(column(copy, "today").toString(), QStringLiteral("2026-12-13"));
        QCOMPARE(column(weekly, "zhuangtai").toInt(), 1);

        bar->dangqian();
        bar->prepareMenu(bar->ListView1->topLevelItem(0));
        bar->dangqian();
        QCOMPARE(row->text(3), QStringLiteral("正在进行"));
        QVERIFY(!row->font(1).bold());
        QCOMPARE(bar->windowTitle(), QStringLiteral("要事"));
        QVERIFY(!bar->prepareMenu(nullptr));
    }

    // A task deleted elsewhere is not marked 已经完成 (nor given up, nor reopened) on the bar: it
    // says so and lists what is there.
    void barMarksOnlyTasksThatExist()
    {
        const qint64 id = task({{"title", "别处删了"}});
        auto* bar = Windows::get<ToolBar>();
        bar->show();
        QTreeWidgetItem* row = bar->ListView1->topLevelItem(0);
        QTest::mouseClick(bar->ListView1->viewport(), Qt::LeftButton, {},
                          bar->ListView1->visualItemRect(row).center());
        Seed::remove(QStringLiteral("renwu"), id);
        bar->prepareMenu(row);
        bar->wancheng();
        QCOMPARE(f->messages().last(), QStringLiteral("该任务已经不存在！"));
        QCOMPARE(bar->ListView1->topLevelItemCount(), 0);
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), 0);
    }

    // 转未完成 on the bar acts on the task as its row shows it: open, or finished on the bar. One
    // reopened, closed otherwise or deleted elsewhere since is left as it is, and said so.
    void barReopensOnlyTheTaskAsShown_data()
    {
        QTest::addColumn<bool>("finishedOnBar");
        QTest::addColumn<QString>("since"); // SQL another tool runs on the task, empty for none
        QTest::addColumn<QString>("message");
        QTest::newRow("finished on the bar") << true << ""
                                             << "";
        QTest::newRow("finished on the bar, reopened elsewhere")
            << true << "update renwu set zhuangtai = 0, grop = 6, today = null where id = ?"
            << "该任务已经转未完成！";
        QTest::newRow("finished on the bar, reopened and given up elsewhere")
            << true << "update renwu set zhuangtai = 2 where id = ?"
            << "该任务已经放弃！";
        QTest::newRow("finished on the bar, deleted elsewhere") << true << "delete from renwu where id = ?"
                                                                << "该任务已经不存在！";
        QTest::newRow("open") << false << ""
                              << "";
        QTest::newRow("open, finished elsewhere") << false << "update renwu set zhuangtai = 1 where id = ?"
                                                  << "该任务已经完成！";
    }
    void barReopensOnlyTheTaskAsShown()
    {
        QFETCH(bool, finishedOnBar);
        QFETCH(QString, since);
        QFETCH(QString, message);
        const qint64 id = task({{"title", "要事"}});
        auto* bar = Windows::get<ToolBar>();
        bar->show();
        QTreeWidgetItem* row = bar->ListView1->topLevelItem(0);
        QTest::mouseClick(bar->ListView1->viewport(), Qt::LeftButton, {},
                          bar->ListView1->visualItemRect(row).center());
        if (finishedOnBar) {
            bar->prepareMenu(row);
            bar->wancheng();
            QCOMPARE(column(id, "zhuangtai").toInt(), 1);
        }
        if (!since.isEmpty())
            Db::exec(since, {id});
        const QString stored = Seed::snapshot({"renwu"});
        bar->prepareMenu(row);
        bar->weiwancheng();
        if (message.isEmpty()) {
            QVERIFY(f->messages().texts().isEmpty());
            QCOMPARE(column(id, "zhuangtai").toInt(), 0);
            QCOMPARE(column(id, "grop").toInt(), 5);
            return;
        }
        QCOMPARE(f->messages().texts(), QStringList{message});
        QCOMPARE(Seed::snapshot({"renwu"}), stored);
    }

    // The card's saves fail: 完成 leaves it counting with 暂停 on its button; closing keeps it open
    // with its count, and a later close after the failure has gone saves that count.
    void failedSavesKeepTheCount()
    {
        const qint64 id = task({{"paytime", 10}});
        Frmts2* c = card(id);
        c->show();
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        Db::exec(QStringLiteral("create temp trigger no_update before update on main.renwu begin "
                                "select raise(abort, 'injected'); end"));
        c->tick(); // not stored: kept without a word
        c->tick();
        QVERIFY(f->messages().texts().isEmpty());
        QTest::mouseClick(c->Command2, Qt::LeftButton);
        QVERIFY(f->messages().last().contains(QStringLiteral("injected")));
        QCOMPARE(c->Command1->text(), QStringLiteral("暂停"));
        QVERIFY(c->Timer3->isActive());
        QVERIFY(!c->close());
        QVERIFY(c->isVisible());
        QCOMPARE(c->countedSeconds(), qint64(2));
        QCOMPARE(column(id, "paytime").toInt(), 10);
        Db::exec(QStringLiteral("drop trigger no_update"));
        QVERIFY(c->close());
        QCOMPARE(column(id, "paytime").toInt(), 12);
    }

    // A click on one of the card's pictures is a click, never the start of a drag: when closing fails
    // and its message opens, the card stays where it is. The title still drags the card.
    void failedCloseLeavesTheCardWhereItWas()
    {
        Frmts2* c = card(task());
        QVERIFY(QTest::qWaitForWindowExposed(c));
        c->Timer1->stop();
        c->move(100, 100);
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        Db::exec(QStringLiteral("create temp trigger no_update before update on main.renwu begin "
                                "select raise(abort, 'injected'); end"));
        c->tick();
        QTest::mouseClick(c->Image1, Qt::LeftButton);
        QVERIFY(f->messages().last().contains(QStringLiteral("injected")));
        QVERIFY(c->isVisible());
        const QPoint at = c->pos();
        auto dragTo = [c](QWidget* from, const QPoint& by) {
            const QPointF inside(5, 5);
            QMouseEvent move(QEvent::MouseMove, from->mapTo(c, inside), from->mapToGlobal(inside) + by,
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(from, &move);
        };
        dragTo(c->Image1, QPoint(200, 150));
        QCOMPARE(c->pos(), at);
        QTest::mousePress(c->Label1, Qt::LeftButton, {}, QPoint(5, 5));
        dragTo(c->Label1, QPoint(40, 30));
        QTest::mouseRelease(c->Label1, Qt::LeftButton, {}, QPoint(45, 35));
        QCOMPARE(c->pos(), at + QPoint(40, 30));
        Db::exec(QStringLiteral("drop trigger no_update"));
    }

    void barRefillsAfterACardFinishes()
    {
        const qint64 id = task({{"title", "x"}});
        auto* bar = Windows::get<ToolBar>();
        bar->show();
        QCOMPARE(bar->ListView1->topLevelItemCount(), 1);
        card(id)->Command2_Click();
        QCOMPARE(bar->ListView1->topLevelItemCount(), 0);
    }

    // A picture shrunk small still grows back: each step toward "+" grows both sides.
    void smallHomePictureGrowsBack()
    {
        auto* dialog = new DlgPhotoDrm;
        dialog->show();
        dialog->Image1->resize(50, 40);
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(dialog->Slider1, Qt::Key_Right);
        QCOMPARE(dialog->Image1->size(), QSize(53, 43));
        delete dialog;
    }

    void homePicture()
    {
        QDir().mkpath(PictureStore::folder());
        auto* dialog = new DlgPhotoDrm;
        dialog->Command2_Click();
        const QString name = PictureStore::storedName();
        QVERIFY(QFile::exists(QDir(PictureStore::folder()).filePath(name)));
        QVERIFY(!Windows::find<Frmmain>()); // closing never loads the home window behind another page

        // A "help" that is not a folder cannot take the picture.
        QDir(PictureStore::folder()).removeRecursively();
        QFile blocker(PictureStore::folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        dialog = new DlgPhotoDrm;
        f->setNow(QDateTime(QDate(2026, 12, 13), QTime(9, 1)));
        dialog->Command2_Click();
        QVERIFY(f->messages().last().startsWith("图片无法保存"));
        QCOMPARE(PictureStore::storedName(), name);
        delete dialog;
    }
};

QUORVEL_TEST(TestCard)
#include "tst_card.moc"
