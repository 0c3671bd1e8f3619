/*
 * Lets the user change one stored purchase: load reads it into the form and remembers its id, and
 * the button sends the shown and the typed entry to the store under that id. A successful load
 * must come first, since m_id is 0 until then.
 */
#include "stock/dlgxgcgd.h"

#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"

#include <QPushButton>

dlgxgcgd::dlgxgcgd() : TradeForm(purchaseTexts(false))
{
    Ui::makeSizable(this);
    connect(Command1, &QPushButton::clicked, this, &dlgxgcgd::Command1_Click);
}

QList<Ui::IdChoice> dlgxgcgd::partyNames()
{
    return StockUi::partyChoices(TradeStore::supplierNames());
}

bool dlgxgcgd::load(qint64 purchaseId)
{
    std::optional<Purchase> p;
    if (!guarded([&] { p = TradeStore::loadPurchase(purchaseId); }, this))
        return false;
    // The read can succeed and still find no row, so this case is told apart from a failed read;
    // either way m_id keeps its old value.
    if (!p)
        return reportGone();
    m_id = purchaseId;
    loadRow(entryOf(*p));
    return true;
}

std::optional<TradeEntry> dlgxgcgd::storedRow()
{
    const std::optional<Purchase> row = TradeStore::loadPurchase(m_id);
    return row ? std::optional<TradeEntry>(entryOf(*row)) : std::nullopt;
}

void dlgxgcgd::Command1_Click()
{
    saveChange(Finance::Expense, TradeStore::purchaseCategory(), purchaseCategoryMissing(),
               TradeStore::purchaseReason(m_id),
               [this](const TradeEntry& shown, const TradeEntry& typed, bool* postingMissing) {
                   return TradeStore::savePurchase(m_id, purchaseOf(shown), purchaseOf(typed), postingMissing,
                                                   picks());
               });
}
