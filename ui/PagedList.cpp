#include "ui/PagedList.h"

#include "platform/Guarded.h"
#include "ui/ReportRows.h"

#include <QScrollBar>
#include <QTreeWidget>

PagedList::PagedList(QTreeWidget* list, int pageSize) : m_list(list), m_pageSize(pageSize)
{
    // Queued: the scroll bar also moves while the list takes a row out, and the next page must start
    // after the row is gone.
    m_scrolled = QObject::connect(
        list->verticalScrollBar(), &QScrollBar::valueChanged, list,
        [this] {
            if (nearEnd())
                showMore();
        },
        Qt::QueuedConnection);
}

PagedList::~PagedList()
{
    // The list outlives this when both belong to one window; taking it down moves its scroll bar.
    QObject::disconnect(m_scrolled);
}

void PagedList::fill(Reader reader)
{
    m_reader = std::move(reader);
    m_list->clear();
    m_more = true;
    showMore();
    ReportRows::selectFirst(m_list);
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
    read(m_pageSize);
}

void PagedList::showAll()
{
    read(-1);
}

void PagedList::read(int limit)
{
    if (!m_more || !m_reader)
        return;
    m_more = false; // also when the read fails: the list stops where it is
    int added = 0;
    if (guarded([&] { added = m_reader(m_list->topLevelItemCount(), limit); }, m_list->window()))
        m_more = limit >= 0 && added >= limit;
}
