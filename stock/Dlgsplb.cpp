#include "stock/Dlgsplb.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "stock/GoodsStore.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

Dlgsplb::Dlgsplb()
{
    Ui::setUpDialog(this, "Dlgsplb", QStringLiteral("商品类别管理"), 5400, 4800);
    Label1 = Ui::named(StockUi::label(QStringLiteral("商品类别名"), this, 240, 300), "Label1");
    Text1 = placed(new QLineEdit(this), "Text1", 1440, 240, 3600, 330);
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 1440, 720, 1100, 390);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 2700, 720, 1100, 390);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 3960, 720, 1100, 390);
    ListView1 = placed(new QTreeWidget(this), "ListView1", 240, 1260, 4800, 3300);
    Ui::makeReportList(ListView1, {QStringLiteral("商品类别名称")}, {4400});
    Ui::noEnterButton(this);
    connect(Command1, &QPushButton::clicked, this, &Dlgsplb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlgsplb::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Dlgsplb::Command3_Click);
    SplbList();
}

void Dlgsplb::SplbList()
{
    guarded(
        [this] {
            ListView1->clear();
            for (const GoodsCategory& c : GoodsStore::categories())
                ReportRows::add(ListView1, c.id, {c.name});
            ReportRows::selectFirst(ListView1);
        },
        this);
    emit hub().goodsCategoriesRead();
}

bool Dlgsplb::report(CategorySave result)
{
    switch (result) {
    case CategorySave::Done:
        return true;
    case CategorySave::EmptyName:
        msgInfo(QStringLiteral("请输入商品类别名称！"), this);
        break;
    case CategorySave::Exists:
        msgInfo(QStringLiteral("该商品类别名已经存在！"), this);
        break;
    case CategorySave::Gone:
        SplbList();
        break;
    }
    return false;
}

void Dlgsplb::Command1_Click()
{
    CategorySave result = CategorySave::Gone;
    if (!guarded([&] { result = GoodsStore::addCategory(Text1->text()); }, this) || !report(result))
        return;
    Ui::textSaved(this); // Text1 keeps the name just added
    SplbList();
}

void Dlgsplb::Command2_Click()
{
    const qint64 id = ReportRows::selectedId(ListView1);
    if (id == 0)
        return;
    CategorySave result = CategorySave::Gone;
    if (!guarded([&] { result = GoodsStore::renameCategory(id, Text1->text()); }, this) || !report(result))
        return;
    Ui::textSaved(this);
    SplbList();
    emit hub().stockChanged();
}

void Dlgsplb::Command3_Click()
{
    const qint64 id = ReportRows::selectedId(ListView1);
    if (id == 0)
        return;
    guarded([id] { GoodsStore::deleteCategory(id); }, this);
    SplbList();
    ReportRows::highlight(ListView1, 0); // nothing highlighted: a second 删除 deletes nothing
    emit hub().stockChanged();
}
