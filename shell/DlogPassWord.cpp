#include "shell/DlogPassWord.h"

#include "shell/Helpers.h"
#include "shell/LoginStore.h"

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

    Label1 = new QLabel(QStringLiteral("请在下面的输入框中输入登录密码："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(240), twips(180), twips(4200), twips(300));

    Label2 = new QLabel(QStringLiteral("如果您未设置过密码，默认密码是") + preset, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(240), twips(540), twips(4200), twips(300));

    Text1 = new QLineEdit(preset, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    Text1->setGeometry(twips(240), twips(960), twips(4200), twips(360));

    Command1 = new QPushButton(QStringLiteral("确认"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(1320), twips(1560), twips(1200), twips(420));
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(2760), twips(1560), twips(1200), twips(420));
    // Enter is handled by the box itself; no button takes it as well.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &DlogPassWord::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogPassWord::Command2_Click);
    connect(Text1, &QLineEdit::returnPressed, this, &DlogPassWord::Command1_Click);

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
