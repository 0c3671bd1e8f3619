/*
 * Leads the user through one run of the self-test. The constructor starts the run and shows the
 * first item; each press of Command2 stores the answer and moves on, until no item is left and
 * endRun records the run and opens DlogCeyan. CurrentItem, RunNotes and ScoreWasNew carry the
 * run's state between clicks. Store calls go through guarded, and a failed write keeps the window
 * where it is.
 */
#include "journal/DlogCeshi.h"

#include "journal/DlogCeyan.h"
#include "journal/SelfTestStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/OnceButton.h"
#include "ui/Windows.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using Ui::placed;

DlogCeshi::DlogCeshi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DlogCeshi"));
    setWindowTitle(QStringLiteral("时间管理自测"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(7800), twips(7200));

    Text1 = placed(new QLineEdit(this), "Text1", 240, 240, 7320, 400);
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    Label4 = placed(new QLabel(QStringLiteral("如果您对该技巧的操作不理解，请阅读以下资料！"), this),
                    "Label4", 240, 780, 7320, 300);
    RichTextBox2 = placed(new QPlainTextEdit(this), "RichTextBox2", 240, 1140, 7320, 2040);
    Label3 =
        placed(new QLabel(QStringLiteral("(请选择最适合您的描述)"), this), "Label3", 240, 3300, 7320, 300);
    Option1 = placed(new QRadioButton(QStringLiteral("从不"), this), "Option1", 480, 3660, 7080, 360);
    Option2 = placed(new QRadioButton(QStringLiteral("偶尔"), this), "Option2", 480, 4020, 7080, 360);
    Option3 = placed(new QRadioButton(QStringLiteral("经常"), this), "Option3", 480, 4380, 7080, 360);
    // The group makes the three options exclusive, and with Option1 checked from the start there
    // is an answer to read at every click.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* o : {Option1, Option2, Option3})
        group->addButton(o);
    Option1->setChecked(true);
    Frame1 = placed(new QGroupBox(QStringLiteral("填写备注"), this), "Frame1", 240, 4860, 7320, 1680);
    RichTextBox1 = placed(new QPlainTextEdit(Frame1), "RichTextBox1", 120, 300, 7080, 960);
    Label1 =
        placed(new QLabel(QStringLiteral("备注记录你准备怎么实现这个时间管理技巧，请不要超过50字"), Frame1),
               "Label1", 120, 1320, 7080, 300);
    Command2 = placed(new QPushButton(QStringLiteral("下一步"), this), "Command2", 6120, 6660, 1440, 420);
    Ui::repeatable(Command2); // an item a click
    connect(Command2, &QPushButton::clicked, this, &DlogCeshi::Command2_Click);

    // Load: a new run starts with every item unasked.
    RunNotes.clear();
    // If the run cannot be started no item is loaded, and the boxes stay as built.
    if (guarded([] { SelfTestStore::startRun(); }, this))
        showNextItem();
}

// An open wizard is brought up before anything is read, because starting over would lose its
// place. The parent serves the messages alone; it is not handed to the wizard.
DlogCeshi* DlogCeshi::showDefault(QWidget* parent)
{
    if (DlogCeshi* open = Windows::find<DlogCeshi>()) {
        Windows::bringUp(open);
        return open;
    }
    bool empty = true;
    // Checked before the window is obtained: its constructor starts a run, which must not happen
    // with nothing to ask.
    if (!guarded([&] { empty = SelfTestStore::items().isEmpty(); }, parent))
        return nullptr;
    if (empty) {
        msgInfo(QStringLiteral("还没有自测题目，请先在“题目管理”中添加！"), parent);
        return nullptr;
    }
    DlogCeshi* w = Windows::get<DlogCeshi>();
    Windows::bringUp(w);
    return w;
}

bool DlogCeshi::showNextItem()
{
    std::optional<SelfTestItem> item;
    // An empty optional means that the store has no unasked item left.
    if (!guarded([&] { item = SelfTestStore::nextItem(); }, this) || !item)
        return false;
    CurrentItem = QString::number(item->id);
    Text1->setText(item->title);
    // The item's own three answers replace the general captions. Their order must match
    // chosenGrade, which maps Option1, Option2 and Option3 to Grades[0], Grades[1] and Grades[2].
    Option1->setText(item->lingfen);
    Option2->setText(item->yifen);
    Option3->setText(item->sanfen);
    RichTextBox2->setPlainText(item->content);
    return true;
}

int DlogCeshi::chosenGrade() const
{
    if (Option3->isChecked())
        return SelfTestStore::Grades[2];
    if (Option2->isChecked())
        return SelfTestStore::Grades[1];
    return SelfTestStore::Grades[0];
}

void DlogCeshi::Command2_Click()
{
    const QString note = RichTextBox1->toPlainText();
    // Trimming serves the blank test alone; the note is passed on as typed. It is filed under the
    // title in Text1, so this has to come before showNextItem replaces that title. Clearing the
    // box at once also means a repeated click after a failed store does not add the note twice.
    if (!vbTrim(note).isEmpty()) {
        RunNotes = SelfTestStore::appendNote(RunNotes, Text1->text(), note);
        RichTextBox1->clear();
    }
    const qint64 item = CurrentItem.toLongLong();
    const int grade = chosenGrade();
    // The answer is stored before the next item is fetched. On failure the same item stays up with
    // its choice, ready for another click.
    if (!guarded([&] { ScoreWasNew = SelfTestStore::answerItem(item, Clock::today(), grade); }, this))
        return;
    if (!showNextItem())
        endRun();
}

void DlogCeshi::endRun()
{
    // The run is recorded before the review is obtained, since a newly built DlogCeyan reads the
    // latest runs in its constructor. When recording fails, the window stays open and RunNotes is
    // kept.
    if (!guarded([&] { SelfTestStore::finishRun(Clock::today(), RunNotes, ScoreWasNew); }, this))
        return;
    msgInfo(QStringLiteral("自测结束！"), this);
    Windows::bringUp(Windows::get<DlogCeyan>());
    close();
}
