#pragma once
// The budget maker: the budgets of every income and expense category for the current month or
// the next one, with last month's budget and actual sum beside them. Closing it refreshes the
// finance window's budget tab.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ReportRows {
class Held;
}

class DlogAddYS : public QDialog
{
    Q_OBJECT
public:
    explicit DlogAddYS(QWidget* parent = nullptr);

    int ShowYear = 0;
    int ShowMonth = 0;

    void Command2_Click(); // "本月"
    void Command3_Click(); // "下月": the month after the current one
    void Command1_Click(); // "确定" on the income tab
    void Command4_Click(); // "确定" on the expense tab
    void ListView1_Click();
    void ListView2_Click();
    void FillSRYS(QTreeWidget* list, int year, int month);
    void FillZCYS(QTreeWidget* list, int year, int month);

    QLabel* Label3;
    QPushButton* Command2;
    QPushButton* Command3;
    QTabWidget* SSTab1;
    QTreeWidget* ListView1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QLabel* Label2;
    QTreeWidget* ListView2;
    QLineEdit* Text2;
    QPushButton* Command4;
    QLabel* Label4;

protected:
    void done(int result) override;

private:
    ReportRows::Held* heldOf(const QTreeWidget* list) const;
    ReportRows::Held* m_held1; // ListView1's highlight: the item Label2 names
    ReportRows::Held* m_held2; // ListView2's, named by Label4
    void showMonth(int year, int month);
    void fillList(QTreeWidget* list, int kind, int year, int month);
    void enter(QTreeWidget* list, QLineEdit* box, const QString& noRow, const QString& noValue);
};
