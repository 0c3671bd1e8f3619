/*
 * Creates the buttons, captions and report lists of the goal windows and manages the check boxes
 * in those lists. Column 0 belongs to the record id, so headings and widths start at column 1. The
 * check box sits in column 0 when that is visible and otherwise in column 1; adding, reading and
 * restoring ticks all ask tickColumn() for the place.
 */
#include "goals/GoalUi.h"

#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace GoalUi {

QString goalGoneText()
{
    return QStringLiteral("该目标已经不存在！");
}

QString entryGoneText()
{
    return QStringLiteral("该条目已经不存在！");
}

QPushButton* button(const QString& caption, QWidget* parent, const char* name, int left, int top, int width,
                    int height)
{
    auto* b = Ui::placed(new QPushButton(caption, parent), name, left, top, width, height);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(Ui::twipsRect(left, top, width, height));
    l->setWordWrap(true);
    return l;
}

QTreeWidget* reportList(QWidget* parent, const char* name, const QStringList& headers,
                        const QList<int>& widths, int stretch)
{
    return setUpReportList(new QTreeWidget(parent), name, headers, widths, stretch);
}

QTreeWidget* setUpReportList(QTreeWidget* list, const char* name, const QStringList& headers,
                             const QList<int>& widths, int stretch)
{
    Ui::makeReportList(Ui::named(list, name), headers, widths);
    list->setIconSize(QSize(16, 16));
    // widths[i] belongs to column i + 1, after the id column. A width of 0 hides the column:
    // {3000, 0} hides column 2.
    for (int i = 0; i < widths.size(); ++i) {
        if (widths.at(i) == 0)
            list->setColumnHidden(i + 1, true);
    }
    list->header()->setSectionResizeMode(stretch, QHeaderView::Stretch);
    return list;
}

namespace {

// Derived from the list's present state, so column 0 must not be shown or hidden once rows exist,
// or their ticks would be looked for in the wrong column.
int tickColumn(const QTreeWidget* list)
{
    return list->isColumnHidden(0) ? 1 : 0;
}

} // namespace

QTreeWidget* tickList(QWidget* parent, const char* name, const QStringList& headers, const QList<int>& widths,
                      bool showId)
{
    QTreeWidget* list = reportList(parent, name, headers, widths);
    if (showId) {
        list->setColumnHidden(0, false);
        Ui::fitColumn(list, 0, QStringLiteral("00000"), Ui::CellMark::CheckBox); // ids of five digits
    }
    return list;
}

QTreeWidgetItem* addTickRow(QTreeWidget* list, qint64 id, const QStringList& cells)
{
    QTreeWidgetItem* item = ReportRows::add(list, id, cells);
    // An item shows a check box only once a check state has been set, so the unticked state is set
    // explicitly.
    item->setCheckState(tickColumn(list), Qt::Unchecked);
    return item;
}

QList<qint64> tickedIds(const QTreeWidget* list)
{
    QList<qint64> ids;
    const int column = tickColumn(list);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->checkState(column) == Qt::Checked)
            ids << ReportRows::id(list->topLevelItem(i));
    }
    return ids;
}

void fillKeepingChoice(QTreeWidget* list, bool& filled, const std::function<void()>& fill)
{
    if (!filled) {
        fill();
        ReportRows::selectFirst(list);
        filled = true;
        return;
    }
    // Read before the refill, because `fill` clears the rows that carry the ticks.
    const QList<qint64> ticked = tickedIds(list);
    ReportRows::refillKeepingView(list, [&] {
        fill();
        const int column = tickColumn(list);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            // Rows are matched by record id, not by position; a ticked id that is no longer listed
            // is dropped.
            if (ticked.contains(ReportRows::id(list->topLevelItem(i))))
                list->topLevelItem(i)->setCheckState(column, Qt::Checked);
        }
    });
}

} // namespace GoalUi
