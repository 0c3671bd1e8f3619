/*
 * Runs a questionnaire in a modal dialog that shows either a result or, laid over it, the question
 * panel Picture1. Command1 clears the scores and shows question 1; each Command2 click counts the
 * checked description and moves on, and after the last question the best type is shown and stored
 * for the contact. Command3 hides the panel without storing anything. m_question and m_scores
 * carry the run from click to click.
 */
#include "contacts/DlogJx.h"

#include "contacts/ContactStore.h"
#include "contacts/ContactsUi.h"
#include "contacts/Frmrj.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/OnceButton.h"
#include "ui/Windows.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using Ui::placed;

namespace {

constexpr int PanelWidth = 8500;

} // namespace

DlogJx* DlogJx::open(qint64 contactId, QWidget* parent)
{
    if (!Windows::visible<Frmrj>()) {
        msgInfo(QStringLiteral("请打开人际关系栏目，并选择要分析的人！"), parent);
        return nullptr;
    }
    // An id of 0 means that no contact is selected.
    if (contactId == 0) {
        msgInfo(QStringLiteral("您还没有选择您要分析的人!"), parent);
        return nullptr;
    }
    auto* dialog = new DlogJx(contactId, parent);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

DlogJx::DlogJx(qint64 contactId, QWidget* parent) : QDialog(parent), m_contact(contactId)
{
    Ui::setUpDialog(this, "DlogJx", QStringLiteral("九型人格分析"), PanelWidth + 140, 5760);
    setWindowModality(Qt::ApplicationModal);
    Label1 = placed(new QLabel(QStringLiteral("九型分析结果："), this), "Label1", 120, 165, 1500, 330);
    Text1 = placed(new QLineEdit(this), "Text1", 1620, 150, 2700, 330);
    Text1->setReadOnly(true);
    Command1 = placed(new QPushButton(QStringLiteral("开始分析"), this), "Command1", 4560, 120, 1500, 390);
    Frame1 = placed(new QGroupBox(QStringLiteral("分析结果及建议"), this), "Frame1", 120, 585,
                    PanelWidth - 110, 5010);
    RichTextBox1 = placed(new QPlainTextEdit(Frame1), "RichTextBox1", 120, 300, PanelWidth - 350, 4590);
    RichTextBox1->setReadOnly(true);

    // The panel covers the result group: it spans 10 to 8510 across where Frame1 spans 120 to
    // 8510, with the same top and height. The filled background keeps the old result from showing
    // through.
    Picture1 = placed(new QFrame(this), "Picture1", 10, 585, PanelWidth, 5010);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAutoFillBackground(true);
    Label2 = placed(new QLabel(QStringLiteral("请根据您对他的情况，在下方选择一个最适当的描述："), Picture1),
                    "Label2", 120, 120, PanelWidth - 240, 330);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        Option1[i] =
            placed(new QRadioButton(Picture1), QStringLiteral("Option1_%1").arg(i).toLatin1().constData(),
                   240, 540 + i * 440, PanelWidth - 360, 420);
        // The group id is the array index, which is what Option1_Click receives. The description
        // of type t sits at index t - 1.
        group->addButton(Option1[i], i);
    }
    Command2 = placed(new QPushButton(QStringLiteral("下一题"), Picture1), "Command2", PanelWidth - 3000,
                      4530, 1300, 390);
    Command3 = placed(new QPushButton(QStringLiteral("结束分析"), Picture1), "Command3", PanelWidth - 1560,
                      4530, 1300, 390);
    Picture1->hide();
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    Ui::repeatable(Command2); // a question a click

    connect(Command1, &QPushButton::clicked, this, &DlogJx::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogJx::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &DlogJx::Command3_Click);
    connect(group, &QButtonGroup::idClicked, this, &DlogJx::Option1_Click);

    // Stays 0 when the read fails, so the dialog then looks the same as for a contact without a
    // stored type.
    int stored = 0;
    guarded([&] { stored = ContactStore::enneagramType(contactId); }, this);
    if (stored != 0) {
        ShowJxResult(stored);
    } else {
        Text1->setText(QStringLiteral("还未分析"));
        RichTextBox1->setPlainText(Enneagram::advice(0));
    }
}

void DlogJx::ShowJxResult(int type)
{
    // A type outside the range leaves Text1 as it was; the advice box is filled in either case.
    if (type >= 1 && type <= Enneagram::TypeCount)
        Text1->setText(Enneagram::typeName(type));
    RichTextBox1->setPlainText(Enneagram::advice(type));
}

void DlogJx::showQuestion(int question)
{
    // TypeCount must not exceed the nine buttons of Option1.
    for (int t = 1; t <= Enneagram::TypeCount; ++t)
        Option1[t - 1]->setText(Enneagram::description(question, t));
}

void DlogJx::Command1_Click()
{
    Picture1->show();
    Picture1->raise();
    m_scores.fill(0);
    m_question = 1;
    showQuestion(m_question);
}

void DlogJx::Option1_Click(int index)
{
    // All nine buttons are set, so the one chosen before turns black again. Both text roles get
    // the colour, so it does not matter which of them the style draws with.
    for (int i = 0; i < 9; ++i) {
        QPalette palette = Option1[i]->palette();
        palette.setColor(QPalette::WindowText, i == index ? QColor(0, 0, 255) : QColor(0, 0, 0));
        palette.setColor(QPalette::ButtonText, i == index ? QColor(0, 0, 255) : QColor(0, 0, 0));
        Option1[i]->setPalette(palette);
    }
}

void DlogJx::Command2_Click()
{
    // Index i stands for type i + 1: a check at index 3 raises m_scores[4], and m_scores[0] stays
    // 0. With nothing checked the question adds no point but still counts as asked.
    for (int i = 0; i < 9; ++i) {
        if (Option1[i]->isChecked())
            ++m_scores[i + 1];
    }
    ++m_question;
    // With five questions, the click on the fifth raises m_question to 6, which ends the run and
    // goes on to the evaluation.
    if (m_question <= Enneagram::QuestionCount) {
        showQuestion(m_question);
        return;
    }
    const int type = Enneagram::bestType(m_scores);
    ShowJxResult(type);
    bool stored = false;
    const qint64 contact = m_contact;
    if (!guarded([&] { stored = ContactStore::setEnneagramType(contact, type); }, this))
        return;
    Picture1->hide();
    // The write ran but found no contact to store the type with; the result stays on display all
    // the same.
    if (!stored)
        msgInfo(ContactsUi::contactGoneText(), this);
}

void DlogJx::Command3_Click()
{
    Picture1->hide();
}
