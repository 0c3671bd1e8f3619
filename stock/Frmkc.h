#pragma once
// The stock window, the frame's first list window: goods with their stock, average cost and value,
// searched by a part of the name and a category typed in, with the total stock value under the list.

#include "stock/StockDelete.h"
#include "stock/StockPage.h"

#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PagedList;

class Frmkc : public StockPage
{
    Q_OBJECT
public:
    Frmkc();
    ~Frmkc() override;

    void SpList(); // refills the list by the search boxes and sets the total
    // A change made elsewhere: when the rows shown differ from what is stored, the list is read again
    // for the search last run, keeping the user's view (highlighted row or none, scroll); the total
    // comes up to date. The boxes' unsearched text plays no part.
    void refillKeeping();
    void Toolbar1_ButtonClick(int index) override;

    QLabel* Label1;
    QLineEdit* Text1;  // part of a goods name
    QComboBox* Combo1; // category as typed; "全部类别" is every category
    QPushButton* Command1;
    QLabel* Label2; // total stock value

private:
    void DelSp();
    StockDelete::Record goods(); // what 删除 and 修改 act on
    QString totalText() const;   // throws DbError

    // The search last run: what a refill reads again.
    QString m_name;
    std::optional<QString> m_category;

    std::unique_ptr<PagedList> m_pages; // the list is read a page at a time as it scrolls
};
