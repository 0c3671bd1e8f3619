/*
 * Adds a new article to the stock, using the fields and checks of GoodsForm. The category list is
 * filled on opening and again after stockChanged, the signal this dialog also emits once its own
 * save has succeeded.
 */
#include "stock/DlgAddkc.h"

#include "platform/Guarded.h"
#include "stock/Dlgsplb.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QPushButton>

namespace {
const QString kNone = QStringLiteral("未选择");
}

DlgAddkc::DlgAddkc() : GoodsForm("DlgAddkc", QStringLiteral("添加商品"), QStringLiteral("新增商品"))
{
    Command2 =
        Ui::placed(new QPushButton(QStringLiteral("管理商品类别"), this), "Command2", 3960, 690, 1800, 390);
    Ui::noEnterButton(this);
    connect(Command1, &QPushButton::clicked, this, &DlgAddkc::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [] { StockUi::showCentred(Windows::get<Dlgsplb>()); });
    fillCategories();
    // The categories as stored now: a pick follows its category by id (marked when it is gone), typed
    // text stays.
    connect(&hub(), &RefreshHub::stockChanged, this, [this] {
        Ui::whenShown(this, "stockChanged", [this] {
            guarded(
                [this] {
                    // The entry for no category goes in front with id 0, ahead of the stored ones.
                    Ui::refillTypedIdChoices(Combo1,
                                             QList<Ui::IdChoice>{{kNone, 0}} + StockUi::categoryChoices());
                },
                this);
        });
    });
}

void DlgAddkc::fillCategories()
{
    guarded(
        [this] {
            StockUi::fillIds(Combo1, kNone, StockUi::categoryChoices());
            Ui::showTypedName(Combo1, kNone);
        },
        this);
}

void DlgAddkc::Command1_Click()
{
    // No value means that the input did not pass checked(), and the dialog stays open.
    const std::optional<Goods> g = checked();
    if (!g)
        return;
    GoodsSave result = GoodsSave::Gone;
    // report() is reached only if the save ran without failing. When either answers false, the
    // dialog stays open with its input and no change is announced.
    if (!guarded([&] { result = GoodsStore::addGoods(*g, nullptr, categoryId()); }, this) || !report(result))
        return;
    emit hub().stockChanged();
    close();
}
