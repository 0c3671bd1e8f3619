/*
 * Leads one task through five frames, of which showPage() leaves a single one visible. An answer
 * either turns the page or ends in move(), which runs one store write and, on success, calls
 * finish() to signal, tell the user and close. Page turns that write nothing read the task again
 * through present(), so a task closed or deleted meanwhile ends in taskGone(). The one write that
 * keeps the wizard open is the description save of page 2, compared against the record held in
 * m_shown. setTaskId() has to come before the first click.
 */
#include "tasks/FrmGTD.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskFound.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/OnceButton.h"
#include "ui/RefreshHub.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using Ui::named;
using Ui::placed;
using Ui::twipsRect;

namespace {

// Every page sits at the same place.
const QRect pagePlace(int(90), int(135), int(7440), int(4920));

// The array's size sets the number of buttons, so captions needs at least N entries. Rows lie 600
// twips apart: with top 1080 the third button sits at 1080 + 2 * 600 = 2280.
template <std::size_t N>
void makeOptions(std::array<QRadioButton*, N>& options, const char* name, QWidget* page,
                 const QStringList& captions, int top)
{
    // The choices of one page exclude each other; none is chosen at the start.
    auto* group = new QButtonGroup(page);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = new QRadioButton(captions.at(int(i)), page);
        options[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        options[i]->setGeometry(twipsRect(360, top + int(i) * 600, 6840, 360));
        group->addButton(options[i]);
    }
}

// Pages 4 and 5: the second choice is short, with `box` beside it.
template <typename Box> Box* besideSecond(std::array<QRadioButton*, 2>& options, Box* box, const char* name)
{
    // Keeps the row makeOptions() gave it (1080 + 600 = 1680) but cuts the width from 6840 to
    // 4680, so the button ends at 5040 and leaves room for the box at 5100. It must run after
    // makeOptions(), which creates the button.
    options[1]->setGeometry(twipsRect(360, 1680, 4680, 360));
    return placed(box, name, 5100, 1650, 2100, 360);
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* page, const QRect& place)
{
    auto* button = named(new QPushButton(caption, page), name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

FrmGTD::FrmGTD(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmGTD"));
    setWindowTitle(QStringLiteral("GTD任务管理向导"));
    // close() only schedules the deletion, so a handler that has called it still returns through a
    // live object.
    setAttribute(Qt::WA_DeleteOnClose);
    // pagePlace is in twips and its offset counts on both sides: 2 * 90 + 7440 = 7620 wide and 2 *
    // 135 + 4920 = 5190 high.
    setFixedSize(twips(pagePlace.left() * 2 + pagePlace.width()),
                 twips(pagePlace.top() * 2 + pagePlace.height()));

    const QStringList questions{
        QStringLiteral("这个工作是否需要在十天内采取行动？"),
        QStringLiteral("在任务标题和描述中，您是否明确了需要达到什么结果，及下一步需要采取的行动是什么？"),
        QStringLiteral("这个任务是否能在两分钟内完成？"),
        QStringLiteral("你是不是做这件事情的最佳人选？"),
        QStringLiteral("是否需要特定的某个日期去做？"),
    };
    // Arrays count from 0 while pages and object names count from 1, so page 3 is Picture[2],
    // named "Picture3".
    for (int i = 0; i < 5; ++i) {
        Picture[i] = new QFrame(this);
        Picture[i]->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        Picture[i]->setFrameShape(QFrame::StyledPanel);
        Label[i] = new QLabel(questions.at(i), Picture[i]);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Label[i]->setWordWrap(true);
        Label[i]->setGeometry(twipsRect(240, 240, 6960, 720));
        QFont bold = Label[i]->font();
        bold.setBold(true);
        Label[i]->setFont(bold);
    }
    const QRect nextPlace = twipsRect(5760, 4260, 1320, 420);

    // Page 1
    makeOptions(Option1, "Option1", Picture[0],
                {QStringLiteral("这个工作需要在本周或下周采取行动。"),
                 QStringLiteral("这个工作是没有用的垃圾。"),
                 QStringLiteral("目前没有采取行动的必要，以后可能需要处理。"),
                 QStringLiteral("该信息有潜在利用价值，可能对今后有用。")},
                1080);
    Command1 = makeButton("Command1", QStringLiteral("下一步"), Picture[0], nextPlace);

    // Page 2
    RichTextBox1 = placed(new QTextEdit(Picture[1]), "RichTextBox1", 240, 1020, 6960, 1380);
    // Command2_Click() reads the box with toPlainText(), so pasted formatting would be lost on
    // saving anyway.
    RichTextBox1->setAcceptRichText(false);
    RichTextBox2 = placed(new QTextEdit(Picture[1]), "RichTextBox2", 240, 2520, 6960, 1560);
    RichTextBox2->setReadOnly(true);
    RichTextBox2->setPlainText(QStringList{
        QStringLiteral("任务说明写以下四个方面内容："),
        QStringLiteral("1、要有明确的结果。如：不能用数字来衡量，那就以别人的满意度来衡量。"),
        QStringLiteral("2、大致写下完成任务的步骤，在这里就思考掉怎么做的问题。"),
        QStringLiteral("3、一个简单的开头，如果您准备写一份计划，这个开头就是准备笔和纸，列个提纲。"),
        QStringLiteral("4、完成这个任务需要哪方面的信息和材料。"),
    }
                                   .join(QLatin1Char('\n')));
    Command2 =
        makeButton("Command2", QStringLiteral("修改一下"), Picture[1], twipsRect(3600, 4260, 1500, 420));
    Command3 = makeButton("Command3", QStringLiteral("是的，已经包含"), Picture[1],
                          twipsRect(5280, 4260, 1920, 420));

    // Page 3
    makeOptions(
        Option2, "Option2", Picture[2],
        {QStringLiteral("是的，可以在两分钟内完成。"), QStringLiteral("不能，这需要更多的时间去完成。")},
        1080);
    Command4 = makeButton("Command4", QStringLiteral("下一步"), Picture[2], nextPlace);

    // Page 4
    makeOptions(Option3, "Option3", Picture[3],
                {QStringLiteral("是的，只有我是做这事情的最佳人选。"),
                 QStringLiteral("这件事情可以委托给其他最佳人选。他/她是：")},
                1080);
    Text1 = besideSecond(Option3, new QLineEdit(Picture[3]), "Text1");
    Command5 = makeButton("Command5", QStringLiteral("下一步"), Picture[3], nextPlace);

    // Page 5
    makeOptions(Option4, "Option4", Picture[4],
                {QStringLiteral("不需要某个特定的日期去做！"),
                 QStringLiteral("这需要一个具体的时间去做，这个日期是：")},
                1080);
    DTP1 = besideSecond(Option4, new QDateEdit(Picture[4]), "DTP1");
    Ui::setUpDateBox(DTP1);
    // Someone who picks the second choice without touching the date plans the task for today.
    DTP1->setDate(Clock::today());
    Command6 = makeButton("Command6", QStringLiteral("下一步"), Picture[4], nextPlace);
    for (QPushButton* next : {Command1, Command4, Command5, Command6})
        Ui::repeatable(next); // a page a click

    connect(Command1, &QPushButton::clicked, this, &FrmGTD::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmGTD::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmGTD::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmGTD::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmGTD::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmGTD::Command6_Click);
    // Ties the box to the content field: m_shown learns which field the box stands for and how to
    // put a stored value into it.
    m_shown.add({RichTextBox1}, &TaskFields::content,
                [this](const TaskFields& t) { RichTextBox1->setPlainText(t.content); });
    connect(&hub(), &RefreshHub::tasksChanged, this, &FrmGTD::followTask);

    showPage(1);
}

// Only notes the target. The task is first read when a button of the wizard needs it.
void FrmGTD::setTaskId(qint64 id, bool shownOpen)
{
    m_taskId = id;
    m_shownOpen = shownOpen;
}

// Asks isHidden() and not isVisible(), because a frame inside a window that is not on screen yet
// is not visible although it is the chosen page. Gives 0 when all frames are hidden.
int FrmGTD::currentPage() const
{
    for (int i = 0; i < 5; ++i) {
        if (!Picture[i]->isHidden())
            return i + 1;
    }
    return 0;
}

// Takes 1 to 5; any other number hides all five frames, and currentPage() then gives 0.
void FrmGTD::showPage(int page)
{
    for (int i = 0; i < 5; ++i) {
        Picture[i]->setHidden(i != page - 1);
        Picture[i]->setGeometry(
            twipsRect(pagePlace.left(), pagePlace.top(), pagePlace.width(), pagePlace.height()));
    }
}

// The order matters to the task window: it remembers the id from taskRemoved and uses it when
// bucketChanged arrives, which carries no id. A negative bucket means a deletion, where there is
// no list to fill.
void FrmGTD::finish(const QString& message, int bucket)
{
    const qint64 id = m_taskId;
    emit taskRemoved(id);
    emit hub().tasksChanged();
    msgInfo(message, this);
    if (bucket >= 0)
        emit bucketChanged(bucket);
    close();
}

// A failure caught by guarded() leaves the wizard on its page with no signal sent, so the user can
// click again. Otherwise `found` decides: Open means the write took place, and anything else goes
// to taskGone().
void FrmGTD::move(const std::function<Occurrence(bool shownOpen)>& write, const QString& message, int bucket)
{
    Occurrence found = Occurrence::Open;
    if (!guarded([&] { found = write(m_shownOpen); }, this))
        return;
    if (found == Occurrence::Open)
        finish(message, bucket);
    else
        taskGone(found);
}

// Unlike finish() it does not emit tasksChanged, since this window has written nothing.
void FrmGTD::taskGone(Occurrence found)
{
    // A description typed for a task finished or deleted elsewhere goes to the clipboard.
    m_shown.sayGone(TaskFound::text(found), this);
    emit taskRemoved(m_taskId);
    close();
}

// The page test comes before the read, so changes elsewhere cost no database access on the other
// pages. A task that is no longer stored is passed over here; the next button press reports it.
void FrmGTD::followTask()
{
    std::optional<TaskFields> stored;
    if (m_taskId == 0 || currentPage() != 2 ||
        !guarded([&] { stored = TaskStore::loadTask(m_taskId); }, this))
        return;
    if (stored)
        m_shown.show(*stored, Ui::Follow::Untouched);
}

// With no choice ticked the click does nothing. The first choice loads the description and goes
// on, the second deletes, and the third and fourth both file the task to reference.
void FrmGTD::Command1_Click()
{
    const qint64 id = m_taskId;
    if (id == 0)
        return;
    if (Option1[0]->isChecked()) {
        std::optional<TaskFields> task;
        if (!guarded([&] { task = TaskStore::loadTask(id); }, this))
            return;
        if (!present(task))
            return;
        // The box is filled before the page turns, because followTask() acts only once page 2 is
        // showing.
        m_shown.show(*task, Ui::Follow::All);
        showPage(2);
    } else if (Option1[1]->isChecked()) {
        move([id](bool shownOpen) { return TaskStore::deleteShownTask(id, shownOpen); },
             QStringLiteral("这个工作将从您的工作任务清单中清除！"), -1);
    } else if (Option1[2]->isChecked() || Option1[3]->isChecked()) {
        move([id](bool shownOpen) { return TaskStore::fileToReference(id, shownOpen); },
             QStringLiteral("这个任务已经被放到参考标签任务中！"), TaskCodes::Reference);
    }
}

// `typed` starts as a copy of the record as shown and differs at most in content, so edits() can
// find a change in the description alone.
void FrmGTD::Command2_Click()
{
    const qint64 id = m_taskId;
    if (id == 0)
        return;
    const TaskFields shown = m_shown.shown();
    TaskFields typed = shown;
    typed.content = RichTextBox1->toPlainText();
    const Ui::Edits<TaskFields> sent = m_shown.edits(typed);
    TaskStore::TaskSave saved;
    Occurrence found = Occurrence::Open;
    std::optional<TaskFields> stored;
    if (!guarded(
            [&] {
                saved = TaskStore::saveWizardDescription(id, shown, sent.record, m_shownOpen, found);
                // Read back under the same guard, so answer() compares with what the database
                // holds after the save, whether it was accepted or refused.
                stored = TaskStore::loadTask(id);
            },
            this))
        return;
    // The task can turn out missing in three ways: closed according to `found`, gone according to
    // the save, or absent on reading back. In the last two `found` may still be Open, which
    // taskGone() could not report, so Gone is passed instead.
    if (found != Occurrence::Open || saved.result == RecordEdits::Result::Gone || !stored)
        return taskGone(found != Occurrence::Open ? found : Occurrence::Gone);
    if (!m_shown.answer(sent, saved.result, stored, QStringLiteral("任务"), this))
        return; // page 2 again, with the stored description
    // Page 2 is still showing here, so this window's own followTask() runs too and picks up the
    // record just saved.
    emit hub().tasksChanged();
    showPage(3);
}

// False has two meanings: after a failed read the wizard stays open, while after a missing or
// closed task taskGone() has already closed it.
bool FrmGTD::present()
{
    std::optional<TaskFields> task;
    return guarded([&] { task = TaskStore::loadTask(m_taskId); }, this) && present(task);
}

// The status counts only for a task shown open. One opened from a closed row (m_shownOpen false)
// with zhuangtai Done passes as Open, because nothing changed since it was shown.
bool FrmGTD::present(const std::optional<TaskFields>& task)
{
    Occurrence found = Occurrence::Gone;
    if (task && m_shownOpen && task->zhuangtai == TaskCodes::Done)
        found = Occurrence::Done;
    else if (task && m_shownOpen && task->zhuangtai == TaskCodes::GivenUp)
        found = Occurrence::GivenUp;
    else if (task)
        found = Occurrence::Open;
    if (found != Occurrence::Open)
        taskGone(found);
    return found == Occurrence::Open;
}

// Writes nothing: text typed into RichTextBox1 reaches the database only through Command2_Click().
void FrmGTD::Command3_Click()
{
    if (m_taskId == 0 || !present())
        return;
    showPage(3);
}

// The first choice files the task under today and ends the wizard; the second only checks that the
// task is still there and turns the page.
void FrmGTD::Command4_Click()
{
    const qint64 id = m_taskId;
    if (id == 0)
        return;
    if (Option2[0]->isChecked()) {
        move([id](bool shownOpen) { return TaskStore::scheduleToday(id, shownOpen); },
             QStringLiteral("任务转到今日日程表，请立刻做掉它！"), TaskCodes::Schedule);
    } else if (Option2[1]->isChecked() && present()) {
        showPage(4);
    }
}

void FrmGTD::Command5_Click()
{
    const qint64 id = m_taskId;
    if (id == 0)
        return;
    if (Option3[0]->isChecked()) {
        if (present())
            showPage(5);
    } else if (Option3[1]->isChecked()) {
        const QString name = Text1->text(); // stored as typed
        // Trimming serves this test alone: a name of blanks is refused, while " ab " is passed on
        // with its spaces.
        if (vbTrim(name).isEmpty()) {
            msgInfo(QStringLiteral("请输入委托人！"), this);
            return;
        }
        move([id, name](bool shownOpen) { return TaskStore::delegate(id, name, shownOpen); },
             QStringLiteral("该任务已经归到委派任务栏下！"), TaskCodes::Delegated);
    }
}

// DTP1 is read only for the second choice; with the first its date plays no part and the task goes
// to the to-do list.
void FrmGTD::Command6_Click()
{
    const qint64 id = m_taskId;
    if (id == 0)
        return;
    if (Option4[0]->isChecked()) {
        move([id](bool shownOpen) { return TaskStore::fileToTodo(id, shownOpen); },
             QStringLiteral("该任务已经归到待办任务栏下！"), TaskCodes::Todo);
    } else if (Option4[1]->isChecked()) {
        const QDate day = DTP1->date();
        move([id, day](bool shownOpen) { return TaskStore::schedule(id, day, shownOpen); },
             QStringLiteral("该任务已经归到日程表任务栏下！"), TaskCodes::Schedule);
    }
}
