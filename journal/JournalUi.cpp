#include "journal/JournalUi.h"

#include "ui/Controls.h"

#include <QTreeWidget>

namespace JournalUi {

QTreeWidget* reportList(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QStringList& headings, const QList<int>& widths)
{
    auto* list = Ui::makeReportList(Ui::placed(new QTreeWidget(parent), name, left, top, width, height),
                                    headings, widths);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnHidden(i + 1, widths[i] == 0);
    // The first column takes what the others leave, so a list whose columns fit never scrolls
    // sideways for the width its vertical scroll bar takes.
    Ui::stretchColumn(list, 1);
    return list;
}

} // namespace JournalUi
