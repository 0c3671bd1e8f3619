#include "shell/frmlogin.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "shell/Helpers.h"
#include "shell/LoginStore.h"
#include "shell/MDIfrm.h"
#include "shell/Site.h"
#include "shell/myicon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>

const char* const frmlogin::WrongPassword = "密码错误，请重新填写！";

namespace {
// The program's look, applied once by the first login window.
void applySkin()
{
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
}
} // namespace

frmlogin::frmlogin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmlogin"));
    setWindowTitle(QStringLiteral("Quorvel时间管理软件 V4.81"));
    setWindowIcon(MDIfrm::programIcon());
    WindowEffects::fixedFrame(this, QSize(twips(4560), twips(2130)));

    Label1 = new QLabel(QStringLiteral("密码："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(480), twips(420), twips(720), twips(300));

    txtPassword = new QLineEdit(LoginStore::defaultPassword(), this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    txtPassword->setGeometry(twips(1200), twips(375), twips(2760), twips(390));

    Command1 = new QPushButton(QStringLiteral("登录"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(1680), twips(1005), twips(1200), twips(420));

    Label2 = new QLabel(QStringLiteral("第一次登录，请直接点登录按钮"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(480), twips(1620), twips(3600), twips(300));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    Label2->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &frmlogin::Command1_Click);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmlogin::Command1_Click);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    txtPassword->setFocus();

    // Opening of the window.
    applySkin();
    ClearDefaultPassword();
}

void frmlogin::ClearDefaultPassword()
{
    bool preset = true;
    guarded([&] { preset = LoginStore::passwordIsDefault(); }, this);
    if (!preset)
        txtPassword->clear();
}

void frmlogin::Command1_Click()
{
    bool accepted = false;
    const bool ran = guarded(
        [&] {
            accepted = LoginStore::checkPassword(txtPassword->text());
            if (accepted)
                LoginStore::runFirstLoginDuties(Clock::today());
        },
        this);
    if (!ran)
        return;
    if (!accepted) {
        msgInfo(QString::fromUtf8(WrongPassword), this);
        return;
    }
    m_loggedIn = true;
    MDIfrm::open();
}

void frmlogin::Label2_Click()
{
    openSitePage(QString());
}

bool frmlogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label2_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmlogin::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closed without logging in: it was the only window, so the program ends.
    if (!m_loggedIn)
        myicon::endProgram()();
}
