#include "ui/Controls.h"

#include "ui/Helpers.h"

#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

namespace Ui {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

QTreeWidget* makeReportList(QTreeWidget* list, const QStringList& headers, const QList<int>& widthsInTwips)
{
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(headers.size() + 1);
    list->setHeaderLabels(QStringList{QString()} + headers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->header()->setMinimumSectionSize(0);
    list->setColumnWidth(0, 0);
    list->setColumnHidden(0, true);
    for (int i = 0; i < widthsInTwips.size(); ++i)
        list->setColumnWidth(i + 1, twips(widthsInTwips[i]));
    return list;
}

QIcon quadrantIcon(int quadrant)
{
    static const QIcon icons[4] = {QIcon(QStringLiteral(":/data/images/tasks/quadrant1.png")),
                                   QIcon(QStringLiteral(":/data/images/tasks/quadrant2.png")),
                                   QIcon(QStringLiteral(":/data/images/tasks/quadrant3.png")),
                                   QIcon(QStringLiteral(":/data/images/tasks/quadrant4.png"))};
    return quadrant >= 1 && quadrant <= 4 ? icons[quadrant - 1] : QIcon();
}

void setUpDialog(QDialog* dialog, const char* name, const QString& title, int width, int height)
{
    named(dialog, name);
    dialog->setWindowTitle(title);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedSize(twips(width), twips(height));
}

void noEnterButton(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void setUpDateBox(QDateEdit* box)
{
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

} // namespace Ui
