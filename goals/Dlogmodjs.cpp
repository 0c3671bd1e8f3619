/*
 * Edits one role on four tabs: its name and description, its goals, its tasks and its journal
 * entries. The constructor builds the pages, then load() reads the role and fills the goal and
 * task lists. Two shown-records keep what was last displayed, m_shown for the role and
 * m_entryShown for the journal entry, and saves are measured against them. The journal box has a
 * second piece of state, the id held by m_entries; it, m_entryShown and the text of the box must
 * change together. When the store reports an entry or the role gone, the lists are cleaned through
 * removeEntries.
 */
#include "goals/Dlogmodjs.h"

#include "goals/GoalIcons.h"
#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskPlanStore.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using GoalUi::button;
using GoalUi::label;
using Ui::placed;

namespace {

QDateEdit* dateBox(QWidget* parent, const char* name, int left, int top)
{
    auto* box = placed(new QDateEdit(parent), name, left, top, 1600, 330);
    Ui::setUpDateBox(box);
    return box;
}

// Done rows get the tick; every other state the triangle.
QIcon doneIcon(int zhuangtai)
{
    return zhuangtai == 1 ? GoalIcons::tick() : GoalIcons::triangle();
}

const QString roleGoneText = QStringLiteral("该角色已经不存在！");

} // namespace

Dlogmodjs* Dlogmodjs::open(qint64 roleId)
{
    return GoalUi::openFor<Dlogmodjs>(roleId, &Dlogmodjs::roleId);
}

// Builds the pages empty and fixes the role for the life of the window; load() must follow to fill
// them.
Dlogmodjs::Dlogmodjs(qint64 roleId, QWidget* parent) : QDialog(parent), m_role(roleId)
{
    Ui::setUpDialog(this, "Dlogmodjs", QStringLiteral("修改行动主题"), 7200, 5400);
    SSTab1 = placed(new QTabWidget(this), "SSTab1", 120, 120, 6960, 5160);

    // Made without a parent: addTab hands each page, with the boxes on it, to SSTab1, which owns
    // it from then on.
    auto* role = new QWidget;
    label(QStringLiteral("主题名称："), role, 240, 270, 1100);
    Text1 = placed(new QLineEdit(role), "Text1", 1380, 240, 5200, 330);
    label(QStringLiteral("主题描述："), role, 240, 750, 1100);
    Rtb1 = placed(new QPlainTextEdit(role), "Rtb1", 1380, 720, 5200, 3300);
    Command1 = button(QStringLiteral("修改"), role, "Command1", 5580, 4170);
    SSTab1->addTab(role, QStringLiteral("修改角色"));

    auto* goals = new QWidget;
    label(QStringLiteral("结束日期："), goals, 120, 150, 1000);
    DTPicker1 = dateBox(goals, "DTPicker1", 1080, 120);
    label(QStringLiteral("到"), goals, 2760, 150, 300);
    DTPicker2 = dateBox(goals, "DTPicker2", 3060, 120);
    Check1 =
        placed(new QCheckBox(QStringLiteral("含未安排时间的目标"), goals), "Check1", 4740, 120, 1900, 330);
    Command2 = button(QStringLiteral("筛选"), goals, "Command2", 5640, 540);
    ListView1 =
        GoalUi::reportList(goals, "ListView1", {"目标标题", "开始时间", "结束时间"}, {3300, 1500, 1500});
    ListView1->setGeometry(Ui::twipsRect(120, 1000, 6560, 3500));
    SSTab1->addTab(goals, QStringLiteral("关联目标"));

    auto* tasks = new QWidget;
    label(QStringLiteral("截止日期："), tasks, 120, 150, 1000);
    DTPicker3 = dateBox(tasks, "DTPicker3", 1080, 120);
    label(QStringLiteral("到"), tasks, 2760, 150, 300);
    DTPicker4 = dateBox(tasks, "DTPicker4", 3060, 120);
    Command3 = button(QStringLiteral("筛选"), tasks, "Command3", 4800, 105);
    ListView2 =
        GoalUi::reportList(tasks, "ListView2", {"任务标题", "执行/完成日期", "结束时间"}, {3300, 1500, 1500});
    ListView2->setGeometry(Ui::twipsRect(120, 600, 6560, 3900));
    SSTab1->addTab(tasks, QStringLiteral("关联任务"));

    auto* journal = new QWidget;
    RichTextBox1 = placed(new QPlainTextEdit(journal), "RichTextBox1", 120, 120, 5300, 1400);
    Command4 = button(QStringLiteral("保存"), journal, "Command4", 5580, 120);
    Command5 = button(QStringLiteral("修改"), journal, "Command5", 5580, 600);
    Command6 = button(QStringLiteral("删除"), journal, "Command6", 5580, 1080);
    ListView3 = GoalUi::reportList(journal, "ListView3", {"记录内容", "登记日期"}, {4900, 1400});
    ListView3->setGeometry(Ui::twipsRect(120, 1650, 6560, 2850));
    SSTab1->addTab(journal, QStringLiteral("执行记录"));

    connect(Command1, &QPushButton::clicked, this, &Dlogmodjs::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogmodjs::FillRoleGoals);
    connect(Command3, &QPushButton::clicked, this, &Dlogmodjs::FillRoleTasks);
    connect(Command4, &QPushButton::clicked, this, &Dlogmodjs::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Dlogmodjs::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Dlogmodjs::Command6_Click);
    // The journal list has no click connection among those above. Held calls ListView3_Click
    // instead, which brings the entry into the box.
    m_entries = new ReportRows::Held(ListView3, [this](QTreeWidgetItem*) { ListView3_Click(); });
    // Entry and role are tracked apart, so saving one leaves the unsaved edits of the other alone.
    m_entryShown.add({RichTextBox1}, &RoleNote::content,
                     [this](const RoleNote& n) { RichTextBox1->setPlainText(n.content); });
    m_shown.add({Text1}, &Role::name, [this](const Role& r) { Text1->setText(r.name); });
    m_shown.add({Rtb1}, &Role::content, [this](const Role& r) { Rtb1->setPlainText(r.content); });
}

