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

    // The highlight moving is what loads or lets go of the held record, whoever moves it: a click, a
    // click on the highlighted row (loads again), a key, a program move, a delete (the next row), a
    // Ctrl+click or a click on empty space (lets go), the last row going. A refill loads nothing while
    // the held record is listed, restores its highlight, and lets it go when it is not; holding none,
    // the row the fill highlighted is loaded.
    void heldFollowsTheHighlight()
    {
        using namespace ListInput;
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 300);
        QList<qint64> loads;
        QList<qint64> heldWhileLoading;
        ReportRows::Held* held = nullptr;
        held = new ReportRows::Held(&list, [&](QTreeWidgetItem* row) {
            loads << ReportRows::id(row);
            heldWhileLoading << held->id();
        });
        auto refill = [&](QList<qint64> ids) {
            held->refill([&] {
                list.clear();
                for (qint64 id : ids)
                    ReportRows::add(&list, id, {QString::number(id)});
                ReportRows::selectFirst(&list); // what a fill may do on its own
            });
        };
        refill({1, 2, 3, 4});
        list.show();
        QCOMPARE(loads, QList<qint64>{1}); // holding none: the first row the fill highlighted
        loads.clear();
        heldWhileLoading.clear();

        click(&list, QStringLiteral("3"));
        click(&list, QStringLiteral("3")); // loads again
        key(&list, Qt::Key_Down);
        ReportRows::makeCurrent(&list, row(&list, QStringLiteral("2")));
        QCOMPARE(loads, (QList<qint64>{3, 3, 4, 2}));
        QCOMPARE(heldWhileLoading, (QList<qint64>{1, 3, 3, 4}));
        QCOMPARE(held->id(), 2);

        refill({4, 2, 1});
        QCOMPARE(highlighted(&list), QStringList{"2"});
        QCOMPARE(loads.size(), 4);
        refill({5, 1});
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(loads.last(), 0);
        QCOMPARE(held->id(), 0);

        refill({4, 5, 6});
        QCOMPARE(held->id(), 4);
        click(&list, list.topLevelItem(0), Qt::ControlModifier);
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(held->id(), 0);
        click(&list, QStringLiteral("5"));
        list.doItemsLayout();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, list.viewport()->height() - 3));
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(held->id(), 0);
        QCOMPARE(loads.last(), 0);

        click(&list, QStringLiteral("5"));
        ReportRows::removeSelected(&list); // the next row is highlighted and loaded
        QCOMPARE(highlighted(&list), QStringList{"6"});
        QCOMPARE(held->id(), 6);
        ReportRows::removeSelected(&list);
        QCOMPARE(held->id(), 4);
        ReportRows::removeSelected(&list); // the last row goes: the record is let go
        QCOMPARE(list.topLevelItemCount(), 0);
        QCOMPARE(held->id(), 0);
        QCOMPARE(loads.last(), 0);
    }
};

QUORVEL_TEST(TestReportRows)
#include "tst_reportrows.moc"
