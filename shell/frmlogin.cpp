/*
 * Asks for the login password and, once it is accepted, opens the main frame. The constructor
 * prefills the box with the default password, and ClearDefaultPassword() empties it again if
 * another one is stored. The button and Enter both lead to Command1_Click(), which sets
 * m_loggedIn; closeEvent() reads that flag to decide whether closing the window ends the program.
 */
#include "shell/frmlogin.h"
#include "ui/Controls.h"
#include "ui/Routes.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "shell/LoginStore.h"
#include "shell/MDIfrm.h"
#include "shell/myicon.h"
#include "ui/Helpers.h"
#include "ui/Site.h"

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
    // Set before the style is created, so a missing Fusion style is not looked for again.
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

    Label1 = Ui::placed(new QLabel(QStringLiteral("密码："), this), "Label1", 480, 420, 720, 300);

    txtPassword =
        Ui::placed(new QLineEdit(LoginStore::defaultPassword(), this), "txtPassword", 1200, 375, 2760, 390);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"

    Command1 = Ui::placed(new QPushButton(QStringLiteral("登录"), this), "Command1", 1680, 1005, 1200, 420);

    Label2 = Ui::placed(new QLabel(QStringLiteral("第一次登录，请直接点登录按钮"), this), "Label2", 480, 1620,
                        3600, 300);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    Label2->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &frmlogin::Command1_Click);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmlogin::Command1_Click);

    // Subtracting the window's own centre gives its top left corner. With an available area of
    // 1920 x 1040 at the origin and a window of 304 x 142, that is (959, 519) - (151, 70) = (808,
    // 449).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    txtPassword->setFocus();

    // Opening of the window.
    applySkin();
    ClearDefaultPassword();
}

void frmlogin::ClearDefaultPassword()
{
    // Starts as true so that a failed read leaves the prefilled text in place.
    bool preset = true;
    guarded([&] { preset = LoginStore::passwordIsDefault(); }, this);
    if (!preset)
        txtPassword->clear();
}

void frmlogin::Command1_Click()
{
    bool accepted = false;
    // The first-login duties share the guard with the check, so a failure in either stops the
    // login without reporting a wrong password, and the window stays open for another try.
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
    // Must be set before the frame opens: that closes this window, and closeEvent() would
    // otherwise end the program.
    m_loggedIn = true;
    MDIfrm::open();
}

void frmlogin::Label2_Click()
{
    openSitePage(QString());
}

bool frmlogin::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel has no clicked signal, so the release of the left button stands in for it. Returning
    // true keeps the event from the label.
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
        Routes::endProgram();
}
