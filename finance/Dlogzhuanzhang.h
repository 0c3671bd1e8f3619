#pragma once
// Transfers between accounts, with this month's transfer records below the input row. Closing it
// tells the finance window that balances changed.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class Dlogzhuanzhang : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogzhuanzhang(QWidget* parent = nullptr);

    void Command1_Click(); // "转帐"
    void ZzList();         // this month's transfer rows

    QComboBox* Combo1; // out account; item data: the account id
    QComboBox* Combo2; // in account
    QLineEdit* Text1;
    QPushButton* Command1;
    QGroupBox* Frame1;
    QTreeWidget* ListView1;

protected:
    void done(int result) override;

private:
    void fillAccounts();    // both account boxes, keeping what each shows by its id
    void addTransferRows(); // the month's transfers, nothing highlighted

    bool m_changed = false;
};
