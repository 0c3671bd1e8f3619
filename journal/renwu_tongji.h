#pragma once
// The weekly task statistics: per quadrant the closed tasks and the time spent on them, and the
// done, given-up and open tasks of a week (to-do tasks count in every week). Computed when the
// window opens and again by "统计" for the dates chosen.

#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;

class renwu_tongji : public QWidget
{
    Q_OBJECT
public:
    explicit renwu_tongji(QWidget* parent = nullptr);

    void Command1_Click(); // 统计

    QDateEdit* DTP1;
    QLabel* Label1;
    QDateEdit* DTP2;
    QPushButton* Command1;
    QPushButton* Command2;
    QTreeWidget* ListView1; // one row per quadrant: closed tasks, time spent
    QLabel* Label2;         // done, given up, open
};
