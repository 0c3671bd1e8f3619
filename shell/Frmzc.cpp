#include "shell/Frmzc.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "shell/FrmAD.h"
#include "shell/FrmHelp.h"
#include "shell/Helpers.h"
#include "shell/SettingsStore.h"
#include "shell/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool allowedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
}

// The message that refuses `password` (already trimmed), or "" when it may be stored. The length
// is looked at before the characters.
QString refusal(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("请输入要更改的登录密码！");
    if (password.size() < 6)
        return QStringLiteral("密码需要大于5位！");
    for (const QChar c : password) {
        if (!allowedCharacter(c))
            return QStringLiteral("密码必须由数字、英文字母或下划线组成！");
    }
    return QString();
}

template <typename T> void showDefaultInstance()
{
    Windows::bringUp(Windows::get<T>());
}

} // namespace

Frmzc::Frmzc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmzc"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(10425), twips(6285));

    Command5 = new QPushButton(QStringLiteral("软件说明介绍"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(twips(3360), twips(1500), twips(3705), twips(615));
    Command6 = new QPushButton(QStringLiteral("软件图文使用教程"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(twips(3360), twips(2520), twips(3705), twips(615));

    // The password row along the bottom edge.
    Label9 = new QLabel(QStringLiteral("更改登录密码："), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(twips(600), twips(5520), twips(1695), twips(315));
    Text5 = new QLineEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setEchoMode(QLineEdit::Password);
    Text5->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    Text5->setGeometry(twips(2340), twips(5460), twips(2895), twips(375));
    Command4 = new QPushButton(QStringLiteral("更改"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(twips(5400), twips(5430), twips(1215), twips(435));

    connect(Command4, &QPushButton::clicked, this, &Frmzc::changePassword);
    connect(Command5, &QPushButton::clicked, this, &Frmzc::openTour);
    connect(Command6, &QPushButton::clicked, this, &Frmzc::openTutorial);

    move(0, 0);
}

void Frmzc::changePassword()
{
    const QString password = vbTrim(Text5->text());
    const QString problem = refusal(password);
    if (!problem.isEmpty()) {
        msgInfo(problem, this);
        return;
    }
    // No confirmation, and the box keeps its text.
    guarded([&] { SettingsStore::setLoginPassword(password); }, this);
}

void Frmzc::openTour()
{
    showDefaultInstance<FrmAD>();
}

void Frmzc::openTutorial()
{
    showDefaultInstance<FrmHelp>();
}
