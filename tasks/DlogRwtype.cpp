/*
 * Adds and deletes task categories through CategoryDialog, reporting only an empty name itself.
 * Adding refills the list and empties the box; deleting hands the chosen category straight to
 * removeCategory.
 */
#include "tasks/DlogRwtype.h"

#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QLineEdit>
#include <QPushButton>

using Ui::placed;

DlogRwtype::DlogRwtype(QWidget* parent)
    : CategoryDialog(parent, "DlogRwtype", QStringLiteral("任务类别设置"), 4560, 3840)
{
    makeList(240, 240, 2400, 3360);
    Text1 = placed(new QLineEdit(this), "Text1", 2880, 240, 1440, 360);
    holdEntries();
    Command1 = placed(new QPushButton(QStringLiteral("增加"), this), "Command1", 2880, 840, 1440, 420);
    Command2 = placed(new QPushButton(QStringLiteral("删除"), this), "Command2", 2880, 1440, 1440, 420);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &DlogRwtype::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogRwtype::Command2_Click);

    FillRwtypeList();
}

void DlogRwtype::Command1_Click()
{
    const QString name = vbTrim(Text1->text());
    // Checked after trimming, so a name of blanks alone counts as empty and never reaches
    // addCategory.
    if (name.isEmpty()) {
        msgInfo(QStringLiteral("请输入任务类别！"), this);
        return;
    }
    // Category names stay unique: an existing name is not added a second time.
    if (addCategory(name) == Added::Failed)
        return;
    FillRwtypeList();
    // Runs for a name that already existed as well as for a new one; after a failure the text
    // stays for another try.
    Text1->clear();
}

void DlogRwtype::Command2_Click()
{
    // Without a category to delete the optional is empty and nothing is removed.
    if (const std::optional<Chosen> category = categoryToDelete(QStringLiteral("其他是默认选项，不能删除！")))
        removeCategory(*category);
}
