// The walk's windows of goals/: roles and goals, the goal editor's tabs, the week plan; and the steps
// other windows' entries take on roles and goals (delete one, move a goal to another role).

#include "Walk.h"

#include "goals/DlogNews2Mubiao.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/TaskPlanStore.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

namespace Walk {

// A role and a second one, each with a goal started this month; the first goal has notes.
void seedGoals(Ids& ids)
{
    // The role is stored first because the goal needs its id, and the goal before its tasks, which
    // carry both ids. For i = 1 the goal G1 runs from 1 to 21 December and its tasks T1.1 and T1.2
    // have their last days on the 11th and 12th.
    for (int i = 1; i <= 2; ++i) {
        const qint64 role = Seed::row(
            "juese", {{"name", QStringLiteral("R%1").arg(i)}, {"content", QStringLiteral("rc%1").arg(i)}});
        ids.insert(QStringLiteral("role%1").arg(i), role);
        // The goal's id is filed under goal1 or goal2, and the task rows below read it back from
        // there, so the order of the two steps matters.
        ids.insert(QStringLiteral("goal%1").arg(i),
                   Seed::row("mubiao", {{"title", QStringLiteral("G%1").arg(i)},
                                        {"content", QStringLiteral("plan%1").arg(i)},
                                        {"juese", role},
                                        {"ksdate", QStringLiteral("2026-12-0%1").arg(i)},
                                        {"jsdate", QStringLiteral("2026-12-2%1").arg(i)},
                                        {"zhuangtai", 0}}));
        for (int t = 1; t <= 2; ++t)
            Seed::row("renwu", {{"title", QStringLiteral("T%1.%2").arg(i).arg(t)},
                                {"grop", 5},
                                {"juese", role},
                                {"mubiao", ids.value(QStringLiteral("goal%1").arg(i))},
                                {"lastday", QStringLiteral("2026-12-1%1").arg(t)}});
    }
}

namespace {

// The goal editor's own fields, on its first tab.
View goalView(Dlogmodmb* w, qint64 goal)
{
    // The goal's id is fixed when the view is made, so this view stays on one goal for good,
    // unlike the list views, whose held row follows the highlight. Three entries use it for the
    // editor's first tab: 编辑目标 alone, 目标笔记 and 关联文件 next to a view of their own.
    View v;
    v.table = "mubiao";
    v.held = [goal] { return goal; };
    GoalForm* f = w->form;
    Box kind;
    kind.name = "目标类型";
    // The form shows the kind as a radio button, but this check derives the stored kind from the
    // dates: a goal lacking its start or its end day is 待定目标, one with both is 执行目标.
    kind.read = [f] {
        return f->Option1_2->isChecked() ? QStringLiteral("待定目标") : QStringLiteral("执行目标");
    };
    kind.expect = [](qint64, const Row& row) {
        return row.value("ksdate").toString().isEmpty() || row.value("jsdate").toString().isEmpty()
                   ? QStringLiteral("待定目标")
                   : QStringLiteral("执行目标");
    };
    // The order of this list matters: the loop below picks its members by position. A box put in
    // before the last one shifts the positions and the numbers there have to follow.
    v.boxes = {lineBox("目标名称", f->Text1, "title"),
               textBox("目标描述", f->Rtb1, "content"),
               dateBox("开始日期", f->DTPicker1, "ksdate", QDate(2026, 12, 1), 12),
               dateBox("截止日期", f->DTPicker2, "jsdate", QDate(2026, 12, 14), 12),
               pickedById(idChoiceBox("相关主题", f->Cbo1, "juese", "juese", "name", QStringLiteral("无角色"),
                                      QStringLiteral("无角色")),
                          f->Cbo1, "juese"),
               kind};
    // Positions 2, 3 and 5 are 开始日期, 截止日期 and 目标类型; position 4, the role, stays out of the group.
    for (int i : {2, 3, 5})
        v.boxes[i].group = "期限"; // the kind and its two days are one field
    return v;
}

} // namespace

// 角色目标 in its own window: the goal deleted through its list and 删除.
bool deleteGoalInRoles(qint64 goal)
{
    auto* js = Windows::get<Frmjs>();
    // The roles are filled again before the click, so that the first row, which stands for the
    // whole set of roles, is a current item. With it chosen the goal can be found whichever role
    // it has.
    js->show();
    js->FillRoles();
    ListInput::click(js->ListView1, js->ListView1->topLevelItem(0)); // 全部主题
    js->SSTab1->setCurrentIndex(0);
    js->FillCurWeek();
    // The row is taken after the last fill, because an item from an earlier fill may be gone. A
    // goal that is deleted or not in the list as filled has no row, and the step returns false.
    QTreeWidgetItem* row = ReportRows::rowOf(js->ListView3, goal);
    if (!row)
        return false;
    ListInput::click(js->ListView3, row);
    click(js->Command5);
    // True means that the row was there and 删除 was clicked; whether the goal is really gone is not
    // looked at here.
    return true;
}

// Deletes a role through the list and 删除 of 角色目标, and returns false when there is no such role to
// delete.
bool deleteRoleInRoles(qint64 role)
{
    auto* js = Windows::get<Frmjs>();
    js->show();
    js->FillRoles();
    QTreeWidgetItem* row = ReportRows::rowOf(js->ListView1, role);
    // Id 0 is no real role, yet a row may answer to it, as the list starts with the entry for the
    // whole set. It is refused here, which callers rely on when a goal without a role gives them
    // 0.
    if (!row || role == 0)
        return false;
    ListInput::click(js->ListView1, row);
    click(js->Command2);
    return true;
}

namespace {

// 一周规划: the goal's plan typed and saved.
bool savePlanInWeek(qint64 goal, int n)
{
    auto* mb = Windows::get<Frmmb>();
    mb->show();
    mb->SSTab1->setCurrentIndex(0);
    // The goal list is filled again first, so the row searched for next reflects what is stored
    // now and not what the window showed when it was last used.
    mb->UpdateMubiao();
    QTreeWidgetItem* row = ReportRows::rowOf(mb->ListView1, goal);
    if (!row)
        return false;
    // The click has to come before the typing: it makes this goal the held one, and the plan box
    // then shows that goal's stored plan. Text typed earlier would belong to the goal highlighted
    // before.
    ListInput::click(mb->ListView1, row);
    mb->RichTextBox1->setPlainText(QStringLiteral("一周规划%1").arg(n));
    click(mb->Command3);
    return true;
}

// The goal editor: the goal's name typed and 修改.
bool renameGoalInEditor(qint64 goal, int n)
{
    // The goal may have been deleted by an earlier step, so its existence is checked before an
    // editor is opened on it; a null editor is also taken as nothing to do.
    if (!PlanStore::goalExists(goal))
        return false;
    Dlogmodmb* editor = Dlogmodmb::open(goal);
    if (!editor)
        return false;
    // The name box and 修改 work on the first tab, so it is brought to the front whichever tab the
    // editor opens on.
    editor->SSTab1->setCurrentIndex(0);
    editor->form->Text1->setText(QStringLiteral("编辑器%1").arg(n));
    click(editor->Command1);
    editor->close();
    return true;
}

} // namespace

// The goal editor on a goal (each in turn): 相关主题 another role, 修改; the goal moves there with its
// tasks.
bool moveGoalInEditor()
{
    // The goals are read in id order, so the remainder below walks through them evenly: with three
    // goals the serials 6, 7 and 8 take the first, second and third.
    const QStringList goals = valuesOf(QStringLiteral("select id from mubiao order by id"));
    if (goals.isEmpty())
        return false;
    // One serial serves for both choices, the goal here and the target role further down.
    const int n = typedSerial();
    Dlogmodmb* editor = Dlogmodmb::open(goals[n % goals.size()].toLongLong());
    if (!editor)
        return false;
    editor->SSTab1->setCurrentIndex(0);
    QComboBox* roles = editor->form->Cbo1;
    QList<int> others;
    // The search starts at entry 1 and also passes over later entries with the same id as entry 0,
    // as well as id 0, which is no role. What remains are roles the goal can be moved to, kept as
    // positions in the box.
    for (int i = 1; i < roles->count(); ++i) {
        const qint64 role = roles->itemData(i).toLongLong();
        if (role != 0 && role != roles->itemData(0).toLongLong())
            others << i;
    }
    if (!others.isEmpty()) {
        pick(roles, others[n % others.size()]);
        click(editor->Command1);
    }
    editor->close();
    // The editor is closed in either case. False tells that the box offered no other role, so
    // nothing was changed.
    return !others.isEmpty();
}

namespace {

// 一周规划 and 角色目标: thirty tasks of the first goal, twenty-five started goals of the first role.
void seedPlans(Ids& ids)
{
    // This has to run first: the tasks and goals below take the ids of role1, role2 and goal1 from
    // it.
    seedGoals(ids);
    // Each third task is in group 6 and has no day; the others are in group 5 with a day from the
    // 10th to the 18th. Task 3 has a null day, task 4 has 2026-12-14. The day always has two
    // digits, so it needs no padding.
    for (int i = 1; i <= 30; ++i)
        Seed::row("renwu",
                  {{"title", QStringLiteral("周任务%1").arg(i)},
                   {"grop", i % 3 ? 5 : 6},
                   {"zhuangtai", 0},
                   {"weipai", "I"},
                   {"juese", ids.value("role1")},
                   {"mubiao", ids.value("goal1")},
                   {"xuhao", i},
                   {"today", i % 3 ? QVariant(QStringLiteral("2026-12-%1").arg(10 + i % 9)) : QVariant()},
                   {"lastday", "2026-12-28"}});
    // Numbering starts at 3 because seedGoals made the first two goals. Multiples of 5 go to role2
    // and the other twenty of these twenty-five to role1. The start day is 1 to 9 and is padded to
    // two digits, so goal 12 starts on 2026-12-04 and ends on 2026-12-23.
    for (int i = 3; i <= 27; ++i)
        Seed::row("mubiao", {{"title", QStringLiteral("目标%1").arg(i)},
                             {"content", QStringLiteral("计划%1").arg(i)},
                             {"juese", ids.value(i % 5 ? "role1" : "role2")},
                             {"ksdate", QStringLiteral("2026-12-%1").arg(1 + i % 9, 2, 10, QLatin1Char('0'))},
                             {"jsdate", QStringLiteral("2026-12-%1").arg(20 + i % 9)},
                             {"zhuangtai", 0}});
}

// 一周规划's task list of the goal the user picked; 删除 deletes the highlighted task.
Walked weekTasks(const Ids& ids)
{
    Walked k;
    auto* w = Windows::get<Frmmb>();
    w->SSTab1->setCurrentIndex(0);
    // A goal already picked is left as it is, so the walk follows the user's choice. A goal is
    // clicked here only when the list has no selection or the task list belongs to no goal.
    if (ReportRows::selectedId(w->ListView1) == 0 || w->taskGoal() == 0) {
        QTreeWidgetItem* goal = ReportRows::rowOf(w->ListView1, ids.value("goal1"));
        // goal1 may have been deleted by then, so the first goal listed stands in for it. With no
        // goal at all an empty Walked is returned, which has no window.
        if (!goal)
            goal = w->ListView1->topLevelItem(0);
        if (!goal)
            return k;
        // The goal is clicked as a user would do it, so that the window itself takes it as the
        // current goal and fills the task list.
        ListInput::click(w->ListView1, goal);
    }
    QTreeWidget* list = w->ListView2;
    k.window = w;
    k.list = list;
    View v;
    v.table = "renwu";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("任务名称", list, 2, "title")};
    k.views = {v};
    k.walksView = true;
    k.remove = w->Command7;
    k.rollsOver = true;
    k.chosen = {chosenRow("目标", w->ListView1)};
    k.chooses = {{"another goal clicked", [w](qint64) { return clickAnother(w->ListView1); }}};
    // The expected tasks follow the goal highlighted at the time of the call, so the same function
    // serves after another goal has been clicked.
    k.listed = [w] { return idsIn(TaskPlanStore::tasksOfGoal(ReportRows::selectedId(w->ListView1))); };
    k.elsewhere = {{"任务卡片 完成", [list](qint64) { return finishOnCard(highlightedOrAnother(list)); }},
                   {"编辑目标 修改 the goal's name", [w](qint64) {
                        // Id 0 means that no goal is highlighted; the step then ends before a
                        // serial is drawn or an editor opened.
                        const qint64 goal = ReportRows::selectedId(w->ListView1);
                        return goal && renameGoalInEditor(goal, typedSerial());
                    }}};
    return k;
}

// 角色目标's list of the started goals of the role the user picked; 删除 → 是 deletes the highlighted goal.
Walked roleGoals(const Ids& ids)
{
    Walked k;
    auto* w = Windows::get<Frmjs>();
    w->SSTab1->setCurrentIndex(0);
    // As in weekTasks, a role already picked is kept. An id of 0 means that no single role is
    // chosen, and then one is clicked here.
    if (ReportRows::selectedId(w->ListView1) == 0) {
        QTreeWidgetItem* role = ReportRows::rowOf(w->ListView1, ids.value("role1"));
        // The fallback is the second row, because the first stands for the whole set of roles and
        // would not give the list of one role.
        if (!role)
            role = w->ListView1->topLevelItem(1);
        if (!role)
            return k;
        ListInput::click(w->ListView1, role);
    }
    QTreeWidget* list = w->ListView3;
    k.window = w;
    k.list = list;
    View v;
    v.table = "mubiao";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("目标名称", list, 1, "title")};
    k.views = {v};
    k.walksView = true;
    k.remove = w->Command5;
    k.chosen = {chosenRow("角色", w->ListView1), chosenBox("从", w->DTP1), chosenBox("到", w->DTP2)};
    k.chooses = {{"another role clicked", [w](qint64) { return clickAnother(w->ListView1); }}};
    // The same role and the same two days that the window filters by are read at each call, so a
    // change of role or of either date box moves the expected list along with the shown one.
    k.listed = [w] {
        return idsIn(
            PlanStore::goals(GoalList::Started, w->selectedRole(), w->DTP1->date(), w->DTP2->date()));
    };
    k.elsewhere = {{"编辑目标 修改 another goal's name",
                    [list](qint64) {
                        // The goal renamed is taken from another row than the highlighted one,
                        // which tests that a change beside the highlight reaches the list. Without
                        // such a row the id is 0 and the step returns false.
                        const qint64 goal = anotherRow(list);
                        return goal && renameGoalInEditor(goal, typedSerial());
                    }},
                   {"编辑目标: 相关主题 another role, 修改", [](qint64) { return moveGoalInEditor(); }}};
    return k;
}

