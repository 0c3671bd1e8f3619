#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "support/Fixture.h"
#include "ui/Controls.h"
#include "ui/PagedList.h"
#include "ui/ReportRows.h"

#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace {

struct Row
{
    qint64 id = 0;
    PageKey key;
};

QList<qint64> listedIds(const QTreeWidget& list)
{
    QList<qint64> ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        ids << ReportRows::id(list.topLevelItem(i));
    return ids;
}

} // namespace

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
};

QUORVEL_TEST(TestPagedList)
#include "tst_pagedlist.moc"
