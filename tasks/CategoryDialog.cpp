#include "tasks/CategoryDialog.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/WhenShown.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

CategoryDialog::CategoryDialog(QWidget* parent, const char* name, const QString& title, int width, int height)
    : QDialog(parent)
{
    Ui::setUpDialog(this, name, title, width, height);
    // Categories changed elsewhere: the list follows, keeping the highlighted name or none.
    connect(&hub(), &RefreshHub::categoriesChanged, this,
            [this] { Ui::whenShown(this, "categories", [this] { FillRwtypeList(); }); });
}

void CategoryDialog::FillRwtypeList()
{
    QStringList names;
    if (!guarded([&] { names = TaskStore::categoryNames(); }, this))
        return;
    // Names are unique (case-blind): the highlighted one is found again by its name, the scroll stays.
    const bool chosen = selectedCategory() != nullptr;
    const QString highlighted = chosen ? selectedCategory()->text() : QString();
    const int scrolled = List1->verticalScrollBar()->value();
    const QSignalBlocker quiet(List1);
    List1->clear();
    List1->addItems(names);
    for (int i = 0; i < List1->count() && chosen; ++i) {
        if (List1->item(i)->text().compare(highlighted, Qt::CaseInsensitive) == 0) {
            List1->setCurrentRow(i);
            break;
        }
    }
    List1->verticalScrollBar()->setValue(scrolled);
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
    CategoryChange result = CategoryChange::Done;
    if (!guarded([&] { result = TaskStore::deleteCategory(name); }, this))
        return;
    if (result == CategoryChange::Gone)
        msgInfo(QStringLiteral("该类别已经不存在！"), this);
    categoriesRewritten();
}

void CategoryDialog::categoriesRewritten()
{
    emit hub().categoriesChanged();
    emit hub().tasksChanged();
    FillRwtypeList();
}
