// 今日安排 left open over midnight: the day shown moves with the date when the user never clicked a
// day (the calendar's today cell and 今日日程表), and stays on a day the user clicked; a day log typed
// and not saved stays under its own day.

#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "knowledge/NoteStore.h"
#include "shell/ReminderService.h"
#include "today/Frmmain.h"
#include "today/UserControl1.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QFrame>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

QStringList titles(const QTreeWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        t << list->topLevelItem(i)->text(1);
    return t;
}

// The cells drawn as today, by their day number.
QStringList todayCells(const UserControl1* calendar)
{
    QStringList days;
    for (int i = 0; i < UserControl1::CellCount; ++i) {
        if (calendar->Shape1[size_t(i)]->property("fill").value<QColor>() == UserControl1::TodayFill)
            days << calendar->Ri(i);
    }
    return days;
}

} // namespace

class TestDayFollows : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        ReminderService::instance().forget();
        f.reset();
    }

    void scheduleAfterMidnight_data()
    {
        QTest::addColumn<QDate>("opened");
        QTest::addColumn<int>("clicked"); // the day of the month clicked, 0 for none
        QTest::addColumn<QDate>("shown");
        QTest::newRow("never clicked") << QDate(2026, 12, 13) << 0 << QDate(2026, 12, 14);
        QTest::newRow("never clicked, a new year") << QDate(2026, 12, 31) << 0 << QDate(2027, 1, 1);
        QTest::newRow("another day clicked") << QDate(2026, 12, 13) << 20 << QDate(2026, 12, 20);
        QTest::newRow("today clicked") << QDate(2026, 12, 13) << 13 << QDate(2026, 12, 13);
    }
    void scheduleAfterMidnight()
    {
        QFETCH(QDate, opened);
        QFETCH(int, clicked);
        QFETCH(QDate, shown);
        const QDate next = opened.addDays(1);
        const QDate chosen = clicked ? QDate(2026, 12, clicked) : opened;
        for (const QDate& d : QSet<QDate>{chosen, opened, next})
            TodaySeed::task({{"title", d.toString(Qt::ISODate)}, {"today", d.toString(Qt::ISODate)}});
        f->setNow(QDateTime(opened, QTime(23, 59)));
        Frmmain* w = Windows::get<Frmmain>();
        w->show();
        ReminderService::instance().rebuild();
        if (clicked)
            w->MonthView1->cellClicked(clicked); // December 2026 starts in its second cell
        QCOMPARE(titles(w->ListView1), QStringList{chosen.toString(Qt::ISODate)});

        f->setNow(QDateTime(next, QTime(0, 0, 5)));
        ReminderService::instance().reminderTick(); // the new day's rebuild tells the windows
        QCOMPARE(w->MonthView1->Value(), shown);
        QCOMPARE(titles(w->ListView1), QStringList{shown.toString(Qt::ISODate)});
        QCOMPARE(todayCells(w->MonthView1), QStringList{QString::number(next.day())});
        QCOMPARE(w->SSTab1->tabText(Frmmain::ScheduleTab),
                 shown == next ? QStringLiteral("今日任务")
                               : shown.toString("yyyy-MM-dd") + QStringLiteral("任务"));
    }

    // The log typed before midnight survives the tab being shown again after it, and 记录 files it
    // under the day it was typed for.
    void unsavedLogAfterMidnight()
    {
        const QDate opened(2026, 12, 13);
        f->setNow(QDateTime(opened, QTime(23, 58)));
        Frmmain* w = Windows::get<Frmmain>();
        w->show();
        ReminderService::instance().rebuild();
        w->SSTab1->setCurrentIndex(Frmmain::DayLogTab);
        w->RichTextBox1->setPlainText(QStringLiteral("写到半夜的日志"));

        f->setNow(QDateTime(opened.addDays(1), QTime(0, 0, 5)));
        ReminderService::instance().reminderTick();
        w->SSTab1->setCurrentIndex(Frmmain::ScheduleTab);
        w->SSTab1->setCurrentIndex(Frmmain::DayLogTab);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("写到半夜的日志"));
        QCOMPARE(w->SSTab1->tabText(Frmmain::DayLogTab), QStringLiteral("2026-12-13日志"));

        w->Command5_Click();
        const std::optional<Note> log = NoteStore::dayLog(opened);
        QVERIFY(log);
        QCOMPARE(log->content, QStringLiteral("写到半夜的日志"));
        QVERIFY(!NoteStore::dayLog(opened.addDays(1)));
    }
};

QUORVEL_TEST(TestDayFollows)
#include "tst_dayfollows.moc"
