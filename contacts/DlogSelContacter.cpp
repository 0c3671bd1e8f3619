/*
 * Lets the user pick a contact from a list that can be narrowed by category and hands the name to
 * a receiver. The constructor fills Combo1 before it calls FillContacts, which reads the category
 * from the combo's current entry. Each setTarget overload replaces m_receiver, and Command1_Click
 * calls it with the selected name before closing. Choosing another category changes nothing until
 * Command2 is clicked.
 */
#include "contacts/DlogSelContacter.h"

#include "contacts/ContactStore.h"
#include "platform/Guarded.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {

// Sends the chosen name to `box` through `set`, as long as the box is there.
template <typename Box> std::function<void(const QString&)> textOf(Box* box, void (Box::*set)(const QString&))
{
    // A QPointer becomes null when its box is destroyed, so a name picked after that is dropped
    // instead of being written through a dangling pointer.
    QPointer<Box> target(box);
    return [target, set](const QString& name) {
        if (target)
            (target.data()->*set)(name);
    };
}

} // namespace

DlogSelContacter::DlogSelContacter(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "DlogSelContacter", QStringLiteral("选择联系人"), 4800, 5040);

    Combo1 = placed(new QComboBox(this), "Combo1", 240, 240, 2760, 360); // pick only
    Ui::escapeDiscards(Combo1); // a filter of the list: nothing to lose
    Command2 = placed(new QPushButton(QStringLiteral("筛选"), this), "Command2", 3180, 210, 1380, 420);

    ListView1 = Ui::makeReportList(placed(new QTreeWidget(this), "ListView1", 240, 780, 4320, 3480),
                                   {QStringLiteral("姓名"), QStringLiteral("关系名称")}, {2000, 2000});

    Command1 = placed(new QPushButton(QStringLiteral("确定选择"), this), "Command1", 3180, 4440, 1380, 420);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &DlogSelContacter::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogSelContacter::Command2_Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Command1_Click(); });

    QList<ContactStore::Named> kinds;
    guarded([&] { kinds = ContactStore::relationCategories(); }, this);
    // Added even when the categories could not be read, so the combo has a current entry for
    // FillContacts.
    Combo1->addItem(QStringLiteral("全部类别"), qint64(0));
    for (const ContactStore::Named& k : kinds)
        Combo1->addItem(k.name, k.id);
    Combo1->setCurrentIndex(0);
    FillContacts();
}

void DlogSelContacter::setTarget(QLineEdit* box)
{
    m_receiver = textOf(box, &QLineEdit::setText);
}

void DlogSelContacter::setTarget(QComboBox* box)
{
    // This needs an editable combo: one that is not editable takes the name only if it already has
    // an entry with that text.
    m_receiver = textOf(box, &QComboBox::setCurrentText);
}

void DlogSelContacter::setTarget(std::function<void(const QString&)> receiver)
{
    m_receiver = std::move(receiver);
}

void DlogSelContacter::FillContacts()
{
    // The first entry carries 0: every contact.
    const qint64 kind = Combo1->currentData().toLongLong();
    QList<ContactStore::ContactRow> rows;
    // The list is cleared only after a successful read, so a failure leaves the earlier rows in
    // place.
    if (!guarded([&] { rows = ContactStore::contacts(kind); }, this))
        return;
    ListView1->clear();
    for (const ContactStore::ContactRow& r : rows) {
        // Column 0 holds the id, column 1 the name and column 2 the title. Command1_Click takes
        // the name from column 1, so the order matters.
        auto* item = new QTreeWidgetItem(ListView1, {QString::number(r.id), r.name, r.title});
        item->setData(0, Qt::UserRole, r.id);
    }
}

void DlogSelContacter::Command1_Click()
{
    QTreeWidgetItem* item = ReportRows::selected(ListView1);
    // Without a selected row the picker stays open; without a receiver it just closes.
    if (!item)
        return;
    if (m_receiver)
        m_receiver(item->text(1));
    close();
}

void DlogSelContacter::Command2_Click()
{
    FillContacts();
}
