#include "support/TestRegistry.h"

#include "ui/Controls.h"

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
};

QUORVEL_TEST(TestControls)
#include "tst_controls.moc"
