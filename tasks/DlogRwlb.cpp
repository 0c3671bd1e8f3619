#include "tasks/DlogRwlb.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/ShownBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using Ui::placed;

DlogRwlb::DlogRwlb(QWidget* parent)
    : CategoryDialog(parent, "DlogRwlb", QStringLiteral("管理任务类别"), 5520, 4080)
{
    List1 = placed(new QListWidget(this), "List1", 240, 240, 2760, 3600);
    Label1 = placed(new QLabel(QStringLiteral("类别名称："), this), "Label1", 3240, 240, 2040, 315);
    Text1 = placed(new QLineEdit(this), "Text1", 3240, 600, 2040, 360);
    Command1 = placed(new QPushButton(QStringLiteral("新增"), this), "Command1", 3240, 1260, 2040, 420);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 3240, 1860, 2040, 420);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 3240, 2460, 2040, 420);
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
    FillRwtypeList(); // Text1 keeps its text
}

void DlogRwlb::Command2_Click()
{
    QListWidgetItem* item = selectedCategory();
    if (!item)
        return;
    const QString newName = vbTrim(Text1->text());
    CategoryChange result = CategoryChange::Done;
    if (!guarded([&] { result = TaskStore::renameCategory(idOf(item), item->text(), newName); }, this))
        return;
    switch (result) {
    case CategoryChange::EmptyName:
        msgInfo(QStringLiteral("请输入类别名称！"), this);
        return;
    case CategoryChange::FixedCategory:
        msgInfo(QStringLiteral("这个是默认类别，不能删除！"), this);
        return;
    case CategoryChange::NameTaken:
        msgInfo(QStringLiteral("新的类别名称已经存在，请另起类别名！"), this);
        return;
    case CategoryChange::Gone:
        msgInfo(QStringLiteral("该类别已经不存在！"), this);
        FillRwtypeList(); // it leaves the list
        return;
    case CategoryChange::ChangedSinceShown:
        msgInfo(Ui::changedSinceShownText(QStringLiteral("类别")), this);
        FillRwtypeList(); // it shows the name it bears now
        return;
    case CategoryChange::Done:
        break;
    }
    Ui::textSaved(this);
    categoriesRewritten();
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
