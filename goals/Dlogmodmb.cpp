/*
 * Runs the editing window of one goal: its own boxes, its task list and its notes, with the link
 * tabs built and filled by the same class. The constructor only builds and connects controls;
 * load() then fills the first tab, and tabChosen() reads another tab each time it is opened. Store
 * work goes through guarded(), whose false answer stops a step before its result is used. Saves
 * send both what a box showed and what it holds now, so changes made elsewhere are not
 * overwritten. Results are announced through hub(), and the handlers connected here listen to
 * those same signals, including the ones this window sends.
 */
#include "goals/Dlogmodmb.h"

#include "goals/GoalForm.h"
#include "goals/GoalIcons.h"
#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/TaskPlanStore.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using GoalUi::button;

using Ui::placed;

namespace {

const QString goneText = GoalUi::goalGoneText();

// A note of the goal, or the goal itself, that went since the list was filled.
QString noteGoneText(PlanWrite result)
{
    // Any result other than ParentGone gives the note's text, even Done, so ask for it only once
    // the note is known to be missing.
    return result == PlanWrite::ParentGone ? goneText : GoalUi::entryGoneText();
}

} // namespace

Dlogmodmb* Dlogmodmb::open(qint64 goalId)
{
    // The getter lets the shared helper tell which goal an open editor belongs to, so one that is
    // already open can be found and brought forward.
    return GoalUi::openFor<Dlogmodmb>(goalId, &Dlogmodmb::goalId);
}

