#pragma once
// A long report list shown a page at a time: the first page when it is filled, the next one
// whenever the user scrolls to its end. Where the next page starts is the number of rows the list
// holds, so a row the window takes out of the list (and out of the query's result) makes the next
// page skip nothing.

#include <QMetaObject>
#include <functional>

class QTreeWidget;

class PagedList
{
public:
    // Adds rows `offset`.. of the list's order to the list, at most `limit` of them (-1: all), and
    // returns how many it added.
    using Reader = std::function<int(int offset, int limit)>;

    explicit PagedList(QTreeWidget* list, int pageSize = 200);
    ~PagedList();
    PagedList(const PagedList&) = delete;
    PagedList& operator=(const PagedList&) = delete;

    // Empties the list, reads its first page and selects the first row. A database failure shows
    // its message and leaves the list with what was read.
    void fill(Reader reader);
    void showMore();
    // Every row (before an export, which writes the whole list).
    void showAll();

private:
    void read(int limit);
    bool nearEnd() const;

    QTreeWidget* m_list;
    int m_pageSize;
    Reader m_reader;
    bool m_more = false;
    QMetaObject::Connection m_scrolled;
};