// The goal editor's 管理任务: six tasks of the first goal with their order numbers.
void seedGoalTasks(Ids& ids)
{
    seedGoals(ids);
    // The order numbers run from 10 to 60. goal1 also has the two tasks from seedGoals, which are
    // given no order number, so the list starts with eight tasks.
    for (int i = 1; i <= 6; ++i)
        Seed::row("renwu", {{"title", QStringLiteral("排序任务%1").arg(i)},
                            {"grop", 5},
                            {"juese", ids.value("role1")},
                            {"mubiao", ids.value("goal1")},
                            {"xuhao", 10 * i},
                            {"lastday", QStringLiteral("2026-12-2%1").arg(i)}});
}

// 添加任务 in the goal's editor: a title typed, 确定; the editor's list follows.
bool addTaskInEditor(Dlogmodmb* w)
{
    // The task windows already open are noted before the click, so that the one 添加任务 opens can be
    // told from them. Taking this list after the click would hide the new window among the old
    // ones.
    const QList<dlogaddrw*> before = shownOf<dlogaddrw>();
    click(w->Command2);
    dlogaddrw* d = newlyShown(before);
    if (!d)
        return false;
    typeText(d->Text1, QStringLiteral("目标新任务%1").arg(typedSerial()));
    click(d->OKButton);
    // 确定 may leave the window open, for instance when it does not accept the input. It is closed
    // here so that it does not stand in the way of the following steps.
    if (d->isVisible())
        d->close();
    return true;
}

