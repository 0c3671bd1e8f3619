#pragma once
// The income or the expense categories (`shouzhitype` of one kind): add, rename, delete. A name
// is unique across both kinds. Records, budgets and templates keep the names they were filed under.
// A rename writes the name only when the user changed it, and is refused when another window or
// program renamed the category since its name was shown.

#include "finance/FinanceStore.h"
#include "ui/EntryList.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;

class Dlogszlb : public QDialog
{
    Q_OBJECT
public:
    // `kind`: 0 income, 1 expense.
    Dlogszlb(int kind, QWidget* parent = nullptr);

    void ListView1_Click();
    void Command1_Click(); // "增加"
    void Command2_Click(); // "修改"
    void Command3_Click(); // "删除", without a question

    QTreeWidget* ListView1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    void done(int result) override;

private:
    Ui::ShownRecord<MoneyCategory> m_shown;                  // what Text1 showed of it
    std::unique_ptr<Ui::EntryList<MoneyCategory>> m_entries; // ListView1's highlight: the name in Text1
    void fillList();
    bool nameGiven();

    int m_kind;
};
