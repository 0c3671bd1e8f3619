/*
 * Runs the self-test as a window with two states, idle and running, told apart by m_running.
 * Command1 starts a test while idle and is the answer without a point while running; Command2 adds
 * a point first. Both answers end in next(), which shows another statement or calls finish() to
 * name the type and list the scores.
 */
#include "contacts/FrmNine.h"

#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using Ui::placed;

FrmNine::FrmNine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmNine"));
    setWindowTitle(QStringLiteral("九型人格自我测试"));
    // Closing the window deletes it, and the points counted so far go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(6000), twips(3600));
    Frame1 =
        placed(new QGroupBox(QStringLiteral("九型人格自我测试题"), this), "Frame1", 120, 120, 5760, 2760);
    RichTextBox1 = placed(new QPlainTextEdit(Frame1), "RichTextBox1", 120, 300, 5520, 2340);
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setPlainText(QStringLiteral("操作提示：请点击开始测试按钮"));
    Label1 = placed(new QLabel(QStringLiteral("第0题/共108题"), this), "Label1", 120, 3030, 2400, 330);
    Command1 = placed(new QPushButton(QStringLiteral("开始测试"), this), "Command1", 2880, 2990, 1440, 420);
    Command2 = placed(new QPushButton(QStringLiteral("符合"), this), "Command2", 4440, 2990, 1440, 420);
    Command2->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &FrmNine::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmNine::Command2_Click);
}

void FrmNine::Command1_Click()
{
    if (m_running) {
        next();
        return;
    }
    m_scores.fill(0);
    // Statements are numbered from 1 here but read from index 0: number 1 is index 0, number 108
    // is index 107.
    m_statementNo = 1;
    m_running = true;
    Command1->setText(QStringLiteral("不符合"));
    Command2->setEnabled(true);
    showStatement();
}

void FrmNine::Command2_Click()
{
    // Before the first start the number is 0, which would ask for statement -1.
    if (!m_running)
        return;
    ++m_scores[Enneagram::statement(m_statementNo - 1).type];
    next();
}

void FrmNine::next()
{
    // The answer to statement 108 is already counted when this is reached, so finish() sees all
    // the points.
    if (m_statementNo >= Enneagram::StatementCount) {
        finish();
        return;
    }
    ++m_statementNo;
    showStatement();
}

void FrmNine::showStatement()
{
    RichTextBox1->setPlainText(Enneagram::statement(m_statementNo - 1).text);
    Label1->setText(QStringLiteral("第%1题/共%2题").arg(m_statementNo).arg(Enneagram::StatementCount));
}

void FrmNine::finish()
{
    // The next press of Command1 starts a new test again; the number and the scores stay readable
    // until then.
    m_running = false;
    const int type = Enneagram::bestType(m_scores);
    QString text = QStringLiteral("测试完成！您的九型人格类型是：第%1型 %2\n\n各型得分：\n")
                       .arg(type)
                       .arg(Enneagram::typeName(type));
    for (int t = 1; t <= Enneagram::TypeCount; ++t)
        text += QStringLiteral("第%1型 %2：%3\n").arg(t).arg(Enneagram::typeName(t)).arg(m_scores[t]);
    RichTextBox1->setPlainText(text);
    Command1->setText(QStringLiteral("开始测试"));
    Command2->setEnabled(false);
}
