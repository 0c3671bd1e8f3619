/*
 * Checks the journal's storage calls against the database: answers kept per guide and day, guides
 * and headings that share the tiwen table, dreams in ganwu, and the file names made for dream
 * pictures. Each test writes through JournalStore, then reads back through it or with plain SQL,
 * so both the returned result and the stored rows are pinned. The counts cover whole tables, so
 * the tests depend on init() emptying the prompts and answers first. Edits pass the record as it
 * was shown next to the new one, and the result tells whether the row was written, had changed or
 * was gone.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "journal/JournalStore.h"
#include "platform/Db.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The same day as "13" in the answers_data() steps and as the '2026-12-13' literal in answers();
// the three must change together.
const QDate Day(2026, 12, 13);

// QVariant::toInt() gives 0 for a value it can't convert, so a null result reads as 0 here.
int count(const QString& sql, const QVariantList& values = {})
{
    return Db::scalar(sql, values).toInt();
}

// A prompt table holding only what a test adds.
void emptyPrompts()
{
    Db::exec(QStringLiteral("delete from tiwen"));
    // Cleared on its own, because answers outlive a deleted guide.
    Db::exec(QStringLiteral("delete from huida"));
}

} // namespace

// Qt Test runs the private slots as tests, takes the rows for answers() and guideChecks() from the
// slots ending in _data, and calls init() and cleanup() around each row. No row therefore sees
// what an earlier one stored.
class TestJournalStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        emptyPrompts();
    }
    // Destroys the fixture before the next init() builds one; assigning over a live pointer would
    // construct the new fixture while the old one still existed.
    void cleanup() { f.reset(); }

    // Each step saves a text for the one guide on a day; afterwards the guide has exactly one row
    // per day, holding the last non-blank text.
    void answers_data()
    {
        QTest::addColumn<QStringList>("steps"); // "day|text", day as 13 or 14
        QTest::addColumn<QString>("on13");
        QTest::addColumn<QString>("on14");
        QTest::addColumn<int>("rows");
        QTest::newRow("answered, changed, answered again")
            << QStringList{"13|先写周报", "13|先开会", "13|先写周报再开会"} << "先写周报再开会"
            << "" << 1;
        QTest::newRow("blank keeps the earlier answer") << QStringList{"13|读书", "13|   "} << "读书"
                                                        << "" << 1;
        // With no earlier answer to keep, a blank must not leave an empty row behind: the row
        // count stays 0.
        QTest::newRow("blank alone writes nothing") << QStringList{"13|  "} << ""
                                                    << "" << 0;
        // Unlike guide titles, answers are not trimmed: the leading blanks and the line break come
        // back. The quote, % and _ must also pass through the SQL unchanged.
        QTest::newRow("kept as typed, quotes and all")
            << QStringList{"13|  it's 100%_done \n"} << "  it's 100%_done \n"
            << "" << 1;
        QTest::newRow("after midnight a new day") << QStringList{"13|晚上", "14|早上"} << "晚上"
                                                  << "早上" << 2;
    }
    void answers()
    {
        QFETCH(QStringList, steps);
        const qint64 g = JournalStore::addGuide(QStringLiteral("问题"), QStringLiteral("指南"));
        for (const QString& s : steps) {
            // Splits at the first bar only. "13|先开会" gives day 13 and the text after the bar, with
            // its blanks intact.
            const int bar = s.indexOf('|');
            const QDate day(2026, 12, s.left(bar).toInt());
            JournalStore::saveAnswer(g, day, s.mid(bar + 1));
        }
        QFETCH(QString, on13);
        QFETCH(QString, on14);
        QFETCH(int, rows);
        QCOMPARE(JournalStore::answer(g, Day), on13);
        QCOMPARE(JournalStore::answer(g, Day.addDays(1)), on14);
        QCOMPARE(count(QStringLiteral("select count(*) from huida")), rows);
        // The total alone can't show how rows are spread over days; this holds the 13th to one
        // row, however often its answer was saved.
        QVERIFY(count(QStringLiteral("select count(*) from huida where cdate='2026-12-13'")) <= 1);
    }

    // Guides and headings share one table and one id sequence but never each other's lists.
    void kindsStayApart()
    {
        const qint64 g1 = JournalStore::addGuide(QStringLiteral("  问一  "), QStringLiteral(" 指南一 "));
        const qint64 h = JournalStore::addHeading(QStringLiteral(" 今日收获 "));
        const qint64 g2 = JournalStore::addGuide(QStringLiteral("问二"), QStringLiteral("指南二"));
        JournalStore::saveAnswer(g2, Day, QStringLiteral("答二"));
        // An answer from another day: it must neither replace 答二 in guides(Day) nor list the guide
        // a second time.
        JournalStore::saveAnswer(g2, Day.addDays(-1), QStringLiteral("昨天的"));

        const QList<Guide> guides = JournalStore::guides(Day);
        QCOMPARE(guides.size(), 2);
        QCOMPARE(guides[0].id, g1);
        QCOMPARE(guides[0].title, QStringLiteral("问一"));
        QCOMPARE(guides[0].content, QStringLiteral("指南一"));
        // A guide without an answer that day is still listed, with an empty answer.
        QCOMPARE(guides[0].answer, QString());
        QCOMPARE(guides[1].answer, QStringLiteral("答二"));

        const QList<Heading> headings = JournalStore::headings();
        QCOMPARE(headings.size(), 1);
        QCOMPARE(headings[0].id, h);
        QCOMPARE(headings[0].title, QStringLiteral("今日收获"));
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select content from tiwen where id=?"), {h})),
                 QString());

        // Neither editor reaches across kinds.
        QCOMPARE(JournalStore::saveGuide(h, Guide(), Guide{h, QStringLiteral("x"), QStringLiteral("y"), {}}),
                 RecordEdits::Result::Gone);
        // The shown title 甲 doesn't match g1's 问一 either, yet the result is Gone rather than
        // ChangedSinceShown: a row of the other kind counts as absent before its text is compared.
        QCOMPARE(JournalStore::saveHeading(g1, Heading{g1, QStringLiteral("甲")},
                                           Heading{g1, QStringLiteral("x")}),
                 RecordEdits::Result::Gone);
        QVERIFY(!JournalStore::heading(g1));
        QVERIFY(!JournalStore::guide(h));
    }

    void guideChecks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("check");
        QTest::newRow("both given") << "问"
                                    << "指" << int(GuideCheck::Ok);
        QTest::newRow("question of blanks") << "   "
                                            << "指" << int(GuideCheck::EmptyTitle);
        // Both fields are empty, so the result depends on the order of the checks: the title's
        // error wins.
        QTest::newRow("question checked first") << ""
                                                << "" << int(GuideCheck::EmptyTitle);
        QTest::newRow("guidance of blanks") << "问"
                                            << "  " << int(GuideCheck::EmptyContent);
    }
    void guideChecks()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(int, check);
        QCOMPARE(int(JournalStore::checkGuide(title, content)), check);
        // addGuide() applies the same check itself: a refused guide returns id 0 and adds no row,
        // which the count below confirms.
        const qint64 id = JournalStore::addGuide(title, content);
        QCOMPARE(id != 0, check == int(GuideCheck::Ok));
        QCOMPARE(count(QStringLiteral("select count(*) from tiwen")), id != 0 ? 1 : 0);
    }

    void updateGuide()
    {
        const qint64 g = JournalStore::addGuide(QStringLiteral("旧"), QStringLiteral("旧指南"));
        // A copy of the record as loaded; saveGuide() needs it to tell whether the row has changed
        // since.
        const Guide shown = *JournalStore::guide(g);
        QCOMPARE(JournalStore::saveGuide(g, shown,
                                         Guide{g, QStringLiteral(" 新'问 "), QStringLiteral(" 新指南 "), {}}),
                 RecordEdits::Result::Done);
        const auto stored = JournalStore::guide(g);
        QVERIFY(stored);
        QCOMPARE(stored->title, QStringLiteral("新'问"));
        QCOMPARE(stored->content, QStringLiteral("新指南"));
        // The edit leaves the row's kind alone; otherwise it would drop out of the guides.
        QCOMPARE(count(QStringLiteral("select ctype from tiwen where id=?"), {g}), int(Prompt::Guide));
        JournalStore::deletePrompt(g);
        QCOMPARE(
            JournalStore::saveGuide(g, *stored, Guide{g, QStringLiteral("再"), QStringLiteral("再"), {}}),
            RecordEdits::Result::Gone);
        // Saving a deleted guide must not insert it again.
        QCOMPARE(count(QStringLiteral("select count(*) from tiwen")), 0);
    }

    // A deleted guide's answers stay: gone from the journal, still in the day's answers.
    void deletedGuideKeepsAnswers()
    {
        const qint64 a = JournalStore::addGuide(QStringLiteral("甲"), QStringLiteral("指"));
        const qint64 b = JournalStore::addGuide(QStringLiteral("乙"), QStringLiteral("指"));
        // Answered in the reverse of the order the guides were added, so 答乙 coming first below
        // shows that the day's list does not follow guide order.
        JournalStore::saveAnswer(b, Day, QStringLiteral("答乙"));
        JournalStore::saveAnswer(a, Day, QStringLiteral("答甲"));
        JournalStore::deletePrompt(b);
        QCOMPARE(JournalStore::guides(Day).size(), 1);
        const QList<DayAnswer> day = JournalStore::answersOfDay(Day);
        QCOMPARE(day.size(), 2);
        QCOMPARE(day[0].title, QString());
        QCOMPARE(day[0].answer, QStringLiteral("答乙"));
        QCOMPARE(day[1].title, QStringLiteral("甲"));
        QVERIFY(JournalStore::answersOfDay(Day.addDays(1)).isEmpty());
    }

    void headings()
    {
        QCOMPARE(JournalStore::addHeading(QStringLiteral("   ")), 0);
        const qint64 h = JournalStore::addHeading(QStringLiteral("计划"));
        const qint64 same = JournalStore::addHeading(QStringLiteral("计划"));
        QVERIFY(same > h); // titles may repeat
        // Stays at 计划 after the first save succeeds, which makes it the outdated copy for the
        // second.
        const Heading shown{h, QStringLiteral("计划")};
        QCOMPARE(JournalStore::saveHeading(h, shown, Heading{h, QStringLiteral(" 反思 ")}),
                 RecordEdits::Result::Done);
        QCOMPARE(JournalStore::headings().first().title, QStringLiteral("反思"));
        // Typed over a rename made since it was shown: refused, nothing written.
        QCOMPARE(JournalStore::saveHeading(h, shown, Heading{h, QStringLiteral("总结")}),
                 RecordEdits::Result::ChangedSinceShown);
        QCOMPARE(JournalStore::heading(h)->title, QStringLiteral("反思"));
        JournalStore::deletePrompt(h);
        // Heading h no longer exists to be read, so the record of its namesake, still holding 计划,
        // stands in as the shown one. The id passed first decides the outcome.
        QCOMPARE(JournalStore::saveHeading(h, *JournalStore::heading(same), Heading{h, QStringLiteral("x")}),
                 RecordEdits::Result::Gone);
    }

    void dreams()
    {
        // init() empties only the prompt and answer tables, so the dreams are cleared here.
        Db::exec(QStringLiteral("delete from ganwu"));
        const qint64 a = JournalStore::addDream(QStringLiteral(" 环游世界 "), QStringLiteral("a.bmp"));
        const qint64 b = JournalStore::addDream(QStringLiteral("学会游泳"), QStringLiteral("b.bmp"));
        QList<Dream> list = JournalStore::dreams();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].id, a);
        QCOMPARE(list[0].title, QStringLiteral("环游世界"));
        QCOMPARE(list[1].file, QStringLiteral("b.bmp"));
        JournalStore::deleteDream(a);
        list = JournalStore::dreams();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].id, b);
    }

    // Two pictures saved within one second never share a file.
    void dreamFileNames()
    {
        QVERIFY(DreamFiles::ensureFolder());
        const QString dir = DreamFiles::folder();
        QCOMPARE(dir, f->file(QStringLiteral("help")));
        // Single-digit parts show the zero padding: 9:05:07 becomes 090507 in the name.
        const QDateTime at(Day, QTime(9, 5, 7));
        QCOMPARE(DreamFiles::uniqueName(dir, at), QStringLiteral("20261213090507.bmp"));
        // Empty files are enough to take a name. With the plain name and _2 both present, the
        // numbering, which starts at 2, must go on to _3.
        for (const char* name : {"20261213090507.bmp", "20261213090507_2.bmp"}) {
            QFile file(QDir(dir).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(DreamFiles::uniqueName(dir, at), QStringLiteral("20261213090507_3.bmp"));
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
QUORVEL_TEST(TestJournalStore)
#include "tst_journalstore.moc"
