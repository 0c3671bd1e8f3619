/*
 * Reads a table of 24 rows whole and then page by page, and expects the same ids in the same
 * order. PageOrder supplies the key columns, the condition and the limit of each statement, and
 * the key of a page's last row starts the next page. The table is temporary and made anew for
 * every data row.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/Pages.h"

#include <QTest>

// Reading a list in pages: every page size gives the whole list, in either direction, with ties and
// NULLs in the order columns.
class TestPages : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Column 0 is the id and the key columns follow, hence keyOf(q, 1). With no row, *last keeps
    // its old value.
    QList<qint64> read(const PageOrder& order, int limit, const PageKey& after, PageKey* last)
    {
        QVariantList values;
        const QString sql = QStringLiteral("select id") + order.keyColumns() +
                            QStringLiteral(" from paged where 1") + order.page(after, limit, values);
        QSqlQuery q = Db::exec(sql, values);
        QList<qint64> ids;
        while (q.next()) {
            ids << q.value(0).toLongLong();
            *last = order.keyOf(q, 1);
        }
        return ids;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("create temp table paged (id integer primary key, a integer, b text)"));
        const QVariantList as{QVariant(), 1, 2};
        const QVariantList bs{QVariant(), QStringLiteral("x"), QStringLiteral("Y"), QStringLiteral("y")};
        // Two rounds of 3 x 4 values give 24 rows, each pair twice, so the id has to break the
        // ties.
        for (int round = 0; round < 2; ++round) {
            for (const QVariant& a : as) {
                for (const QVariant& b : bs)
                    Db::exec(QStringLiteral("insert into paged (a, b) values (?, ?)"), {a, b});
            }
        }
    }
    void cleanup() { f.reset(); }

    void pagesJoinUp_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("descending");
        QTest::newRow("id") << QStringList{"id"} << false;
        QTest::newRow("a, b, id") << QStringList{"a", "b", "id"} << false;
        QTest::newRow("b, a, id descending") << QStringList{"b", "a", "id"} << true;
        QTest::newRow("b collate nocase, id") << QStringList{"b collate nocase", "id"} << false;
    }
    void pagesJoinUp()
    {
        QFETCH(QStringList, columns);
        QFETCH(bool, descending);
        const PageOrder order(columns, descending);
        PageKey last;
        // The limit of -1 gives the whole list, against which the pages are measured.
        const QList<qint64> whole = read(order, -1, {}, &last);
        QCOMPARE(whole.size(), 24);
        for (int size : {1, 2, 5}) {
            QList<qint64> paged;
            PageKey after;
            for (;;) {
                // The same key goes in and comes out: page() has used it for the statement before
                // the first row overwrites it.
                const QList<qint64> page = read(order, size, after, &after);
                paged += page;
                // Sizes 1 and 2 divide 24 and end on an empty page; size 5 ends on a page of four.
                if (page.size() < size)
                    break;
            }
            QCOMPARE(paged, whole);
        }
    }
};

QUORVEL_TEST(TestPages)
#include "tst_pages.moc"
