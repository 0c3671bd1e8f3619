/*
 * Checks the day log store against the fangfa table. The first save of a day adds a row, a later
 * save changes that same row, and find reads back the row save wrote. A log is a row whose ltype
 * is 日志 and whose addtime falls on the day, so both tests also read or write the table directly
 * through Db, with a fresh Fixture for each test.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "today/DayLogStore.h"

#include <QTest>

class TestDayLogStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void addThenChangeTheSameRow()
    {
        const QDate day(2026, 12, 13);
        QVERIFY(!DayLogStore::find(day));
        // The text has leading spaces and a line end on purpose: it must come back exactly as
        // typed. The title comes from the day and not from the text.
        QCOMPARE(DayLogStore::save(day, QStringLiteral("  第一行\n")), DayLogSave::Added);
        const std::optional<DayLog> log = DayLogStore::find(day);
        QVERIFY(log);
        QCOMPARE(log->content, QStringLiteral("  第一行\n"));
        QCOMPARE(Db::scalar(QStringLiteral("select title from fangfa where id = ?"), {log->id}).toString(),
                 QStringLiteral("2026-12-13日志"));

        QCOMPARE(DayLogStore::save(day, QStringLiteral("改")), DayLogSave::Changed);
        QCOMPARE(DayLogStore::find(day)->id, log->id);
        QCOMPARE(DayLogStore::find(day)->content, QStringLiteral("改"));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from fangfa where ltype = '日志'")).toInt(), 1);
        QVERIFY(!DayLogStore::find(day.addDays(1)));
    }

    // A note of the category written elsewhere with a time of day is the same day's log; of two,
    // load and save both take the first.
    void loadAndSaveFindTheFirstRow()
    {
        const qint64 first = Db::insert(QStringLiteral("insert into fangfa (title, content, ltype, addtime) "
                                                       "values ('a', 'one', '日志', '2026-12-13 08:00:00')"));
        Db::insert(QStringLiteral("insert into fangfa (title, content, ltype, addtime) "
                                  "values ('b', 'two', '日志', '2026-12-13')"));
        // The same day under another ltype: this row is no day log, so neither find nor save may
        // pick it.
        Db::insert(QStringLiteral("insert into fangfa (title, content, ltype, addtime) "
                                  "values ('c', 'other', '随笔', '2026-12-13')"));
        QCOMPARE(DayLogStore::find(QDate(2026, 12, 13))->id, first);
        QCOMPARE(DayLogStore::save(QDate(2026, 12, 13), "new"), DayLogSave::Changed);
        QCOMPARE(Db::scalar(QStringLiteral("select content from fangfa where id = ?"), {first}).toString(),
                 QStringLiteral("new"));
    }
};

QUORVEL_TEST(TestDayLogStore)
#include "tst_daylogstore.moc"