// False when the role cannot be read or is gone, in both cases before a date or list is touched.
bool Dlogmodjs::load()
{
    std::optional<Role> role;
    if (!guarded([&] { role = PlanStore::role(m_role); }, this))
        return false;
    if (!role) {
        msgInfo(roleGoneText, this);
        return false;
    }
    m_shown.show(*role, Ui::Follow::All);
    const QDate today = Clock::today();
    // The dates must be set before the two fills, which read them from the boxes. On 30 June of a
    // common year the goals run from 1 January to 16 July and the tasks from 31 May to 30 July.
    DTPicker1->setDate(today.addDays(-180));
    DTPicker2->setDate(today.addDays(16));
    DTPicker3->setDate(today.addDays(-30));
    DTPicker4->setDate(today.addDays(30));
    FillRoleGoals();
    FillRoleTasks();
    return true;
}

// Runs at load and on the filter button. The list is cleared only after the read succeeded, so an
// error leaves the earlier rows in place.
void Dlogmodjs::FillRoleGoals()
{
    QList<Goal> goals;
    if (!guarded(
            [&] {
                goals =
                    PlanStore::goalsOfRole(m_role, DTPicker1->date(), DTPicker2->date(), Check1->isChecked());
            },
            this))
        return;
    ListView1->clear();
    for (const Goal& g : goals)
        ReportRows::add(ListView1, g.id, {g.title, displayDate(g.ksdate), displayDate(g.jsdate)})
            ->setIcon(1, doneIcon(g.zhuangtai));
    ReportRows::selectFirst(ListView1);
}

