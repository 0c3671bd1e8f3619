/*
 * Turns sizes and places given in twips into pixel geometry and gives task dialogs and date boxes
 * their common setup.
 */
#include "tasks/TaskUi.h"

#include "shell/Helpers.h"

#include <QDateEdit>
#include <QDialog>

namespace TaskUi {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// The dialog must be made with new, as closing it deletes it; pointers kept to it then dangle.
void setUpDialog(QDialog* dialog, const char* name, const QString& title, int width, int height)
{
    named(dialog, name);
    dialog->setWindowTitle(title);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedSize(twips(width), twips(height));
}

void setUpDateBox(QDateEdit* box)
{
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

} // namespace TaskUi
