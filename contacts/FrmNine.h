#pragma once
// The enneagram self-test: 108 statements about oneself, each agreeing answer one point for the
// statement's type, and the best type named at the end. Nothing is stored.

#include "contacts/Enneagram.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmNine : public QWidget
{
    Q_OBJECT
public:
    explicit FrmNine(QWidget* parent = nullptr);

    // 开始测试: starts (or restarts) at the first statement. While a test runs it reads "不符合" and
    // goes on to the next statement without a point.
    void Command1_Click();
    // 符合: one point for the type of the statement on show, then the next statement.
    void Command2_Click();

    int statementNo() const { return m_statementNo; } // 1..108 while a test runs, 0 before
    bool running() const { return m_running; }
    const Enneagram::Scores& scores() const { return m_scores; }

    QGroupBox* Frame1;
    QPlainTextEdit* RichTextBox1;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void next();
    void showStatement();
    void finish();

    int m_statementNo = 0;
    bool m_running = false;
    Enneagram::Scores m_scores{};
};
