#pragma once
// The login window: the first window of quorvel_time. A correct password runs the day's first-login
// duties (once a day) and opens the main frame, whose opening closes this window.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frmlogin : public QWidget
{
    Q_OBJECT
public:
    explicit frmlogin(QWidget* parent = nullptr);

    // "登录", and Enter in the password box.
    void Command1_Click();
    // The hint under the box opens the home page of the program's site.
    void Label2_Click();
    // True once the password was accepted (closing the window then no longer ends the program).
    bool loggedIn() const { return m_loggedIn; }

    static const char* const WrongPassword;

    QLabel* Label1;
    QLineEdit* txtPassword;
    QPushButton* Command1;
    QLabel* Label2;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearDefaultPassword();
    bool m_loggedIn = false;
};
