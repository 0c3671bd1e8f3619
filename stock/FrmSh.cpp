/*
 * Enters stock losses and lists the stored ones. The boxes and the list are independent:
 * highlighting a row does not fill the boxes but keeps the loss it showed in m_shownLoss, which a
 * change is later checked against. Adding and changing both run through checked(), then the store,
 * then saved(), where the result decides how the list is read again. Deleting is left to
 * StockDelete, working on the record that losses() describes. A stock change announced elsewhere
 * refreshes both the list and the boxes.
 */
#include "stock/FrmSh.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "platform/WindowEffects.h"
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

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {
const QString kChooseCategory = QStringLiteral("选择类别");
const QString kChooseGoods = QStringLiteral("选择商品");
} // namespace

FrmSh::FrmSh()
{
    setObjectName(QStringLiteral("FrmSh"));
    // Closing the window deletes it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("商品损耗"));
    WindowEffects::fixedSingleFrame(this, Ui::twipsRect(0, 0, 8400, 5700).size());
    StockUi::label(QStringLiteral("损耗商品："), this, 240, 300);
    Combo1 = placed(new QComboBox(this), "Combo1", 1320, 240, 1800, 330);
    Combo2 = placed(new QComboBox(this), "Combo2", 3240, 240, 2100, 330);
    StockUi::label(QStringLiteral("损耗数量："), this, 240, 780);
    Text1 = placed(new QLineEdit(this), "Text1", 1320, 720, 1800, 330);
    StockUi::label(QStringLiteral("损耗日期："), this, 3360, 780);
    Dtp1 = placed(new QDateEdit(this), "Dtp1", 4440, 720, 1800, 330);
    Ui::setUpDateBox(Dtp1);
    StockUi::label(QStringLiteral("损耗备注："), this, 240, 1260);
    Text2 = placed(new QLineEdit(this), "Text2", 1320, 1200, 4920, 330);
    Command1 = placed(new QPushButton(QStringLiteral("增加"), this), "Command1", 6600, 180, 1200, 390);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 6600, 660, 1200, 390);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 6600, 1140, 1200, 390);
    ListView1 = placed(new QTreeWidget(this), "ListView1", 240, 1740, 7920, 3720);
    Ui::makeReportList(ListView1,
                       {QStringLiteral("损耗商品名称"), QStringLiteral("商品类别"),
                        QStringLiteral("损耗数量"), QStringLiteral("填损日期"), QStringLiteral("损失金额")},
                       {2000, 1500, 1200, 1400, 1400});
    m_pages = std::make_unique<PagedList>(ListView1);
    Ui::noEnterButton(this);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &FrmSh::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmSh::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmSh::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmSh::Command3_Click);
    // The loss 修改 replaces is the one the row showed when the user highlighted it (or clicked it
    // again); a refill that follows a change made elsewhere does not make that change seen.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &FrmSh::takeShownLoss);
    connect(ListView1, &QTreeWidget::itemClicked, this, &FrmSh::takeShownLoss);
    // A change made elsewhere reads the losses and the boxes' entries again keeping the user's view
    // and picks.
    connect(&hub(), &RefreshHub::stockChanged, this, [this] {
        Ui::whenShown(this, "stockChanged", [this] {
            refillKeeping();
            followGoods();
        });
    });

    Dtp1->setDate(Clock::today());
    guarded([this] { StockUi::fillIds(Combo1, kChooseCategory, StockUi::categoryChoices()); }, this);
    // `activated` comes only from the user, so the goods box is filled by calling the handler,
    // after the categories are in place.
    Combo1_Click();
    ShList();
}

void FrmSh::Combo1_Click()
{
    const QString category = Combo1->currentText();
    // The prompt "选择类别" is an entry of the box but no category, so it is passed on as nullopt.
    StockUi::fillGoods(Combo2, kChooseGoods,
                       category == kChooseCategory ? std::nullopt : std::optional<QString>(category), this);
}

void FrmSh::followGoods()
{
    guarded(
        [this] {
            // Categories first: refillGoods() works from what Combo1 shows.
            Ui::refillIdChoices(Combo1,
                                QList<Ui::IdChoice>{{kChooseCategory, 0}} + StockUi::categoryChoices());
            StockUi::refillGoods(Combo2, kChooseGoods, Combo1, kChooseCategory);
        },
        this);
}

// Defined here, where PagedList is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
FrmSh::~FrmSh() = default;

namespace {
QStringList cellsOf(const Loss& l)
{
    return {l.spmc, l.splb, StockFormat::number(l.shsl), displayDate(l.shrq),
            StockFormat::amount(StockFormat::cents(l.value))};
}

// Every field of the loss a row shows, its note included, kept beside its cells: a change of any of
// them elsewhere refills the row.
constexpr int kLossColumn = 1;

QTreeWidgetItem* rowOf(const Loss& l)
{
    QTreeWidgetItem* row = ReportRows::make(l.id, cellsOf(l));
    // The raw values are kept, not the formatted cells, so lossOf() gets back the exact quantity
    // and date. Their order must match the indexes lossOf() reads.
    row->setData(kLossColumn, Qt::UserRole, QVariantList{l.spmc, l.splb, l.shsl, l.shrq, l.bz});
    return row;
}

std::optional<Loss> lossOf(const QTreeWidgetItem* row)
{
    if (!row)
        return std::nullopt;
    const QVariantList v = row->data(kLossColumn, Qt::UserRole).toList();
    // A row without this record yields an empty list, and so no loss, instead of one with blank
    // fields.
    if (v.size() != 5)
        return std::nullopt;
    // The row's record does not carry the last two fields, so they are filled with 0 and `{}`; do
    // not take the loss's value from here.
    return Loss{ReportRows::id(row),
                v[0].toString(),
                v[1].toString(),
                v[2].toDouble(),
                v[3].toDate(),
                v[4].toString(),
                0,
                {}};
}
} // namespace