Dlogmodmb::Dlogmodmb(qint64 goalId, QWidget* parent) : QDialog(parent), GoalId(goalId)
{
    Ui::setUpDialog(this, "Dlogmodmb", QStringLiteral("编辑行动目标"), 7200, 5700);
    SSTab1 = placed(new QTabWidget(this), "SSTab1", 120, 120, 6960, 5460);

    auto* goal = new QWidget;
    form = new GoalForm(goal, 240, QStringLiteral("日期设定："));
    Command1 = button(QStringLiteral("修改"), goal, "Command1", 4880, 4300);
    SSTab1->addTab(goal, QStringLiteral("编辑目标"));

    auto* tasks = new QWidget;
    ListView1 = GoalUi::reportList(tasks, "ListView1", {"任务标题", "截止日期", "排序"}, {3800, 1700, 800});
    ListView1->setGeometry(Ui::twipsRect(120, 120, 6600, 4000));
    Label4 =
        placed(new QLabel(QStringLiteral("更改选中任务排序号："), tasks), "Label4", 120, 4350, 2000, 300);
    Text2 = placed(new QLineEdit(QStringLiteral("0"), tasks), "Text2", 2160, 4300, 900, 375);
    Command6 = button(QStringLiteral("更改"), tasks, "Command6", 3180, 4300, 900);
    Command2 = button(QStringLiteral("添加任务"), tasks, "Command2", 5520, 4300, 1200);
    SSTab1->addTab(tasks, QStringLiteral("管理任务"));

    auto* notes = new QWidget;
    ListView2 = GoalUi::reportList(notes, "ListView2", {"笔记内容", "登记日期"}, {4900, 1400});
    ListView2->setGeometry(Ui::twipsRect(120, 120, 6600, 2500));
    Frame1 = placed(new QGroupBox(QStringLiteral("添加和编辑笔记"), notes), "Frame1", 120, 2700, 6600, 2000);
    RichTextBox1 = placed(new QPlainTextEdit(Frame1), "RichTextBox1", 120, 300, 5160, 1560);
    Command3 = button(QStringLiteral("添加"), Frame1, "Command3", 5400, 300);
    Command4 = button(QStringLiteral("修改"), Frame1, "Command4", 5400, 780);
    Command5 = button(QStringLiteral("删除"), Frame1, "Command5", 5400, 1260);
    SSTab1->addTab(notes, QStringLiteral("目标笔记"));

    knowledgeTab = new QWidget;
    knowledgeTab->setObjectName(QStringLiteral("knowledgeTab"));
    SSTab1->addTab(knowledgeTab, QStringLiteral("关联知识"));
    fileTab = new QWidget;
    fileTab->setObjectName(QStringLiteral("fileTab"));
    SSTab1->addTab(fileTab, QStringLiteral("关联文件"));
    // The link controls must exist before currentChanged is connected, because tabChosen() fills
    // them. Connecting after the last addTab also keeps the signal sent when the first tab goes in
    // from reaching tabChosen().
    buildLinkTabs();

    connect(SSTab1, &QTabWidget::currentChanged, this, &Dlogmodmb::tabChosen);
    connect(Command1, &QPushButton::clicked, this, &Dlogmodmb::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &Dlogmodmb::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogmodmb::Command2_Click);
    // Held keeps track of the note the box belongs to. The callback drops the item it is given,
    // because ListView2_ItemClick() looks up the highlighted id itself.
    m_notes = new ReportRows::Held(ListView2, [this](QTreeWidgetItem*) { ListView2_ItemClick(); });
    // Ties the box to the content field: m_noteShown remembers the text it put there, and later
    // calls compare against it to tell typed text from shown text.
    m_noteShown.add({RichTextBox1}, &GoalNote::content,
                    [this](const GoalNote& n) { RichTextBox1->setPlainText(n.content); });
    connect(Command3, &QPushButton::clicked, this, &Dlogmodmb::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Dlogmodmb::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Dlogmodmb::Command5_Click);

    // Tasks added and notes linked from the dialogs this editor opened for its goal; the goal's fields
    // saved elsewhere show in the boxes not typed in.
    connect(&hub(), &RefreshHub::goalsChanged, this, [this](const GoalChange& change) {
        // Tested before the goal id, so a change of this kind is followed whatever goal it
        // carries.
        if (change.kind == GoalChange::Elsewhere) {
            followGoal();
            followRoles(); // the other program's roles come this way
            return;
        }
        if (change.goal != GoalId)
            return;
        if (change.kind == GoalChange::Saved)
            followGoal();
        else if (change.kind == GoalChange::Tasks)
            FillRwList();
        else if (change.kind == GoalChange::LinkedNotes)
            Fill2Renwu();
    });
    connect(&hub(), &RefreshHub::notesChanged, this, [this](const NoteChange& change) {
        // A note added for this goal is listed at once. Other note changes wait until the list is
        // on screen, and are skipped while the tab has never been filled, since opening it reads
        // everything anyway. Category changes do not refill the list.
        if (change.kind == NoteChange::Added && change.goal == GoalId)
            Fill2Renwu();
        else if (change.kind != NoteChange::Categories && m_linkedNotesFilled)
            Ui::whenShown(ListView3, "notes", [this] { Fill2Renwu(); });
    });
    // Roles added, renamed or deleted elsewhere: the role box follows, keeping what it shows.
    connect(&hub(), &RefreshHub::rolesChanged, this, [this] { followRoles(); });
    // Tasks changed elsewhere (finished, deleted, moved to another goal): the list follows on its tab.
    connect(&hub(), &RefreshHub::tasksChanged, this, [this] {
        // Before the first fill there is nothing to bring up to date: tabChosen() reads the tasks
        // when the tab is opened.
        if (m_tasksFilled)
            Ui::whenShown(ListView1, "tasks", [this] { FillRwList(); });
    });
}

bool Dlogmodmb::load()
{
    std::optional<Goal> goal;
    QList<Role> roles;
    // Goal and roles are read in one step, so if either read fails no box is touched.
    if (!guarded(
            [&] {
                goal = PlanStore::goal(goalId());
                roles = PlanStore::roles();
            },
            this))
        return false;
    if (!goal) {
        msgInfo(goneText, this);
        return false;
    }
    setWindowTitle(QStringLiteral("目标：") + goal->title);
    // Follow::All overwrites every box, which suits a first fill. followGoal() passes Untouched
    // instead, so that text being typed survives.
    form->showGoal(*goal, Ui::Follow::All);
    form->fillRoles(roles);
    return true;
}

