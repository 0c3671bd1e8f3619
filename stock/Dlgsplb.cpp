#include "stock/Dlgsplb.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "stock/GoodsStore.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/WhenShown.h"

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
    // Categories changed elsewhere: the list follows, keeping the highlight or none.
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "stockChanged", [this] { followCategories(); }); });
    m_entries = std::make_unique<Ui::EntryList<GoodsCategory>>(ListView1, m_shown, Text1);
    SplbList();
}

void Dlgsplb::SplbList()
{
    followCategories();
    ReportRows::selectFirst(ListView1);
}

void Dlgsplb::followCategories()
{
    QList<GoodsCategory> rows;
    if (guarded([&] { rows = GoodsStore::categories(); }, this))
        m_entries->follow(rows, [](const GoodsCategory& c) { return QStringList{c.name}; });
}

void Dlgsplb::saved(qint64 id)
{
    followCategories();
    ReportRows::highlight(ListView1, id);
    m_entries->answered();
    Ui::textSaved(this); // Text1 keeps the name just saved
    emit hub().stockChanged();
}

qint64 Dlgsplb::chosenCategory()
{
    return ReportRows::chosenId(ListView1, Ui::goneText(QStringLiteral("商品类别")), GoodsStore::hasCategory,
                                this);
}

bool Dlgsplb::report(CategorySave result, qint64 id)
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
        // Its row leaves with nothing highlighted in its place: a second click acts on nothing; what
        // was typed stays.
        msgInfo(Ui::goneText(QStringLiteral("商品类别")), this);
        if (id == m_entries->target())
            m_entries->letGoKeepingTyping();
        else
            ReportRows::remove(ReportRows::rowOf(ListView1, id), ReportRows::NothingHighlighted);
        followCategories();
        break;
    case CategorySave::ChangedSinceShown:
        // The list shows the name it bears now; the typed name stays for a second 修改.
        msgInfo(Ui::changedSinceShownText(QStringLiteral("商品类别")), this);
        followCategories();
        break;
    }
    return false;
}

void Dlgsplb::Command1_Click()
{
    CategorySave result = CategorySave::Gone;
    qint64 id = 0;
    if (!guarded([&] { result = GoodsStore::addCategory(Text1->text(), &id); }, this) || !report(result, 0))
        return;
    saved(id);
}

void Dlgsplb::Command2_Click()
{
    // The highlighted category, or one deleted elsewhere under the typing; with neither, a row let go
    // while highlighted is said gone.
    const qint64 id = m_entries->target();
    if (id == 0) {
        chosenCategory();
        return;
    }
    // The name the user saw while typing: a rename made elsewhere meanwhile is not written over.
    CategorySave result = CategorySave::Gone;
    if (!guarded([&] { result = GoodsStore::renameCategory(id, m_entries->renamedFrom(), Text1->text()); },
                 this))
        return;
    if (report(result, id))
        saved(id);
    else if (result != CategorySave::Gone)
        m_entries->answered(); // the name listed now is the one the next rename replaces
}

void Dlgsplb::Command3_Click()
{
    const qint64 id = chosenCategory();
    const QTreeWidgetItem* row = ReportRows::rowOf(ListView1, id);
    if (id == 0 || !row)
        return;
    // Renamed elsewhere since it was listed: nothing is deleted (its goods go with it).
    CategorySave result = CategorySave::Gone;
    if (!guarded([&] { result = GoodsStore::deleteCategory(id, row->text(1)); }, this) || !report(result, id))
        return;
    // Nothing highlighted: a second 删除 deletes nothing; the arrow keys go on from the gap.
    ReportRows::remove(ReportRows::rowOf(ListView1, id), ReportRows::NothingHighlighted);
    emit hub().stockChanged();
}
