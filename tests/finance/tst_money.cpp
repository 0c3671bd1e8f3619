/*
 * Checks money handled as whole cents in a qint64. Typed text is parsed into cents or refused, and
 * cents are turned back into text, rounded to whole yuan, and converted to and from doubles. The
 * parse test is table driven: a row gives a text, whether a minus sign is allowed, and the cents
 * expected. No window or database takes part.
 */
#include "support/TestRegistry.h"

#include "finance/MoneyFormat.h"

#include <QTest>

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    // "cents" -1 marks a refused text.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<qint64>("cents");
        auto row = [](const char* text, bool negative, qint64 cents) {
            // The suffix keeps the two "-3.2" rows apart by name, and the empty text gets a
            // readable name.
            const QString name = QString::fromUtf8(text[0] ? text : "empty") + (negative ? "" : " unsigned");
            QTest::newRow(qPrintable(name)) << QString::fromUtf8(text) << negative << cents;
        };
        row("12", true, 1200);
        row("12.5", true, 1250);
        row("12.05", true, 1205);
        row("0.01", true, 1);
        row(".5", true, 50);
        row("12.", true, 1200);
        row("080", true, 8000);
        row("-3.2", true, -320);
        row("-3.2", false, -1);
        // The largest amount accepted here; one cent more is the next row, which is refused.
        row("999999999999.99", true, 99999999999999);
        row("1000000000000", true, -1); // too large to keep sums exact
        row("", true, -1);
        row("-", true, -1);
        row(".", true, -1);
        row("1.2.3", true, -1);
        row("5-3", true, -1);
        row("--5", true, -1);
        row("1,000", true, -1);
        row("1e3", true, -1);
        row("inf", true, -1);
        row("nan", true, -1);
        row("12.345", true, -1);
        row(" 12", true, -1);
        row("12 ", true, -1);
        row("+12", true, -1);
        row("１２", true, -1); // full-width digits
        row("12a", true, -1);
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, negative);
        QFETCH(qint64, cents);
        const std::optional<qint64> got = Money::parse(text, negative);
        // A refused text must give no value at all. In the other branch value_or(-1) turns an
        // unexpected refusal into a failed comparison, because -1 is never expected there.
        if (cents == -1)
            QVERIFY2(!got, qPrintable(text));
        else
            QCOMPARE(got.value_or(-1), cents);
    }

    void textAndRounding()
    {
        QCOMPARE(Money::text(1250), QStringLiteral("12.5"));
        QCOMPARE(Money::text(10000), QStringLiteral("100"));
        QCOMPARE(Money::text(-5), QStringLiteral("-0.05"));
        QCOMPARE(Money::text(0), QStringLiteral("0"));
        QCOMPARE(Money::text(1025), QStringLiteral("10.25"));
        // Halves go to the even neighbour, below zero as well.
        const QList<QPair<qint64, qint64>> whole{{250, 2},   {350, 4},       {251, 3},
                                                 {249, 2},   {-250, -2},     {-350, -4},
                                                 {-251, -3}, {299950, 3000}, {299850, 2998}};
        // 250 cents is 2.5 yuan and goes down to 2, while 350 is 3.5 and goes up to 4; 251 is past
        // the half and gives 3.
        for (const auto& [cents, yuan] : whole)
            QCOMPARE(Money::wholeYuan(cents), yuan);
        // Stored doubles read back as the cents they were written from, however they drifted.
        QCOMPARE(Money::fromValue(0.1 + 0.2), qint64(30));
        // Near this size neighbouring doubles lie about 0.0001 apart, far less than a cent, so the
        // nearest cent is still the right one.
        QCOMPARE(Money::fromValue(Money::toValue(99999999999999)), qint64(99999999999999));
        // A null or unreadable value counts as 0 here, whereas parse() refuses such a text.
        QCOMPARE(Money::fromVariant(QVariant()), qint64(0));
        QCOMPARE(Money::fromVariant(QStringLiteral("abc")), qint64(0));
    }
};

QUORVEL_TEST(TestMoney)
#include "tst_money.moc"
