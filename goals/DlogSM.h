#pragma once
// "添加使命": adds one mission statement or, when the opener asks for one, one motto.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class DlogSM : public QDialog
{
    Q_OBJECT
public:
    // `motto`: the dialog adds a motto ("警句") instead of a mission statement.
    explicit DlogSM(bool motto, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1; // "添加"

    void Command1_Click();

private:
    bool m_motto;
};