void Dlogmodmb::tabChosen(int tab)
{
    // The numbers are the order of the addTab calls in the constructor: 1 tasks, 2 notes, 3
    // knowledge, 4 files. A tab inserted or moved there needs the same change here. Tab 0 does
    // nothing, so returning to it keeps unsaved typing.
    switch (tab) {
    case 1:
        FillRwList();
        break;
    case 2:
        FillNoteList();
        break;
    case 3:
        Fill2Renwu();
        break;
    case 4:
        FillFileList();
        break;
    default:
        break;
    }
}

// ---- Goal --------------------------------------------------------------------------------------------

void Dlogmodmb::Command1_Click()
{
    if (!form->checkName(this))
        return;
    // Only the boxes changed here are written, so what another window saved since stays.
    const GoalFields shown = form->shown();
    // shown and edits are both copies taken before the write, so the role comparison after it
    // still uses the values that were sent.
    const Ui::Edits<Goal> sent = form->edits();
    const GoalFields edits = PlanRules::fieldsOf(sent.record);
    PlanWrite result = PlanWrite::Gone;
    std::optional<Goal> stored;
    if (!guarded(
            [&] {
                result = PlanStore::saveGoal(goalId(), shown, edits);
                stored = PlanStore::goal(goalId());
            },
            this))
        return;
    // The goal is read back together with the write to tell two cases apart: ParentGone with a
    // stored goal means only the chosen role is missing, while ParentGone without one goes on to
    // form->answer().
    if (result == PlanWrite::ParentGone && stored) {
        msgInfo(QStringLiteral("该角色已经不存在！"), this); // the role chosen was deleted meanwhile
        return;
    }
    if (!form->answer(sent, PlanRules::recordResult(result), stored, this))
        return;
    Ui::textSaved(SSTab1->widget(0)); // the goal's own tab: a note typed on another tab is not saved
    // This editor receives its own signal as well, and followGoal() then rereads the goal.
    emit hub().goalsChanged({GoalChange::Saved, GoalId});
    if (edits.juese != shown.juese)
        emit hub().tasksChanged(); // the goal's tasks went to its new role
    msgInfo(QStringLiteral("更新成功！"), this);
}

void Dlogmodmb::followRoles()
{
    QList<Role> roles;
    if (guarded([&] { roles = PlanStore::roles(); }, this))
        form->fillRoles(roles);
}

void Dlogmodmb::followGoal()
{
    // A failed read or a missing goal leaves the boxes as they are, so a change announced
    // elsewhere does not wipe what the user has typed.
    std::optional<Goal> stored;
    if (guarded([&] { stored = PlanStore::goal(goalId()); }, this) && stored)
        form->showGoal(*stored, Ui::Follow::Untouched);
}

// ---- Tasks -------------------------------------------------------------------------------------------

void Dlogmodmb::FillRwList()
{
    QList<PlanTask> tasks;
    if (!guarded([&] { tasks = TaskPlanStore::tasksOfGoal(goalId()); }, this))
        return;
    // A refill keeps the task the user highlighted, so 更改 writes on the task the user chose.
    GoalUi::fillKeepingChoice(ListView1, m_tasksFilled, [&] {
        // clear() destroys the row items, so a QTreeWidgetItem pointer taken before a fill must
        // not be used after it; carry the id across instead.
        ListView1->clear();
        for (const PlanTask& t : tasks) {
            // A task without an order number gets an empty cell, which keeps it distinct from one
            // numbered 0.
            QTreeWidgetItem* row = ReportRows::add(
                ListView1, t.id,
                {t.title, displayDate(t.lastday), t.xuhao ? QString::number(*t.xuhao) : QString()});
            row->setIcon(2, t.zhuangtai == 0 ? GoalIcons::triangle() : GoalIcons::tick());
        }
    });
}