void FrmSh::ShList()
{
    m_pages->fillRows([](const PageKey& after, int limit) { return GoodsStore::losses(limit, after); },
                      rowOf);
    // Taken explicitly, so m_shownLoss matches the fresh list whether or not the refill emitted a
    // selection signal.
    takeShownLoss();
}

void FrmSh::takeShownLoss()
{
    m_shownLoss = lossOf(ReportRows::selected(ListView1));
}

std::optional<Loss> FrmSh::shownLoss(qint64 id) const
{
    // The remembered loss wins over the row. If it was highlighted with quantity 3 and a refill
    // now shows 5, this still returns 3, and the store can tell that the loss changed in between.
    if (m_shownLoss && m_shownLoss->id == id)
        return m_shownLoss;
    return lossOf(ReportRows::rowOf(ListView1, id));
}

void FrmSh::refillKeeping()
{
    m_pages->refillIfChanged();
}

bool FrmSh::checked(Loss& loss)
{
    // Parsed here but reported last, so the messages follow the order of the boxes: category,
    // goods, quantity.
    const std::optional<double> quantity = StockUi::number(Text1->text());
    if (StockUi::saysGone(Combo1, Combo2, this))
        return false;
    if (Combo1->currentText() == kChooseCategory) {
        msgInfo(QStringLiteral("请选择损耗商品的种类"), this);
        return false;
    }
    if (Combo2->currentText() == kChooseGoods) {
        msgInfo(QStringLiteral("请选择损耗的商品"), this);
        return false;
    }
    if (!quantity) {
        msgInfo(QStringLiteral("损耗数量不能为空或数字以外字符！"), this);
        return false;
    }
    // `loss` is written only after every check has passed; a refusal leaves it untouched.
    loss.splb = Combo1->currentText();
    loss.spmc = Combo2->currentText();
    loss.shsl = *quantity;
    loss.shrq = Dtp1->date();
    loss.bz = Text2->text();
    return true;
}

void FrmSh::saved(GoodsSave result)
{
    switch (result) {
    case GoodsSave::Done:
        ShList();                  // the user's own save: the list afresh, its first row highlighted
        emit hub().stockChanged(); // the goods list
        return;
    case GoodsSave::Gone:
        // One text serves both cases, as an addition can find its goods gone and a change its
        // goods or its loss.
        msgInfo(QStringLiteral("该商品或损耗记录已经不存在！"), this);
        refillKeeping(); // the gone row leaves; nothing else moves
        return;
    case GoodsSave::ChangedSinceShown:
        // The typing stays; the row shows the loss as stored now, which a 修改 then replaces.
        msgInfo(Ui::changedSinceShownText(QStringLiteral("损耗记录")), this);
        refillKeeping();
        // Must follow the refill: taken earlier, it would remember the old values again and the
        // next 修改 would be refused once more.
        takeShownLoss();
        return;
    default:
        return;
    }
}

void FrmSh::Command1_Click()
{
    Loss loss;
    if (!checked(loss))
        return;
    GoodsSave result = GoodsSave::Gone;
    // When the store call fails, guarded() returns false and saved() is skipped, so the initial
    // Gone is not reported as a result. The id of the chosen goods goes along with the name held
    // in `loss`.
    if (guarded([&] { result = GoodsStore::addLoss(loss, nullptr, StockUi::chosenId(Combo2)); }, this))
        saved(result);
}

void FrmSh::Command2_Click()
{
    // Asked before the boxes are checked, so the user is not sent to correct entries for a loss
    // that has already gone.
    if (StockDelete::saidGone(ListView1, losses(), this))
        return;
    const qint64 id = ReportRows::selectedId(ListView1);
    Loss loss;
    // With no row highlighted this ends without a message.
    if (id == 0 || !checked(loss))
        return;
    const std::optional<Loss> shown = shownLoss(id);
    // Without the loss as shown there is nothing to compare the stored one with, so nothing is
    // saved.
    if (!shown)
        return;
    GoodsSave result = GoodsSave::Gone;
    if (guarded([&] { result = GoodsStore::saveLoss(id, *shown, loss, StockUi::chosenId(Combo2)); }, this))
        saved(result);
}

StockDelete::Record FrmSh::losses()
{
    // Both 修改 and 删除 use this record, which keeps their wording, their existence test and their
    // refresh the same.
    return {QStringLiteral("损耗记录"), GoodsStore::lossExists, GoodsStore::deleteLoss,
            [this] { refillKeeping(); }};
}

void FrmSh::Command3_Click()
{
    StockDelete::highlighted(ListView1, losses(), this);
}
