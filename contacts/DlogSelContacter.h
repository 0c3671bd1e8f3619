#pragma once
// Picking a contact (optionally of one relation category) whose name goes back to the opener.

#include <QDialog>
#include <QPointer>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class DlogSelContacter : public QDialog
{
    Q_OBJECT
public:
    // Loads the category filter ("全部类别" first) and all contacts.
    explicit DlogSelContacter(QWidget* parent = nullptr);

    // Where the chosen name goes: the text of a line edit or of an editable combo box, or a
    // function. The last one set wins. Nothing is written when the picker is closed otherwise.
    void setTarget(QLineEdit* box);
    void setTarget(QComboBox* box);
    void setTarget(std::function<void(const QString& name)> receiver);

    // Contacts of the category chosen in Combo1, by name.
    void FillContacts();

    void Command1_Click(); // "确定选择" and a double-click: hands the name back and closes
    void Command2_Click(); // "筛选"

    QComboBox* Combo1;
    QPushButton* Command2;
    QTreeWidget* ListView1;
    QPushButton* Command1;

private:
    std::function<void(const QString&)> m_receiver;
};
