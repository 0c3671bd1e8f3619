#pragma once
// What the two task-category dialogs share: the list of category names (List1), the name box
// (Text1) and the writes behind their buttons. Deleting a category moves its tasks to the fixed
// category "其他", so no task keeps a name that is gone.

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

class CategoryDialog : public QDialog
{
    Q_OBJECT
public:
    // All category names in id order, each entry holding its id (Qt::UserRole).
    void FillRwtypeList();

    QListWidget* List1;
    QLineEdit* Text1;

protected:
    // The frame only: the dialog creates List1, Text1 and its buttons itself.
    CategoryDialog(QWidget* parent, const char* name, const QString& title, int width, int height);

    // The selected row, or null when none is selected.
    QListWidgetItem* selectedCategory() const;
    static qint64 idOf(const QListWidgetItem* item);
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
    // Deletes the category chosen (by its id, as long as it bears the name shown), then the same as
    // categoriesRewritten(); nothing after a database error.
    void removeCategory(const Chosen& category);
    // Names changed on tasks too: tells the other windows and refills List1.
    void categoriesRewritten();
};
