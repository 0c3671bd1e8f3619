#pragma once
// Changes the purchase it was opened on: the stored purchase is reversed and posted anew under the
// same number, with only the boxes the user changed written (TradeForm::saveChange).

#include "stock/TradeForm.h"

class dlgxgcgd : public TradeForm
{
    Q_OBJECT
public:
    dlgxgcgd();
    bool load(qint64 purchaseId); // false (and a message) when the purchase is gone
    void Command1_Click();        // "修改采购单"

protected:
    QList<Ui::IdChoice> partyNames() override;
    std::optional<TradeEntry> storedRow() override;

private:
    qint64 m_id = 0;
};
