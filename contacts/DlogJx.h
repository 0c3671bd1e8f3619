#pragma once
// The enneagram analysis of one contact: five questions of nine descriptions each, one point per
// answer for the type it describes, and the best type stored with the contact.

#include "contacts/Enneagram.h"

#include <QDialog>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class DlogJx : public QDialog
{
    Q_OBJECT
public:
    // Checks that the contacts page is shown and a contact is chosen (with a message otherwise), then
    // shows the analysis of `contactId`, modal. Returns the dialog, or null when it did not open.
    static DlogJx* open(qint64 contactId, QWidget* parent = nullptr);

    explicit DlogJx(qint64 contactId, QWidget* parent = nullptr);

    void Command1_Click();         // 开始分析 (also restarts a run)
    void Command2_Click();         // 下一题
    void Command3_Click();         // 结束分析
    void Option1_Click(int index); // colours the chosen description
    void ShowJxResult(int type);

    qint64 contactId() const { return m_contact; }
    int questionNo() const { return m_question; }
    const Enneagram::Scores& scores() const { return m_scores; }

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QGroupBox* Frame1;
    QPlainTextEdit* RichTextBox1;
    QFrame* Picture1;
    QLabel* Label2;
    std::array<QRadioButton*, 9> Option1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void showQuestion(int question);

    qint64 m_contact;
    Enneagram::Scores m_scores{};
    int m_question = 0;
};
