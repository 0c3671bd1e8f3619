/*
 * Edits a tree note that is already stored. open builds the editor, load fills it from NoteId, and
 * Command7_Click writes title, tree and category back; closing can run that same save and is
 * called off when it fails. load sets m_damaged when the tree does not read back, and from then on
 * saving is shut off.
 */
#include "knowledge/DlogModDT.h"

#include "knowledge/KnowledgeUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/EscapeRule.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

DlogModDT::DlogModDT()
    : TreeNoteEditor("DlogModDT", QStringLiteral("编辑导图"), QStringLiteral("保存到TXT文本文件"),
                     QStringLiteral("修改"))
{
    // The base class has already built the shared widgets; they get this window's names and texts
    // here.
    Command2 = exportButton();
    Command2->setObjectName(QStringLiteral("Command2"));
    secondSeparator()->setObjectName(QStringLiteral("fenge2"));
    b_wancheng->setText(QStringLiteral("完成标记"));
    b_kaolv->setText(QStringLiteral("考虑标记"));
    b_shanchu->setText(QStringLiteral("删除标记"));
    b_jinggao->setText(QStringLiteral("警告标记"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Fires once per start: open starts it after show, and 100 ms later the title gets the focus.
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);
    // setFocus is overloaded; the empty qOverload picks the form without a reason, which fits
    // timeout.
    connect(Timer2, &QTimer::timeout, Text3, qOverload<>(&QWidget::setFocus));
    Ui::escapeCloses(this);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Text3, &QLineEdit::textEdited, this, [this] { ContentChanged = true; });
    connect(RichTextBox1, &QPlainTextEdit::textChanged, this, [this] { ContentChanged = true; });
    connect(Combo1, &QComboBox::activated, this, [this] { ContentChanged = true; });
}

DlogModDT* DlogModDT::open(qint64 noteId)
{
    auto* editor = new DlogModDT;
    // Set before load, which reads the note by it.
    editor->NoteId = noteId;
    if (!editor->load()) {
        delete editor;
        return nullptr;
    }
    editor->show();
    editor->Timer2->start();
    return editor;
}

bool DlogModDT::load()
{
    const std::optional<Note> note = KnowledgeUi::loadNote(NoteId, this);
    if (!note)
        return false;
    // The result is not checked: when the categories cannot be read, the note still opens.
    guarded([&] { KnowledgeUi::fillCategoryBox(Combo1, note->ltype); }, this);
    Text3->setText(note->title);
    setWindowTitle(note->title);
    m_damaged = !loadContent(note->content);
    if (m_damaged) {
        msgInfo(QStringLiteral("这条逻辑树笔记的内容已经损坏，只能显示能读出的部分，不能保存。"), this);
        Command7->setEnabled(false);
    }
    ContentChanged = false;
    return true;
}

bool DlogModDT::Command7_Click()
{
    // Covers callers other than the button, which load has disabled.
    if (m_damaged)
        return false;
    const QString content = contentForSave();
    // Null means there is nothing to save; an empty but non-null text would pass this test.
    if (content.isNull())
        return false;
    bool saved = false;
    if (!guarded(
            [&] { saved = NoteStore::updateNote(NoteId, Text3->text(), content, Combo1->currentText()); },
            this))
        return false;
    // The call ran but found no note to update. The editor stays open with what was typed.
    if (!saved) {
        KnowledgeUi::sayNoteGone(this);
        return false;
    }
    Ui::textSaved(this); // Esc closes again (asking as the close box does) until the next change
    msgInfo(QStringLiteral("修改成功！"), this);
    return true;
}

void DlogModDT::closeEvent(QCloseEvent* event)
{
    if (ContentChanged && !m_damaged &&
        msgYesNo(QStringLiteral("您已经修改过内容，是否保存您的记录？"), this) && !Command7_Click()) {
        // Reached when the user chose to save and the save failed, so the window stays open with
        // the work in it. Answering no skips the save and closes.
        event->ignore();
        return;
    }
    // Stopped only once the close is certain; a close called off above leaves it running.
    Timer1->stop();
    event->accept();
}
