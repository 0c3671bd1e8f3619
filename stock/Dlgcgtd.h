#pragma once
// Enters purchases one after another: each save posts the purchase and the dialog stays open with its
// fields, ready for the next ("继续添加"), until "结束添单".

#include "stock/TradeForm.h"

class Dlgcgtd : public TradeForm
{
    Q_OBJECT
public:
    Dlgcgtd();
    void Command1_Click(); // "添加采购单" / "继续添加"

protected:
    QList<Ui::IdChoice> partyNames() override;
};
