#include "tasks/CategoryDialog.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskCodes.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QLineEdit>
#include <QTreeWidget>

CategoryDialog::CategoryDialog(QWidget* parent, const char* name, const QString& title, int width, int height)
    : QDialog(parent)
{
    Ui::setUpDialog(this, name, title, width, height);
    // Categories changed elsewhere: the list follows, keeping the highlighted category or none.
    connect(&hub(), &RefreshHub::categoriesChanged, this,
            [this] { Ui::whenShown(this, "categories", [this] { FillRwtypeList(); }); });
}

void CategoryDialog::makeList(int left, int top, int width, int height)
{
    List1 =
        Ui::reportList(this, "List1", left, top, width, height, {QStringLiteral("类别名称")}, {width - 360});
    List1->setHeaderHidden(true); // a plain list of names
}

void CategoryDialog::holdEntries()
{
    // Selecting a category does not copy its name into Text1: the box holds what the user typed.
    m_entries = std::make_unique<Ui::EntryList<TaskCategory>>(List1, m_shown, Text1);
}

void CategoryDialog::FillRwtypeList()
{
    QList<TaskCategory> categories;
    if (!guarded([&] { categories = TaskStore::categories(); }, this))
        return;
    m_entries->follow(categories, [](const TaskCategory& c) { return QStringList{c.name}; });
}

std::optional<CategoryDialog::Chosen> CategoryDialog::categoryToDelete(const QString& fixedMessage)
{
    const QTreeWidgetItem* row = ReportRows::selected(List1);
    if (!row)
        return std::nullopt;
    const QString name = row->text(1);
    if (name == TaskCodes::fixedCategory()) {
        msgInfo(fixedMessage, this);
        return std::nullopt;
    }
    return Chosen{ReportRows::id(row), name};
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
    m_entries->answered(); // the name typed went to the new category: typing for a rename starts afresh
    return Added::Yes;
}

std::optional<CategoryChange> CategoryDialog::renameCategory(const QString& newName)
{
    const qint64 id = m_entries->target();
    if (id == 0)
        return std::nullopt;
    // A rename made elsewhere before the user started typing was in the list as they typed.
    CategoryChange result = CategoryChange::Done;
    if (!guarded([&] { result = TaskStore::renameCategory(id, m_entries->renamedFrom(), newName); }, this))
        return std::nullopt;
    if (result == CategoryChange::Gone) {
        msgInfo(QStringLiteral("该类别已经不存在！"), this);
        m_entries->letGoKeepingTyping(); // what was typed stays
        return result;
    }
    if (result == CategoryChange::ChangedSinceShown) {
        msgInfo(Ui::changedSinceShownText(QStringLiteral("类别")), this);
        FillRwtypeList(); // the name it bears now
    } else if (result == CategoryChange::Done) {
        Ui::textSaved(this);
        categoriesRewritten(); // it stays highlighted under its new name
    }
    // Answered: the name listed now is the one the next rename replaces (the caller's message for a
    // refusal of its own comes after).
    m_entries->answered();
    return result;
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
