#include "tasks/CategoryDialog.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"

#include <QListWidget>

CategoryDialog::CategoryDialog(QWidget* parent, const char* name, const QString& title, int width, int height)
    : QDialog(parent)
{
    Ui::setUpDialog(this, name, title, width, height);
}

void CategoryDialog::FillRwtypeList()
{
    QStringList names;
    if (!guarded([&] { names = TaskStore::categoryNames(); }, this))
        return;
    List1->clear();
    List1->addItems(names);
}

QListWidgetItem* CategoryDialog::selectedCategory() const
{
    QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

std::optional<QString> CategoryDialog::categoryToDelete(const QString& fixedMessage)
{
    // An empty list has no current row.
    QListWidgetItem* item = selectedCategory();
    if (!item)
        return std::nullopt;
    const QString name = item->text();
    if (name == TaskCodes::fixedCategory()) {
        msgInfo(fixedMessage, this);
        return std::nullopt;
    }
    return name;
}

CategoryDialog::Added CategoryDialog::addCategory(const QString& name)
{
    bool added = false;
    if (!guarded([&] { added = TaskStore::addCategory(name); }, this))
        return Added::Failed;
    if (!added)
        return Added::Exists;
    Ui::textSaved(this); // Esc may close the dialog again: nothing typed would be lost
    emit hub().categoriesChanged();
    return Added::Yes;
}

void CategoryDialog::removeCategory(const QString& name)
{
    if (guarded([&] { TaskStore::deleteCategory(name); }, this))
        categoriesRewritten();
}

void CategoryDialog::categoriesRewritten()
{
    emit hub().categoriesChanged();
    emit hub().tasksChanged();
    FillRwtypeList();
}
