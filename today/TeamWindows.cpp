/*
 * Sets up the team platform's three windows with name, title and size, then places each over its
 * parent's window.
 */
#include "today/TeamWindows.h"

#include "platform/WindowEffects.h"
#include "ui/Helpers.h"

namespace {

// Uses the window's current size, so call it after sizing. Without an owner the position is left
// alone.
void centreOn(QWidget* w, QWidget* owner)
{
    if (owner)
        w->move(owner->window()->geometry().center() - w->rect().center());
}

} // namespace

FrmTeam::FrmTeam(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmTeam"));
    setWindowTitle(QStringLiteral("团队协同平台"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(twips(12375), twips(7860));
    centreOn(this, parent);
}

DlogNetLogin::DlogNetLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlogNetLogin"));
    setWindowTitle(QStringLiteral("网上平台登录"));
    // The dialog deletes itself on closing, so it must be created with new and not used
    // afterwards. The other two windows do not set this.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(8220), twips(5010));
    centreOn(this, parent);
}

DlogNetDownRenwu::DlogNetDownRenwu(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DlogNetDownRenwu"));
    setWindowTitle(QStringLiteral("从协同平台下载任务到本地"));
    resize(twips(12165), twips(6885));
    centreOn(this, parent);
}
