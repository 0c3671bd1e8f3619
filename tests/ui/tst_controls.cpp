#include "support/TestRegistry.h"

#include "ui/Controls.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

// The control kit's lists.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    // Resting the mouse on a cell cut with "…" shows its whole text; a cell shown whole shows none.
    void cutCellsShowWholeInATooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        const QString longText = QStringLiteral("每天开始工作之前，先写下当天的计划，再去做计划里的第一件事");
        QTest::newRow("cut") << longText << longText;
        QTest::newRow("whole") << QStringLiteral("早起") << QString();
    }
    void cutCellsShowWholeInATooltip()
    {
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("项目标题"), QStringLiteral("日期")}, {1500, 1200});
        Ui::showCutCellsWhole(&list);
        auto* item = new QTreeWidgetItem(&list, {QString(), text, QStringLiteral("2026-12-13")});
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint at = list.visualItemRect(item).topLeft() + QPoint(10, 5);
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &help);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        QToolTip::hideText();
    }

    // A stored value shows in its choice box whether listed or not; an unlisted one lasts only while
    // it is shown, one that no longer exists is marked so, and the box's rules do not run for it.
    void choiceBoxShowsTheStoredValue()
    {
        QComboBox box;
        box.addItems({QStringLiteral("Salary"), QStringLiteral("餐饮")});
        int changes = 0;
        QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
        const auto entries = [&box] {
            QStringList out;
            for (int i = 0; i < box.count(); ++i)
                out << box.itemText(i);
            return out;
        };
        Ui::showChoice(&box, QStringLiteral("餐饮"));
        QCOMPARE(box.currentText(), QStringLiteral("餐饮"));
        Ui::showChoice(&box, QStringLiteral("采购支出"));
        QCOMPARE(box.currentText(), QStringLiteral("采购支出"));
        Ui::showChoice(&box, QStringLiteral("其他"));
        QCOMPARE(entries(), QStringList({"Salary", "餐饮", "其他"}));
        Ui::showChoice(&box, QString());
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(entries(), QStringList({"Salary", "餐饮"}));

        // A value that no longer exists shows marked, and is offered no more once let go.
        Ui::showChoice(&box, QStringLiteral("餐饮"), true);
        QCOMPARE(entries(), QStringList({"Salary", "餐饮（已不存在）"}));
        QCOMPARE(Ui::choiceText(&box), QStringLiteral("餐饮"));
        QVERIFY(Ui::showsGone(&box));
        Ui::releaseChoice(&box);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(entries(), QStringList({"Salary"}));
        // A listed value stays when let go; a value made elsewhere stays until another is shown.
        Ui::showChoice(&box, QStringLiteral("Salary"));
        Ui::releaseChoice(&box);
        QCOMPARE(box.currentText(), QStringLiteral("Salary"));
        Ui::showChoice(&box, QStringLiteral("采购支出"));
        Ui::releaseChoice(&box);
        QCOMPARE(Ui::choiceText(&box), QStringLiteral("采购支出"));
        QVERIFY(!Ui::showsGone(&box));
        QCOMPARE(changes, 0);
    }
};

QUORVEL_TEST(TestControls)
#include "tst_controls.moc"
