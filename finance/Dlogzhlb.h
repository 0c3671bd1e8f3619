#pragma once
// The account categories (`zhanghaotype`): add, rename (the accounts of the old name follow) and
// delete. Every change is passed on to the finance window's category choice at once. A rename writes
// the name only when the user changed it, and is refused when another window or program renamed the
// category since its name was shown.

#include "finance/FinanceStore.h"
#include "ui/EntryList.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;

class Dlogzhlb : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogzhlb(QWidget* parent = nullptr);

    void ListView1_Click();
    void Command1_Click(); // "增加"
    void Command2_Click(); // "修改"
    void Command3_Click(); // "删除", without a question

    QTreeWidget* ListView1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    Ui::ShownRecord<AccountType> m_shown;                  // what Text1 showed of it
    std::unique_ptr<Ui::EntryList<AccountType>> m_entries; // ListView1's highlight: the name in Text1
    void fillList();
    void passOn(); // announces the account types changed
};
