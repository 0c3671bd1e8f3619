#pragma once
// The questions and answers of one relationship plan, as one text.

#include <QDialog>

class QPlainTextEdit;

class DlogRJFangAn : public QDialog
{
    Q_OBJECT
public:
    explicit DlogRJFangAn(QWidget* parent = nullptr);

    qint64 PlanId = 0;      // the plan to show; set before FillRichTextBox
    void FillRichTextBox(); // the summary of PlanId

    QPlainTextEdit* RichTextBox1;
};
