#pragma once
// Small pieces the contact windows share: report-list rows that carry their record id, and the
// six category icons of the contact list.

#include "ui/Windows.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
struct Contact;

namespace ContactsUi {

// Category icon 1..6 of the contact list.
QIcon categoryIcon(int number);

// "该联系人已经被删除！": the contact a window acts for was deleted meanwhile.
QString contactGoneText();

// The boxes the add dialog and the details panel share, read into `c`.
struct ContactBoxes
{
    QLineEdit* title;
    QLineEdit* name;
    QRadioButton* female;
    QLineEdit* tel;
    QLineEdit* mob;
    QLineEdit* add;
    QLineEdit* zip;
    QLineEdit* email;
    QLineEdit* msn;
};
void readContactBoxes(const ContactBoxes& boxes, Contact& c);

// Shows the one instance of dialog D: a new one is loaded by `load` and runs `onSaved` (with
// `receiver` as context) after each of its saves; one that is open already only comes forward.
template <typename D>
D* openOnce(const std::function<void(D*)>& load, QObject* receiver, std::function<void()> onSaved)
{
    bool created = false;
    D* dialog = Windows::get<D>(&created);
    if (created) {
        load(dialog);
        if (onSaved)
            QObject::connect(dialog, &D::saved, receiver, std::move(onSaved));
    }
    Windows::bringUp(dialog);
    return dialog;
}

} // namespace ContactsUi
