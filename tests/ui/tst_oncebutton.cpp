#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "ui/OnceButton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A double-click on a button that deletes, adds or posts acts once; a second click after something
// else was done, or on any other button, acts as always.
class TestOnceButton : public QObject
{
    Q_OBJECT

private slots:
    void doubleClickActsOnce_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("between"); // what the user does between the two clicks
        QTest::addColumn<int>("clicks");
        QTest::newRow("删除, double-click") << "删除"
                                            << "double" << 1;
        QTest::newRow("删除任务, double-click") << "删除任务"
                                                << "double" << 1;
        QTest::newRow("新增, double-click") << "新增"
                                            << "double" << 1;
        QTest::newRow("继续添加, double-click") << "继续添加"
                                                << "double" << 1;
        QTest::newRow("保存, double-click") << "保存"
                                            << "double" << 1;
        QTest::newRow("删除, two clicks apart") << "删除"
                                                << "apart" << 2;
        QTest::newRow("删除, a key between") << "删除"
                                             << "key" << 2;
        QTest::newRow("删除, a click elsewhere between") << "删除"
                                                         << "elsewhere" << 2;
        QTest::newRow("刷新 is no such button") << "刷新"
                                                << "double" << 2;
    }
    void doubleClickActsOnce()
    {
        QFETCH(QString, caption);
        QFETCH(QString, between);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QPushButton(caption);
        auto* other = new QPushButton(QStringLiteral("删除"));
        auto* box = new QLineEdit;
        layout->addWidget(button);
        layout->addWidget(other);
        layout->addWidget(box);
        window.show();
        int clicks = 0;
        connect(button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
        if (between == QLatin1String("double")) {
            ListInput::doubleClick(button);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
            if (between == QLatin1String("key"))
                QTest::keyClick(box, Qt::Key_A);
            else if (between == QLatin1String("elsewhere"))
                QTest::mouseClick(other, Qt::LeftButton);
            if (between == QLatin1String("apart"))
                QTest::mouseClick(button, Qt::LeftButton);
            else {
                QTest::mouseDClick(button, Qt::LeftButton);
                QTest::mouseRelease(button, Qt::LeftButton);
            }
        }
        QTEST(clicks, "clicks");
        QVERIFY(!button->isDown());
    }
};

QUORVEL_TEST(TestOnceButton)
#include "tst_oncebutton.moc"