void Dlogmodjs::FillRoleTasks()
{
    QList<PlanTask> tasks;
    if (!guarded([&] { tasks = TaskPlanStore::tasksOfRole(m_role, DTPicker3->date(), DTPicker4->date()); },
                 this))
        return;
    ListView2->clear();
    for (const PlanTask& t : tasks) {
        // A task without a valid day is listed as not scheduled; its last day is shown either way.
        const QString day = t.today.isValid() ? displayDate(t.today) : QStringLiteral("未安排");
        ReportRows::add(ListView2, t.id, {t.title, day, displayDate(t.lastday)})
            ->setIcon(1, doneIcon(t.zhuangtai));
    }
    ReportRows::selectFirst(ListView2);
}

void Dlogmodjs::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("请输入角色名称！"), this);
        return;
    }
    // Only the boxes changed here are written.
    const Role typed{m_role, Text1->text(), Rtb1->toPlainText()};
    const Ui::Edits<Role> sent = m_shown.edits(typed);
    PlanWrite result = PlanWrite::Gone;
    std::optional<Role> stored;
    if (!guarded(
            [&] {
                result = PlanStore::saveRole(m_role, m_shown.shown(), sent.record);
                // Read back after the write, so that an empty `stored` tells a deleted role from a
                // save refused for another reason.
                stored = PlanStore::role(m_role);
            },
            this))
        return;
    const bool saved =
        m_shown.answer(sent, PlanRules::recordResult(result), stored, QStringLiteral("角色"), this);
    if (!stored) {
        // Not dropEntries, which would add a message of its own after answer(). The window stays
        // open with the journal list emptied.
        removeEntries(PlanWrite::ParentGone, 0);
        return;
    }
    if (!saved)
        return;
    // Announces the name now stored, not the text in the box, so listeners show what the database
    // holds.
    emit hub().rolesChanged({RoleChange::Renamed, m_role, stored->name});
    close();
}

// Tells the user what went, then cleans the list. With entry 7 held, a gone 7 or a gone role
// counts as losing the held entry, a gone 9 does not. The id 0 means none is held, so a new text
// typed into a free box gets the plain message.
void Dlogmodjs::dropEntries(PlanWrite result, qint64 id, bool keepTyped)
{
    // Text typed to save into an entry that went leaves the box with it: it goes to the clipboard.
    const qint64 held = m_entries->id();
    const bool heldGone = held != 0 && (result == PlanWrite::ParentGone || id == held);
    const QString message = result == PlanWrite::ParentGone ? roleGoneText : GoalUi::entryGoneText();
    if (keepTyped && heldGone)
        m_entryShown.sayGone(message, this);
    else
        msgInfo(message, this);
    removeEntries(result, id);
}

void Dlogmodjs::removeEntries(PlanWrite result, qint64 id)
{
    // The role's entries went with it; a gone entry leaves the list, and the box with it when held.
    m_entries->refill([&] {
        // Deleting a row's item also takes it out of the tree, and a null from rowOf is harmless
        // to delete. For a gone role `id` is not used, which is why callers may pass 0.
        if (result == PlanWrite::ParentGone)
            ListView3->clear();
        else
            delete ReportRows::rowOf(ListView3, id);
    });
}

void Dlogmodjs::Command4_Click()
{
    const QString text = RichTextBox1->toPlainText();
    // The trim serves only this test; the text is stored with its spaces and line breaks as typed.
    if (vbTrim(text).isEmpty()) {
        msgInfo(QStringLiteral("请输入记录内容！"), this);
        return;
    }
    qint64 id = 0;
    if (!guarded([&] { id = PlanStore::addRoleNote(m_role, text); }, this))
        return;
    // An id of 0 means the role no longer exists, so its listed entries go too.
    if (id == 0) {
        dropEntries(PlanWrite::ParentGone, 0, true);
        return;
    }
    // The box is emptied for the next entry, so no entry is held.
    ReportRows::add(ListView3, id, {text, displayDate(Clock::today())});
    // Were the old id still held, the next text typed and sent with "修改" would go into that entry.
    m_entries->hold(0);
    RichTextBox1->clear();
    m_entryShown.reset();
}

