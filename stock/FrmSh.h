#pragma once
// Stock losses: goods that left the stock without a sale. A loss lowers its goods' stock and moves no
// money; the list values each loss at its quantity times the goods' current average cost. For a
// change the user enters the loss anew, selects the row it replaces and clicks "修改": a loss changed
// elsewhere since its row was highlighted is not replaced (the user is told, the typing stays).

#include "stock/GoodsStore.h"
#include "stock/StockDelete.h"

#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class PagedList;
class QPushButton;
class QTreeWidget;

class FrmSh : public QWidget
{
    Q_OBJECT
public:
    FrmSh();
    ~FrmSh() override;

    void ShList();
    // A change made elsewhere: when the rows shown differ from what is stored, the list is read again
    // keeping the user's view.
    void refillKeeping();
    // The same for the category and goods boxes: what each shows stays, a pick that no longer exists
    // marked as gone.
    void followGoods();
    void Combo1_Click();   // category choice: the goods box lists its goods
    void Command1_Click(); // "增加"
    void Command2_Click(); // "修改"
    void Command3_Click(); // "删除"

    QComboBox* Combo1; // category
    QComboBox* Combo2; // goods
    QLineEdit* Text1;  // quantity
    QDateEdit* Dtp1;
    QLineEdit* Text2; // note
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QTreeWidget* ListView1;

private:
    bool checked(Loss& loss);
    StockDelete::Record losses(); // what 删除 and 修改 act on
    void saved(GoodsSave result);
    void takeShownLoss(); // the highlighted row's loss, as it shows it, is the one shown
    // The loss of row `id` as shown: as highlighted, or as the row shows it now.
    std::optional<Loss> shownLoss(qint64 id) const;

    std::unique_ptr<PagedList> m_pages; // the list is read a page at a time as it scrolls
    std::optional<Loss> m_shownLoss;    // the highlighted row's loss when it was highlighted
};
