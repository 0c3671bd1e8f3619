#include "support/Burst.h"
#include "support/TestRegistry.h"

#include "ui/OnceButton.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

// A burst of clicks, Space or Enter presses on one button acts once: each press that follows the
// one before within the double-click interval (400 ms here), with no other press or key between,
// is ignored. Buttons marked as made for repeating act on every click.
class TestOnceButton : public QObject
{
    Q_OBJECT

    // Steps, each a letter and the gap in ms before it: c click the button, D the second click of
    // a double-click as the system sends it (press, double-click, release), s Space on it, S Space
    // held on it, e Enter on it, E Enter in the text box (the dialog's default button), H Enter held
    // there, o a click on the other button, k a letter typed into the box.
    static void run(QDialog* window, QPushButton* button, const QString& steps)
    {
        auto* other = window->findChild<QPushButton*>(QStringLiteral("other"));
        auto* box = window->findChild<QLineEdit*>();
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            const int gap = step.mid(1).toInt();
            switch (step.at(0).toLatin1()) {
            case 'c':
                Burst::click(button, gap);
                break;
            case 'D':
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
                QTest::mousePress(button, Qt::LeftButton, {}, QPoint(), gap);
                QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(), 1);
                QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(), 1);
                break;
            case 's':
                Burst::key(button, Qt::Key_Space, gap);
                break;
            case 'S':
                Burst::key(button, Qt::Key_Space, gap, 20);
                break;
            case 'e':
                Burst::key(button, Qt::Key_Return, gap);
                break;
            case 'E':
                Burst::key(box, Qt::Key_Return, gap);
                break;
            case 'H':
                Burst::key(box, Qt::Key_Return, gap, 20);
                break;
            case 'o':
                Burst::click(other, gap);
                break;
            case 'k':
                Burst::key(box, Qt::Key_A, gap);
                break;
            default:
                QFAIL("unknown step");
            }
        }
    }

private slots:
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(400); }

    void aBurstActsOnce_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("repeatable");
        QTest::addColumn<int>("clicks");
        QTest::newRow("double-click") << "c0 c100" << false << 1;
        QTest::newRow("triple-click") << "c0 c100 c100" << false << 1;
        QTest::newRow("four clicks 300 ms apart") << "c0 c300 c300 c300" << false << 1;
        QTest::newRow("system double-click, then a third click") << "c0 D100 c100" << false << 1;
        QTest::newRow("clicks a second apart") << "c0 c1000 c1000" << false << 3;
        QTest::newRow("a click after the interval ends the burst") << "c0 c100 c500 c100" << false << 2;
        QTest::newRow("a press elsewhere between") << "c0 o100 c100" << false << 2;
        QTest::newRow("a key between") << "c0 k100 c100" << false << 2;
        QTest::newRow("Space twice") << "s0 s100" << false << 1;
        QTest::newRow("a click, then Space") << "c0 s100" << false << 1;
        QTest::newRow("Space held") << "S0" << false << 1;
        QTest::newRow("Enter on the button twice") << "e0 e100" << false << 1;
        QTest::newRow("Enter twice in a box: the default button") << "E0 E100" << false << 1;
        QTest::newRow("Enter held in a box") << "H0" << false << 1;
        QTest::newRow("Enter a second apart") << "E0 E1000" << false << 2;
        QTest::newRow("made for repeating: triple-click") << "c0 c100 c100" << true << 3;
        QTest::newRow("made for repeating: Space twice") << "s0 s100" << true << 2;
    }
    void aBurstActsOnce()
    {
        QFETCH(QString, steps);
        QFETCH(bool, repeatable);
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QPushButton(QStringLiteral("上移"));
        auto* other = new QPushButton(QStringLiteral("刷新"));
        other->setObjectName(QStringLiteral("other"));
        other->setAutoDefault(false);
        auto* box = new QLineEdit;
        layout->addWidget(button);
        layout->addWidget(other);
        layout->addWidget(box);
        button->setDefault(true);
        if (repeatable)
            Ui::repeatable(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int clicks = 0;
        connect(button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
        run(&window, button, steps);
        QTEST(clicks, "clicks");
        QVERIFY(!button->isDown());
    }
};

QUORVEL_TEST(TestOnceButton)
#include "tst_oncebutton.moc"
