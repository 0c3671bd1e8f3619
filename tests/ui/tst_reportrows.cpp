#include "support/ListInput.h"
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

    // However a row became current (taken out, made current by a right-click or a drop, a fill, a
    // refill), the next arrow key moves the highlight, the focus row and the loaded record together.
    void nextKeyMovesEverythingTogether_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("after");
        QTest::newRow("the highlighted row taken out") << "remove" << int(Qt::Key_Down) << "5";
        QTest::newRow("the last row taken out") << "remove last" << int(Qt::Key_Up) << "3";
        QTest::newRow("a row made current") << "make current" << int(Qt::Key_Down) << "3";
        QTest::newRow("the first row after a fill") << "select first" << int(Qt::Key_Down) << "2";
        QTest::newRow("a held row after a refill") << "highlight" << int(Qt::Key_Up) << "1";
    }
    void nextKeyMovesEverythingTogether()
    {
        using namespace ListInput;
        QFETCH(QString, how);
        QFETCH(int, pressed);
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 300);
        for (qint64 id = 1; id <= 5; ++id)
            ReportRows::add(&list, id, {QString::number(id)});
        auto* held = new ReportRows::Held(&list, [](QTreeWidgetItem*) {});
        list.show();
        click(&list, how == "remove last" ? QStringLiteral("5") : QStringLiteral("3"));
        if (how.startsWith(QLatin1String("remove")))
            ReportRows::removeSelected(&list);
        else if (how == "make current")
            ReportRows::makeCurrent(&list, row(&list, QStringLiteral("2")));
        else if (how == "select first")
            ReportRows::selectFirst(&list);
        else
            ReportRows::highlight(&list, 2);
        ListInput::key(&list, pressed);
        QFETCH(QString, after);
        QCOMPARE(highlighted(&list), QStringList{after});
        QCOMPARE(list.currentItem(), ReportRows::selected(&list));
        QCOMPARE(list.currentColumn(), 1);
        QCOMPARE(QString::number(held->id()), after); // the record loaded is the one highlighted
    }

    // A held list loads on clicks and keys, never on a refill; a refill gets the highlight back on
    // the held record, or on no row; a deselect loads nothing.
    void heldFollowsTheUser()
    {
        using namespace ListInput;
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 300);
        auto fill = [&list](QList<qint64> ids) {
            list.clear();
            for (qint64 id : ids)
                ReportRows::add(&list, id, {QString::number(id)});
            ReportRows::selectFirst(&list); // what a fill may do on its own
        };
        QList<qint64> loads;
        QList<qint64> heldWhileLoading;
        ReportRows::Held* held = nullptr;
        held = new ReportRows::Held(&list, [&](QTreeWidgetItem* row) {
            loads << ReportRows::id(row);
            heldWhileLoading << held->id();
        });
        fill({1, 2, 3, 4});
        list.show();
        QVERIFY(loads.isEmpty());

        click(&list, QStringLiteral("3"));
        click(&list, QStringLiteral("3")); // loads again
        key(&list, Qt::Key_Down);
        QCOMPARE(loads, (QList<qint64>{3, 3, 4}));
        QCOMPARE(heldWhileLoading, (QList<qint64>{0, 3, 3}));
        QCOMPARE(held->id(), 4);

        fill({4, 5, 1});
        held->restore();
        QCOMPARE(highlighted(&list), QStringList{"4"});
        fill({5, 1});
        held->restore();
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(list.currentItem(), nullptr);
        QCOMPARE(loads.size(), 3);

        fill({4, 5});
        held->restore();
        click(&list, list.topLevelItem(0), Qt::ControlModifier);
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(loads.last(), 0);
        QCOMPARE(held->id(), 0);
        QCOMPARE(ReportRows::selectedId(&list), 0);
    }
};

QUORVEL_TEST(TestReportRows)
#include "tst_reportrows.moc"
