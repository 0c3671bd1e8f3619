/*
 * Lets the user pick a contact, optionally filtered by relation category, and passes the name to a
 * receiver. The opener sets that receiver with one of the setTarget overloads, each replacing the
 * one before. Combo1 selects the category, but the list follows only when Command2 runs
 * FillContacts. Confirming or double-clicking a row delivers the name and closes the dialog.
 */
#include "tasks/DlogSelContacter.h"

#include "platform/Guarded.h"
#include "shell/Helpers.h"
#include "tasks/DialogStore.h"
#include "tasks/TaskUi.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using TaskUi::placed;

namespace {

// Sends the chosen name to `box` through `set`, as long as the box is there.
template <typename Box> std::function<void(const QString&)> textOf(Box* box, void (Box::*set)(const QString&))
{
    // QPointer turns null when the widget is destroyed, so a box that goes away before the choice
    // is skipped instead of being called through a dangling pointer.
    QPointer<Box> target(box);
    return [target, set](const QString& name) {
        if (target)
            (target.data()->*set)(name);
    };
}

} // namespace

DlogSelContacter::DlogSelContacter(QWidget* parent) : QDialog(parent)
{
    TaskUi::setUpDialog(this, "DlogSelContacter", QStringLiteral("选择联系人"), 4800, 5040);

    Combo1 = placed(new QComboBox(this), "Combo1", 240, 240, 2760, 360); // pick only
    Command2 = placed(new QPushButton(QStringLiteral("筛选"), this), "Command2", 3180, 210, 1380, 420);

    ListView1 = placed(new QTreeWidget(this), "ListView1", 240, 780, 4320, 3480);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QString(), QStringLiteral("姓名"), QStringLiteral("关系名称")});
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(0, 0);
    ListView1->setColumnHidden(0, true);
    ListView1->setColumnWidth(1, twips(2000));
    ListView1->setColumnWidth(2, twips(2000));

    Command1 = placed(new QPushButton(QStringLiteral("确定选择"), this), "Command1", 3180, 4440, 1380, 420);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &DlogSelContacter::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogSelContacter::Command2_Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Command1_Click(); });

    QList<DialogStore::Named> kinds;
    // If this read fails, `kinds` stays empty and the combo offers only the entry for all
    // contacts.
    guarded([&] { kinds = DialogStore::relationCategories(); }, this);
    Combo1->addItem(QStringLiteral("全部类别"), qint64(0));
    for (const DialogStore::Named& k : kinds)
        Combo1->addItem(k.name, k.id);
    Combo1->setCurrentIndex(0);
    // Must come after the combo is filled, because FillContacts takes its filter from the current
    // entry's data.
    FillContacts();
}

void DlogSelContacter::setTarget(QLineEdit* box)
{
    m_receiver = textOf(box, &QLineEdit::setText);
}

void DlogSelContacter::setTarget(QComboBox* box)
{
    // On a combo that is not editable, setCurrentText only selects an entry with that text; a name
    // missing from its list changes nothing.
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
    QList<DialogStore::ContactRow> rows;
    // The rows are read before the list is cleared, so a failed read keeps the old rows on show.
    if (!guarded([&] { rows = DialogStore::contacts(kind); }, this))
        return;
    ListView1->clear();
    for (const DialogStore::ContactRow& r : rows) {
        auto* item = new QTreeWidgetItem(ListView1, {QString::number(r.id), r.name, r.title});
        item->setData(0, Qt::UserRole, r.id);
    }
}

void DlogSelContacter::Command1_Click()
{
    QTreeWidgetItem* item = ListView1->currentItem();
    // A tree can have a current item that is not selected, so both are checked; without a selected
    // row the dialog stays open.
    if (ListView1->topLevelItemCount() == 0 || !item || !item->isSelected())
        return;
    // Calling an empty std::function throws, so without a receiver the dialog just closes.
    if (m_receiver)
        m_receiver(item->text(1));
    close();
}

void DlogSelContacter::Command2_Click()
{
    FillContacts();
}