void Dlogmodjs::Command5_Click()
{
    if (ListView3->topLevelItemCount() == 0)
        return;
    const QString text = RichTextBox1->toPlainText();
    if (vbTrim(text).isEmpty()) {
        msgInfo(QStringLiteral("请输入记录内容！"), this);
        return;
    }
    // The entry held by the box is changed, not the highlighted row, so the text goes back to the
    // entry it came from.
    QTreeWidgetItem* row = ReportRows::rowOf(ListView3, m_entries->id());
    if (!row)
        return; // the box holds no entry: there is nothing to change
    const qint64 id = ReportRows::id(row);
    // Only a text changed here is written, and never over a change made since it was shown.
    const QString shown = m_entryShown.shown().content;
    // The last field stays empty because the box is tied to the content alone.
    const Ui::Edits<RoleNote> sent = m_entryShown.edits({id, text, {}});
    const QString typed = sent.record.content;
    PlanWrite result = PlanWrite::Gone;
    std::optional<RoleNote> stored;
    if (!guarded(
            [&] {
                result = PlanStore::updateRoleNote(m_role, id, shown, typed);
                stored = PlanStore::roleNote(m_role, id);
            },
            this))
        return;
    // Handled before answer(), because dropEntries gives the message and also takes the rows away.
    if (result == PlanWrite::Gone || result == PlanWrite::ParentGone) {
        dropEntries(result, id, true);
        return;
    }
    const bool saved =
        m_entryShown.answer(sent, PlanRules::recordResult(result), stored, QStringLiteral("记录"), this);
    // Done even when the save was refused, so the list shows the text now stored.
    if (stored)
        row->setText(1, stored->content);
    if (saved)
        Ui::textSaved(RichTextBox1); // the entry's box holds what is stored; the role's boxes may not
}

void Dlogmodjs::Command6_Click()
{
    // Deleting goes by the highlighted row, unlike "修改", which goes by the entry held.
    QTreeWidgetItem* row = ReportRows::selected(ListView3);
    if (ListView3->topLevelItemCount() == 0 || !row)
        return;
    const qint64 id = ReportRows::id(row);
    PlanWrite result = PlanWrite::Gone;
    if (!guarded([&] { result = PlanStore::deleteRoleNote(m_role, id); }, this))
        return;
    // The row is removed below only after the store confirmed the delete; any other result goes
    // through dropEntries.
    if (result != PlanWrite::Done) {
        dropEntries(result, id);
        return;
    }
    // The box is emptied, so no entry is held or highlighted.
    ReportRows::remove(row, ReportRows::NothingHighlighted);
    // Same three steps as after an add: held id, box and shown-record are emptied together.
    m_entries->hold(0);
    RichTextBox1->clear();
    m_entryShown.reset();
}

void Dlogmodjs::ListView3_Click()
{
    // 0 means no row is selected, and the box must not keep the text of an entry that is no longer
    // chosen.
    const qint64 id = ReportRows::selectedId(ListView3);
    if (id == 0) {
        RichTextBox1->clear();
        m_entryShown.reset();
        return;
    }
    std::optional<RoleNote> entry;
    bool roleThere = true;
    if (!guarded(
            [&] {
                entry = PlanStore::roleNote(m_role, id);
                // The role is looked up only when the entry is missing, to tell one deleted entry
                // from a deleted role.
                roleThere = entry || PlanStore::role(m_role);
            },
            this)) {
        m_entries->hold(m_entries->id()); // the box keeps the entry it holds
        return;
    }
    if (!entry) {
        // Deleted elsewhere since it was listed: it leaves the list and the box holds none.
        m_entries->hold(0);
        RichTextBox1->clear();
        m_entryShown.reset();
        // No entry is held by now, so dropEntries gives its plain message and takes out this row,
        // or all rows when the role went.
        dropEntries(roleThere ? PlanWrite::Gone : PlanWrite::ParentGone, id);
        return;
    }
    // Fills the box and makes this entry the state that Command5_Click later measures the typed
    // text against.
    m_entryShown.show(*entry, Ui::Follow::All);
}
