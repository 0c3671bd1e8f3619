#include "stock/StockDelete.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"

namespace StockDelete {

bool saidGone(QTreeWidget* list, const Record& record, QWidget* parent)
{
    return ReportRows::saidDroppedGone(list, Ui::goneText(record.what), record.exists, parent);
}

qint64 highlighted(QTreeWidget* list, const Record& record, QWidget* parent)
{
    const QString gone = Ui::goneText(record.what);
    const qint64 id = ReportRows::chosenId(list, gone, record.exists, parent);
    bool deleted = false;
    if (id == 0 || !guarded([&] { deleted = record.remove(id); }, parent))
        return 0;
    // Nothing highlighted: a second 删除 deletes nothing; the arrow keys go on from the gap.
    ReportRows::remove(ReportRows::rowOf(list, id), ReportRows::NothingHighlighted);
    if (!deleted) {
        msgInfo(gone, parent);
        record.follow();
        return 0;
    }
    emit hub().stockChanged(); // every stock list, this one too
    return id;
}

} // namespace StockDelete
