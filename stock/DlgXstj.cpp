/*
 * Gathers the conditions of a sales search into one SaleQuery and hands it out through `found`;
 * the sales themselves are not read here. The constructor fills the boxes from the stores, the
 * category box before the goods box, because the goods listed depend on the category shown. Later
 * changes to stock or accounts refill the boxes through followGoods() and followAccounts().
 * Pressing the button checks the main window and the sale number, emits the query and closes the
 * dialog.
 */
#include "stock/DlgXstj.h"

#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "stock/Frmxs.h"
#include "stock/GoodsStore.h"
#include "stock/StockUi.h"
#include "stock/TradeStore.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Ui::placed;

namespace {

const QString kNoChoice = QStringLiteral("不作选择");

// The condition is the text of the box, not the id of a row: "不作选择" gives nullopt, which leaves
// the search open on that point.
std::optional<QString> condition(const QComboBox* box)
{
    // A name no longer stored still finds the sales that kept it.
    const QString text = Ui::choiceText(box);
    return text == kNoChoice ? std::nullopt : std::optional<QString>(text);
}

} // namespace

DlgXstj::DlgXstj()
{
    Ui::setUpDialog(this, "DlgXstj", QStringLiteral("销售统计"), 6600, 3900);
    Ui::makeSizable(this);
    StockUi::label(QStringLiteral("统计时间："), this, 240, 300);
    Dtp1 = placed(new QDateEdit(this), "Dtp1", 1440, 240, 2000, 330);
    StockUi::label(QStringLiteral("至"), this, 3570, 300, 300);
    Dtp2 = placed(new QDateEdit(this), "Dtp2", 3960, 240, 2000, 330);
    Ui::setUpDateBox(Dtp1);
    Ui::setUpDateBox(Dtp2);
    StockUi::label(QStringLiteral("销售编号："), this, 240, 780);
    Text1 = placed(new QLineEdit(this), "Text1", 1440, 720, 2000, 330);
    StockUi::label(QStringLiteral("商品类别："), this, 240, 1260);
    Combo1 = placed(new QComboBox(this), "Combo1", 1440, 1200, 2000, 330);
    StockUi::label(QStringLiteral("商品名称："), this, 3600, 1260, 1100);
    Combo2 = placed(new QComboBox(this), "Combo2", 4680, 1200, 1680, 330);
    StockUi::label(QStringLiteral("支出帐户："), this, 240, 1740);
    Combo3 = placed(new QComboBox(this), "Combo3", 1440, 1680, 2000, 330);
    StockUi::label(QStringLiteral("客   户："), this, 3600, 1740, 1100);
    Combo4 = placed(new QComboBox(this), "Combo4", 4680, 1680, 1680, 330);
    Ui::makeTypedIdChoice(Combo4);
    Command1 = placed(new QPushButton(QStringLiteral("搜索统计"), this), "Command1", 1440, 2460, 1500, 420);
    Ui::noEnterButton(this);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &DlgXstj::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &DlgXstj::Command1_Click);

    Dtp2->setDate(Clock::today());
    // Thirty days back from today: on 31 March the range offered begins on 1 March.
    Dtp1->setDate(Clock::today().addDays(-30));
    guarded(
        [this] {
            StockUi::fillIds(Combo1, kNoChoice, StockUi::categoryChoices());
            StockUi::fillIds(Combo3, kNoChoice, StockUi::accountChoices());
            StockUi::fillIds(Combo4, kNoChoice, StockUi::partyChoices(TradeStore::customerNames()));
        },
        this);
    // Filling a box in code does not emit `activated`, so the goods box gets its first list by
    // this direct call, made once Combo1 has its entries.
    Combo1_Click();
    // The names stored now; what each box shows, picked or typed, stays.
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "stockChanged", [this] { followGoods(); }); });
    connect(&hub(), &RefreshHub::moneyChanged, this,
            [this] { Ui::whenShown(this, "moneyChanged", [this] { followAccounts(); }); });
}

void DlgXstj::followGoods()
{
    guarded(
        [this] {
            // The category box goes first: refillGoods() is given Combo1 to find out which
            // category's goods to list.
            Ui::refillIdChoices(Combo1, QList<Ui::IdChoice>{{kNoChoice, 0}} + StockUi::categoryChoices());
            StockUi::refillGoods(Combo2, kNoChoice, Combo1, kNoChoice);
            // The names typed before: a pick follows its row, typed text stays.
            Ui::refillTypedIdChoices(Combo4, QList<Ui::IdChoice>{{kNoChoice, 0}} +
                                                 StockUi::partyChoices(TradeStore::customerNames()));
        },
        this);
}

void DlgXstj::followAccounts()
{
    guarded(
        [this] {
            Ui::refillIdChoices(Combo3, QList<Ui::IdChoice>{{kNoChoice, 0}} + StockUi::accountChoices());
        },
        this);
}

void DlgXstj::Combo1_Click()
{
    StockUi::fillGoods(Combo2, kNoChoice, condition(Combo1), this);
}

void DlgXstj::Command1_Click()
{
    // Without a visible Frmxs the search ends before any box is read: `found` is not emitted and
    // the dialog closes.
    if (!Windows::visible<Frmxs>()) {
        msgInfo(QStringLiteral("程序主窗口已被关闭，无法继续！"), this);
        close();
        return;
    }
    // The number starts out as `{}` and stays so when Text1 is empty; the other fields are taken
    // from the boxes as they stand.
    SaleQuery q{Dtp1->date(),      Dtp2->date(),     {}, condition(Combo1), condition(Combo2),
                condition(Combo3), condition(Combo4)};
    if (!Text1->text().isEmpty()) {
        bool ok = false;
        q.id = Text1->text().toLongLong(&ok);
        // Text such as "12a", or a number too large for 64 bits, clears `ok`; the dialog then
        // stays open with all its boxes as they were.
        if (!ok) {
            msgInfo(QStringLiteral("销售编号只能输入数字！"), this);
            return;
        }
    }
    emit found(q);
    close();
}
