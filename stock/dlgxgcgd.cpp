#include "stock/dlgxgcgd.h"

#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"

#include <QPushButton>

dlgxgcgd::dlgxgcgd() : TradeForm(purchaseTexts(false))
{
    Ui::makeSizable(this);
    connect(Command1, &QPushButton::clicked, this, &dlgxgcgd::Command1_Click);
}

QStringList dlgxgcgd::partyNames()
{
    return TradeStore::suppliers();
}

bool dlgxgcgd::load(qint64 purchaseId)
{
    std::optional<Purchase> p;
    if (!guarded([&] { p = TradeStore::loadPurchase(purchaseId); }, this))
        return false;
    if (!p)
        return reportGone();
    m_id = purchaseId;
    loadRow(entryOf(*p));
    return true;
}

void dlgxgcgd::Command1_Click()
{
    const std::optional<TradeEntry> entry = checked();
    bool postingMissing = false;
    if (!entry || !post(Finance::Expense, TradeStore::purchaseCategory(), purchaseCategoryMissing(),
                        [&] { return TradeStore::savePurchase(m_id, purchaseOf(*entry), &postingMissing); }))
        return;
    if (postingMissing)
        msgInfo(postingNotFound(TradeStore::purchaseReason(m_id)), this);
    emit hub().stockChanged();
    close();
}
