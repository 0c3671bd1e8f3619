#pragma once
// The sales search: sales of a range of days, narrowed by number, category, goods, account and
// customer ("不作选择" is no condition), newest day first; the window that opened the search lists
// what it finds (`found`), and reads it again after a change made elsewhere.

#include "stock/TradeStore.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class DlgXstj : public QDialog
{
    Q_OBJECT
public:
    DlgXstj();

    void Combo1_Click();   // category choice: the goods box lists the category's goods
    void Command1_Click(); // "搜索统计"

    QDateEdit* Dtp1;
    QDateEdit* Dtp2;
    QLineEdit* Text1;  // sale number
    QComboBox* Combo1; // category
    QComboBox* Combo2; // goods
    QComboBox* Combo3; // receiving account
    QComboBox* Combo4; // customer, typed or picked
    QPushButton* Command1;

private:
    // Changes made elsewhere: the boxes list the names stored now, each showing what it showed.
    void followGoods();
    void followAccounts();

signals:
    void found(const SaleQuery& q);
};
