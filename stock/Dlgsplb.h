#pragma once
// The goods categories: add, rename and delete (a category goes with its goods). A rename carries
// into the goods, purchases, sales and losses of the category.

#include "stock/GoodsStore.h"
#include "ui/EntryList.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class Dlgsplb : public QDialog
{
    Q_OBJECT
public:
    Dlgsplb();

    void SplbList(); // fills the list afresh, its first row highlighted
    // A change made elsewhere: the list reads the categories again, keeping the highlight or none.
    void followCategories();
    void Command1_Click(); // "添加"
    void Command2_Click(); // "修改": the selected category gets the typed name
    void Command3_Click(); // "删除"

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QTreeWidget* ListView1;

private:
    // False after the message of a refused save; a category `id` gone leaves the list.
    bool report(CategorySave result, qint64 id);
    // After a save of its own: the list afresh, the category saved highlighted.
    void saved(qint64 id);
    qint64 chosenCategory(); // the highlighted row's id; 0 when none is (a gone one said so)

    Ui::ShownRecord<GoodsCategory> m_shown; // the highlighted category; Text1 never shows its name
    std::unique_ptr<Ui::EntryList<GoodsCategory>> m_entries;
};
