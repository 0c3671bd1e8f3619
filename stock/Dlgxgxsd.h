#pragma once
// Changes the sale it was opened on: the stored sale is reversed and posted anew under the same number,
// with only the boxes the user changed written (TradeForm::saveChange).

#include "stock/TradeForm.h"

class Dlgxgxsd : public TradeForm
{
    Q_OBJECT
public:
    Dlgxgxsd();
    bool load(qint64 saleId); // false (and a message) when the sale is gone
    void Command1_Click();    // "修改销售单"

    QDateEdit* DTP1; // the sale day

protected:
    QList<Ui::IdChoice> partyNames() override;
    std::optional<TradeEntry> storedRow() override;

private:
    qint64 m_id = 0;
};
