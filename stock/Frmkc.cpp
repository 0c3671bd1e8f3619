/*
 * Lists goods with their stock value and keeps the total under the list in step with the database.
 * A search copies the boxes into m_name and m_category; the page reader, the total and every
 * refill work from those copies, so text typed but not yet searched changes nothing. The toolbar
 * opens the dialogs or starts a deletion, and both a deletion and the stockChanged signal are
 * wired to refillKeeping().
 */
#include "stock/Frmkc.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "stock/DlgAddkc.h"
#include "stock/Dlgxgsp.h"
#include "stock/FrmSh.h"
#include "stock/GoodsStore.h"
#include "stock/StockDelete.h"
#include "stock/StockFormat.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {
const QString kAllCategories = QStringLiteral("全部类别");
}

// The order of the captions fixes the indexes Toolbar1_ButtonClick() tests, counted from 1, so a
// button put in between shifts the later cases.
Frmkc::Frmkc()
    : StockPage(
          "Frmkc",
          {QStringLiteral("新增商品"), QStringLiteral("修改商品"), QStringLiteral("删除商品"),
           QStringLiteral("商品损耗")},
          {QStringLiteral("xzsp"), QStringLiteral("xgsp"), QStringLiteral("scsp"), QStringLiteral("spsh")})
{
    Label1 = Ui::named(StockUi::label(QStringLiteral("商品名称："), this, 120, 960), "Label1");
    Text1 = placed(new QLineEdit(this), "Text1", 1260, 900, 2400, 330);
    Combo1 = placed(new QComboBox(this), "Combo1", 3840, 900, 2100, 330);
    Combo1->setEditable(true);
    Combo1->setEditText(kAllCategories);
    Command1 = placed(new QPushButton(QStringLiteral("搜索"), this), "Command1", 6120, 870, 1100, 390);
    setListTop(1380);
    Ui::makeReportList(ListView1,
                       {QStringLiteral("商品名（规格）"), QStringLiteral("商品类别"),
                        QStringLiteral("库存数量"), QStringLiteral("平均成本价"), QStringLiteral("总价"),
                        QStringLiteral("备注")},
                       {2200, 1400, 1200, 1300, 1400, 2000});
    Label2 = footerLabel("Label2", 120, 9000);
    m_pages = std::make_unique<PagedList>(ListView1);
    connect(Command1, &QPushButton::clicked, this, &Frmkc::SpList);
    connect(Text1, &QLineEdit::returnPressed, this, &Frmkc::SpList);
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "stockChanged", [this] { refillKeeping(); }); });
    // Comes last because it reads both search boxes and writes through m_pages and Label2.
    SpList();
}

// Defined here because the header only declares PagedList, and unique_ptr needs the full type to
// delete it.
Frmkc::~Frmkc() = default;

namespace {
QStringList cellsOf(const Goods& g)
{
    // In the order of the column titles. The value is rounded to cents per goods, as
    // goodsValueCents() does, so the total equals the sum of the rows.
    return {g.spmc,
            g.splb,
            StockFormat::number(g.spsl),
            StockFormat::number(g.cbj),
            StockFormat::amount(StockFormat::cents(g.value())),
            g.bz};
}
} // namespace

void Frmkc::SpList()
{
    const QString typed = Combo1->currentText();
    m_name = Text1->text();
    // nullopt leaves the category out of the query. An emptied box is not the same: it still
    // filters, by an empty category.
    m_category = typed == kAllCategories ? std::nullopt : std::optional<QString>(typed);
    // The reader holds its own copies, so pages read later while scrolling belong to the same
    // search as the first.
    m_pages->fillRows(
        [name = m_name, category = m_category](const PageKey& after, int limit) {
            return GoodsStore::goods(name, category, limit, after);
        },
        [](const Goods& g) { return ReportRows::make(g.id, cellsOf(g)); });
    guarded([this] { Label2->setText(totalText()); }, this);
}

void Frmkc::refillKeeping()
{
    m_pages->refillIfChanged(); // the search last run, read again when a row shown changed
    guarded([this] { Label2->setText(totalText()); }, this);
}

QString Frmkc::totalText() const
{
    // The total covers every goods found, also those not read into the list yet.
    return QStringLiteral("相关商品库存总计：%1元/人民币")
        .arg(Money::wholeYuan(GoodsStore::goodsValueCents(m_name, m_category)));
}

void Frmkc::Toolbar1_ButtonClick(int index)
{
    // Adding goods needs no row, so it is handled before the checks and works on an empty list.
    if (index == 1) {
        StockUi::showCentred(Windows::get<DlgAddkc>());
        return;
    }
    // Goods that left the list, deleted elsewhere, are said to be gone first.
    if ((index == 2 || index == 3) && StockDelete::saidGone(ListView1, goods(), this))
        return;
    if (!hasRows())
        return;
    switch (index) {
    case 2:
        Dlgxgsp::open(ListView1);
        break;
    case 3:
        DelSp();
        break;
    case 4:
        StockUi::showCentred(Windows::get<FrmSh>());
        break;
    }
}

StockDelete::Record Frmkc::goods()
{
    return {QStringLiteral("商品"), [](qint64 id) { return GoodsStore::loadGoods(id).has_value(); },
            GoodsStore::deleteGoods, [this] { refillKeeping(); }};
}

void Frmkc::DelSp()
{
    StockDelete::highlighted(ListView1, goods(), this); // this list and the loss window follow
}
