/*
 * Fits TradeForm to entering sales: it supplies the sale texts, the customer names and the store
 * call that adds the sale, and announces the stock change once that is posted.
 */
#include "stock/Dlogtjxsd.h"

#include "finance/PostingStore.h"
#include "stock/StockUi.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QPushButton>

Dlogtjxsd::Dlogtjxsd() : TradeForm(saleTexts(true)), DTP1(Dtp1)
{
    connect(Command1, &QPushButton::clicked, this, &Dlogtjxsd::Command1_Click);
    loadEntry();
    // Begins on the first entry; an empty list is left alone.
    if (Combo4->count() > 0)
        Combo4->setCurrentIndex(0);
}

QList<Ui::IdChoice> Dlogtjxsd::partyNames()
{
    return StockUi::partyChoices(TradeStore::customerNames());
}

void Dlogtjxsd::Command1_Click()
{
    const std::optional<TradeEntry> entry = checked();
    if (!entry || !post(Finance::Income, TradeStore::saleCategory(), saleCategoryMissing(),
                        [&] { return TradeStore::addSale(saleOf(*entry), nullptr, picks()); }))
        return;
    savedEntry();
    emit hub().stockChanged();
}
