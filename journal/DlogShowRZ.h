#pragma once
// Shows the morning journal's answers of today, as the journal composed them.

#include <QWidget>

class QPlainTextEdit;

class DlogShowRZ : public QWidget
{
    Q_OBJECT
public:
    explicit DlogShowRZ(QWidget* parent = nullptr);

    QPlainTextEdit* RichTextBox1;
};
