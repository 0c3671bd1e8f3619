/*
 * Fits TradeForm's change path to sales: load() puts one stored sale into the boxes, storedRow()
 * reads that sale again, and a click gives saveChange() the call that stores it.
 */
#include "stock/Dlgxgxsd.h"

#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"

#include <QPushButton>

Dlgxgxsd::Dlgxgxsd() : TradeForm(saleTexts(false)), DTP1(Dtp1)
{
    Ui::makeSizable(this);
    connect(Command1, &QPushButton::clicked, this, &Dlgxgxsd::Command1_Click);
}

QList<Ui::IdChoice> Dlgxgxsd::partyNames()
{
    return StockUi::partyChoices(TradeStore::customerNames());
}

bool Dlgxgxsd::load(qint64 saleId)
{
    std::optional<Sale> s;
    if (!guarded([&] { s = TradeStore::loadSale(saleId); }, this))
        return false;
    if (!s)
        return reportGone();
    // Set only for a sale that was found; storedRow() and the save both work on this number.
    m_id = saleId;
    loadRow(entryOf(*s));
    return true;
}

std::optional<TradeEntry> Dlgxgxsd::storedRow()
{
    const std::optional<Sale> row = TradeStore::loadSale(m_id);
    return row ? std::optional<TradeEntry>(entryOf(*row)) : std::nullopt;
}

void Dlgxgxsd::Command1_Click()
{
    saveChange(Finance::Income, TradeStore::saleCategory(), saleCategoryMissing(),
               TradeStore::saleReason(m_id),
               [this](const TradeEntry& shown, const TradeEntry& typed, bool* postingMissing) {
                   // The store receives the sale as shown beside the sale as typed, under the same
                   // m_id.
                   return TradeStore::saveSale(m_id, saleOf(shown), saleOf(typed), postingMissing, picks());
               });
}
