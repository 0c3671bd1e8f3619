#pragma once
// The password prompt of the tray menu: hands the typed login password back in EnteredPassword,
// empty when it was cancelled or closed.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class DlogPassWord : public QDialog
{
    Q_OBJECT
public:
    explicit DlogPassWord(QWidget* parent = nullptr);

    // "确认" and Enter in Text1: the text without surrounding blanks.
    void Command1_Click();
    // "取消": empty.
    void Command2_Click();

    QString EnteredPassword;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
};
