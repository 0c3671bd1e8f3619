#include "stock/Dlgxgsp.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "stock/StockFormat.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

Dlgxgsp::Dlgxgsp() : GoodsForm("Dlgxgsp", QStringLiteral("修改商品"), QStringLiteral("修改商品"))
{
    Ui::makeSizable(this);
    Ui::noEnterButton(this);
    connect(Command1, &QPushButton::clicked, this, &Dlgxgsp::Command1_Click);
}

void Dlgxgsp::open(const QTreeWidget* goodsList)
{
    if (goodsList->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("库存内还没有商品！"));
        return;
    }
    const qint64 id = ReportRows::selectedId(goodsList);
    if (id == 0) {
        msgInfo(QStringLiteral("您还未选择要修改的商品！"));
        return;
    }
    if (Dlgxgsp* open = Windows::find<Dlgxgsp>()) {
        StockUi::showCentred(open);
        return;
    }
    auto* dialog = Windows::get<Dlgxgsp>();
    if (dialog->load(id))
        StockUi::showCentred(dialog);
    else
        dialog->close();
}

bool Dlgxgsp::load(qint64 goodsId)
{
    std::optional<Goods> g;
    if (!guarded([&] { g = GoodsStore::loadGoods(goodsId); }, this))
        return false;
    if (!g)
        return report(GoodsSave::Gone);
    m_id = goodsId;
    Text1->setText(g->spmc);
    Combo1->setEditText(g->splb);
    Text2->setText(StockFormat::number(g->cbj));
    m_storedCost = Text2->text();
    Text3->setText(StockFormat::number(g->spsl));
    Text4->setText(g->bz);
    m_loaded = shown();
    return true;
}

void Dlgxgsp::Command1_Click()
{
    std::optional<Goods> g = checked();
    if (!g)
        return;
    g->id = m_id;
    GoodsSave result = GoodsSave::Gone;
    if (!guarded([&] { result = GoodsStore::saveGoods(*g, m_loaded); }, this) || !report(result))
        return;
    emit hub().stockChanged();
    close();
}
