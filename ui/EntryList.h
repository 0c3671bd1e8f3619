#pragma once
// A manager's list of named entries (categories, account kinds) beside the one box a rename takes
// the new name from. The box either shows the highlighted entry's name, or holds a name of the
// user's own (one to add, or the highlighted entry's new name) and never the entry's. The list
// follows changes made elsewhere keeping the user's highlight; a box showing the name follows only
// where the user typed nothing. An entry deleted elsewhere while the box was typed in leaves the
// list but not the box: the typing stays, and a rename says the entry is gone, once.

#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"

#include <QLineEdit>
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
            m_nameAtTyping.clear(); // typing for another entry starts afresh
            load(row);
        });
    }
    // A manager whose box `typing` holds a name of the user's own: the name a rename replaces is the
    // one the list showed as the user started typing (renamedFrom), so a rename made elsewhere before
    // that was seen, and one made after it is not written over.
    EntryList(QTreeWidget* list, ShownRecord<R>& shown, QLineEdit* typing)
        : EntryList(list, shown, [this](QTreeWidgetItem* row) { hold(row); })
    {
        m_shown.add({typing}, &R::name, [](const R&) {}); // the box never shows the entry's name
        QObject::connect(typing, &QLineEdit::textEdited, m_held, [this] {
            const QTreeWidgetItem* row = ReportRows::rowOf(m_list, target());
            if (row && m_nameAtTyping.isEmpty())
                m_nameAtTyping = row->text(1);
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
        m_nameAtTyping.clear();
    }
    // The target's name as the box showed it before the user typed.
    QString shownName() const { return m_shown.shown().name; }
    // The name a rename of the target replaces: as the list showed it when the user started typing,
    // or, typed in since no highlight, add or answer, as shown.
    QString renamedFrom() const { return m_nameAtTyping.isEmpty() ? shownName() : m_nameAtTyping; }
    // After an add or a rename answered, the list read again: the highlighted entry counts as seen as
    // it is listed now, and typing for the next rename starts afresh.
    void answered()
    {
        m_nameAtTyping.clear();
        hold(ReportRows::rowOf(m_list, m_held->id()));
    }

    // After saying that the target is gone: its row (if still listed) leaves, nothing is highlighted,
    // and the box keeps what was typed as a name held by no entry (for an 增加, say).
    void letGoKeepingTyping()
    {
        keepingTyping([&] {
            ReportRows::remove(ReportRows::rowOf(m_list, m_shown.shown().id), ReportRows::NothingHighlighted);
        });
        ReportRows::forgetDropped(m_list); // said once
        holdNone();
        m_shown.reset();
    }

private:
    // For a box of the user's own: `row` is the entry a rename acts on, by the name it is listed with.
    void hold(const QTreeWidgetItem* row)
    {
        if (!row) {
            m_shown.reset();
            return;
        }
        R entry;
        entry.id = ReportRows::id(row);
        entry.name = row->text(1);
        m_shown.show(entry, Follow::All);
    }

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
    // A box of the user's own: the held entry's name as listed when the user started typing into it
    // (empty: nothing typed since it was highlighted, added or answered).
    QString m_nameAtTyping;
};

} // namespace Ui