void Dlogmodmb::Command6_Click()
{
    // A task that left the list, deleted elsewhere, is said to be gone first.
    if (ReportRows::saidDroppedGone(
            ListView1, QStringLiteral("该任务已经不存在！"),
            [](qint64 id) { return TaskStore::loadTask(id).has_value(); }, this))
        return;
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可排序的任务！"), this);
        return;
    }
    const QString text = vbTrim(Text2->text());
    if (text.isEmpty()) {
        msgInfo(QStringLiteral("请输入任务的排序号！"), this);
        return;
    }
    bool ok = false;
    // Takes whole numbers that fit an int, negative ones included: " 12 " is trimmed and gives 12,
    // while "1.5", "3a" and "3000000000" leave ok false.
    const int number = text.toInt(&ok);
    if (!ok) {
        msgInfo(QStringLiteral("序号一定要是一个数字！"), this);
        return;
    }
    // An id of 0 means no row is highlighted, and the click then ends without a message.
    const qint64 task = ReportRows::selectedId(ListView1);
    if (task == 0)
        return;
    PlanWrite result = PlanWrite::Gone;
    if (!guarded([&] { result = PlanStore::setTaskOrder(goalId(), task, number); }, this))
        return;
    if (result != PlanWrite::Done)
        msgInfo(result == PlanWrite::ParentGone ? goneText : QStringLiteral("该任务已经不存在！"), this);
    // Refilled on success and on failure alike: the first shows the new number, the second drops a
    // task that is gone. tasksChanged follows only a write that was done.
    FillRwList();
    if (result == PlanWrite::Done)
        hub().tasksChanged();
}

void Dlogmodmb::Command2_Click()
{
    // A task is never written for a goal deleted meanwhile (with its role, elsewhere).
    bool exists = false;
    if (!guarded([&] { exists = PlanStore::goalExists(goalId()); }, this))
        return;
    if (!exists) {
        msgInfo(goneText, this);
        return;
    }
    auto* dialog = new dlogaddrw;
    // CallerGoal is set before the dialog is shown, so it knows from the start which goal asked
    // for the task. The new task comes back to this list through the goalsChanged handler, not
    // through a return value.
    dialog->CallerGoal = GoalId;
    dialog->show();
    dialog->SelMubiao(GoalId);
}

// ---- Notes -------------------------------------------------------------------------------------------

void Dlogmodmb::FillNoteList()
{
    QList<GoalNote> notes;
    if (!guarded([&] { notes = PlanStore::goalNotes(goalId()); }, this))
        return;
    // The note in the box stays highlighted; with none held no row is, and the box is free for a new one.
    m_notes->refill([&] {
        ListView2->clear();
        for (const GoalNote& n : notes)
            ReportRows::add(ListView2, n.id, {n.content, displayDate(n.djdate)});
    });
    // If the box already showed the held note, only untouched text is refreshed. With note 7 held
    // and 7 shown, typing stays; with 7 held and another note shown, the box is overwritten.
    for (const GoalNote& n : notes) {
        if (n.id == m_notes->id())
            m_noteShown.show(n, m_noteShown.shown().id == n.id ? Ui::Follow::Untouched : Ui::Follow::All);
    }
}

void Dlogmodmb::ListView2_ItemClick()
{
    const qint64 id = ReportRows::selectedId(ListView2);
    // No highlighted row means no note: the box and its remembered text are emptied together, so
    // the next text typed is not compared with an old note.
    if (id == 0) {
        RichTextBox1->clear();
        m_noteShown.reset();
        return;
    }
    std::optional<GoalNote> note;
    bool goalThere = true;
    if (!guarded(
            [&] {
                note = PlanStore::goalNote(goalId(), id);
                // The goal is looked up only when the note is missing, to choose between the two
                // messages.
                goalThere = note || PlanStore::goalExists(goalId());
            },
            this)) {
        m_notes->hold(m_notes->id()); // the box keeps the note it holds
        return;
    }
    // The order matters: the hold is released first so that the refill does not try to keep the
    // missing note, and the message comes last, when list and box already agree.
    if (!note) {
        // Deleted elsewhere since the list was filled: it leaves the list and the box holds none.
        m_notes->hold(0);
        RichTextBox1->clear();
        m_noteShown.reset();
        FillNoteList();
        msgInfo(noteGoneText(goalThere ? PlanWrite::Gone : PlanWrite::ParentGone), this);
        return;
    }
    m_noteShown.show(*note, Ui::Follow::All);
}

