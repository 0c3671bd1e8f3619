#include "ui/ShownRows.h"

#include "ui/ReportRows.h"

#include <QTreeWidget>

namespace ShownRows {

bool same(const QTreeWidget* list, const Rows& rows)
{
    if (int(rows.size()) != list->topLevelItemCount())
        return false;
    // What a row may show besides its text: its id and kept values, a tip, colours, a font, a tick.
    static const int kRoles[] = {Qt::DisplayRole,    Qt::UserRole, Qt::ToolTipRole,   Qt::ForegroundRole,
                                 Qt::BackgroundRole, Qt::FontRole, Qt::CheckStateRole};
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* shown = list->topLevelItem(i);
        const QTreeWidgetItem* stored = rows.at(size_t(i)).get();
        const int columns = qMax(list->columnCount(), qMax(shown->columnCount(), stored->columnCount()));
        for (int c = 0; c < columns; ++c) {
            for (const int role : kRoles) {
                if (shown->data(c, role) != stored->data(c, role))
                    return false;
            }
        }
    }
    return true;
}

void fill(QTreeWidget* list, Rows rows)
{
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (std::unique_ptr<QTreeWidgetItem>& row : rows)
        items.append(row.release());
    list->addTopLevelItems(items); // in one go: the list lays out once
    ReportRows::selectFirst(list);
}

bool follow(QTreeWidget* list, Rows rows)
{
    if (same(list, rows))
        return false;
    ReportRows::refillKeepingView(list, [&] { fill(list, std::move(rows)); });
    return true;
}

} // namespace ShownRows
