#pragma once
// The rows a report list shows, set against the same rows made afresh from what is stored: a change
// made elsewhere that leaves every shown row as it was needs no refill, so nothing the user sees
// moves (not even the very row items). Every "did the shown rows change" check goes through here.

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace ShownRows {

// Rows made as a fill makes them (ReportRows::make), not yet in a list.
using Rows = std::vector<std::unique_ptr<QTreeWidgetItem>>;

// True when `list` shows exactly `rows`, in their order: as many rows, and in every column the same
// text, id and kept values, tip, colours, font and tick. An icon counts by what the row keeps beside
// it in its data (such as an icon number in Qt::UserRole), not by the picture.
bool same(const QTreeWidget* list, const Rows& rows);

// A fill the user asked for: the list holds `rows`, its first row highlighted.
void fill(QTreeWidget* list, Rows rows);

// A change the user did not ask for: nothing when the list shows `rows` already; otherwise the list
// takes them as fill() does, keeping the user's view (ReportRows::refillKeepingView). True when the
// list was refilled.
bool follow(QTreeWidget* list, Rows rows);

} // namespace ShownRows
