// The money rule both programs' boxes share: what is a number, what is an amount the books hold.
#include "support/TestRegistry.h"

#include "platform/MoneyText.h"

#include <QTest>

using MoneyText::Form;
using MoneyText::Verdict;

class TestMoneyText : public QObject
{
    Q_OBJECT

private slots:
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
        row("just under the limit", "999999999999.99", true, false, Verdict::Amount, 99999999999999);
        row("leading zeros", "0000999999999999.99", true, false, Verdict::Amount, 99999999999999);
        row("negative", "-0.5", true, false, Verdict::Amount, -50);
        row("half a cent", "0.005", true, false, Verdict::Inexact, 0);
        row("trailing zero decimal", "1.500", true, false, Verdict::Inexact, 0);
        row("the limit", "1000000000000", true, false, Verdict::Inexact, 0);
        row("the negative limit", "-1000000000000", true, false, Verdict::Inexact, 0);
        row("very long", "123456789012345678901234567890", true, false, Verdict::Inexact, 0);
        row("negative not taken", "-5", false, false, Verdict::Negative, 0);
        row("letters", "abc", true, false, Verdict::NotNumber, 0);
        row("two points", "1.2.3", true, false, Verdict::NotNumber, 0);
        row("lone minus", "-", true, false, Verdict::NotNumber, 0);
        row("exponent", "1e3", true, false, Verdict::NotNumber, 0);
        row("blank in plain", " 12", true, false, Verdict::NotNumber, 0);
        row("plus in plain", "+12", true, false, Verdict::NotNumber, 0);
        row("blanks and plus in loose", " +12.5 ", true, true, Verdict::Amount, 1250);
        row("three decimals in loose", " 2.505", true, true, Verdict::Inexact, 0);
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
};

QUORVEL_TEST(TestMoneyText)
#include "tst_moneytext.moc"
