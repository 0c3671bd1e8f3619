#include "ui/PagedList.h"

#include "platform/Guarded.h"
#include "ui/ReportRows.h"
#include "ui/ShownRows.h"

#include <QScrollBar>
#include <QTreeWidget>

PagedList::PagedList(QTreeWidget* list, int pageSize) : m_list(list), m_cursor(pageSize)
{
    m_scrolled = QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list, [this] {
        if (nearEnd())
            showMore();
    });
}

PagedList::~PagedList()
{
    // The list outlives this when both belong to one window; taking it down moves its scroll bar.
    QObject::disconnect(m_scrolled);
}

void PagedList::start(PageCursor::Reader reader, int rows)
{
    m_cursor.start({}); // clearing moves the scroll bar: nothing is read meanwhile
    m_list->clear();
    m_reader = std::move(reader);
    m_cursor.start(m_reader);
    read(qMax(rows, m_cursor.pageSize()));
    ReportRows::selectFirst(m_list);
}

void PagedList::refill()
{
    if (m_reader)
        refillFrom(m_reader);
}

void PagedList::refillFrom(PageCursor::Reader reader)
{
    const qint64 highlighted = ReportRows::selectedId(m_list);
    const PageCursor::Reader again = m_reader;
    ReportRows::refillKeepingView(m_list, [&] {
        start(std::move(reader), m_list->topLevelItemCount());
        m_reader = again; // a later refill reads afresh
        // Rows added above push as many off the end: the user's row is read back with one page more.
        if (highlighted != 0 && !ReportRows::rowOf(m_list, highlighted) && more())
            showMore();
    });
}

bool PagedList::refillIfChanged()
{
    if (!m_reader)
        return false;
    if (!m_made) {
        refill();
        return true;
    }
    // The rows refill() reads; beyond a partial list a new row shows only once the user scrolls to it.
    const int shown = m_list->topLevelItemCount();
    const int asked = more() ? shown : qMax(shown, m_cursor.pageSize()) + 1;
    auto read = std::make_shared<Made>();
    if (!guarded([&] { *read = m_made(PageKey(), asked); }, m_list->window()))
        return false;
    if (showsSame(*read))
        return false;
    refillFrom(readerStartingWith(read, asked));
    return true;
}

bool PagedList::showsSame(const Made& read) const
{
    return ShownRows::same(m_list, read.items);
}

PageCursor::Reader PagedList::madeReader()
{
    return adding(m_made);
}

PageCursor::Reader PagedList::readerStartingWith(std::shared_ptr<Made> first, int asked)
{
    // `first` holds the list's first `asked` rows (all of them when fewer came): it serves the
    // first read when that asks no more; any other read goes to the store.
    return adding([first, asked, read = m_made](const PageKey& after, int limit) mutable {
        const int held = first ? int(first->items.size()) : 0;
        if (first && after.isEmpty() && limit >= 0 && (held >= limit || held < asked)) {
            Made page = std::move(*first);
            first.reset();
            const size_t rows = size_t(qMin(held, limit));
            page.items.resize(rows);
            page.keys.resize(rows);
            return page;
        }
        first.reset();
        return read(after, limit);
    });
}

PageCursor::Reader PagedList::adding(MadeReader source)
{
    return [this, source](const PageKey& after, int limit) {
        Made made = source(after, limit);
        const QSet<qint64> listed = listedIds();
        QList<QTreeWidgetItem*> rows;
        for (std::unique_ptr<QTreeWidgetItem>& item : made.items) {
            if (!listed.contains(ReportRows::id(item.get())))
                rows.append(item.release());
        }
        m_list->addTopLevelItems(rows); // in one go: the list lays out once
        if (m_added) {
            for (QTreeWidgetItem* row : rows)
                m_added(row);
        }
        return PageCursor::Read{int(made.items.size()), made.keys.empty() ? PageKey() : made.keys.back()};
    };
}

QSet<qint64> PagedList::listedIds() const
{
    QSet<qint64> ids;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        ids.insert(ReportRows::id(m_list->topLevelItem(i)));
    return ids;
}

bool PagedList::nearEnd() const
{
    // The last row's place is read from the list's layout as it stands now (the scroll bar's range
    // follows the rows added a moment ago only later).
    const int count = m_list->topLevelItemCount();
    if (count == 0)
        return true;
    const QRect last = m_list->visualItemRect(m_list->topLevelItem(count - 1));
    return last.top() < 2 * m_list->viewport()->height();
}

void PagedList::showMore()
{
    read(m_cursor.pageSize());
}

bool PagedList::showAll()
{
    // A page that failed to come while scrolling is asked for again: the whole list is wanted now.
    m_cursor.retry();
    return read(-1);
}

bool PagedList::read(int count)
{
    return !m_cursor.more() || guarded([&] { m_cursor.read(count); }, m_list->window());
}
