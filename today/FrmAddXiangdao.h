#pragma once
// Maintains the home window's guide content: daily maxims, growth challenges and tutorial entries,
// listed by kind and order number; add at a number, change and move within a kind, delete.

#include "today/GuideContentStore.h"
#include "ui/ShownBoxes.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
namespace ReportRows {
class Held;
}

class FrmAddXiangdao : public QWidget
{
    Q_OBJECT
public:
    explicit FrmAddXiangdao(QWidget* parent = nullptr);

    void FillGuideList();
    void ListView1_Click();
    void Command1_Click(); // 添加
    void Command2_Click(); // 修改
    void Command3_Click(); // 删除

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QComboBox* Combo1;
    QLabel* Label3;
    QPlainTextEdit* RichTextBox1;
    QLabel* Label4;
    QLineEdit* Text2;
    QLabel* Label5;
    QLineEdit* Text3;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QTreeWidget* ListView1;

private:
    // The boxes as an entry; nullopt (after a message) when the order number is not a whole number.
    std::optional<GuideEntry> typed();
    void clearBoxes(); // after an add: ready for the next entry of the same kind
    void emptyBoxes(); // an entry let go

    ReportRows::Held* m_held;            // the entry loaded into the boxes
    Ui::ShownRecord<GuideEntry> m_shown; // what the boxes showed of it
};
