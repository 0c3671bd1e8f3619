// The money rule both programs' boxes share: what is a number, what is an amount the books hold.
#include "support/TestRegistry.h"

#include "platform/MoneyText.h"

#include <QTest>
#include <limits>

using MoneyText::Form;
using MoneyText::Verdict;

// The expected verdicts travel through the data tables as int, so a mismatch prints the enum's
// number. A refused text expects 0 cents beside its verdict, so a caller finds no half-read value
// there.
class TestMoneyText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs read() once for each row made here, matched by the _data suffix. "negative"
    // says whether a minus is taken, "loose" which form is read.
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<bool>("loose");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<qint64>("cents");
        auto row = [](const char* name, const char* text, bool negative, bool loose, Verdict v,
                      qint64 cents) {
            QTest::newRow(name) << QString::fromUtf8(text) << negative << loose << int(v) << cents;
        };
        row("two decimals", "12.05", true, false, Verdict::Amount, 1205);
        // The highest amount held: 99999999999999 cents, one cent less than the 10^14 cents of the
        // limit.
        row("just under the limit", "999999999999.99", true, false, Verdict::Amount, 99999999999999);
        // The four zeros in front add nothing to the value, so the limit must be judged by size
        // and not by the length of the text.
        row("leading zeros", "0000999999999999.99", true, false, Verdict::Amount, 99999999999999);
        row("negative", "-0.5", true, false, Verdict::Amount, -50);
        // A number, but half a cent has no place in whole cents: Inexact, not rounded to 0 or 1.
        row("half a cent", "0.005", true, false, Verdict::Inexact, 0);
        // Equal in value to 1.50, yet refused: a third decimal counts as written, even when it is
        // a zero.
        row("trailing zero decimal", "1.500", true, false, Verdict::Inexact, 0);
        // The limit itself is already outside, on both sides of zero.
        row("the limit", "1000000000000", true, false, Verdict::Inexact, 0);
        row("the negative limit", "-1000000000000", true, false, Verdict::Inexact, 0);
        // Thirty digits do not fit a qint64, which ends at 19, so this must be answered without
        // the sum overflowing.
        row("very long", "123456789012345678901234567890", true, false, Verdict::Inexact, 0);
        // Well formed, so the verdict is Negative and not NotNumber; the two stay apart for the
        // caller.
        row("negative not taken", "-5", false, false, Verdict::Negative, 0);
        row("letters", "abc", true, false, Verdict::NotNumber, 0);
        row("two points", "1.2.3", true, false, Verdict::NotNumber, 0);
        row("lone minus", "-", true, false, Verdict::NotNumber, 0);
        row("exponent", "1e3", true, false, Verdict::NotNumber, 0);
        // The plain form takes no blank and no plus; the loose form below takes both around the
        // same kind of number.
        row("blank in plain", " 12", true, false, Verdict::NotNumber, 0);
        row("plus in plain", "+12", true, false, Verdict::NotNumber, 0);
        row("blanks and plus in loose", " +12.5 ", true, true, Verdict::Amount, 1250);
        row("three decimals in loose", " 2.505", true, true, Verdict::Inexact, 0);
        // Blanks alone hold no digit. Even the loose form calls that no number, rather than an
        // amount of zero.
        row("empty in loose", "  ", true, true, Verdict::NotNumber, 0);
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(bool, negative);
        QFETCH(bool, loose);
        QFETCH(int, verdict);
        QFETCH(qint64, cents);
        const MoneyText::Reading r = MoneyText::read(text, negative, loose ? Form::Loose : Form::Plain);
        QCOMPARE(int(r.verdict), verdict);
        QCOMPARE(r.cents, cents);
    }

    // Quantity times price from the decimals as written, in integers: a fraction of a cent is one at
    // any size, and the limit holds to the last cent.
    void product_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<qint64>("cents");
        using P = MoneyText::ProductVerdict;
        auto row = [](const char* name, double q, double p, P v, qint64 cents) {
            QTest::newRow(name) << q << p << int(v) << cents;
        };
        row("3 x 0.1", 3, 0.1, P::Cents, 30);
        // The factors have three decimals between them, but the product is 0.01, one whole cent.
        // What counts is the product, not the decimals of each factor.
        row("0.5 x 0.02", 0.5, 0.02, P::Cents, 1);
        row("0.001 x 990", 0.001, 990, P::Cents, 99);
        row("negative", -2, 19.99, P::Cents, -3998);
        row("zero x anything", 0, 123.45, P::Cents, 0);
        // 2.5 x 2000.01 is 5000.025, half a cent too much for whole cents.
        row("2.5 x 2000.01", 2.5, 2000.01, P::NotCents, 0);
        // The product is 1000.98999, a thousandth of a cent away from 1000.99; a tolerant
        // comparison would take it for whole cents.
        row("1.001 x 999.99", 1.001, 999.99, P::NotCents, 0);
        row("1 x 0.005", 1, 0.005, P::NotCents, 0);
        row("1e-300 x 1", 1e-300, 1, P::NotCents, 0);
        row("just under the limit", 3, 333333333333.33, P::Cents, 99999999999999);
        // 999999999999.975 lies below the limit, so the fraction decides the verdict and not the
        // size.
        row("a fraction under the limit", 1.5, 666666666666.65, P::NotCents, 0);
        row("the limit", 2, 500000000000, P::TooLarge, 0);
        row("the negative limit", -2, 500000000000, P::TooLarge, 0);
        row("a cent past the limit", 3, 333333333333.34, P::TooLarge, 0);
        // As doubles this product overflows to infinity; it must still end as TooLarge.
        row("huge", 1e300, 1e300, P::TooLarge, 0);
        row("infinite", std::numeric_limits<double>::infinity(), 1, P::TooLarge, 0);
        // NaN compares false with every bound, so a plain "greater than the limit" test would let
        // it through.
        row("not a number", std::numeric_limits<double>::quiet_NaN(), 1, P::TooLarge, 0);
    }

    void product()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(int, verdict);
        QFETCH(qint64, cents);
        const MoneyText::Product p = MoneyText::product(quantity, price);
        QCOMPARE(int(p.verdict), verdict);
        QCOMPARE(p.cents, cents);
    }

    void significantDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("digits");
        QTest::newRow("plain") << "12.5" << 3;
        // Sign, blanks and the zeros on either side drop out, which leaves 125: three digits.
        QTest::newRow("zeros around") << " +0012.500 " << 3;
        QTest::newRow("small") << "0.0120" << 2;
        // Zeros at the end of a whole number do not count either, so 1200 has the two digits 1 and
        // 2.
        QTest::newRow("round") << "1200" << 2;
        QTest::newRow("zero") << "0.0" << 0;
        QTest::newRow("fifteen") << "123456789.012345" << 15;
        // As a double this text is exactly 1, so the digits have to be counted in the text, before
        // any conversion.
        QTest::newRow("seventeen") << "1.0000000000000001" << 17;
    }

    void significantDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, digits);
        QCOMPARE(MoneyText::significantDigits(text), digits);
    }
};

QUORVEL_TEST(TestMoneyText)
#include "tst_moneytext.moc"
