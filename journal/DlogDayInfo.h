#pragma once
// The day review: the tasks planned for a day with their role, timed work and category and the total
// time worked; the day's income and expense with their sums; and the day log. It only reads.

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
struct DayTask;
struct MoneyRecord;

class DlogDayInfo : public QWidget
{
    Q_OBJECT
public:
    explicit DlogDayInfo(QWidget* parent = nullptr);

    // The home window's "往日回顾": the default instance shown on `day` and filled.
    static DlogDayInfo* showDay(const QDate& day);

    // Each refills one view for the day in DTPicker1.
    void FillRw();
    void FillShouRu();
    void FillZhichu();
    void FillRizhi();
    // Picking a day: the caption and every view follow it.
    void DTPicker1_Change();

    QDateEdit* DTPicker1;
    QTabWidget* SSTab1;
    QTreeWidget* ListView1;
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* Frame1;
    QTreeWidget* ListView2;
    QGroupBox* Frame2;
    QTreeWidget* ListView3;
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command1; // 每日回顾
    QPushButton* Command2; // 一周任务统计

private:
    // One money tab: the records of `kind` in `list`, their sum in `frame`'s caption.
    void fillMoney(int kind, QTreeWidget* list, QGroupBox* frame, const QString& caption);
    // The same for a change made elsewhere, keeping the user's view of the list.
    void followMoney(int kind, QTreeWidget* list, QGroupBox* frame, const QString& caption);
    bool readMoney(int kind, QList<MoneyRecord>* records);
    void addMoneyRows(const QList<MoneyRecord>& records, QTreeWidget* list, QGroupBox* frame,
                      const QString& caption);
    void followTasks();
    void addTaskRows(const QList<DayTask>& tasks);
};
