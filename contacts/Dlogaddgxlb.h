#pragma once
// Managing the relation categories: add, rename and delete. Contacts keep the category's id, so a
// rename carries over and a delete leaves them with an id that names no category. A rename of a
// category renamed elsewhere since it was shown is refused.

#include "contacts/ContactStore.h"
#include "ui/EntryList.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Dlogaddgxlb : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogaddgxlb(QWidget* parent = nullptr);

    void GxlbList();       // every category, in table order
    void Command1_Click(); // 增加
    void Command2_Click(); // 修改 the selected category
    void Command3_Click(); // 删除 the selected category

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QTreeWidget* ListView1;

private:
    void showName(QTreeWidgetItem* row);

    Ui::ShownRecord<ContactStore::Named> m_shown;                  // the held category's name in Text1
    std::unique_ptr<Ui::EntryList<ContactStore::Named>> m_entries; // ListView1's highlight
};
