#pragma once
// The self-test items editor: list, add, modify and delete the items; a click loads an item into
// the boxes.

#include "journal/SelfTestStore.h"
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

class FrmAddCeshi : public QWidget
{
    Q_OBJECT
public:
    explicit FrmAddCeshi(QWidget* parent = nullptr);

    void Fillceshi();
    void Command1_Click(); // 添加
    void Command2_Click(); // 修改
    void Command3_Click(); // 删除
    void ListView1_Click();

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
    QLabel* Label6;
    QLineEdit* Text4;
    QTreeWidget* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    ReportRows::Held* m_held;              // the item the boxes were loaded with
    Ui::ShownRecord<SelfTestItem> m_shown; // what the boxes showed of it
    SelfTestItem typed() const;
    void emptyBoxes(); // no item held
};