void Dlogmodmb::Command3_Click()
{
    const QString text = RichTextBox1->toPlainText();
    // Trimming serves the test alone: a text of blanks is refused, but " abc " is stored with its
    // spaces.
    if (vbTrim(text).isEmpty()) {
        msgInfo(QStringLiteral("笔记内容不能为空！"), this);
        return;
    }
    qint64 id = 0;
    if (!guarded([&] { id = PlanStore::addGoalNote(goalId(), text); }, this))
        return;
    // An id of 0 is the store's answer that the goal no longer exists.
    if (id == 0) {
        msgInfo(goneText, this);
        FillNoteList(); // the goal's notes went with it
        return;
    }
    // Released before the refill, so that FillNoteList() finds no held note to put back into the
    // box just emptied.
    m_notes->hold(0);
    RichTextBox1->clear();
    m_noteShown.reset();
    FillNoteList();
}

void Dlogmodmb::Command4_Click()
{
    if (ListView2->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可以修改的目标笔记！"), this);
        return;
    }
    const QString text = RichTextBox1->toPlainText();
    if (vbTrim(text).isEmpty()) {
        msgInfo(QStringLiteral("笔记内容不能为空！"), this);
        return;
    }
    // The note written is the one held, whose text is in the box, not whichever row happens to be
    // highlighted.
    QTreeWidgetItem* row = ReportRows::rowOf(ListView2, m_notes->id());
    if (!row)
        return;
    const qint64 id = ReportRows::id(row);
    // Only a text changed here is written, and never over a change made since it was shown.
    const QString shown = m_noteShown.shown().content;
    // The date is left blank because updateGoalNote() is given only the two texts.
    const Ui::Edits<GoalNote> sent = m_noteShown.edits({id, text, {}});
    const QString typed = sent.record.content;
    PlanWrite result = PlanWrite::Gone;
    std::optional<GoalNote> stored;
    if (!guarded(
            [&] {
                result = PlanStore::updateGoalNote(goalId(), id, shown, typed);
                stored = PlanStore::goalNote(goalId(), id);
            },
            this))
        return;
    if (result == PlanWrite::Gone || result == PlanWrite::ParentGone) {
        m_noteShown.sayGone(noteGoneText(result), this);
        FillNoteList(); // the note leaves the list, and the box with it
        return;
    }
    const bool saved =
        m_noteShown.answer(sent, PlanRules::recordResult(result), stored, QStringLiteral("笔记"), this);
    // The row takes the stored text even when the save was refused. If the box showed "a", another
    // window stored "b" and "c" was typed here, the row reads "b".
    if (stored)
        row->setText(1, stored->content);
    // An unchanged text can count as saved, but nothing was modified, so no success message
    // appears.
    if (saved && typed != shown)
        msgInfo(QStringLiteral("修改成功！"), this);
}

void Dlogmodmb::Command5_Click()
{
    if (ListView2->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可以删除的目标笔记！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView2);
    if (!row)
        return;
    const qint64 id = ReportRows::id(row);
    PlanWrite result = PlanWrite::Gone;
    if (!guarded([&] { result = PlanStore::deleteGoalNote(goalId(), id); }, this))
        return;
    if (result != PlanWrite::Done) {
        msgInfo(noteGoneText(result), this);
        // This rebuilds the list, so row is no longer valid from here on.
        FillNoteList();
        return;
    }
    // The box is emptied, so no note is held or highlighted.
    ReportRows::remove(row, ReportRows::NothingHighlighted);
    m_notes->hold(0);
    RichTextBox1->clear();
    m_noteShown.reset();
}
