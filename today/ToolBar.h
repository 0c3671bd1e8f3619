#pragma once
// The today bar "今日任务": a small frameless window that stays on top and lists today's open
// schedule and do-now tasks. Its menu marks a task done, given up or open again, marks the current
// task, or puts the task on a card. It fills when it loads and whenever tasks change elsewhere.

#include <QWidget>

class QLabel;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class ToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    void ShowRw();      // the bar's fill: today's tasks, the first highlighted
    void followTasks(); // tasks changed elsewhere: the rows follow, the user's row or none and scroll stay

    // Rules.
    QMenu* prepareMenu(QTreeWidgetItem* row); // right button on a row; null elsewhere
    void zuomian();
    void wancheng();
    void fangqi();
    void weiwancheng();
    void dangqian();
    qint64 selectedTask() const;

    QLabel* Image2;
    QTreeWidget* ListView1;
    QTimer* Timer1;
    QMenu* zhuangtai;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void changeState(int kind);
    void fillRows();
    bool m_announcing = false; // its own change is being announced: its marks stay
};
