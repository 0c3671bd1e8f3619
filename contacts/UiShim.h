/*
 * Lets code written against the Ui and DialogPlace names run on the helpers of TaskUi and MDIfrm,
 * adding only the set-up of report-style lists.
 */
#pragma once
// Temporary stand-in for ui/Controls.h until the shared control kit lands.

#include "shell/Helpers.h"
#include "shell/MDIfrm.h"
#include "tasks/TaskUi.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace Ui {
using TaskUi::named;
using TaskUi::placed;
using TaskUi::setUpDateBox;
using TaskUi::setUpDialog;
using TaskUi::twipsRect;
// Column 0 is an extra, hidden one, so headings[i] and widths[i] belong to column i + 1: three
// headings give four columns.
inline void makeReportList(QTreeWidget* list, const QStringList& headings, const QList<int>& widths)
{
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(headings.size() + 1);
    list->setHeaderLabels(QStringList{QString()} + headings);
    // Otherwise the last column would stretch and ignore its given width.
    list->header()->setStretchLastSection(false);
    list->setColumnHidden(0, true);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i + 1, twips(widths[i]));
}
} // namespace Ui

namespace DialogPlace {
inline QPoint dialogPosition()
{
    // The qualifier matters: a bare dialogPosition() would call itself forever.
    return MDIfrm::dialogPosition();
}
} // namespace DialogPlace
