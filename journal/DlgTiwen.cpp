/*
 * Two small dialogs for adding and changing a journal guide, built on a shared base that lays out
 * the title box, the text box and one button. A click first has both texts checked, then writes
 * through JournalStore inside guarded(). The change dialog needs loadGuide() before its button is
 * used, since that sets the id and the shown values a save is compared with. Closing either dialog
 * announces a journal change to the rest of the program.
 */
#include "journal/DlgTiwen.h"

#include "journal/JournalStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Ui::placed;

GuideDialog::GuideDialog(const char* name, const QString& title, const QString& button, QWidget* parent)
    : QDialog(parent)
{
    Ui::setUpDialog(this, name, title, 6120, 4200);
    Label1 = placed(new QLabel(QStringLiteral("引导标题："), this), "Label1", 240, 240, 1200, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1440, 200, 4440, 360);
    Label2 = placed(new QLabel(QStringLiteral("操作指南："), this), "Label2", 240, 720, 1200, 300);
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 1440, 720, 4440, 2640);
    Command1 = placed(new QPushButton(button, this), "Command1", 4560, 3540, 1320, 420);
    // Without this, Enter in the title line would press the button, as a QDialog makes its push
    // buttons auto-default.
    Command1->setAutoDefault(false);
}

bool GuideDialog::textsAccepted()
{
    // One message at a time: when checkGuide reports a problem the dialog stays open and nothing
    // is written.
    switch (JournalStore::checkGuide(Text1->text(), RichTextBox1->toPlainText())) {
    case GuideCheck::EmptyTitle:
        msgInfo(QStringLiteral("请输入引导标题！"), this);
        return false;
    case GuideCheck::EmptyContent:
        msgInfo(QStringLiteral("请输入引导操作指南！"), this);
        return false;
    case GuideCheck::Ok:
        break;
    }
    return true;
}

void GuideDialog::closeEvent(QCloseEvent* event)
{
    // Sent on each close event, whether or not a guide was saved, so listeners must tolerate a
    // signal with no change behind it.
    emit hub().journalChanged();
    event->accept();
}

DlogAddTiwen::DlogAddTiwen(QWidget* parent)
    : GuideDialog("DlogAddTiwen", QStringLiteral("建立晨间日志引导"), QStringLiteral("添加"), parent)
{
    connect(Command1, &QPushButton::clicked, this, &DlogAddTiwen::Command1_Click);
}

void DlogAddTiwen::Command1_Click()
{
    if (!textsAccepted())
        return;
    const QString title = Text1->text();
    const QString content = RichTextBox1->toPlainText();
    // Closes only when the write went through; after a failure the typed texts stay in the boxes
    // for another try.
    if (guarded([&] { JournalStore::addGuide(title, content); }, this))
        close();
}

DlogModTiwen::DlogModTiwen(QWidget* parent)
    : GuideDialog("DlogModTiwen", QStringLiteral("修改晨间日志引导问题"), QStringLiteral("修改"), parent)
{
    connect(Command1, &QPushButton::clicked, this, &DlogModTiwen::Command1_Click);
    // Ties each box to its Guide field; loadGuide() relies on these bindings, so they are set up
    // in the constructor.
    m_shown.add({Text1}, &Guide::title, [this](const Guide& g) { Text1->setText(g.title); });
    m_shown.add({RichTextBox1}, &Guide::content,
                [this](const Guide& g) { RichTextBox1->setPlainText(g.content); });
}

void DlogModTiwen::loadGuide(qint64 id)
{
    GuideId = QString::number(id);
    std::optional<Guide> guide;
    if (!guarded([&] { guide = JournalStore::guide(id); }, this) || !guide)
        return;
    m_shown.show(*guide, Ui::Follow::All);
}

void DlogModTiwen::Command1_Click()
{
    if (!textsAccepted())
        return;
    Guide typed;
    typed.title = Text1->text();
    typed.content = RichTextBox1->toPlainText();
    const qint64 id = GuideId.toLongLong();
    const Ui::Edits<Guide> sent = m_shown.edits(typed);
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<Guide> stored;
    if (!guarded(
            [&] {
                result = JournalStore::saveGuide(id, m_shown.shown(), sent.record);
                // Read back after the save, in the same guarded call, so the answer below works
                // with what is stored now; empty means the guide is gone.
                stored = JournalStore::guide(id);
            },
            this))
        return;
    // A guide deleted meanwhile is said to be gone, and closing lets the journal's list drop it.
    if (m_shown.answer(sent, result, stored, QStringLiteral("引导问题"), this) || !stored)
        close();
}
