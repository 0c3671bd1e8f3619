/*
 * Lets the user add, rename and delete task categories, with CategoryDialog doing the work on the
 * list and this class choosing the messages. Each button handler trims or collects its input,
 * calls one base method and turns the result into a message or silence. Only adding refills the
 * list from here.
 */
#include "tasks/DlogRwlb.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Ui::placed;

DlogRwlb::DlogRwlb(QWidget* parent)
    : CategoryDialog(parent, "DlogRwlb", QStringLiteral("管理任务类别"), 5520, 4080)
{
    makeList(240, 240, 2760, 3600);
    Label1 = placed(new QLabel(QStringLiteral("类别名称："), this), "Label1", 3240, 240, 2040, 315);
    Text1 = placed(new QLineEdit(this), "Text1", 3240, 600, 2040, 360);
    Command1 = placed(new QPushButton(QStringLiteral("新增"), this), "Command1", 3240, 1260, 2040, 420);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 3240, 1860, 2040, 420);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 3240, 2460, 2040, 420);
    holdEntries();
    // A QDialog lets Enter click an auto-default button, so Enter in Text1 would otherwise trigger
    // one of these.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &DlogRwlb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogRwlb::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &DlogRwlb::Command3_Click);

    FillRwtypeList();
}

void DlogRwlb::Command1_Click()
{
    const Added added = addCategory(vbTrim(Text1->text()));
    if (added == Added::Failed)
        return;
    if (added == Added::Exists)
        msgInfo(QStringLiteral("该类别名称已经存在！"), this);
    // Reached after Exists too, so the list is read again even when nothing was added; only Failed
    // leaves it as it was.
    FillRwtypeList(); // Text1 keeps its text
}

void DlogRwlb::Command2_Click()
{
    // An empty optional equals none of the values compared below, so that outcome ends without a
    // message here, as does any value not listed.
    const std::optional<CategoryChange> result = renameCategory(vbTrim(Text1->text()));
    if (result == CategoryChange::EmptyName)
        msgInfo(QStringLiteral("请输入类别名称！"), this);
    else if (result == CategoryChange::FixedCategory)
        msgInfo(QStringLiteral("这个是默认类别，不能删除！"), this);
    else if (result == CategoryChange::NameTaken)
        msgInfo(QStringLiteral("新的类别名称已经存在，请另起类别名！"), this);
}

void DlogRwlb::Command3_Click()
{
    // Taken before the question: the list follows changes made elsewhere while it is open.
    const std::optional<Chosen> category =
        categoryToDelete(QStringLiteral("该任务类别属于默认任务类别，不能删除！"));
    if (!category)
        return;
    if (!msgYesNo(QStringLiteral("删除该类别后，所有该类别的任务，都将变为‘其他’，确认删除吗？"), this))
        return;
    removeCategory(*category);
}
