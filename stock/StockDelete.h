#pragma once
// The one 删除 of the stock lists (goods, purchases, sales, losses): no question; the highlighted row
// leaves with nothing highlighted in its place, so a second 删除 deletes nothing and the arrow keys go
// on from where it was; a row deleted elsewhere meanwhile is said to be gone and leaves the list.

#include <QString>
#include <functional>

class QTreeWidget;
class QWidget;

namespace StockDelete {

struct Record
{
    QString what;                       // "采购单": says "该采购单已经不存在！"
    std::function<bool(qint64)> exists; // whether a record is stored
    std::function<bool(qint64)> remove; // deletes it; false when it was gone
    std::function<void()> follow;       // reads the list again keeping the user's view
};

// Before another button acting on the highlighted row (修改): true when the row a follow let go was
// said to be gone (ReportRows::saidDroppedGone), and the button does nothing more.
bool saidGone(QTreeWidget* list, const Record& record, QWidget* parent);

// Deletes the highlighted row's record of `list` and tells the other windows; the id deleted, 0 when
// nothing was (none highlighted, gone, a database failure: each said where there is something to say).
qint64 highlighted(QTreeWidget* list, const Record& record, QWidget* parent);

} // namespace StockDelete
