/*
 * Checks the scoring rule and the fixed texts of the type analysis, together with the list of
 * profile topics. No window or database is involved: the functions are called directly and their
 * results compared with known values. The text checks rely on lengths, prefixes, counts and a few
 * samples, so rewording within those bounds passes while a lost or shifted row fails.
 */
#include "support/TestRegistry.h"

#include "contacts/Enneagram.h"
#include "contacts/ProfileTopics.h"

#include <QTest>

// Lets QTest carry Scores in a data column; it must stand before the first addColumn or QFETCH
// that uses the type.
Q_DECLARE_METATYPE(Enneagram::Scores)

class TestEnneagram : public QObject
{
    Q_OBJECT

private slots:
    void bestType_data()
    {
        QTest::addColumn<Enneagram::Scores>("scores");
        QTest::addColumn<int>("type");
        QTest::newRow("no points") << Enneagram::Scores{} << 1;
        // The index is the type, so slot 0 stays unused. Types 4 and 8 both have 3 points and the
        // lower number wins.
        QTest::newRow("tie of 4 and 8") << Enneagram::Scores{0, 0, 0, 0, 3, 0, 0, 0, 3, 0} << 4;
        QTest::newRow("2, 2, 1 over 3, 7, 9") << Enneagram::Scores{0, 0, 0, 2, 0, 0, 0, 2, 0, 1} << 3;
        QTest::newRow("last type alone") << Enneagram::Scores{0, 0, 0, 0, 0, 0, 0, 0, 0, 5} << 9;
        QTest::newRow("first type beaten") << Enneagram::Scores{0, 1, 2, 0, 0, 0, 0, 0, 0, 0} << 2;
    }
    void bestType()
    {
        QFETCH(Enneagram::Scores, scores);
        QFETCH(int, type);
        QCOMPARE(Enneagram::bestType(scores), type);
    }

    void names()
    {
        QCOMPARE(Enneagram::typeName(1), QStringLiteral("完美主义者"));
        QCOMPARE(Enneagram::typeName(4), QStringLiteral("悲情浪漫者"));
        QCOMPARE(Enneagram::typeName(9), QStringLiteral("调停者"));
        // Numbers on either side of 1 to 9 give an empty name.
        QCOMPARE(Enneagram::typeName(0), QString());
        QCOMPARE(Enneagram::typeName(10), QString());
    }

    // The delivered texts keep their shapes: a missing or misplaced row shows up here.
    void texts()
    {
        for (int q = 1; q <= Enneagram::QuestionCount; ++q) {
            for (int t = 1; t <= Enneagram::TypeCount; ++t) {
                const QString d = Enneagram::description(q, t);
                QVERIFY2(d.size() >= 15 && d.size() <= 79, qPrintable(d));
                // The word-list prefix belongs to question 5 and to no other, so a text moved
                // between questions is noticed.
                QCOMPARE(d.startsWith(QStringLiteral("常用词汇：")), q == 5);
            }
        }
        QCOMPARE(Enneagram::description(1, 2), QStringLiteral("眼神充满爱意，让人有想亲近的感觉。"));
        QCOMPARE(Enneagram::description(5, 9),
                 QStringLiteral("常用词汇：我无所谓、都可以、你拿主意吧、你说了算。"));

        const int paragraphs[] = {4, 5, 4, 6, 5, 5, 5, 4, 4};
        for (int t = 1; t <= Enneagram::TypeCount; ++t) {
            // Blank lines are skipped, so the count is of paragraphs, whose numbering starts at 1
            // again for each type.
            const QStringList lines = Enneagram::advice(t).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), paragraphs[t - 1]);
            for (int i = 0; i < lines.size(); ++i)
                QVERIFY(lines[i].startsWith(QStringLiteral("【%1】 ").arg(i + 1)));
        }
        QCOMPARE(Enneagram::advice(0), QStringLiteral("请点击‘开始分析’按钮进行分析"));

        Enneagram::Scores perType{};
        for (int i = 0; i < Enneagram::StatementCount; ++i) {
            const Enneagram::Statement s = Enneagram::statement(i);
            QVERIFY2(s.text.size() >= 6 && s.text.size() <= 33, qPrintable(s.text));
            ++perType.at(s.type);
        }
        // The counts add up to 108, the number of statements, and slot 0 stays 0. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(perType, (Enneagram::Scores{0, 14, 12, 12, 12, 13, 11, 9, 12, 13}));
        QCOMPARE(Enneagram::statement(0).text, QStringLiteral("我很容易迷惑"));
        QCOMPARE(Enneagram::statement(19).type, 3);
        QCOMPARE(Enneagram::statement(107).text, QStringLiteral("我有时善良可爱,有时又粗野暴躁,很难捉摸"));

        // Topics are addressed by position, so samples are taken at fixed indexes as well as the
        // total.
        QCOMPARE(profileTopics().size(), 79);
        QCOMPARE(profileTopics().at(0), QStringLiteral("出生年月日"));
        QCOMPARE(profileTopics().at(22), QStringLiteral("结婚纪念日"));
        QCOMPARE(profileTopics().at(63), QStringLiteral("车子厂牌"));
        QCOMPARE(profileTopics().at(64), QStringLiteral("喜欢的话题"));
        for (const QString& topic : profileTopics())
            QVERIFY2(topic.size() >= 2 && topic.size() <= 33, qPrintable(topic));
    }
};

QUORVEL_TEST(TestEnneagram)
#include "tst_enneagram.moc"
