/*
 * Builds the add-note form and holds the steps its derived dialogs run: fill the category box,
 * check the input, write the note. fillCategories keeps its arguments in members, and
 * followCategories reads the entries again from them when the categories change. addNote turns a
 * refusal by the store into a message and nullopt, and leaves announcing the note to its caller.
 */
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

void AddNoteForm::fillCategories(bool typed, qint64 goalId, qint64 first)
{
    // The old flag decides about the connection below: a second call refills the box for its new
    // arguments but adds no second handler, which would refill twice per change. The handler reads
    // the members, so it works for the latest call.
    const bool following = m_following;
    m_following = true;
    m_typed = typed;
    m_goal = goalId;
    m_first = first;
    // Done before the first refill, because followCategories uses the typed refill as soon as
    // m_typed is set.
    if (typed)
        Ui::makeTypedIdChoice(Combo3);
    followCategories(false);
    if (!following)
        connect(&hub(), &RefreshHub::notesChanged, this, [this](const NoteChange& change) {
            // Notes added or saved are passed over here; the box depends on the categories alone.
            if (change.kind == NoteChange::Categories || change.kind == NoteChange::Elsewhere)
                followCategories(true);
        });
}

void AddNoteForm::followCategories(bool holding)
{
    QList<Ui::IdChoice> entries;
    // A failed read leaves the box with the entries it had.
    if (!guarded([&] { entries = KnowledgeUi::categoryChoices(m_goal, m_first); }, this))
        return;
    // Once filled, the entry shown is what 添加 files the note under, picked or not: gone, it stays
    // shown as gone.
    if (m_typed)
        Ui::refillTypedIdChoices(Combo3, entries, holding);
    else
        Ui::refillIdChoices(Combo3, entries, holding);
}

bool AddNoteForm::inputComplete()
{
    // Returns false so that a check can show its message, set the focus and leave in one
    // statement; the first check that fails is the one reported.
    auto refuse = [this](const QString& text, QWidget* field) {
        msgInfo(text, this);
        field->setFocus();
        return false;
    };
    if (Text1->text().isEmpty())
        return refuse(QStringLiteral("请输入知识的标题！"), Text1);
    if (Ui::typedChoice(Combo3).name.isEmpty())
        return refuse(QStringLiteral("请选择或输入知识类别！"), Combo3);
    if (RichTextBox1->toPlainText().isEmpty())
        return refuse(QStringLiteral("请输入方法内容！"), RichTextBox1);
    return true;
}

void AddNoteForm::refusedCategory(const QString& text)
{
    msgInfo(text, this);
    Combo3->setFocus();
}

std::optional<qint64> AddNoteForm::addNote(qint64 goalId)
{
    // Read once, so that the checks and the write below work on the same choice.
    const Ui::TypedChoice choice = Ui::typedChoice(Combo3);
    const QString dayLogRefused = QStringLiteral("日志是系统类别，请选择或输入其他知识类别！");
    if (choice.gone) {
        refusedCategory(KnowledgeUi::categoryGoneText());
        return std::nullopt;
    }
    // Id 0 means the name matched no listed entry. With goalId 7 and "日志" typed, the note is
    // refused here before the store is called; with goalId 0 this check is skipped.
    if (goalId != 0 && choice.id == 0 && NoteStore::isDayLogCategory(choice.name)) { // only typing names it
        refusedCategory(dayLogRefused);
        return std::nullopt;
    }
    NoteAdded added;
    const bool ok = guarded(
        [&] {
            added = NoteStore::addNote(Text1->text(), RichTextBox1->toPlainText(), {choice.id, choice.name},
                                       goalId, m_typed);
        },
        this);
    // The result is looked at only after the call ran through; after a failure it would say
    // nothing about the note.
    if (!ok)
        return std::nullopt;
    switch (added.result) {
    case NoteAdd::Added:
        break;
    case NoteAdd::GoalGone:
        KnowledgeUi::sayGoalGone(this);
        return std::nullopt;
    case NoteAdd::CategoryGone: // deleted before the box heard of it
        Ui::markChoiceGone(Combo3);
        refusedCategory(KnowledgeUi::categoryGoneText());
        return std::nullopt;
    case NoteAdd::DayLogCategory: // the pick was renamed so meanwhile
        refusedCategory(dayLogRefused);
        return std::nullopt;
    }
    // Sent before returning, so the windows hear of the new category before Dlogaddff announces
    // the note filed under it.
    if (added.categoryMade)
        emit hub().notesChanged({NoteChange::Categories});
    return added.id;
}
