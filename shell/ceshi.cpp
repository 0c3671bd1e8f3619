/*
 * Shows a plain window whose button asks the desktop to open one fixed shortcut file; the sunken
 * label beside it has no behaviour of its own.
 */
#include "shell/ceshi.h"
#include "ui/Controls.h"

#include "platform/Seams.h"
#include "ui/Helpers.h"

#include <QLabel>
#include <QPushButton>

const char* const ceshi::ShortcutFile = "C:\\Documents and Settings\\Administrator\\桌面\\360安全浏览器.lnk";

ceshi::ceshi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ceshi"));
    setWindowFlags(Qt::Window);
    // Closing deletes the object, so it must be created with new and its pointer dropped once the
    // window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form1"));
    resize(twips(10635), twips(5880));

    Command1 =
        Ui::placed(new QPushButton(QStringLiteral("Command1"), this), "Command1", 750, 4380, 1485, 465);
    Picture2 = Ui::placed(new QLabel(this), "Picture2", 1530, 5280, 585, 465);
    Picture2->setFrameShape(QFrame::Panel);
    Picture2->setFrameShadow(QFrame::Sunken);

    connect(Command1, &QPushButton::clicked, this, &ceshi::openShortcut);
}

void ceshi::openShortcut()
{
    Desktop::openFile(QString::fromUtf8(ShortcutFile));
}
