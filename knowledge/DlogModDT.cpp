#include "knowledge/DlogModDT.h"

#include "knowledge/KnowledgeUi.h"
#include "platform/Seams.h"
#include "ui/EscapeRule.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

DlogModDT::DlogModDT()
    : TreeNoteEditor("DlogModDT", QStringLiteral("编辑导图"), QStringLiteral("保存到TXT文本文件"),
                     QStringLiteral("修改"))
{
    Command2 = exportButton();
    Command2->setObjectName(QStringLiteral("Command2"));
    secondSeparator()->setObjectName(QStringLiteral("fenge2"));
    b_wancheng->setText(QStringLiteral("完成标记"));
    b_kaolv->setText(QStringLiteral("考虑标记"));
    b_shanchu->setText(QStringLiteral("删除标记"));
    b_jinggao->setText(QStringLiteral("警告标记"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, Text3, qOverload<>(&QWidget::setFocus));
    Ui::escapeCloses(this);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

DlogModDT* DlogModDT::open(qint64 noteId)
{
    auto* editor = new DlogModDT;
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
    setWindowTitle(note->title);
    m_damaged = !showStored(*note);
    if (m_damaged) {
        msgInfo(QStringLiteral("这条逻辑树笔记的内容已经损坏，只能显示能读出的部分，不能保存。"), this);
        Command7->setEnabled(false);
    }
    return true;
}

bool DlogModDT::Command7_Click()
{
    return !m_damaged && saveStored(NoteId);
}

void DlogModDT::closeEvent(QCloseEvent* event)
{
    if (ContentChanged() && !m_damaged &&
        msgYesNo(QStringLiteral("您已经修改过内容，是否保存您的记录？"), this) && !Command7_Click()) {
        event->ignore();
        return;
    }
    Timer1->stop();
    event->accept();
}
