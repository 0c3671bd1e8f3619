#include "support/Fixture.h"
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
    // Taking a row out keeps the list where it was. The highlighted row going, either the row after it
    // (the one before, at the end) is highlighted, or nothing is and the keyboard's place stays on the
    // row before the gap; another row going moves nothing.
    void removeKeepsThePlace_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("afterwards");
        QTest::addColumn<qint64>("currentAfter"); // id; rows have ids 1..300
        QTest::addColumn<qint64>("highlightedAfter");
        const int next = ReportRows::NextRowHighlighted;
        const int nothing = ReportRows::NothingHighlighted;
        QTest::newRow("first, next") << 0 << 0 << next << qint64(2) << qint64(2);
        QTest::newRow("middle, next") << 5 << 5 << next << qint64(7) << qint64(7);
        QTest::newRow("last, next") << 299 << 299 << next << qint64(299) << qint64(299);
        QTest::newRow("first, nothing") << 0 << 0 << nothing << qint64(0) << qint64(0);
        QTest::newRow("middle, nothing") << 5 << 5 << nothing << qint64(5) << qint64(0);
        QTest::newRow("last, nothing") << 299 << 299 << nothing << qint64(299) << qint64(0);
        QTest::newRow("another row, next") << 5 << 9 << next << qint64(6) << qint64(6);
        QTest::newRow("another row, nothing") << 5 << 9 << nothing << qint64(6) << qint64(6);
    }
    void removeKeepsThePlace()
    {
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(int, afterwards);
        QFETCH(qint64, currentAfter);
        QFETCH(qint64, highlightedAfter);
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        for (qint64 id = 1; id <= 300; ++id)
            ReportRows::add(&list, id, {QString::number(id)});
        list.show();
        ReportRows::makeCurrent(&list, list.topLevelItem(current));
        const int scrolled = list.verticalScrollBar()->value();

        ReportRows::remove(list.topLevelItem(removed), ReportRows::Afterwards(afterwards));
        QCOMPARE(list.topLevelItemCount(), 299);
        QCOMPARE(ReportRows::id(list.currentItem()), currentAfter);
        QCOMPARE(ReportRows::selectedId(&list), highlightedAfter);
        if (current != 299)
            QCOMPARE(list.verticalScrollBar()->value(), scrolled);

        ReportRows::remove(nullptr, ReportRows::Afterwards(afterwards)); // nothing
        QCOMPARE(list.topLevelItemCount(), 299);
    }

    // A load that fills the list afresh (the record it was to show is gone) frees every row while
    // the row taken out is still being taken out: it left the list before anything loaded, so it is
    // freed once and every other row stays listed.
    void aLoadThatRefillsFindsTheRowGone_data()
    {
        QTest::addColumn<int>("afterwards");
        QTest::newRow("next row highlighted") << int(ReportRows::NextRowHighlighted);
        QTest::newRow("nothing highlighted") << int(ReportRows::NothingHighlighted);
    }
    void aLoadThatRefillsFindsTheRowGone()
    {
        using namespace ListInput;
        QFETCH(int, afterwards);
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 300);
        QList<qint64> stored{1, 2, 3, 4, 5};
        ReportRows::Held* held = nullptr;
        auto fill = [&] {
            held->refill([&] {
                list.clear();
                for (qint64 id : stored)
                    ReportRows::add(&list, id, {QString::number(id)});
            });
        };
        QList<qint64> loads;
        held = new ReportRows::Held(&list, [&](QTreeWidgetItem* row) {
            loads << ReportRows::id(row);
            // As a window does: a record found gone is let go and the list read again.
            if (row && !stored.contains(ReportRows::id(row))) {
                held->hold(0);
                fill();
            } else if (!row) {
                fill();
            }
        });
        fill();
        list.show();
        click(&list, QStringLiteral("2"));
        stored.removeAll(3); // deleted elsewhere, still listed
        stored.removeAll(2); // deleted by this window

        ReportRows::remove(row(&list, QStringLiteral("2")), ReportRows::Afterwards(afterwards));
        QStringList listed;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            listed << list.topLevelItem(i)->text(1);
        QCOMPARE(listed, (QStringList{"1", "4", "5"}));
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(held->id(), qint64(0));
        QCOMPARE(loads.last(), afterwards == ReportRows::NextRowHighlighted ? qint64(3) : qint64(0));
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
        // Nothing highlighted after it: Down goes on to the row that took the deleted one's place.
        QTest::newRow("taken out, nothing highlighted") << "let go" << int(Qt::Key_Down) << "4";
        QTest::newRow("the first taken out, nothing highlighted")
            << "let go first" << int(Qt::Key_Down) << "2";
        QTest::newRow("taken out, nothing highlighted, up") << "let go" << int(Qt::Key_Up) << "2";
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
        click(&list, how == "remove last"    ? QStringLiteral("5")
                     : how == "let go first" ? QStringLiteral("1")
                                             : QStringLiteral("3"));
        if (how.startsWith(QLatin1String("remove")))
            ReportRows::removeSelected(&list, ReportRows::NextRowHighlighted);
        else if (how.startsWith(QLatin1String("let go")))
            ReportRows::removeSelected(&list, ReportRows::NothingHighlighted);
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
        ReportRows::removeSelected(&list, ReportRows::NextRowHighlighted); // the next row is loaded
        QCOMPARE(highlighted(&list), QStringList{"6"});
        QCOMPARE(held->id(), 6);
        ReportRows::removeSelected(&list, ReportRows::NextRowHighlighted);
        QCOMPARE(held->id(), 4);
        ReportRows::removeSelected(&list, ReportRows::NextRowHighlighted); // the last row: let go
        QCOMPARE(list.topLevelItemCount(), 0);
        QCOMPARE(held->id(), 0);
        QCOMPARE(loads.last(), 0);

        refill({7, 8, 9});
        click(&list, QStringLiteral("8"));
        ReportRows::removeSelected(&list, ReportRows::NothingHighlighted); // let go, nothing loaded
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(held->id(), 0);
        QCOMPARE(loads.last(), 0);
        ReportRows::removeSelected(&list, ReportRows::NothingHighlighted); // nothing to take out
        QCOMPARE(list.topLevelItemCount(), 2);
        click(&list, QStringLiteral("9"));
        ReportRows::removeIds(&list, {7}); // another row deleted elsewhere: the held one stays
        QCOMPARE(highlighted(&list), QStringList{"9"});
        QCOMPARE(held->id(), 9);
        ReportRows::removeIds(&list, {9}); // the held one deleted elsewhere: let go
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(held->id(), 0);
        QCOMPARE(loads.last(), 0);
    }
    // A refill the user did not ask for puts back what the user chose, whatever the fill does on its
    // way (it empties the list and highlights the first row, as a fill the user asked for does): the
    // highlighted row or none, the keyboard's place and the scroll. A held record that left the list
    // is let go; one still listed is not loaded again.
    void refillKeepsTheUserView_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::newRow("plain list") << false;
        QTest::newRow("held record") << true;
    }
    void refillKeepsTheUserView()
    {
        using namespace ListInput;
        QFETCH(bool, holding);
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        QList<qint64> loads;
        if (holding)
            new ReportRows::Held(&list, [&](QTreeWidgetItem* row) { loads << ReportRows::id(row); });
        int selectionSignals = 0;
        connect(&list, &QTreeWidget::itemSelectionChanged, &list, [&] { ++selectionSignals; });
        auto fill = [&list](qint64 first, qint64 last) {
            list.clear();
            for (qint64 id = first; id <= last; ++id)
                ReportRows::add(&list, id, {QString::number(id)});
            ReportRows::selectFirst(&list);
        };
        auto refill = [&](qint64 first, qint64 last) {
            ReportRows::refillKeepingView(&list, [&] { fill(first, last); });
        };
        fill(1, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.scrollToItem(list.topLevelItem(40), QAbstractItemView::PositionAtTop);
        click(&list, QStringLiteral("45"));
        const int scrolled = list.verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        loads.clear();
        selectionSignals = 0;

        refill(1, 120); // rows added below
        QCOMPARE(highlighted(&list), QStringList{"45"});
        QCOMPARE(list.verticalScrollBar()->value(), scrolled);
        QCOMPARE(loads, QList<qint64>());
        QCOMPARE(selectionSignals, 0);

        list.scrollToTop(); // the user scrolls away from the held row
        refill(1, 120);
        QCOMPARE(highlighted(&list), QStringList{"45"});
        QCOMPARE(list.verticalScrollBar()->value(), 0);

        refill(50, 150); // the highlighted row is gone: nothing is highlighted, a held record let go
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(loads, holding ? QList<qint64>{0} : QList<qint64>());
        QCOMPARE(selectionSignals, holding ? 0 : 1);
        if (holding)
            QCOMPARE(ReportRows::Held::of(&list)->id(), qint64(0));

        refill(1, 150); // none highlighted stays none: a 删除 now deletes nothing
        QCOMPARE(highlighted(&list), QStringList());
        QCOMPARE(loads.size(), holding ? 1 : 0);
    }

    // The tree's first layout pass may shorten the range for a moment (before the horizontal bar
    // takes its room): a list at its end stays there; a range shortened for good stays so.
    void endOfListSurvivesARelayout()
    {
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        for (qint64 id = 1; id <= 60; ++id)
            ReportRows::add(&list, id, {QString::number(id)});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QScrollBar* bar = list.verticalScrollBar();
        const int end = bar->maximum();
        QVERIFY(end > 1);
        bar->setValue(end);

        bar->setRange(0, end - 1); // the first pass
        bar->setRange(0, end);     // the second
        QCOMPARE(bar->value(), end);
        // A move in between (the user's, a refill's) or the program idle ends the wait: a longer range
        // later moves nothing.
        bar->setRange(0, end - 1);
        bar->setValue(end - 2);
        bar->setRange(0, end);
        QCOMPARE(bar->value(), end - 2);
        bar->setValue(end);
        bar->setRange(0, end - 1);
        QCoreApplication::processEvents();
        bar->setRange(0, end);
        QCOMPARE(bar->value(), end - 1);
        // The user's place kept by a refill made between the two passes.
        bar->setValue(end);
        bar->setRange(0, end - 1);
        ReportRows::refillKeepingView(&list, [] {});
        bar->setRange(0, end);
        QCOMPARE(bar->value(), end);
    }

    // A follow that lets the highlighted row go leaves a note for the list's next button: said once,
    // when the record is gone; kept through a later follow that highlights nothing; forgotten when the
    // user highlights a row or the list is filled afresh.
    void aRowLetGoIsSaidGoneOnce_data()
    {
        QTest::addColumn<QString>("then"); // what happens between the follow and the press
        QTest::addColumn<bool>("exists");  // the record is still stored (it left a filter)
        QTest::addColumn<int>("said");     // how many presses said it is gone
        QTest::newRow("pressed twice") << "" << false << 1;
        QTest::newRow("still stored") << "" << true << 0;
        QTest::newRow("another follow") << "follow" << false << 1;
        QTest::newRow("a row highlighted and let go") << "click" << false << 0;
        QTest::newRow("filled afresh") << "fill" << false << 0;
    }
    void aRowLetGoIsSaidGoneOnce()
    {
        QFETCH(QString, then);
        QFETCH(bool, exists);
        QFETCH(int, said);
        Fixture f;
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        QList<qint64> stored{1, 2, 3, 4};
        const auto fill = [&] {
            list.clear();
            for (qint64 id : stored)
                ReportRows::add(&list, id, {QString::number(id)});
        };
        fill();
        list.show();
        ListInput::click(&list, QStringLiteral("3"));
        stored.removeAll(3);
        ReportRows::refillKeepingView(&list, fill);
        QCOMPARE(ReportRows::selectedId(&list), 0);
        if (then == QLatin1String("follow")) {
            stored.removeAll(4);
            ReportRows::refillKeepingView(&list, fill);
        } else if (then == QLatin1String("click")) {
            ListInput::click(&list, QStringLiteral("2"));
            ListInput::click(&list, ReportRows::selected(&list), Qt::ControlModifier);
            QCOMPARE(ReportRows::selectedId(&list), 0);
        } else if (then == QLatin1String("fill")) {
            fill();
        }
        const auto press = [&] {
            return ReportRows::chosenId(
                &list, QStringLiteral("该条目已经不存在！"),
                [exists](qint64 id) { return exists && id == 3; }, nullptr);
        };
        QCOMPARE(press(), qint64(0));
        QCOMPARE(press(), qint64(0));
        QCOMPARE(f.messages().texts(), QStringList(said, QStringLiteral("该条目已经不存在！")));
    }
};

QUORVEL_TEST(TestReportRows)
#include "tst_reportrows.moc"
