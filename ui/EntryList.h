#pragma once
// A manager's list of named entries (categories, account kinds) beside the one box that shows the
// highlighted entry's name for a rename. The list follows changes made elsewhere keeping the user's
// highlight; the box follows only where the user typed nothing. An entry deleted elsewhere while its
// name was typed over leaves the list but not the box: the typing stays, and a rename says the entry
// is gone, once.

#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"

#include <QTreeWidget>
#include <functional>

namespace Ui {

// R has an `id` and a `name`.
template <typename R> class EntryList
{
public:
    using Load = std::function<void(QTreeWidgetItem* row)>;
    // `load` shows a highlighted row in the box (null: the box empties, holding no entry).
    EntryList(QTreeWidget* list, ShownRecord<R>& shown, Load load) : m_list(list), m_shown(shown)
    {
        m_held = new ReportRows::Held(list, [this, load = std::move(load)](QTreeWidgetItem* row) {
            if (!row && m_keepTyping && m_shown.changed()) {
                m_gone = m_held->id(); // it left the list: what the user typed is not for the list to take
                return;
            }
            m_gone = 0;
            load(row);
        });
    }

    ReportRows::Held* held() const { return m_held; }

    // The list read again for a change made elsewhere: `rows`, each shown by `cells`; the held entry
    // stays highlighted and, left alone, its box follows a rename.
    void follow(const QList<R>& rows, const std::function<QStringList(const R&)>& cells)
    {
        keepingTyping([&] {
            ReportRows::refillKeepingView(m_list, [&] {
                m_list->clear();
                for (const R& r : rows)
                    ReportRows::add(m_list, r.id, cells(r));
            });
        });
        for (const R& r : rows) {
            if (r.id == m_held->id() && r.id == m_shown.shown().id)
                m_shown.show(r, Follow::Untouched);
        }
    }

    // The entry a rename acts on: the highlighted one; with none, one that left the list while the
    // box held the user's typing over its name. 0 for none.
    qint64 target() const { return m_held->id() != 0 ? m_held->id() : m_gone; }
    // The box holds no entry now (emptied for the next name, say).
    void holdNone()
    {
        m_held->hold(0);
        m_gone = 0;
    }
    // The target's name as the box showed it before the user typed.
    QString shownName() const { return m_shown.shown().name; }

    // After saying that the target is gone: its row (if still listed) leaves, nothing is highlighted,
    // and the box keeps what was typed as a name held by no entry (for an 增加, say).
    void letGoKeepingTyping()
    {
        keepingTyping([&] {
            ReportRows::remove(ReportRows::rowOf(m_list, m_shown.shown().id), ReportRows::NothingHighlighted);
        });
        holdNone();
        m_shown.reset();
    }

private:
    template <typename F> void keepingTyping(F&& run)
    {
        m_keepTyping = true;
        struct Done
        {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_keepTyping};
        run();
    }

    QTreeWidget* m_list;
    ShownRecord<R>& m_shown;
    ReportRows::Held* m_held;
    bool m_keepTyping = false; // a row leaves the list by no move of the user's
    qint64 m_gone = 0;         // the entry that left the list under the user's typing
};

} // namespace Ui
