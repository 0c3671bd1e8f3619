/*
 * Asks for a password and leaves the answer in a field for the caller. The constructor fills the
 * input line with the default password. The two click handlers set or empty EnteredPassword before
 * they end the dialog, so the field is ready once a waiting caller goes on.
 */
#include "shell/DlogPassWord.h"
#include "ui/Controls.h"

#include "shell/LoginStore.h"
#include "ui/Helpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

DlogPassWord::DlogPassWord(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlogPassWord"));
    setWindowTitle(QStringLiteral("请输入密码"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(4680), twips(2280));

    const QString preset = LoginStore::defaultPassword();

    Label1 = Ui::placed(new QLabel(QStringLiteral("请在下面的输入框中输入登录密码："), this), "Label1", 240,
                        180, 4200, 300);

    Label2 = Ui::placed(new QLabel(QStringLiteral("如果您未设置过密码，默认密码是") + preset, this), "Label2",
                        240, 540, 4200, 300);

    // Starts with the text Label2 shows, so confirming it untouched hands back the default
    // password, trimmed.
    Text1 = Ui::placed(new QLineEdit(preset, this), "Text1", 240, 960, 4200, 360);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"

    Command1 = Ui::placed(new QPushButton(QStringLiteral("确认"), this), "Command1", 1320, 1560, 1200, 420);
    Command2 = Ui::placed(new QPushButton(QStringLiteral("取消"), this), "Command2", 2760, 1560, 1200, 420);
    // Enter is handled by the box itself; no button takes it as well.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &DlogPassWord::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogPassWord::Command2_Click);
    connect(Text1, &QLineEdit::returnPressed, this, &DlogPassWord::Command1_Click);

    // The size is fixed by now, so rect() is final. A 300 x 100 box in a 1920 x 1040 area at 0,0
    // goes to 959 - 149 = 810, 519 - 49 = 470.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void DlogPassWord::Command1_Click()
{
    EnteredPassword = vbTrim(Text1->text());
    accept();
}

void DlogPassWord::Command2_Click()
{
    EnteredPassword.clear();
    reject();
}
