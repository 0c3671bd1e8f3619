#pragma once
// What the two task-category dialogs share: the list of category names (List1), the name box
// (Text1) and the writes behind their buttons. Deleting a category moves its tasks to the fixed
// category "其他", so no task keeps a name that is gone. The list is the managers' one list of
// named entries: it follows changes made elsewhere keeping the highlight, and the name a rename
// compares is the one the list showed when the user typed the new name.

#include "tasks/TaskStore.h"
#include "ui/EntryList.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CategoryDialog : public QDialog
{
    Q_OBJECT
public:
    // All category names in id order, each row holding its id; the highlighted one (or none) stays.
    void FillRwtypeList();

    QTreeWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;

protected:
    // The frame only: the dialog creates its controls itself, List1 by makeList first, then calls
    // holdEntries once Text1 is there.
    CategoryDialog(QWidget* parent, const char* name, const QString& title, int width, int height);
    // List1, a one-column list placed in twips.
    void makeList(int left, int top, int width, int height);
    // The entries behind List1 and Text1.
    void holdEntries();

    // A category as the user chose it: its id and the name the list showed.
    struct Chosen
    {
        qint64 id = 0;
        QString name;
    };
    // The selected category when it may be deleted; nothing when no row is selected or it is the
    // fixed category (then after `fixedMessage`).
    std::optional<Chosen> categoryToDelete(const QString& fixedMessage);

    enum class Added { Yes, Exists, Failed };
    // Adds `name` (case-blind unique) and tells the other windows; Failed after a database error.
    Added addCategory(const QString& name);
    // Renames the highlighted category (or one deleted under the typing) to `newName`, comparing the
    // name the list showed; what the store answered, nothing after a database error.
    std::optional<CategoryChange> renameCategory(const QString& newName);
    // Deletes the category chosen (by its id, as long as it bears the name shown), then the same as
    // categoriesRewritten(); nothing after a database error.
    void removeCategory(const Chosen& category);
    // Names changed on tasks too: tells the other windows and refills List1.
    void categoriesRewritten();

private:
    Ui::ShownRecord<TaskCategory> m_shown; // the highlighted category; Text1 never shows its name
    std::unique_ptr<Ui::EntryList<TaskCategory>> m_entries;
};
