/*
 * Fits TradeForm to purchases: it supplies the purchase texts, the supplier names and the store
 * call that adds the purchase, and announces the stock change once that is posted.
 */
#include "stock/Dlgcgtd.h"

#include "finance/PostingStore.h"
#include "stock/StockUi.h"
#include "ui/RefreshHub.h"

#include <QPushButton>

Dlgcgtd::Dlgcgtd() : TradeForm(purchaseTexts(true))
{
    connect(Command1, &QPushButton::clicked, this, &Dlgcgtd::Command1_Click);
    loadEntry();
}

QList<Ui::IdChoice> Dlgcgtd::partyNames()
{
    return StockUi::partyChoices(TradeStore::supplierNames());
}

void Dlgcgtd::Command1_Click()
{
    const std::optional<TradeEntry> entry = checked();
    // post() runs only on an entry that passed checked(), so `*entry` is never read empty.
    if (!entry || !post(Finance::Expense, TradeStore::purchaseCategory(), purchaseCategoryMissing(),
                        [&] { return TradeStore::addPurchase(purchaseOf(*entry), nullptr, picks()); }))
        return;
    savedEntry();
    emit hub().stockChanged();
}
