#pragma once
// The daily review: one day's morning-journal answers, its day log and its closed tasks. Filled
// when it opens and whenever the day changes; it changes no data.

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;

class FrmHG : public QWidget
{
    Q_OBJECT
public:
    explicit FrmHG(QWidget* parent = nullptr);

    // The three views, for the day in DTP1.
    void FillMorningNotes();
    void FillDayLog();
    void FillClosedTasks();

    QWidget* Picture1;
    QLabel* Label1;
    QDateEdit* DTP1;
    QGroupBox* Frame1;
    QPlainTextEdit* RichTextBox1;
    QGroupBox* Frame2;
    QPlainTextEdit* RichTextBox2;
    QGroupBox* Frame3;
    QTreeWidget* ListView1;

private:
    void fillAll();
};
