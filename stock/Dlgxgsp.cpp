/*
 * Edits one stored goods without writing over changes made elsewhere. load() shows the record
 * through m_shown, which ties each box to one field of Goods. On a save, m_shown works out the
 * edits, the store compares them with the record as shown, and answer() settles the outcome
 * against the record read back. Between those two, follow() refreshes the boxes left untouched at
 * each stock change.
 */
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
    m_shown.add({Text1}, &Goods::spmc, [this](const Goods& g) { Text1->setText(g.spmc); });
    m_shown.add({Combo1}, &Goods::splb, [this](const Goods& g) { Ui::showTypedName(Combo1, g.splb); });
    m_shown.add({Text2}, &Goods::cbj, [this](const Goods& g) {
        Text2->setText(StockFormat::number(g.cbj));
        // Read back from the box, so it is the cost as formatted for display, renewed whenever
        // this box is shown anew.
        m_storedCost = Text2->text();
    });
    m_shown.add({Text3}, &Goods::spsl,
                [this](const Goods& g) { Text3->setText(StockFormat::number(g.spsl)); });
    m_shown.add({Text4}, &Goods::bz, [this](const Goods& g) { Text4->setText(g.bz); });
    connect(&hub(), &RefreshHub::stockChanged, this, &Dlgxgsp::follow);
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
    // A dialog already open is only brought forward and keeps its goods: open on goods 3, it stays
    // on 3 even if row 7 is selected now, and what was typed there remains.
    if (Dlgxgsp* open = Windows::find<Dlgxgsp>()) {
        StockUi::showCentred(open);
        return;
    }
    // Loaded before it is shown, so a goods that cannot be read closes the dialog without it
    // appearing.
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
    // Set only once the goods was read; until then m_id is 0 and follow() does nothing.
    m_id = goodsId;
    m_shown.show(*g, Ui::Follow::All);
    return true;
}

void Dlgxgsp::follow()
{
    if (m_id == 0)
        return;
    guarded(
        [this] {
            // A goods no longer stored leaves the boxes as they are; the save then reports it
            // gone.
            if (const std::optional<Goods> g = GoodsStore::loadGoods(m_id))
                m_shown.show(*g, Ui::Follow::Untouched);
        },
        this);
}

void Dlgxgsp::Command1_Click()
{
    const std::optional<Goods> typed = checked();
    if (!typed)
        return;
    const Ui::Edits<Goods> sent = m_shown.edits(*typed);
    GoodsSave result = GoodsSave::Gone;
    std::optional<Goods> stored;
    if (!guarded(
            [&] {
                result = GoodsStore::saveGoods(m_id, m_shown.shown(), sent.record, categoryId());
                // Read back even when the save was refused, because answer() needs the values
                // stored now.
                stored = GoodsStore::loadGoods(m_id);
            },
            this))
        return;
    if (result == GoodsSave::ChangedSinceShown) {
        m_shown.answer(sent, RecordEdits::Result::ChangedSinceShown, stored, QStringLiteral("商品"), this);
        return;
    }
    // A box typed back over a change made elsewhere had the save write nothing: answer() refuses it.
    if (result == GoodsSave::Done &&
        !m_shown.answer(sent, RecordEdits::Result::Done, stored, QStringLiteral("商品"), this))
        return;
    const bool done = report(result);
    // Done and Gone go on to the announcement and close the dialog; other refusals keep it open
    // with the typing.
    if (!done && result != GoodsSave::Gone)
        return;
    emit hub().stockChanged(); // a gone goods leaves the goods list, and this dialog with nothing to change
    close();
}
