#include "stock/Dlgxgxsd.h"

#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"

#include <QPushButton>

Dlgxgxsd::Dlgxgxsd() : TradeForm(saleTexts(false)), DTP1(Dtp1)
{
    Ui::makeSizable(this);
    connect(Command1, &QPushButton::clicked, this, &Dlgxgxsd::Command1_Click);
}

QStringList Dlgxgxsd::partyNames()
{
    return TradeStore::customers();
}

bool Dlgxgxsd::load(qint64 saleId)
{
    std::optional<Sale> s;
    if (!guarded([&] { s = TradeStore::loadSale(saleId); }, this))
        return false;
    if (!s)
        return reportGone();
    m_id = saleId;
    loadRow(entryOf(*s));
    return true;
}

void Dlgxgxsd::Command1_Click()
{
    const std::optional<TradeEntry> entry = checked();
    bool postingMissing = false;
    if (!entry || !post(Finance::Income, TradeStore::saleCategory(), saleCategoryMissing(),
                        [&] { return TradeStore::saveSale(m_id, saleOf(*entry), &postingMissing); }))
        return;
    if (postingMissing)
        msgInfo(postingNotFound(TradeStore::saleReason(m_id)), this);
    emit hub().stockChanged();
    close();
}
