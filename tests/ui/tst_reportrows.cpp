#include "support/TestRegistry.h"

#include "ui/Controls.h"
#include "ui/ReportRows.h"

#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

// Taking a row out keeps the list where it was: the next row (the previous one at the end) becomes
// current when the current row goes, and nothing moves when another row goes.
class TestReportRows : public QObject
{
    Q_OBJECT

private slots:
    void removeKeepsThePlace_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("removed");
        QTest::addColumn<qint64>("currentAfter"); // id; rows have ids 1..300
        QTest::newRow("first, current") << 0 << 0 << qint64(2);
        QTest::newRow("middle, current") << 5 << 5 << qint64(7);
        QTest::newRow("last, current") << 299 << 299 << qint64(299);
        QTest::newRow("another row") << 5 << 9 << qint64(6);
    }
    void removeKeepsThePlace()
    {
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(qint64, currentAfter);
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        for (qint64 id = 1; id <= 300; ++id)
            ReportRows::add(&list, id, {QString::number(id)});
        list.show();
        list.setCurrentItem(list.topLevelItem(current));
        const int scrolled = list.verticalScrollBar()->value();

        ReportRows::remove(list.topLevelItem(removed));
        QCOMPARE(list.topLevelItemCount(), 299);
        QCOMPARE(ReportRows::id(list.currentItem()), currentAfter);
        if (current != 299)
            QCOMPARE(list.verticalScrollBar()->value(), scrolled);

        ReportRows::remove(nullptr); // nothing
        QCOMPARE(list.topLevelItemCount(), 299);
    }
};

QUORVEL_TEST(TestReportRows)
#include "tst_reportrows.moc"
