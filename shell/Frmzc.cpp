/*
 * Builds the settings page from fixed twip positions and wires its four buttons. Three of them
 * bring up another window through one shared template. The fourth takes the text of Text5 through
 * trimming and refusal(), and only a text that passes reaches LoginStore, which hashes and writes
 * it. The page holds no state beyond its controls, so a refused password changes nothing.
 */
#include "shell/Frmzc.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "shell/FrmAD.h"
#include "shell/FrmHelp.h"
#include "shell/LoginStore.h"
#include "today/FrmAddXiangdao.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Plain ASCII ranges on purpose: full-width digits and accented letters, which
// QChar::isLetterOrNumber would accept, are refused.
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
    // Five characters such as "ab_12" stop here; six such as "ab_123" go on to the character
    // check.
    if (password.size() < 6)
        return QStringLiteral("密码需要大于5位！");
    for (const QChar c : password) {
        if (!allowedCharacter(c))
            return QStringLiteral("密码必须由数字、英文字母或下划线组成！");
    }
    return QString();
}

// A template without parameters, so that connect() can take its address as a slot, as Command7
// does.
template <typename T> void showDefaultInstance()
{
    Windows::bringUp(Windows::get<T>());
}

} // namespace

Frmzc::Frmzc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmzc"));
    // Qt deletes the page through deleteLater after an accepted close, so MDIfrm::unload can still
    // touch it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(10425), twips(6285));

    Command5 =
        Ui::placed(new QPushButton(QStringLiteral("软件说明介绍"), this), "Command5", 3360, 1500, 3705, 615);
    Command6 = Ui::placed(new QPushButton(QStringLiteral("软件图文使用教程"), this), "Command6", 3360, 2520,
                          3705, 615);
    // The home window's maxims, challenges and tutorial entries are program settings of a kind.
    Command7 =
        Ui::placed(new QPushButton(QStringLiteral("首页内容管理"), this), "Command7", 3360, 3540, 3705, 615);

    // The password row along the bottom edge.
    Label9 = Ui::placed(new QLabel(QStringLiteral("更改登录密码："), this), "Label9", 600, 5520, 1695, 315);
    Text5 = Ui::placed(new QLineEdit(this), "Text5", 2340, 5460, 2895, 375);
    Text5->setEchoMode(QLineEdit::Password);
    Text5->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    Command4 = Ui::placed(new QPushButton(QStringLiteral("更改"), this), "Command4", 5400, 5430, 1215, 435);

    connect(Command4, &QPushButton::clicked, this, &Frmzc::changePassword);
    connect(Command5, &QPushButton::clicked, this, &Frmzc::openTour);
    connect(Command6, &QPushButton::clicked, this, &Frmzc::openTutorial);
    connect(Command7, &QPushButton::clicked, this, &showDefaultInstance<FrmAddXiangdao>);

    move(0, 0);
}

void Frmzc::changePassword()
{
    // LoginStore::checkPassword trims the typed text too, so both sides compare without
    // surrounding blanks.
    const QString password = vbTrim(Text5->text());
    const QString problem = refusal(password);
    if (!problem.isEmpty()) {
        msgInfo(problem, this);
        return;
    }
    // No confirmation, and the box keeps its text.
    guarded([&] { LoginStore::setLoginPassword(password); }, this);
}

void Frmzc::openTour()
{
    showDefaultInstance<FrmAD>();
}

void Frmzc::openTutorial()
{
    showDefaultInstance<FrmHelp>();
}
