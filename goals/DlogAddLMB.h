#pragma once
// The long-term goal dialogs: "添加长期目标" adds one, "修改长期目标" changes the one it was opened
// for. Both check the same fields in the same order and refresh the long-term list of the
// roles-and-goals window when they close.

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class LongGoalDialog : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* Text1;
    QDateEdit* DTP1;
    QDateEdit* DTP2;
    QLineEdit* Text2;
    QLabel* Label5;
    QPushButton* Command1;

    void Command1_Click();

protected:
    LongGoalDialog(const char* name, const QString& title, const QString& saveCaption, QWidget* parent);
    // Writes the checked input; false when nothing was written.
    virtual bool save(const QString& title, int weight) = 0;
    void closeEvent(QCloseEvent* event) override;
};

class DlogAddLMB : public LongGoalDialog
{
    Q_OBJECT
public:
    explicit DlogAddLMB(QWidget* parent = nullptr);

protected:
    bool save(const QString& title, int weight) override;
};
