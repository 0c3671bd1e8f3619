#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "support/Fixture.h"
#include "ui/Controls.h"
#include "ui/PagedList.h"
#include "ui/ReportRows.h"

#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

struct Row
{
    qint64 id = 0;
    PageKey key;
};

// A row of a list that follows changes made elsewhere: a text and a number kept beside it (as an
// icon's number is).
struct ShownRow
{
    qint64 id = 0;
    PageKey key;
    QString text;
    int mark = 0;
};

QTreeWidgetItem* makeRow(const ShownRow& r)
{
    QTreeWidgetItem* item = ReportRows::make(r.id, {r.text});
    item->setData(1, Qt::UserRole, r.mark);
    return item;
}

// What changes in the store between the fill and the refill.
enum class Change { Nothing, ShownText, ShownMark, ShownGone, AddedAtEnd, BeyondPage, ReadFails };

QList<qint64> listedIds(const QTreeWidget& list)
{
    QList<qint64> ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        ids << ReportRows::id(list.topLevelItem(i));
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(Change)

// A long list read a page at a time as the user scrolls, while the window takes rows out of it and
// adds rows to it by hand between pages: the pages that follow skip nothing and repeat nothing.
class TestPagedList : public QObject
{
    Q_OBJECT

private slots:
    void handEditsBetweenPages()
    {
        QList<Row> source; // the list's rows as the store has them, in the list's order
        for (qint64 id = 1; id <= 500; ++id)
            source.append(Row{id, {id}});
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        list.show();
        PagedList pages(&list);
        pages.fill([&source](const PageKey& after, int limit) { return pageOf(source, after, limit); },
                   [&list](const Row& r) { ReportRows::add(&list, r.id, {QString::number(r.id)}); });
        QCOMPARE(list.topLevelItemCount(), 200);
        QCOMPARE(ReportRows::selectedId(&list), qint64(1));

        ReportRows::removeIds(&list, {10}); // out of the list only
        source.removeAt(19);                // row 20 gone from both
        ReportRows::removeIds(&list, {20});
        ReportRows::add(&list, 350, {QStringLiteral("350")}); // a row of a later page, added by hand
        source.insert(4, Row{1000, {4.5}});                   // a new row before the pages read
        list.scrollToBottom();
        QTRY_COMPARE(list.topLevelItemCount(), 398);
        list.scrollToBottom();
        QTRY_COMPARE(list.topLevelItemCount(), 498);
        QVERIFY(!pages.more());

        QList<qint64> expected;
        for (qint64 id = 1; id <= 500; ++id) {
            if (id != 10 && id != 20 && id != 350)
                expected << id;
            if (id == 200)
                expected << 350;
        }
        QCOMPARE(listedIds(list), expected);
    }

    // A page that fails while the user scrolls is not asked for again by every scroll step (each
    // would show the message); the whole list, wanted for an export or a move, is: it says when
    // rows are still missing, so the caller does nothing with a part.
    void failedPageIsReadAgainForTheWholeList()
    {
        Fixture f; // records the failure messages
        QList<Row> source;
        for (qint64 id = 1; id <= 500; ++id)
            source.append(Row{id, {id}});
        bool broken = false;
        int reads = 0;
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        list.show();
        PagedList pages(&list);
        pages.fill(
            [&](const PageKey& after, int limit) {
                ++reads;
                if (broken)
                    throw DbError(QStringLiteral("gone"));
                return pageOf(source, after, limit);
            },
            [&list](const Row& r) { ReportRows::add(&list, r.id, {QString::number(r.id)}); });
        broken = true;
        list.scrollToBottom();
        QTRY_COMPARE(reads, 2);
        list.doItemsLayout(); // laid out now: a read on the way would show
        list.scrollToTop();
        list.scrollToBottom();
        QCOMPARE(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
        list.doItemsLayout();
        QCOMPARE(reads, 2);
        QVERIFY(!pages.showAll());
        QCOMPARE(reads, 3);
        QCOMPARE(f.messages().texts().size(), 2);
        QCOMPARE(list.topLevelItemCount(), 200);
        broken = false;
        QVERIFY(pages.showAll());
        QCOMPARE(list.topLevelItemCount(), 500);
        QVERIFY(pages.showAll()); // nothing left to read
        QCOMPARE(reads, 4);
    }
    // A refill for a change made elsewhere keeps the highlighted row even when rows added above it
    // push it past the rows the list showed.
    void refillKeepsTheRowPushedDown()
    {
        QList<Row> source;
        for (qint64 id = 1; id <= 500; ++id)
            source.append(Row{id, {id}});
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        list.show();
        PagedList pages(&list);
        pages.fill([&source](const PageKey& after, int limit) { return pageOf(source, after, limit); },
                   [&list](const Row& r) { ReportRows::add(&list, r.id, {QString::number(r.id)}); });
        ReportRows::highlight(&list, 200); // the last row read
        for (qint64 id = 1001; id <= 1005; ++id)
            source.prepend(Row{id, {-double(id)}});
        pages.refill();
        QCOMPARE(ReportRows::selectedId(&list), qint64(200));
        QCOMPARE(ReportRows::id(list.topLevelItem(0)), qint64(1005));
    }

    // A change made elsewhere refills a list only when a row it shows (its id, a cell, a datum) or
    // its count changed, or a row was added at the end of a list showing every row; a row added or
    // changed beyond a partial list's page shows once the user scrolls to it. A refill keeps the
    // highlighted row and the scroll; no refill leaves the very rows and moves nothing.
    void refillIfChanged_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("refilled");
        QTest::newRow("nothing, whole list") << 40 << Change::Nothing << false;
        QTest::newRow("nothing, partial list") << 500 << Change::Nothing << false;
        QTest::newRow("a shown row's text") << 500 << Change::ShownText << true;
        QTest::newRow("a shown row's datum") << 40 << Change::ShownMark << true;
        QTest::newRow("a shown row gone, partial list") << 500 << Change::ShownGone << true;
        QTest::newRow("a row added to a whole list") << 40 << Change::AddedAtEnd << true;
        QTest::newRow("a row added beyond the page") << 500 << Change::AddedAtEnd << false;
        QTest::newRow("a row changed beyond the page") << 500 << Change::BeyondPage << false;
        QTest::newRow("the read fails") << 40 << Change::ReadFails << false;
    }
    void refillIfChanged()
    {
        QFETCH(int, rows);
        QFETCH(Change, change);
        QFETCH(bool, refilled);
        Fixture f; // records the failure message
        QList<ShownRow> source;
        for (qint64 id = 1; id <= rows; ++id)
            source.append(ShownRow{id, {id}, QStringLiteral("行%1").arg(id), 1});
        bool broken = false;
        int reads = 0;
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("名称")}, {2000});
        list.resize(300, 200);
        list.show();
        PagedList pages(&list);
        pages.fillRows(
            [&](const PageKey& after, int limit) {
                ++reads;
                if (broken)
                    throw DbError(QStringLiteral("gone"));
                return pageOf(source, after, limit);
            },
            makeRow);
        QCOMPARE(pages.more(), rows > 200);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.topLevelItem(2)).center());
        QCOMPARE(ReportRows::selectedId(&list), qint64(3));
        list.verticalScrollBar()->setValue(20);
        const int scroll = list.verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            items << list.topLevelItem(i);

        switch (change) {
        case Change::Nothing:
            break;
        case Change::ShownText:
            source[9].text = QStringLiteral("改了");
            break;
        case Change::ShownMark:
            source[9].mark = 2;
            break;
        case Change::ShownGone:
            source.removeAt(9);
            break;
        case Change::AddedAtEnd:
            source.append(ShownRow{9999, {9999}, QStringLiteral("新行"), 1});
            break;
        case Change::BeyondPage:
            source[300].text = QStringLiteral("改了");
            break;
        case Change::ReadFails:
            source[9].text = QStringLiteral("改了");
            broken = true;
            break;
        }
        QSignalSpy selection(&list, &QTreeWidget::itemSelectionChanged);
        reads = 0;
        QCOMPARE(pages.refillIfChanged(), refilled);
        QCOMPARE(reads, 1); // a refill shows the rows it compared, read once
        QCOMPARE(ReportRows::selectedId(&list), qint64(3));
        QCOMPARE(list.verticalScrollBar()->value(), scroll);
        QCOMPARE(f.messages().texts().size(), change == Change::ReadFails ? 1 : 0);
        if (!refilled) {
            QCOMPARE(selection.count(), 0);
            QCOMPARE(list.topLevelItemCount(), items.size());
            for (int i = 0; i < items.size(); ++i)
                QCOMPARE(list.topLevelItem(i), items.at(i));
            return;
        }
        // The list shows the store's rows now, as many as it showed (one more for the added row).
        const int expected = change == Change::AddedAtEnd ? rows + 1 : qMin(rows, int(items.size()));
        QCOMPARE(list.topLevelItemCount(), expected);
        for (int i = 0; i < expected; ++i) {
            const QTreeWidgetItem* item = list.topLevelItem(i);
            QCOMPARE(ReportRows::id(item), source.at(i).id);
            QCOMPARE(item->text(1), source.at(i).text);
            QCOMPARE(item->data(1, Qt::UserRole).toInt(), source.at(i).mark);
        }
        // Nothing more to tell: the list follows again only when the store changes again.
        QVERIFY(!pages.refillIfChanged());
    }
};

QUORVEL_TEST(TestPagedList)
#include "tst_pagedlist.moc"
