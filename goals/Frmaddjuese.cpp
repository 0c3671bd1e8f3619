/*
 * Two dialogs work together to create a role. The first takes a name and a description, stores
 * them through PlanStore and announces the new id over the refresh hub. The second turns three
 * answers into those two texts and writes them straight into the fields of the first, which it
 * looks up among the open windows. It stores nothing itself, so a role exists only once the first
 * dialog's own add button has gone through.
 */
#include "goals/Frmaddjuese.h"

#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using GoalUi::label;
using Ui::placed;

Frmaddjuese::Frmaddjuese(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Frmaddjuese", QStringLiteral("添加角色"), 6000, 4200);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    label(QStringLiteral("角色名称："), this, 240, 270, 1100);
    Text1 = placed(new QLineEdit(this), "Text1", 1380, 240, 4380, 330);
    label(QStringLiteral("角色描述："), this, 240, 750, 1100);
    label(QStringLiteral("在这里添加对该角色的使命描述"), this, 240, 1080, 1080, 900);
    Rtb1 = placed(new QPlainTextEdit(this), "Rtb1", 1380, 720, 4380, 2640);
    Command2 =
        placed(new QPushButton(QStringLiteral("角色内容编辑器"), this), "Command2", 1380, 3540, 1800, 420);
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 4560, 3540, 1200, 420);
    connect(Command1, &QPushButton::clicked, this, &Frmaddjuese::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frmaddjuese::Command2_Click);
    move(DialogPlace::dialogPosition());
}

void Frmaddjuese::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("请输入角色名称！"), this);
        return;
    }
    if (Rtb1->toPlainText().isEmpty()) {
        msgInfo(QStringLiteral("请输入角色描述！"), this);
        return;
    }
    const QString name = Text1->text();
    const QString content = Rtb1->toPlainText();
    // The id is set inside the guarded call and is needed for the signal below. When the call
    // fails the dialog stays open with both texts in place, so the user can try again.
    qint64 id = 0;
    if (!guarded([&] { id = PlanStore::addRole(name, content); }, this))
        return;
    emit hub().rolesChanged({RoleChange::Added, id, name});
    close();
}

void Frmaddjuese::Command2_Click()
{
    Windows::bringUp(Windows::get<DlogMbEdit>());
}

DlogMbEdit::DlogMbEdit(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "DlogMbEdit", QStringLiteral("角色内容编辑器"), 6000, 5700);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Picture1 = placed(new QWidget(this), "Picture1", 0, 0, 6000, 5100);
    label(QStringLiteral("1、请回答你的角色设定目标是什么？"), Picture1, 240, 120, 5500);
    RichTextBox1 = placed(new QPlainTextEdit(Picture1), "RichTextBox1", 240, 450, 5520, 1100);
    label(QStringLiteral("2、请回答为什么你要设定该目标？"), Picture1, 240, 1680, 5500);
    RichTextBox2 = placed(new QPlainTextEdit(Picture1), "RichTextBox2", 240, 2010, 5520, 1100);
    label(QStringLiteral("3、为了完成这个目标，你需要怎么做？"), Picture1, 240, 3240, 5500);
    RichTextBox3 = placed(new QPlainTextEdit(Picture1), "RichTextBox3", 240, 3570, 5520, 1400);
    Command1 = placed(new QPushButton(QStringLiteral("提交"), this), "Command1", 4560, 5160, 1200, 420);
    connect(Command1, &QPushButton::clicked, this, &DlogMbEdit::Command1_Click);
}

void DlogMbEdit::Command1_Click()
{
    // Unlike the get used in Command2_Click, the result of find is checked for null here. A dialog
    // that exists but is hidden counts as missing too, so the answers do not land in fields nobody
    // sees.
    Frmaddjuese* target = Windows::find<Frmaddjuese>();
    if (target && target->isVisible()) {
        // A role name is one line: the answer's line breaks become spaces.
        target->Text1->setText(RichTextBox1->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // Answers "A" and "B" become "A", a blank line, then "B". The text replaces whatever the
        // description held before.
        target->Rtb1->setPlainText(RichTextBox2->toPlainText() + QStringLiteral("\n\n") +
                                   RichTextBox3->toPlainText());
    } else {
        msgInfo(QStringLiteral("没有寻找到添加目标窗口！"), this);
    }
    close();
}
