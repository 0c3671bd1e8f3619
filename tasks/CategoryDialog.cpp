#include "tasks/CategoryDialog.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/ShownBoxes.h"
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
    QList<TaskCategory> categories;
    if (!guarded([&] { categories = TaskStore::categories(); }, this))
        return;
    // The highlighted category is found again by its id, the scroll stays.
    const qint64 highlighted = idOf(selectedCategory());
    const int scrolled = List1->verticalScrollBar()->value();
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (const TaskCategory& c : categories) {
        auto* item = new QListWidgetItem(c.name, List1);
        item->setData(Qt::UserRole, c.id);
        if (highlighted != 0 && c.id == highlighted)
            List1->setCurrentItem(item);
    }
    List1->verticalScrollBar()->setValue(scrolled);
}

QListWidgetItem* CategoryDialog::selectedCategory() const
{
    QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

qint64 CategoryDialog::idOf(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

std::optional<CategoryDialog::Chosen> CategoryDialog::categoryToDelete(const QString& fixedMessage)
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
    return Chosen{idOf(item), name};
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

void CategoryDialog::removeCategory(const Chosen& category)
{
    CategoryChange result = CategoryChange::Done;
    if (!guarded([&] { result = TaskStore::deleteCategory(category.id, category.name); }, this))
        return;
    if (result == CategoryChange::Gone)
        msgInfo(QStringLiteral("该类别已经不存在！"), this);
    else if (result == CategoryChange::ChangedSinceShown)
        msgInfo(Ui::changedSinceShownText(QStringLiteral("类别")), this);
    categoriesRewritten();
}

void CategoryDialog::categoriesRewritten()
{
    emit hub().categoriesChanged();
    emit hub().tasksChanged();
    FillRwtypeList();
}
