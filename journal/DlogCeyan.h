#pragma once
// The self-test review: every item with its scores in three runs side by side, oldest on the left,
// moving back one run at a time. The entry to a new run and to the items editor.

#include <QDate>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

class DlogCeyan : public QWidget
{
    Q_OBJECT
public:
    explicit DlogCeyan(QWidget* parent = nullptr);

    // Shows the newest three runs.
    void TableHead();
    // Fills the score cells and icons of the runs whose days head the date columns.
    void FillCur();

    void Command1_Click(); // 向前比较
    void Command2_Click(); // 回到当前
    void Command3_Click(); // 开始自测
    void Command4_Click(); // 题目管理

    // The run day of each date column (list columns 2, 3, 4); invalid while a column has no caption.
    QDate RunDay[3];

    QLabel* Label1;
    QTreeWidget* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    void fillItems();
    void setRunDay(int column, const QDate& day);
};
