#pragma once
// A long report list shown a page at a time: the first page when it is filled, the next one
// whenever the user scrolls to its end. Each page continues after the last row read (see
// platform/Pages.h), so rows the window takes out of the list or adds to it by hand make the next
// page skip nothing and repeat nothing: a row read again that the list already holds is left out.

#include "platform/Pages.h"

#include <QList>
#include <QMetaObject>
#include <QSet>

class QTreeWidget;

class PagedList
{
public:
    explicit PagedList(QTreeWidget* list, int pageSize = 200);
    ~PagedList();
    PagedList(const PagedList&) = delete;
    PagedList& operator=(const PagedList&) = delete;

    // A fill the user asked for (the window opened, 搜索, 刷新): empties the list, reads its first page
    // (at least `rows` rows) and selects the first row.
    // `read(after, limit)` returns rows (each with an `id` and its `key`) in the list's order;
    // `add(row)` puts one into the list. A database failure shows its message and leaves the list
    // with what was read.
    template <typename Read, typename Add> void fill(Read read, Add add, int rows = 0)
    {
        start(
            [this, read, add](const PageKey& after, int limit) {
                const auto page = read(after, limit);
                const QSet<qint64> listed = listedIds();
                for (const auto& row : page) {
                    if (!listed.contains(row.id))
                        add(row);
                }
                return PageCursor::Read{int(page.size()), page.isEmpty() ? PageKey() : page.last().key};
            },
            rows);
    }
    // A refill the user did not ask for (a change made elsewhere): reads the list again the way it was
    // last filled, with at least as many rows as it shows, keeping the user's view
    // (ReportRows::refillKeepingView: the highlighted row or none, the keyboard's place, the scroll).
    void refill();
    void showMore();
    // Every row (before an export, which writes the whole list, or a search through it). False when
    // a read failed: its message has been shown and the list holds only part of the rows, so the
    // caller must not act on it as if it were whole.
    bool showAll();
    // Rows after those shown may remain.
    bool more() const { return m_cursor.more(); }

private:
    void start(PageCursor::Reader reader, int rows);
    bool read(int count);
    QSet<qint64> listedIds() const;
    bool nearEnd() const;

    QTreeWidget* m_list;
    PageCursor m_cursor;
    PageCursor::Reader m_reader;
    QMetaObject::Connection m_scrolled;
};
