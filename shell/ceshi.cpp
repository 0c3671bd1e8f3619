#include "shell/ceshi.h"

#include "platform/Seams.h"
#include "shell/Helpers.h"

#include <QLabel>
#include <QPushButton>

const char* const ceshi::ShortcutFile = "C:\\Documents and Settings\\Administrator\\桌面\\360安全浏览器.lnk";

ceshi::ceshi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ceshi"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form1"));
    resize(twips(10635), twips(5880));

    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(750), twips(4380), twips(1485), twips(465));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::Panel);
    Picture2->setFrameShadow(QFrame::Sunken);
    Picture2->setGeometry(twips(1530), twips(5280), twips(585), twips(465));

    connect(Command1, &QPushButton::clicked, this, &ceshi::openShortcut);
}

void ceshi::openShortcut()
{
    Desktop::openFile(QString::fromUtf8(ShortcutFile));
}
