#pragma once
// Enters sales one after another: each save posts the sale and the dialog stays open with its
// fields, ready for the next ("继续添加"), until "结束添加".

#include "stock/TradeForm.h"

class Dlogtjxsd : public TradeForm
{
    Q_OBJECT
public:
    Dlogtjxsd();
    void Command1_Click(); // "添加销售单" / "继续添加"

    QDateEdit* DTP1; // the sale day

protected:
    QList<Ui::IdChoice> partyNames() override;
};
