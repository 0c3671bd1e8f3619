/*
 * Takes one text and stores it as a mission statement or a motto, as the flag given at
 * construction says. The button refuses an empty box, writes through PlanStore::addMission and
 * closes the dialog only after the write went through.
 */
#include "goals/DlogSM.h"

#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Ui::placed;

DlogSM::DlogSM(bool motto, QWidget* parent) : QDialog(parent), m_motto(motto)
{
    Ui::setUpDialog(this, "DlogSM", QStringLiteral("添加使命"), 6000, 1800);
    Label1 = placed(new QLabel(motto ? QStringLiteral("添加警句") : QStringLiteral("添加使命"), this),
                    "Label1", 240, 300, 1100, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1380, 270, 4380, 330);
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 4560, 900, 1200, 420);
    connect(Command1, &QPushButton::clicked, this, &DlogSM::Command1_Click);
}

void DlogSM::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("请输入使命描述！"), this);
        return;
    }
    const QString text = Text1->text();
    // After a failed write the dialog stays with its text, so the button can be pressed again.
    if (!guarded([&] { PlanStore::addMission(text, m_motto); }, this))
        return;
    close();
}
