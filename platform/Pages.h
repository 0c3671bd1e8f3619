#pragma once
// Long lists are read a page at a time, in their order. Each page continues after the last row
// read, found by that row's key (its values of the list's order columns, the last one unique, such
// as the id), never at a count of rows: rows the window takes out of its list or adds to it by hand
// between pages make the next page skip nothing and repeat nothing.

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <functional>

// A row's place in its list's order: its values of the order columns.
using PageKey = QVariantList;

// The order of a list read in pages: columns, all ascending or all descending, the last one unique.
// A store puts keyColumns() into the select list and page() after its where clause, and reads each
// row's key back with keyOf().
class PageOrder
{
public:
    explicit PageOrder(QStringList columns, bool descending = false);

    // ", a, b, id": the key columns, after the row's own.
    QString keyColumns() const;
    // " and (...)": the rows after `key` in this order (NULLs first when ascending, as SQLite sorts
    // them); nothing for an empty key. Its values are appended to `values`.
    QString after(const PageKey& key, QVariantList& values) const;
    QString orderBy() const; // " order by a, b, id" (each "desc" when descending)
    // after(), orderBy() and limit() in a row: at most `limit` rows after `key`, in this order.
    QString page(const PageKey& key, int limit, QVariantList& values) const;
    // " limit ?" with its value appended; nothing for -1 (every row).
    static QString limit(int limit, QVariantList& values);
    // The key of the query's current row: the key columns from column `first` on.
    PageKey keyOf(const QSqlQuery& q, int first) const;

private:
    QString afterFrom(int column, const PageKey& key, QVariantList& values) const;

    QStringList m_columns;
    bool m_descending;
};

// Where the reading of a list stands: the key of the last row read, and whether more may follow.
class PageCursor
{
public:
    // What one read returns: how many rows it read and the key of the last one.
    struct Read
    {
        int rows = 0;
        PageKey last;
    };
    // Reads at most `limit` rows (-1: all) after the row of `after` (empty: from the first).
    using Reader = std::function<Read(const PageKey& after, int limit)>;

    explicit PageCursor(int pageSize = 200) : m_pageSize(pageSize) {}

    // The next read starts at the list's first row.
    void start(Reader reader);
    bool more() const { return m_more; }
    int pageSize() const { return m_pageSize; }
    // Reads the next `count` rows (-1: every row left). A short read ends the list; so does a read
    // that throws (the exception passes on): the list then stops where it is, and failed() says that
    // rows after it may remain unread.
    void read(int count);
    bool failed() const { return m_failed; }
    // After a failed read, the next read tries again where that one stopped.
    void retry();

private:
    int m_pageSize;
    Reader m_reader;
    PageKey m_after;
    bool m_more = false;
    bool m_failed = false;
};

// A page of rows already held in memory in their order, each with its `key`.
template <typename Row> QList<Row> pageOf(const QList<Row>& rows, const PageKey& after, int limit)
{
    qsizetype first = 0;
    if (!after.isEmpty()) {
        while (first < rows.size() && rows.at(first).key != after)
            ++first;
        ++first;
    }
    return rows.mid(first, limit);
}
