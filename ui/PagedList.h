#pragma once
// A long report list shown a page at a time: the first page when it is filled, the next one
// whenever the user scrolls to its end. Each page continues after the last row read (see
// platform/Pages.h), so rows the window takes out of the list or adds to it by hand make the next
// page skip nothing and repeat nothing: a row read again that the list already holds is left out.

#include "platform/Pages.h"

#include <QList>
#include <QMetaObject>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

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
        m_made = nullptr;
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
    // The same fill, the rows made by `make(row)`: a new item, not yet in a list, with every cell
    // and datum the row shows. The list adds it; refillIfChanged() makes the rows read again the
    // same way to see whether anything shown changed. An icon is compared by what the row keeps
    // beside it in its data (such as an icon number in Qt::UserRole), not by the picture.
    template <typename Read, typename Make> void fillRows(Read read, Make make, int rows = 0)
    {
        m_made = [read, make](const PageKey& after, int limit) {
            const auto page = read(after, limit);
            Made made;
            made.items.reserve(size_t(page.size()));
            made.keys.reserve(size_t(page.size()));
            for (const auto& row : page) {
                made.items.emplace_back(make(row));
                made.keys.push_back(row.key);
            }
            return made;
        };
        start(madeReader(), rows);
    }
    // Runs for each row fillRows() puts into the list (a fill, a refill, the next page), once it is in.
    void whenAdded(std::function<void(QTreeWidgetItem*)> added) { m_added = std::move(added); }
    // A refill the user did not ask for (a change made elsewhere): reads the list again the way it was
    // last filled, with at least as many rows as it shows, keeping the user's view
    // (ReportRows::refillKeepingView: the highlighted row or none, the keyboard's place, the scroll).
    void refill();
    // The same for a change made elsewhere that may not touch this list: the rows refill() would
    // read (one more when the list shows every row, so a row added at its end counts) are read and
    // made as the fill made them; only when an id, a cell or a datum differs, or a row came or went,
    // do those very rows replace the list's, keeping the user's view as refill() does. Otherwise the
    // very same rows stay and nothing moves. A list filled with fill() cannot tell and is always
    // refilled. A failed read shows its message and leaves the list as it is. True when the list
    // was refilled.
    bool refillIfChanged();
    void showMore();
    // Every row (before an export, which writes the whole list, or a search through it). False when
    // a read failed: its message has been shown and the list holds only part of the rows, so the
    // caller must not act on it as if it were whole.
    bool showAll();
    // Rows after those shown may remain.
    bool more() const { return m_cursor.more(); }

private:
    struct Made
    {
        std::vector<std::unique_ptr<QTreeWidgetItem>> items;
        std::vector<PageKey> keys; // of each item
    };
    using MadeReader = std::function<Made(const PageKey& after, int limit)>;

    PageCursor::Reader madeReader();
    PageCursor::Reader readerStartingWith(std::shared_ptr<Made> first, int asked);
    PageCursor::Reader adding(MadeReader made);
    bool showsSame(const Made& read) const;
    void refillFrom(PageCursor::Reader reader);
    void start(PageCursor::Reader reader, int rows);
    bool read(int count);
    QSet<qint64> listedIds() const;
    bool nearEnd() const;

    QTreeWidget* m_list;
    PageCursor m_cursor;
    PageCursor::Reader m_reader;
    MadeReader m_made; // empty for a list filled with fill()
    std::function<void(QTreeWidgetItem*)> m_added;
    QMetaObject::Connection m_scrolled;
};
