#include "knowledge/AddNoteForm.h"

#include "knowledge/KnowledgeUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Ui::placed;

AddNoteForm::AddNoteForm(QWidget* parent, const char* name, const QString& title) : QDialog(parent)
{
    Ui::setUpDialog(this, name, title, 7200, 5400);
    Label1 = placed(new QLabel(QStringLiteral("知识标题："), this), "Label1", 240, 285, 1080, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1320, 240, 5640, 360);
    Label5 = placed(new QLabel(QStringLiteral("知识类别："), this), "Label5", 240, 765, 1080, 300);
    Combo3 = placed(new QComboBox(this), "Combo3", 1320, 720, 2640, 360);
    Label2 = placed(new QLabel(QStringLiteral("详细内容："), this), "Label2", 240, 1245, 1080, 300);
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 1320, 1200, 5640, 3240);
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 5640, 4680, 1320, 420);
    Command1->setAutoDefault(false);
}

bool AddNoteForm::inputComplete()
{
    auto refuse = [this](const QString& text, QWidget* field) {
        msgInfo(text, this);
        field->setFocus();
        return false;
    };
    if (Text1->text().isEmpty())
        return refuse(QStringLiteral("请输入知识的标题！"), Text1);
    if (category().isEmpty())
        return refuse(QStringLiteral("请选择或输入知识类别！"), Combo3);
    if (RichTextBox1->toPlainText().isEmpty())
        return refuse(QStringLiteral("请输入方法内容！"), RichTextBox1);
    return true;
}

QString AddNoteForm::category() const
{
    if (!Combo3->isEditable())
        return Combo3->currentText();
    // A typed name of a listed category takes the category's own spelling.
    const QString typed = vbTrim(Combo3->currentText());
    const int listed = Combo3->findText(typed, Qt::MatchFixedString);
    return listed >= 0 ? Combo3->itemText(listed) : typed;
}

bool AddNoteForm::typedNewCategory() const
{
    return Combo3->isEditable() && Combo3->findText(category(), Qt::MatchFixedString) < 0;
}

std::optional<qint64> AddNoteForm::addNote(qint64 goalId)
{
    const QString ltype = category();
    if (goalId != 0 && NoteStore::isDayLogCategory(ltype)) { // only typing can name it here
        msgInfo(QStringLiteral("日志是系统类别，请选择或输入其他知识类别！"), this);
        Combo3->setFocus();
        return std::nullopt;
    }
    const bool newCategory = typedNewCategory();
    qint64 id = 0;
    const bool ok = guarded(
        [&] {
            id = NoteStore::addNote(Text1->text(), RichTextBox1->toPlainText(), ltype, goalId, newCategory);
        },
        this);
    if (!ok)
        return std::nullopt;
    if (id == 0) { // the goal it was to be linked to is gone
        KnowledgeUi::sayGoalGone(this);
        return std::nullopt;
    }
    if (newCategory)
        emit hub().notesChanged({NoteChange::Categories});
    return id;
}