// The goal editor's 管理任务: the goal's tasks; 更改 writes the number typed as the highlighted task's
// order number.
Walked goalTasks(const Ids& ids)
{
    Walked k;
    const qint64 goal = ids.value("goal1");
    auto* w = Dlogmodmb::open(goal);
    // Without an editor there is nothing to describe, so the Walked is returned empty, as in
    // linkedNotes.
    if (!w)
        return k;
    w->SSTab1->setCurrentIndex(1);
    k.window = w;
    k.list = w->ListView1;
    View v;
    v.table = "renwu";
    v.held = [w] { return heldId(w->ListView1); };
    // The number box belongs to no task: what is typed stays while the highlight moves, and 更改 writes
    // it on the task highlighted at the click.
    Box order = numberBox("排序号", w->Text2, QString());
    // The number box is compared with its own text, as the value box of the budget window is, so
    // it cannot fail on its own. Whether 更改 stored the right number shows in the 排序 box below.
    order.other = nullptr;
    order.expect = [w](qint64, const Row&) { return w->Text2->text(); };
    order.idle = [](const QString&) { return true; };
    order.keeps = true;
    Box listedOrder;
    listedOrder.name = "排序";
    // Reads the order number from column 3 of the highlighted row and compares it with the stored
    // xuhao, brought to text by `plain`. This is the check that notices a number written on the
    // wrong task or a list not filled again.
    listedOrder.read = [w] {
        const QTreeWidgetItem* row = ReportRows::selected(w->ListView1);
        return row ? row->text(3) : QString();
    };
    listedOrder.expect = [](qint64, const Row& row) { return plain(row.value("xuhao")); };
    v.boxes = {cellBox("任务标题", w->ListView1, 1, "title"), order, listedOrder};
    // The tasks depend on the goal the editor is open on, and that goal can be deleted by the last
    // step in `elsewhere`, so the owner is named next to the rows.
    v.ownerTable = "mubiao";
    v.owner = [goal] { return goal; };
    k.views = {v};
    k.modify = w->Command6;
    // The editor fills the task list on entering its tab, so the tab is left for the first one and
    // entered again; setting the current index to itself would do nothing.
    k.refill = [w] {
        w->SSTab1->setCurrentIndex(0);
        w->SSTab1->setCurrentIndex(1);
    };
    k.walksView = true;
    k.listed = [goal] { return idsIn(TaskPlanStore::tasksOfGoal(goal)); };
    // The guarded pointer turns null when the editor is destroyed, so the step that adds a task
    // then returns false where a plain pointer would dangle.
    const QPointer<Dlogmodmb> editor = w;
    k.elsewhere = {
        {"添加任务 in the editor", [editor](qint64) { return editor && addTaskInEditor(editor); }},
        {"任务卡片 完成", [w](qint64) { return finishOnCard(highlightedOrAnother(w->ListView1)); }},
        {"角色目标 删除 the goal", [goal](qint64) { return deleteGoalInRoles(goal); }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {{"renumbers the highlighted task",
                 [other, w](qint64) {
                     const qint64 task = ReportRows::selectedId(w->ListView1);
                     if (!task)
                         return false;
                     // The new number starts from 100, above the seeded 10 to 60, so the
                     // renumbered task should move within the list and not merely change its text.
                     other->exec(QStringLiteral("update renwu set xuhao = ? where id = ?"),
                                 {100 + typedSerial(), task});
                     return true;
                 }},
                {"adds a task to the goal", [other, goal, ids](qint64) {
                     // The remainder gives 0 to 69, so the new task can land before, between or
                     // after the seeded numbers. `ids` is captured by copy, because the reference
                     // passed to this function need not live as long as the step.
                     other->exec(
                         QStringLiteral("insert into renwu (title, grop, juese, mubiao, xuhao, lastday) "
                                        "values (?, 5, ?, ?, ?, '2026-12-25')"),
                         {QStringLiteral("另任务%1").arg(typedSerial()), ids.value("role1"), goal,
                          typedSerial() % 70});
                     return true;
                 }}};
    return k;
}

// The goal editor's 关联知识: the notes linked to the goal, with ticks; 取消选择项关联 unlinks the ticked
// ones and only those.
Walked linkedNotes(const Ids& ids)
{
    Walked k;
    const qint64 goal = ids.value("goal1");
    auto* w = Dlogmodmb::open(goal);
    if (!w)
        return k;
    w->SSTab1->setCurrentIndex(3);
    k.window = w;
    k.list = w->ListView3;
    View v;
    v.table = "fangfa";
    v.held = [w] { return heldId(w->ListView3); };
    v.boxes = {cellBox("知识标题", w->ListView3, 1, "title"), cellBox("知识类别", w->ListView3, 2, "ltype")};
    k.views = {v};
    k.refill = [w] {
        w->SSTab1->setCurrentIndex(0);
        w->SSTab1->setCurrentIndex(3);
    };
    k.walksView = true;
    // Returns the linked notes' ids as text joined by commas. The expected list, the reading of
    // the ticks and the check after 取消选择项关联 share this one function, so they agree on form and
    // order.
    const auto linked = [goal] { return idsIn(PlanStore::linkedNotes(goal)); };
    k.listed = linked;
    k.chosen = {chosenTicks("勾选", w->ListView3, linked)};
    k.chooses = {{"a row ticked or unticked, not searched", [w](qint64) {
                      const qint64 id = anotherRow(w->ListView3);
                      QTreeWidgetItem* row = id ? ReportRows::rowOf(w->ListView3, id) : nullptr;
                      if (!row)
                          return false;
                      // The tick may sit in any column, so each is asked for its check state.
                      // Columns without one are passed over, because setting a state on them would
                      // give them a check box they did not have.
                      for (int c = 0; c < w->ListView3->columnCount(); ++c) {
                          const QVariant state = row->data(c, Qt::CheckStateRole);
                          if (state.isValid())
                              row->setCheckState(c,
                                                 state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                      }
                      return true;
                  }}};
    // What 取消选择项关联 did wrong, for `holds` to report after its step.
    const auto wrong = std::make_shared<QString>();
    // The exchange hands the message over and empties it, so one fault is reported once and does
    // not carry over to the following steps.
    k.holds = [wrong] { return std::exchange(*wrong, QString()); };
    k.chooses << Elsewhere{"取消选择项关联 on the ticked notes", [w, goal, linked, wrong](qint64) {
                               // The ticks and the linked ids are read before the click, because
                               // afterwards the unlinked rows are gone and their ticks with them.
                               const QString ticked = chosenTicks("", w->ListView3, linked).read();
                               const QStringList before =
                                   linked().split(QLatin1Char(','), Qt::SkipEmptyParts);
                               click(w->Command8);
                               // The expected rest is the earlier list less the ticked ids, in the
                               // earlier order: with 1,2,3,4 linked and 2,4 ticked it is 1,3. With
                               // nothing ticked the list has to stay as it was.
                               QStringList expected = before;
                               for (const QString& id : ticked.split(QLatin1Char(','), Qt::SkipEmptyParts))
                                   expected.removeAll(id);
                               const QString now = linked();
                               // A goal that has been deleted meanwhile has no links worth
                               // judging, so the comparison is made only while the goal exists.
                               if (PlanStore::goalExists(goal) && now != expected.join(QLatin1Char(',')))
                                   *wrong =
                                       QStringLiteral("取消选择项关联 with %1 ticked left %2 linked, not %3")
                                           .arg(ticked, now, expected.join(QLatin1Char(',')));
                               return true;
                           }};
    k.elsewhere = {{"添加新知识 in the editor", [goal](qint64) { return addNoteForGoal(goal); }},
                   {"关联已有知识: a note ticked, 将选种项添加到关联", [goal](qint64) {
                        DlogNews2Mubiao* d = DlogNews2Mubiao::open(goal);
                        if (!d)
                            return false;
                        QTreeWidgetItem* row = d->ListView1->topLevelItem(0);
                        // With no note on offer nothing is ticked and the button is not clicked;
                        // the window is still closed below and the step returns false.
                        if (row) {
                            for (int c = 0; c < d->ListView1->columnCount(); ++c)
                                if (row->data(c, Qt::CheckStateRole).isValid())
                                    row->setCheckState(c, Qt::Checked);
                            click(d->Command2);
                        }
                        if (d->isVisible())
                            d->close();
                        // The click may have filled the list again and destroyed the item, so the
                        // pointer serves here only to tell that there had been a row; it must not
                        // be read from.
                        return row != nullptr;
                    }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {
        {"unlinks the highlighted note",
         [other, goal](qint64 held) {
             if (!held)
                 return false;
             // Only the link is removed; the note stays in fangfa, so it leaves this list while
             // remaining a stored note.
             other->exec(QStringLiteral("delete from news2mubiao where newsid = ? and mubiaoid = ?"),
                         {held, goal});
             return true;
         }},
        {"adds a note linked to the goal", [other, goal](qint64) {
             other->exec(QStringLiteral("insert into fangfa (title, ltype, addtime) values (?, '类1', "
                                        "'2026-12-09')"),
                         {QStringLiteral("另知识%1").arg(typedSerial())});
             // The link takes the highest id in fangfa, meant to be the note inserted by the
             // statement before, so the two statements have to stay in this order with no other
             // note added in between.
             other->exec(QStringLiteral("insert into news2mubiao (newsid, mubiaoid) select max(id), ? "
                                        "from fangfa"),
                         {goal});
             return true;
         }}};
    return k;
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {5, "一周规划 任务", 2, seedPlans, weekTasks},
    {6, "角色目标 目标", 1, seedPlans, roleGoals},
    {18, "修改行动主题", -1, seedGoals,
     [](const Ids& ids) {
         const qint64 role = ids.value("role1");
         auto* w = Dlogmodjs::open(role);
         w->SSTab1->setCurrentIndex(3);
         Walked k;
         k.window = w;
         k.list = w->ListView3;
         // The window has two views: this one follows the highlighted note, and `theme` below
         // stays on the role the window was opened for. Both are compared, so a step on the notes
         // that spoils the name or description is noticed.
         View notes;
         notes.table = "juesenote";
         notes.held = [w] { return heldId(w->ListView3); };
         notes.boxes = {textBox("执行记录", w->RichTextBox1, "content")};
         notes.boxes[0].form = true;
         notes.ownerTable = "juese";
         notes.owner = [role] { return role; };
         View theme;
         theme.table = "juese";
         theme.held = [role] { return role; };
         theme.boxes = {lineBox("主题名称", w->Text1, "name"), textBox("主题描述", w->Rtb1, "content")};
         k.views = {notes, theme};
         k.add = w->Command4, k.modify = w->Command5, k.remove = w->Command6;
         k.refill = [w] {
             w->SSTab1->setCurrentIndex(0);
             w->SSTab1->setCurrentIndex(3);
         };
         // This reference goes by id, so renaming the role leaves its notes attached. The records
         // in finance, by contrast, refer to their accounts and categories by name.
         k.refs = {{"juesenote", "juese", "juese", "id"}};
         k.elsewhere = {{"角色目标 删除 the role", [role](qint64) { return deleteRoleInRoles(role); }}};
         return k;
     }},
    {19, "目标笔记", -1,
     [](Ids& ids) {
         seedGoals(ids);
         // The four notes belong to goal1 and differ in text and day, n1 on 1 December to n4 on
         // the 4th, so a note box showing the wrong row can be recognised.
         for (int i = 1; i <= 4; ++i)
             Seed::row("remubiao", {{"content", QStringLiteral("n%1").arg(i)},
                                    {"mubiao", ids.value("goal1")},
                                    {"djdate", QStringLiteral("2026-12-0%1").arg(i)}});
     },
     [](const Ids& ids) {
         const qint64 goal = ids.value("goal1");
         auto* w = Dlogmodmb::open(goal);
         w->SSTab1->setCurrentIndex(2);
         Walked k;
         k.window = w;
         k.list = w->ListView2;
         View notes;
         notes.table = "remubiao";
         notes.held = [w] { return heldId(w->ListView2); };
         notes.boxes = {textBox("笔记", w->RichTextBox1, "content")};
         notes.boxes[0].form = true;
         notes.ownerTable = "mubiao";
         notes.owner = [goal] { return goal; };
         // The notes come first, as the view of the list on this tab; the goal's own fields on the
         // first tab are compared along with them although that tab is not in front.
         k.views = {notes, goalView(w, goal)};
         k.add = w->Command3, k.modify = w->Command4, k.remove = w->Command5;
         k.refill = [w] {
             w->SSTab1->setCurrentIndex(0);
             w->SSTab1->setCurrentIndex(2);
         };
         k.refs = {{"remubiao", "mubiao", "mubiao", "id"}};
         // Both steps act on the editor's goal from another window. The number typed into the plan
         // is made from the goal's id: goal 3 gives 301 here, while 编辑目标 types 302 and so leaves a
         // different text.
         k.elsewhere = {{"角色目标 删除 the goal", [goal](qint64) { return deleteGoalInRoles(goal); }},
                        {"一周规划 保存 the goal's plan",
                         [goal](qint64) { return savePlanInWeek(goal, int(goal) * 100 + 1); }}};
         return k;
     }},
    {20, "编辑目标", -1, seedGoals,
     [](const Ids& ids) {
         const qint64 goal = ids.value("goal1");
         auto* w = Dlogmodmb::open(goal);
         w->SSTab1->setCurrentIndex(0);
         // This entry sets no list: the window holds one goal, so the view of its fields and the
         // button 修改 are what the walk works with.
         Walked k;
         k.window = w;
         View v = goalView(w, goal);
         k.views = {v};
         k.modify = w->Command1;
         k.refill = [w] {
             w->SSTab1->setCurrentIndex(1);
             w->SSTab1->setCurrentIndex(0);
         };
         k.refs = {{"mubiao", "juese", "juese", "id"}};
         // Roles renamed and added elsewhere, two of one name among them: the box follows them by id.
         QComboBox* roles = w->form->Cbo1;
         // The function given here adds a role under the name it is handed, which may be that of a
         // role already stored. The serial in the description keeps such namesakes distinguishable
         // in the table.
         k.others = otherOnChoices(
             roles, "role", "juese", "name", {}, [](const OtherProgram& other, const QString& name, qint64) {
                 other.exec(QStringLiteral("insert into juese (name, content) values (?, ?)"),
                            {name, QStringLiteral("另角色%1").arg(typedSerial())});
             });
         const std::shared_ptr<OtherProgram> other = otherProgram();
         k.others << Elsewhere{"adds a goal named as this one, of its role", [other, goal](qint64) {
                                   // The new goal copies title, role and dates from the stored
                                   // row. If the goal is gone, the select finds nothing and
                                   // nothing is inserted, which is why the step's result asks
                                   // whether the goal is still stored.
                                   other->exec(
                                       QStringLiteral("insert into mubiao (title, content, juese, ksdate, "
                                                      "jsdate, zhuangtai) select title, '', juese, ksdate, "
                                                      "jsdate, 0 from mubiao where id = ?"),
                                       {goal});
                                   return isStored("mubiao", goal);
                               }};
         // Two checks in a row: first that the names shown are right, and only if that holds and
         // the box still exists, that its list matches the stored roles. The guarded pointer keeps
         // the second check from touching a box that was destroyed with its editor.
         k.holds = [roles = QPointer<QComboBox>(roles),
                    named = namesShown("相关主题", roles, "juese", "name")] {
             const QString broken = named();
             return broken.isEmpty() && roles ? listsStored("相关主题", roles, "juese", "name") : broken;
         };
         k.elsewhere = {{"一周规划 保存 the goal's plan",
                         [goal](qint64) { return savePlanInWeek(goal, int(goal) * 100 + 2); }},
                        {"角色目标 删除 the goal", [goal](qint64) { return deleteGoalInRoles(goal); }},
                        {"角色目标 删除 the goal's role", [goal](qint64) {
                             // The role is looked up at the time of the step because the goal may
                             // have been moved since the window opened. A goal without a role
                             // gives 0, which deleteRoleInRoles refuses.
                             return deleteRoleInRoles(Seed::column("mubiao", goal, "juese").toLongLong());
                         }}};
         return k;
     }},
    {21, "关联知识", -1,
     [](Ids& ids) {
         seedGoals(ids);
         // Seven notes are stored and the first four linked to goal1. K5 to K7 stay unlinked, so
         // the step that links an existing note has something to offer.
         for (int i = 1; i <= 7; ++i) {
             const qint64 note = Seed::row("fangfa", {{"title", QStringLiteral("K%1").arg(i)},
                                                      {"ltype", QStringLiteral("类%1").arg(i)},
                                                      {"addtime", QStringLiteral("2026-12-0%1").arg(i)}});
             if (i <= 4)
                 Seed::row("news2mubiao", {{"newsid", note}, {"mubiaoid", ids.value("goal1")}});
         }
     },
     linkedNotes},
    {22, "关联文件", -1,
     [](Ids& ids) {
         seedGoals(ids);
         for (int i = 1; i <= 3; ++i) {
             // The files are really written, one byte each, so the stored links name existing
             // paths. Each QFile closes itself at the end of its pass through the loop.
             const QString path = QDir(ProgramFolder::path()).filePath(QStringLiteral("file%1.txt").arg(i));
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("x");
             Seed::row("file2mubiao", {{"fileurl", path}, {"mubiaoid", ids.value("goal1")}});
         }
     },
     [](const Ids& ids) {
         const qint64 goal = ids.value("goal1");
         auto* w = Dlogmodmb::open(goal);
         w->SSTab1->setCurrentIndex(4);
         Walked k;
         k.window = w;
         // The linked files are shown in a QListWidget, so they are given as `icons` together with
         // a function that finds the id of an item, in place of the tree list other entries set.
         k.icons = w->ListView4;
         // A link deleted elsewhere still shows until the list is filled again.
         k.iconId = [goal](const QListWidgetItem* item) {
             // The item carries the path and not the link's id, so the id is found from the path
             // and the goal together; the path alone could also belong to a link of another goal.
             const QString path = item->data(Qt::UserRole).toString();
             // The rows the walk already knows are searched before the database, as they still
             // hold a link that was deleted elsewhere. The table's presence is tested first
             // because at() throws for a missing key.
             if (g_known && g_known->count("file2mubiao")) {
                 for (const auto& [id, row] : g_known->at("file2mubiao"))
                     if (row.value("fileurl").toString() == path &&
                         row.value("mubiaoid").toLongLong() == goal)
                         return id;
             }
             // Reached when the known rows have no such link, for instance when there are none
             // yet. A link that is not stored either gives 0.
             return Db::scalar(
                        QStringLiteral("select id from file2mubiao where fileurl = ? and mubiaoid = ?"),
                        {path, goal})
                 .toLongLong();
         };
         View v;
         v.table = "file2mubiao";
         // The function from k.iconId is copied into the view, so the held id and the ids of the
         // icons are found in the same way. No selection gives 0.
         v.held = [w, id = k.iconId] {
             const QList<QListWidgetItem*> picked = w->ListView4->selectedItems();
             return picked.isEmpty() ? qint64(0) : id(picked.first());
         };
         Box file;
         file.name = "关联文件";
         file.column = "fileurl";
         file.read = [w] {
             const QList<QListWidgetItem*> picked = w->ListView4->selectedItems();
             return picked.isEmpty() ? QString() : picked.first()->data(Qt::UserRole).toString();
         };
         v.boxes = {file};
         // As with the notes, the goal's own fields are compared beside the list, so a step on the
         // files may not change them unnoticed.
         k.views = {v, goalView(w, goal)};
         k.remove = w->Command10;
         k.refill = [w] {
             w->SSTab1->setCurrentIndex(0);
             w->SSTab1->setCurrentIndex(4);
         };
         return k;
     }},
    {23, "一周规划", 2, seedGoals,
     [](const Ids&) {
         auto* w = Windows::get<Frmmb>();
         w->SSTab1->setCurrentIndex(0);
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "mubiao";
         v.held = [w] { return heldId(w->ListView1); };
         // The task list belongs to the highlighted goal as the plan does.
         Box tasks;
         // This box is not a field but the content of the second list: the ids shown there against
         // the ids the store has for the held goal. It notices tasks left over from the goal
         // highlighted before.
         tasks.name = "目标任务";
         tasks.read = [w] { return idsListed(w->ListView2); };
         tasks.expect = [](qint64 held, const Row&) {
             QList<qint64> ids;
             for (const PlanTask& t : TaskPlanStore::tasksOfGoal(held))
                 ids << t.id;
             // The ids are sorted as numbers before they become text, so 9 comes before 12, where
             // a sort of the texts would put 12 first. The result has to have the form idsListed
             // gives.
             std::sort(ids.begin(), ids.end());
             QStringList out;
             for (qint64 id : ids)
                 out << QString::number(id);
             return out.join(QLatin1Char(','));
         };
         v.boxes = {textBox("计划", w->RichTextBox1, "content"), tasks};
         k.views = {v};
         k.modify = w->Command3;
         k.refill = [w] {
             w->SSTab1->setCurrentIndex(1);
             w->SSTab1->setCurrentIndex(0);
         };
         // The two steps need a held goal; with id 0 the && ends them as not taken. The rename
         // makes its number from the goal's id, so goal 3 is named 编辑器303 each time.
         k.elsewhere = {
             {"编辑目标 修改 the goal's name",
              [](qint64 held) { return held && renameGoalInEditor(held, int(held) * 100 + 3); }},
             {"角色目标 删除 the goal", [](qint64 held) { return held && deleteGoalInRoles(held); }}};
         return k;
     }},
    {24, "角色目标", 1, seedGoals,
     [](const Ids&) {
         auto* w = Windows::get<Frmjs>();
         w->SSTab1->setCurrentIndex(0);
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "juese";
         v.held = [w] { return heldId(w->ListView1); };
         // The goals of the role listed (started ones, as the first tab lists them).
         Box goals;
         goals.name = "目标列表";
         goals.read = [w] { return idsListed(w->ListView3); };
         // The expected goals are asked for with the window's own two dates at each call and
         // joined in numeric order. Both `expect` and `idle` use it, so the two cases cannot drift
         // apart in form.
         const auto goalsOf = [w](qint64 role) {
             QStringList ids;
             QList<qint64> sorted;
             for (const Goal& g : PlanStore::goals(GoalList::Started, role, w->DTP1->date(), w->DTP2->date()))
                 sorted << g.id;
             std::sort(sorted.begin(), sorted.end());
             for (qint64 id : sorted)
                 ids << QString::number(id);
             return ids.join(QLatin1Char(','));
         };
         goals.expect = [goalsOf](qint64 held, const Row&) { return goalsOf(held); };
         // With no single role held the list may be empty, or show just what the store returns for
         // role id 0; the goals of some earlier role would fail this.
         goals.idle = [goalsOf](const QString& t) { return t.isEmpty() || t == goalsOf(0); };
         v.boxes = {goals};
         k.views = {v};
         k.remove = w->Command2;
         // The role list can be filled directly, so no change of tab is needed here.
         k.refill = [w] { w->FillRoles(); };
         return k;
     }},
    {46, "管理任务", -1, seedGoalTasks, goalTasks},
};

} // namespace
} // namespace Walk
