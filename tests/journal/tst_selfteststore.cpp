/*
 * Checks how self-test items, their scores and the runs are stored. A run goes through
 * SelfTestStore in a fixed order: startRun, then nextItem and answerItem until no item is left,
 * then finishRun. Three tables take part: ceping holds the items and their wancheng marks, cefen
 * one grade per item and day, and ceriqi a row with the notes for each finished run. The tests
 * take whole runs through takeRun or stop halfway, then read the tables directly to see what each
 * step left behind.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "journal/SelfTestStore.h"
#include "platform/Db.h"

#include <QTest>

namespace {

const QDate Day(2026, 12, 13);

// Reads any single number, so some tests use it for a sum or a stored grade as well as for counts.
int count(const QString& sql, const QVariantList& values = {})
{
    return Db::scalar(sql, values).toInt();
}

qint64 addItem(const QString& title)
{
    SelfTestItem i;
    i.title = title;
    i.ltype = SelfTestStore::testType();
    i.content = title + QStringLiteral("的说明");
    i.lingfen = QStringLiteral("从不");
    i.yifen = QStringLiteral("偶尔");
    i.sanfen = QStringLiteral("经常");
    return SelfTestStore::addItem(i);
}

// Runs the whole test the way the wizard does: grades and notes in asking order.
void takeRun(const QDate& day, const QList<int>& grades, const QStringList& notes = {})
{
    SelfTestStore::startRun();
    QString runNotes;
    bool wasNew = false;
    // There must be one grade for each item: nextItem has to give an item every time round, and
    // none after the loop.
    for (int i = 0; i < grades.size(); ++i) {
        const auto item = SelfTestStore::nextItem();
        QVERIFY(item);
        // A notes list shorter than the grades is fine: value(i) gives an empty text past its end,
        // and an empty note adds nothing.
        runNotes = SelfTestStore::appendNote(runNotes, item->title, notes.value(i));
        // Overwritten each time round, so finishRun gets the answer for the last item only. That
        // one decides whether the day gets another run row or its present one is rewritten.
        wasNew = SelfTestStore::answerItem(item->id, day, grades[i]);
    }
    QVERIFY(!SelfTestStore::nextItem());
    SelfTestStore::finishRun(day, runNotes, wasNew);
}

QString memoOf(const QDate& day)
{
    // A day can have two run rows, as in itemAddedAfterRun; the descending order puts the latest
    // one first.
    return Db::text(Db::scalar(QStringLiteral("select memo from ceriqi where cdate=? order by id desc"),
                               {Db::dateText(day)}));
}

} // namespace

class TestSelfTestStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Ids of the two items made in init. They are asked in this order, a before b.
    qint64 a = 0, b = 0;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from ceping"));
        a = addItem(QStringLiteral("每日计划"));
        b = addItem(QStringLiteral("要事第一"));
    }
    void cleanup() { f.reset(); }

    void fullRun()
    {
        takeRun(Day, {3, 1}, {QStringLiteral("早上列清单"), QStringLiteral("  ")});
        const QList<SelfTestScore> scores = SelfTestStore::scores(Day);
        QCOMPARE(scores.size(), 2);
        QCOMPARE(scores[0].itemId, a);
        QCOMPARE(scores[0].grade, 3);
        QCOMPARE(scores[1].grade, 1);
        // Finishing the run clears the marks that answering had set.
        QCOMPARE(count(QStringLiteral("select count(*) from ceping where wancheng<>0")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ceriqi")), 1);
        // A note is stored as the title, \r, two spaces, the text and \r\r. The second item's note
        // is only spaces, so its title doesn't appear either.
        QCOMPARE(memoOf(Day), QStringLiteral("每日计划\r  早上列清单\r\r"));
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select ctype from ceriqi"))),
                 QStringLiteral("时间管理"));
    }

    // A second run on the same day keeps one run row and one score per item, with the later
    // scores and notes.
    void secondRunSameDay()
    {
        takeRun(Day, {0, 0}, {QStringLiteral("一")});
        takeRun(Day, {3, 3}, {QString(), QStringLiteral("二")});
        QCOMPARE(count(QStringLiteral("select count(*) from ceriqi")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cefen")), 2);
        // The sum can't show this alone, as two old zeros would add nothing to 3 + 3; together
        // with the count of 2 it proves that the scores were replaced.
        QCOMPARE(count(QStringLiteral("select sum(grade) from cefen")), 6);
        QCOMPARE(memoOf(Day), QStringLiteral("要事第一\r  二\r\r"));
    }

    // An item added after the day's first run is asked last and is new, so a second row is added.
    void itemAddedAfterRun()
    {
        takeRun(Day, {1, 1});
        const qint64 c = addItem(QStringLiteral("授权"));
        SelfTestStore::startRun();
        // Scores from the earlier run don't shorten a new one: after startRun the asking begins
        // with the first item again.
        QCOMPARE(SelfTestStore::nextItem()->id, a);
        takeRun(Day, {1, 1, 3});
        // The first two items already had a score for the day, but the last one asked had none,
        // and that is enough for a second row.
        QCOMPARE(count(QStringLiteral("select count(*) from ceriqi where cdate='2026-12-13'")), 2);
        QCOMPARE(count(QStringLiteral("select grade from cefen where cid=?"), {c}), 3);
        QCOMPARE(memoOf(Day), QString()); // no note written
    }

    // An abandoned run leaves its scores and marks but no run row.
    void abandonedRun()
    {
        SelfTestStore::startRun();
        // True means that the item had no score for this day yet.
        QVERIFY(SelfTestStore::answerItem(SelfTestStore::nextItem()->id, Day, 3));
        QCOMPARE(SelfTestStore::nextItem()->id, b);
        QCOMPARE(count(QStringLiteral("select count(*) from ceriqi")), 0);
        // Runs are known by their rows in ceriqi, so the score just stored doesn't make this day a
        // run.
        QVERIFY(SelfTestStore::latestRuns().isEmpty());
        SelfTestStore::startRun(); // the next run starts over
        QCOMPARE(SelfTestStore::nextItem()->id, a);
    }

    void appendNote_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "前";
        QTest::newRow("spaces only") << "   "
                                     << "前";
        // Two spaces of indent and the one typed make three; the trailing space and the inner line
        // break also stay.
        QTest::newRow("kept as typed") << " 第一行\n第二行 "
                                       << "前题\r   第一行\n第二行 \r\r";
        // Only spaces make a note blank here. A check with QString::trimmed would drop the line
        // break too and lose this note.
        QTest::newRow("a line break is not blank") << "\n"
                                                   << "前题\r  \n\r\r";
    }
    void appendNote()
    {
        QFETCH(QString, note);
        QFETCH(QString, expected);
        QCOMPARE(SelfTestStore::appendNote(QStringLiteral("前"), QStringLiteral("题"), note), expected);
    }

    // Four runs R1..R4: the newest three, and the three before the oldest shown one.
    void runsNewestFirst()
    {
        const QList<QDate> days{Day.addDays(-30), Day.addDays(-20), Day.addDays(-10), Day};
        for (const QDate& d : days)
            takeRun(d, {1, 3});
        QCOMPARE(SelfTestStore::latestRuns(), (QList<QDate>{days[3], days[2], days[1]}));
        // The day given is not part of the answer, and the nearest earlier run comes first. From
        // the second day only one run is left.
        QCOMPARE(SelfTestStore::runsBefore(days[3]), (QList<QDate>{days[2], days[1], days[0]}));
        QCOMPARE(SelfTestStore::runsBefore(days[1]), (QList<QDate>{days[0]}));
        QVERIFY(SelfTestStore::scores(Day.addDays(-1)).isEmpty());
    }

    void editItems()
    {
        SelfTestItem i;
        i.title = QStringLiteral(" 标题 ");
        i.ltype = QStringLiteral("时间管理");
        i.content = QStringLiteral(" 说明 ");
        i.lingfen = QStringLiteral(" 零 ");
        i.yifen = QStringLiteral("一 ");
        // The apostrophe is there to show that a text with an SQL quote in it is stored unharmed.
        i.sanfen = QStringLiteral(" 三'");
        const qint64 id = SelfTestStore::addItem(i);
        auto stored = SelfTestStore::item(id);
        QCOMPARE(stored->title, QStringLiteral(" 标题 "));
        QCOMPARE(stored->content, QStringLiteral(" 说明 "));
        // Adding trims the three answer texts but leaves title and content as typed.
        QCOMPARE(stored->lingfen, QStringLiteral("零"));
        QCOMPARE(stored->yifen, QStringLiteral("一"));
        QCOMPARE(stored->sanfen, QStringLiteral("三'"));

        SelfTestStore::startRun();
        // Gives the item a mark and a score, so the update below has something it must leave
        // alone.
        SelfTestStore::answerItem(id, Day, 1);
        // modify keeps the texts as typed
        QCOMPARE(SelfTestStore::updateItem(id, *stored, i), RecordEdits::Result::Done);
        stored = SelfTestStore::item(id);
        QCOMPARE(stored->lingfen, QStringLiteral(" 零 "));
        // Still marked, and below still scored: changing the texts in the middle of a run doesn't
        // put the item back in the queue.
        QCOMPARE(count(QStringLiteral("select wancheng from ceping where id=?"), {id}), 1);
        QCOMPARE(count(QStringLiteral("select grade from cefen where cid=?"), {id}), 1);

        SelfTestStore::deleteItem(id);
        QVERIFY(!SelfTestStore::item(id));
        // Updating an item that no longer exists is reported as Gone.
        QCOMPARE(SelfTestStore::updateItem(id, i, i), RecordEdits::Result::Gone);
        // Deleting an item leaves its old scores in cefen.
        QCOMPARE(count(QStringLiteral("select count(*) from cefen where cid=?"), {id}), 1);
    }
};

QUORVEL_TEST(TestSelfTestStore)
#include "tst_selfteststore.moc"
