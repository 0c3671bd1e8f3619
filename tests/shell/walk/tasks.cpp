// The walk's windows of tasks/ and taskedit/: the task dialogs opened from the home window and the task
// window, 添加任务, the task memo and the GTD wizard.

#include "Walk.h"

#include "shell/ShellHarness.h"

#include "goals/Dlogmodmb.h"
#include "goals/GoalForm.h"
#include "platform/Db.h"
#include "taskedit/DlogModrw2.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TimingMemo.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/DlogRwlb.h"
#include "tasks/FrmGTD.h"
#include "tasks/Frmrw.h"
#include "tasks/TaskCodes.h"
#include "today/Frmmain.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace Walk {

namespace {

// Three tasks on today's schedule, differing in every field the task dialogs show, with the roles and
// goals of seedGoals.
void seedTasks(Ids& ids)
{
    seedGoals(ids);
    const QStringList categories{"工作", "生活", "学习"};
    for (const QString& c : categories)
        ensureRow("rwtype", {{"rwtype", c}});
    for (int i = 1; i <= 3; ++i) {
        const int r = 2 - i % 2;
        ids.insert(
            QStringLiteral("task%1").arg(i),
            Seed::row("renwu",
                      {{"title", QStringLiteral("任务%1").arg(i)},
                       {"content", QStringLiteral("描述%1").arg(i)},
                       {"grop", 5},
                       {"zhuangtai", 0},
                       {"today", "2026-12-13"},
                       {"intime", QStringLiteral("%1:%2:00").arg(8 + i, 2, 10, QLatin1Char('0')).arg(10 * i)},
                       {"lastday", QStringLiteral("2026-12-%1").arg(15 + i)},
                       {"juese", ids.value(QStringLiteral("role%1").arg(r))},
                       {"mubiao", ids.value(QStringLiteral("goal%1").arg(r))},
                       {"xuhao", 3 * i},
                       {"zhongyao", i % 2},
                       {"jinpo", (i / 2) % 2},
                       {"type1", 0},
                       {"weipai", "I"},
                       {"rwtype", categories[i - 1]},
                       {"myday", 5}}));
    }
}

QList<qint64> fixtureTasks(const Ids& ids)
{
    return {ids.value("task1"), ids.value("task2"), ids.value("task3")};
}

Box quadrantBox(const TaskForm::Controls& c)
{
    const auto options = c.Option1;
    Box b;
    b.name = "任务象限";
    b.column = "zhongyao";
    b.extra = {"jinpo"};
    b.read = [options] {
        for (int q = 1; q <= 4; ++q) {
            if (options[q]->isChecked())
                return QString::number(q);
        }
        return QString();
    };
    b.expect = [](qint64, const Row& row) {
        return QString::number(TaskForm::quadrant(row.value("zhongyao").toInt(), row.value("jinpo").toInt()));
    };
    b.type = [options](int n) {
        int q = 1 + n % 4;
        if (options[q]->isChecked())
            q = q % 4 + 1;
        if (options[q]->isEnabled())
            options[q]->setChecked(true);
    };
    b.put = [options](const QString& text) {
        const int q = text.toInt();
        if (q >= 1 && q <= 4 && options[q]->isEnabled())
            options[q]->setChecked(true);
    };
    b.other = [](int, const Row& row) { return QVariant(1 - row.value("zhongyao").toInt()); };
    b.idle = [](const QString&) { return true; };
    return b;
}

// The planned day: none while "暂时不安排" is ticked.
Box dayBox(const TaskForm::Controls& c)
{
    const QDate first(2026, 12, 13);
    Box b;
    b.name = "日期安排";
    b.column = "today";
    b.read = [c] { return c.Check2->isChecked() ? QString() : c.DTPicker1->date().toString(Qt::ISODate); };
    b.type = [c, first](int n) {
        if (c.Check2->isChecked() || !c.DTPicker1->isEnabled())
            return;
        QDate day = first.addDays(n % 6);
        if (day == c.DTPicker1->date())
            day = day.addDays(1);
        c.DTPicker1->setDate(day);
    };
    b.put = [c](const QString& text) {
        if (!c.Check2->isChecked() && c.DTPicker1->isEnabled())
            c.DTPicker1->setDate(QDate::fromString(text, Qt::ISODate));
    };
    b.other = [first](int n, const Row& row) {
        QDate day = first.addDays((n * 5) % 6);
        if (day.toString(Qt::ISODate) == plain(row.value("today")))
            day = day.addDays(1);
        return QVariant(day.toString(Qt::ISODate));
    };
    b.idle = [](const QString&) { return true; };
    return b;
}

// The reminder time: none while "不需要提醒" is ticked or no day is planned.
Box timeBox(const TaskForm::Controls& c)
{
    Box b;
    b.name = "时间安排";
    b.column = "intime";
    b.read = [c] { return c.Check1->isChecked() ? QString() : c.Text2->text(); };
    b.expect = [](qint64, const Row& row) {
        if (plain(row.value("today")).isEmpty() || plain(row.value("intime")).isEmpty())
            return QString();
        return QTime::fromString(row.value("intime").toString(), Qt::ISODate)
            .toString(QStringLiteral("HH:mm"));
    };
    b.idle = [](const QString&) { return true; };
    return b;
}

Box kindBox(const TaskForm::Controls& c)
{
    Box b;
    b.name = "任务循环";
    b.column = "type1";
    b.read = [c] { return c.Combo3->currentText(); };
    b.expect = [](qint64, const Row& row) { return TaskForm::kinds().value(row.value("type1").toInt()); };
    b.idle = [](const QString&) { return true; };
    return b;
}

Box delegateBox(const TaskForm::Controls& c)
{
    Box b;
    b.name = "任务委派";
    b.column = "weipai";
    b.read = [c] { return c.Option2[1]->isChecked() ? c.Text4->text() : QStringLiteral("我自己"); };
    b.expect = [](qint64, const Row& row) {
        const QString mark = plain(row.value("weipai"));
        return mark.isEmpty() || TaskCodes::isUser(mark) ? QStringLiteral("我自己") : mark;
    };
    b.idle = [](const QString&) { return true; };
    return b;
}

// The task form's boxes as they show a stored task (`stored`), or the few a new task is given.
QList<Box> taskBoxes(const TaskForm::Controls& c, bool stored)
{
    QList<Box> boxes{lineBox("任务名称", c.Text1, "title"),
                     textBox("任务描述", c.RichTextBox1, "content"),
                     dateBox("截止日期", c.DTPicker2, "lastday", QDate(2026, 12, 14), 20),
                     quadrantBox(c),
                     numberBox("任务排序", c.Text3, "xuhao"),
                     editableBox("任务类别", c.Combo1, "rwtype"),
                     idChoiceBox("关联主题", c.Combo5, "juese", "juese", "name", QStringLiteral("无"),
                                 QStringLiteral("无")),
                     idChoiceBox("关联目标", c.Combo4, "mubiao", "mubiao", "title", QStringLiteral("无"),
                                 QStringLiteral("无"))};
    boxes[6].group = boxes[7].group = "主题目标"; // a goal belongs to its role: one field
    // The other program keeps them together too: a role with one of its goals (or none), a goal with its
    // role.
    boxes[6].otherAlso = [](const QVariant& role) {
        const QString goal =
            valuesOf(QStringLiteral("select id from mubiao where juese = ? order by id"), {role}).value(0);
        return QVariantMap{{"mubiao", goal.isEmpty() ? 0 : goal.toLongLong()}};
    };
    boxes[7].otherAlso = [](const QVariant& goal) {
        return QVariantMap{
            {"juese", Db::scalar(QStringLiteral("select juese from mubiao where id = ?"), {goal})}};
    };
    if (stored) {
        boxes << dayBox(c) << timeBox(c) << kindBox(c) << delegateBox(c);
        boxes[8].group = boxes[9].group = "日程"; // the day and its reminder time
    }
    return boxes;
}

View taskView(TaskModifyDialog* d, qint64 task)
{
    View v;
    v.table = "renwu";
    v.held = [task] { return task; };
    v.boxes = taskBoxes(*d, true);
    v.parents = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    return v;
}

// 首页 今日日程表: the task's row right-clicked, 象限转换 → another quadrant.
bool quadrantOnHome(qint64 task)
{
    auto* home = Windows::find<Frmmain>();
    if (!home || !home->isVisible() || home->currentTab() != Frmmain::ScheduleTab)
        return false;
    QTreeWidgetItem* row = ReportRows::rowOf(home->ListView1, task);
    if (!row)
        return false;
    rightClickRow(home->ListView1, row);
    const Row stored = storedRow("renwu", task);
    const int now = TaskForm::quadrant(stored.value("zhongyao").toInt(), stored.value("jinpo").toInt());
    static const char* const names[] = {"diyi", "Dier", "Disan", "Disi"};
    QAction* to = home->findChild<QAction*>(QLatin1String(names[now % 4]));
    if (to)
        to->trigger();
    closePopups();
    return to != nullptr;
}

// A second task dialog on the task (the task card's 编辑任务): `box` typed, 修改任务, closed.
bool editInSecondDialog(qint64 task, bool title)
{
    if (storedRow("renwu", task).isEmpty())
        return false;
    DlogModrw2* d = DlogModrw2::open(task);
    d->SSTab1->setCurrentIndex(0);
    const QString text = QStringLiteral("编辑任务%1").arg(typedSerial());
    if (title)
        typeText(d->Text1, text);
    else
        d->RichTextBox1->setPlainText(text);
    click(d->OKButton);
    if (d->isVisible())
        d->close();
    return true;
}

// The memo tab of a second task dialog on the task: the memo (the first listed when `memo` is not)
// highlighted, its text typed, 修改; the dialog closed.
bool editMemoInSecondDialog(qint64 task, qint64 memo)
{
    if (storedRow("renwu", task).isEmpty())
        return false;
    DlogModrw2* d = DlogModrw2::open(task);
    d->SSTab1->setCurrentIndex(2);
    QTreeWidgetItem* row = ReportRows::rowOf(d->ListView1, memo);
    if (!row)
        row = d->ListView1->topLevelItem(0);
    if (row) {
        ListInput::click(d->ListView1, row);
        d->RichTextBox2->setPlainText(QStringLiteral("另一个备忘%1").arg(typedSerial()));
        click(d->Command6);
    }
    d->close();
    return row != nullptr;
}

// 编辑任务 on the task (the task card's 编辑): another role and, by turns, one of its goals or none
// chosen, 修改任务; the dialog closed.
bool chooseRoleInSecondDialog(qint64 task)
{
    if (storedRow("renwu", task).isEmpty())
        return false;
    DlogModrw2* d = DlogModrw2::open(task);
    d->SSTab1->setCurrentIndex(0);
    const int n = typedSerial();
    QList<int> roles;
    for (int i = 0; i < d->Combo5->count(); ++i) {
        if (i != d->Combo5->currentIndex() && d->Combo5->itemData(i).toLongLong() != 0)
            roles << i;
    }
    if (!roles.isEmpty()) {
        pick(d->Combo5, roles[n % roles.size()]);
        if (d->Combo4->count() > 1 && n % 3 != 0)
            pick(d->Combo4, 1 + n % (d->Combo4->count() - 1));
        click(d->OKButton);
    }
    if (d->isVisible())
        d->close();
    return !roles.isEmpty();
}

// The other program moves a goal (each in turn) to another role with its tasks, as the goal editor does.
bool otherMovesGoal(const OtherProgram& other)
{
    const QStringList goals = valuesOf(QStringLiteral("select id from mubiao order by id"));
    if (goals.isEmpty())
        return false;
    const qint64 goal = goals[typedSerial() % goals.size()].toLongLong();
    const QStringList roles = valuesOf(
        QStringLiteral("select id from juese where id <> (select ifnull(juese, 0) from mubiao where id = ?)"),
        {goal});
    if (roles.isEmpty())
        return false;
    const qint64 role = roles.first().toLongLong();
    other.exec(QStringLiteral("update mubiao set juese = ? where id = ?"), {role, goal});
    other.exec(QStringLiteral("update renwu set juese = ? where mubiao = ?"), {role, goal});
    return true;
}

// A role and goal chosen in a task dialog (boxes 6 and 7 of taskBoxes) whose goal belongs to another
// role now: the goal's title, which the refusal names; empty when the choice may be saved.
QString goalOfAnotherRole(const Typed& typed, const Typed& atClick)
{
    if (!typed.contains(6) && !typed.contains(7))
        return {};
    const QString goal = atClick.value(7);
    QSqlQuery q =
        Db::exec(QStringLiteral("select ifnull(j.name, '') from mubiao m left join juese j on j.id = m.juese "
                                "where m.title = ?"),
                 {goal});
    if (goal == QStringLiteral("无") || !q.next() || q.value(0).toString() == atClick.value(6))
        return {};
    return goal;
}

// A stored task's goal belongs to the task's role: the tasks that break it, or empty.
QString taskGoalsOfTheirRoles()
{
    const QStringList broken = valuesOf(QStringLiteral(
        "select 'renwu ' || t.id || ' has role ' || ifnull(t.juese, 0) || ' with goal ' || t.mubiao || "
        "' of role ' || ifnull(m.juese, 0) from renwu t join mubiao m on m.id = t.mubiao "
        "where ifnull(t.juese, 0) <> ifnull(m.juese, 0)"));
    return broken.isEmpty()
               ? QString()
               : QStringLiteral("a task's goal is not of its role: ") + broken.join(QStringLiteral("; "));
}

// 角色目标: the role or the goal the task names, deleted with its tasks.
bool deleteTaskParent(qint64 task, bool role)
{
    const Row row = storedRow("renwu", task);
    if (row.isEmpty())
        return false;
    const qint64 id = row.value(role ? "juese" : "mubiao").toLongLong();
    if (id == 0)
        return false;
    return role ? deleteRoleInRoles(id) : deleteGoalInRoles(id);
}

// The other program (another copy of quorvel_time) deletes the task's role or goal as 角色目标 does:
// the role with its goals and its tasks, the goal with its tasks.
QList<Elsewhere> otherDeletesTaskParents(qint64 task)
{
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto parent = [task](const char* column) {
        return storedRow("renwu", task).value(QLatin1String(column)).toLongLong();
    };
    return {
        {"deletes the task's role with its goals and tasks",
         [other, parent](qint64) {
             const qint64 role = parent("juese");
             if (!role)
                 return false;
             other->exec(QStringLiteral("delete from juese where id = ?"), {role});
             other->exec(QStringLiteral("delete from mubiao where juese = ?"), {role});
             other->exec(QStringLiteral("delete from renwu where juese = ?"), {role});
             return true;
         }},
        {"deletes the task's goal with its tasks",
         [other, parent](qint64) {
             const qint64 goal = parent("mubiao");
             if (!goal)
                 return false;
             other->exec(QStringLiteral("delete from mubiao where id = ?"), {goal});
             other->exec(QStringLiteral("delete from renwu where mubiao = ?"), {goal});
             return true;
         }},
        {"moves a goal to another role with its tasks", [other](qint64) { return otherMovesGoal(*other); }}};
}

// 修改任务 as the home window opens it: a double-click on the task in 今日日程表 (a task no longer
// planned today is opened as the other lists open it).
Walked taskDialogFromHome(const Ids& ids)
{
    Walked k;
    const qint64 task = firstStored("renwu", fixtureTasks(ids));
    if (!task)
        return k;
    auto* home = Windows::find<Frmmain>();
    QTreeWidgetItem* row = home && home->isVisible() ? ReportRows::rowOf(home->ListView1, task) : nullptr;
    if (row) {
        home->SSTab1->setCurrentIndex(Frmmain::ScheduleTab);
        doubleClickRow(home->ListView1, row);
    } else {
        Dlogmodrw::open(task, false);
    }
    Dlogmodrw* d = Windows::find<Dlogmodrw>();
    if (!d || !d->isVisible())
        return k;
    d->SSTab1->setCurrentIndex(0);
    k.window = d;
    k.views = {taskView(d, task)};
    k.modify = d->OKButton;
    k.closes = k.closable = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    k.parents = otherDeletesTaskParents(task);
    k.elsewhere = {
        {"首页 右键 象限转换", [task](qint64) { return quadrantOnHome(task); }},
        {"编辑任务 on the task: 任务名称 typed, 修改任务",
         [task](qint64) { return editInSecondDialog(task, true); }},
        {"编辑任务 on the task: 任务描述 typed, 修改任务",
         [task](qint64) { return editInSecondDialog(task, false); }},
        {"编辑任务 on the task: 关联主题 and 关联目标 chosen, 修改任务",
         [task](qint64) { return chooseRoleInSecondDialog(task); }},
        {"编辑目标: 相关主题 another role, 修改", [](qint64) { return moveGoalInEditor(); }},
        {"角色目标 删除 the task's role", [task](qint64) { return deleteTaskParent(task, true); }},
        {"角色目标 删除 the task's goal", [task](qint64) { return deleteTaskParent(task, false); }}};
    k.holds = taskGoalsOfTheirRoles;
    k.mustRefuse = goalOfAnotherRole;
    return k;
}

// 任务管理: the task's row in whichever list shows it, highlighted; null when none does.
QTreeWidget* taskListRow(Frmrw* w, qint64 task)
{
    for (int tab = 0; tab < 7; ++tab) {
        QTreeWidget* list = w->tabList(tab);
        if (!list || list == w->ListView1)
            continue;
        w->SSTab1->setCurrentIndex(tab); // the user looks through the tabs: each fills its list
        if (QTreeWidgetItem* row = ReportRows::rowOf(list, task)) {
            ListInput::click(list, row);
            return list;
        }
    }
    return nullptr;
}

// 修改任务 as the task window's 编辑 opens it: modal, so only the other program acts meanwhile.
Walked taskDialogFromTaskList(const Ids& ids)
{
    Walked k;
    auto* w = Windows::find<Frmrw>();
    if (!w)
        return k;
    qint64 task = 0;
    for (qint64 id : fixtureTasks(ids)) {
        if (!storedRow("renwu", id).isEmpty() && taskListRow(w, id)) {
            task = id;
            break;
        }
    }
    if (!task)
        return k;
    click(w->Command2);
    Dlogmodrw* d = Windows::find<Dlogmodrw>();
    if (!d || !d->isVisible())
        return k;
    d->SSTab1->setCurrentIndex(0);
    k.window = d;
    k.views = {taskView(d, task)};
    k.modify = d->OKButton;
    k.closes = k.closable = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    k.parents = otherDeletesTaskParents(task);
    k.holds = taskGoalsOfTheirRoles;
    k.mustRefuse = goalOfAnotherRole;
    return k;
}

// 添加任务 from the home window: a role or goal chosen here may be deleted before 添加.
Walked addTaskDialog(const Ids&)
{
    Walked k;
    auto* home = Windows::find<Frmmain>();
    if (!home)
        return k;
    if (!Windows::find<dlogaddrw>() || !Windows::find<dlogaddrw>()->isVisible())
        click(home->Command1);
    dlogaddrw* d = Windows::find<dlogaddrw>();
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = "renwu";
    v.held = [] { return qint64(0); };
    v.boxes = taskBoxes(*d, false);
    for (Box& b : v.boxes)
        b.keeps = true; // the form keeps what it was given
    k.views = {v};
    k.add = d->OKButton;
    k.addTypesAll = false;
    k.closes = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    const QPointer<dlogaddrw> dialog = d;
    const auto chosen = [dialog](bool role) {
        return dialog ? TaskForm::chosenId(role ? dialog->Combo5 : dialog->Combo4) : qint64(0);
    };
    k.elsewhere = {{"角色目标 删除 the role chosen",
                    [chosen](qint64) { return chosen(true) && deleteRoleInRoles(chosen(true)); }},
                   {"角色目标 删除 the goal chosen",
                    [chosen](qint64) { return chosen(false) && deleteGoalInRoles(chosen(false)); }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto deleteChosen = [chosen, other](bool role) {
        const qint64 id = chosen(role);
        if (id)
            other->exec(role ? QStringLiteral("delete from juese where id = ?")
                             : QStringLiteral("delete from mubiao where id = ?"),
                        {id});
        return id != 0;
    };
    k.parents = {{"deletes the role chosen", [deleteChosen](qint64) { return deleteChosen(true); }},
                 {"deletes the goal chosen", [deleteChosen](qint64) { return deleteChosen(false); }}};
    k.holds = taskGoalsOfTheirRoles;
    return k;
}

// Inbox tasks for the GTD wizard, differing in title and description.
void seedInbox(Ids& ids)
{
    for (int i = 1; i <= 3; ++i)
        ids.insert(QStringLiteral("task%1").arg(i),
                   Seed::row("renwu", {{"title", QStringLiteral("收集%1").arg(i)},
                                       {"content", QStringLiteral("想法%1").arg(i)},
                                       {"grop", 0},
                                       {"zhuangtai", 0},
                                       {"weipai", "i"},
                                       {"rwtype", "其他"}}));
}

// The wizard's way from page 2 on: 是的，已经包含, then each page's choice and 下一步.
bool gtdMove(qint64, const QList<std::function<void(FrmGTD*)>>& steps)
{
    auto* wizard = Windows::find<FrmGTD>();
    if (!wizard || wizard->currentPage() != 2)
        return false;
    click(wizard->Command3);
    for (const auto& step : steps) {
        if (!Windows::find<FrmGTD>())
            break;
        step(wizard);
    }
    return true;
}

// GTD任务管理向导 on page 2 (修改一下), started from 任务管理's pop-up menu on the task.
Walked gtdWizard(const Ids& ids)
{
    Walked k;
    if (FrmGTD* old = Windows::find<FrmGTD>()) { // the user closes it and starts again
        old->close();
        ShellHarness::settle();
    }
    auto* w = Windows::find<Frmrw>();
    if (!w)
        return k;
    qint64 task = 0;
    QTreeWidget* list = nullptr;
    for (qint64 id : fixtureTasks(ids)) {
        if (!storedRow("renwu", id).isEmpty() && (list = taskListRow(w, id))) {
            task = id;
            break;
        }
    }
    if (!task || list == w->ListView1)
        return k;
    rightClickRow(list, ReportRows::rowOf(list, task));
    w->xiangdao->trigger();
    closePopups();
    FrmGTD* wizard = Windows::find<FrmGTD>();
    if (!wizard)
        return k;
    choose(wizard->Option1[0]);
    click(wizard->Command1);
    if (wizard->currentPage() != 2)
        return k;
    k.window = wizard;
    View v;
    v.table = "renwu";
    v.held = [task] { return task; };
    v.boxes = {richBox("任务描述", wizard->RichTextBox1, "content")};
    k.views = {v};
    k.modify = wizard->Command2;
    k.closes = true;
    k.closable = true;
    const QPointer<FrmGTD> shown = wizard;
    k.ready = [shown] { return shown && shown->currentPage() == 2; };
    k.moves = {
        {"是的，已经包含 → 两分钟内 → 下一步",
         [](qint64 held) {
             return gtdMove(
                 held, {[](FrmGTD* g) { choose(g->Option2[0]); }, [](FrmGTD* g) { click(g->Command4); }});
         }},
        {"是的，已经包含 → 不能 → 下一步 → 我 → 下一步 → 不需要日期 → 下一步",
         [](qint64 held) {
             return gtdMove(
                 held, {[](FrmGTD* g) { choose(g->Option2[1]); }, [](FrmGTD* g) { click(g->Command4); },
                        [](FrmGTD* g) { choose(g->Option3[0]); }, [](FrmGTD* g) { click(g->Command5); },
                        [](FrmGTD* g) { choose(g->Option4[0]); }, [](FrmGTD* g) { click(g->Command6); }});
         }},
        {"是的，已经包含 → 不能 → 下一步 → 委托 张三 → 下一步",
         [](qint64 held) {
             return gtdMove(held,
                            {[](FrmGTD* g) { choose(g->Option2[1]); }, [](FrmGTD* g) { click(g->Command4); },
                             [](FrmGTD* g) { choose(g->Option3[1]); },
                             [](FrmGTD* g) { typeText(g->Text1, QStringLiteral("张三")); },
                             [](FrmGTD* g) { click(g->Command5); }});
         }},
    };
    k.elsewhere = {{"任务管理 删除 the task",
                    [task](qint64) {
                        auto* tasks = Windows::find<Frmrw>();
                        if (!tasks || !taskListRow(tasks, task))
                            return false;
                        click(tasks->Command3);
                        return true;
                    }},
                   {"修改任务 (任务管理 编辑): 任务描述 typed, 修改任务", [task](qint64) {
                        auto* tasks = Windows::find<Frmrw>();
                        if (!tasks || !taskListRow(tasks, task))
                            return false;
                        click(tasks->Command2);
                        Dlogmodrw* d = Windows::find<Dlogmodrw>();
                        if (!d || !d->isVisible())
                            return false;
                        d->RichTextBox1->setPlainText(QStringLiteral("修改任务%1").arg(typedSerial()));
                        click(d->OKButton);
                        if (d->isVisible())
                            d->close();
                        return true;
                    }}};
    return k;
}

// 任务类别: the categories by name (names are unique, case-blind; tasks name their category); the name
// box belongs to no category.
Walked taskCategories(const Ids&)
{
    auto* w = new DlogRwlb;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    Walked k;
    k.window = w;
    k.icons = w->List1;
    // Every name a category bore, as last seen: the list shows a name until it is filled again.
    const auto seen = std::make_shared<QMap<QString, qint64>>();
    k.iconId = [seen](const QListWidgetItem* item) {
        const QString name = item->text().toLower();
        for (const auto& [id, row] : rowsOf("rwtype"))
            seen->insert(row.value("rwtype").toString().toLower(), id);
        return seen->value(name);
    };
    View v;
    v.table = "rwtype";
    v.held = [list = w->List1, id = k.iconId] {
        const QList<QListWidgetItem*> picked = list->selectedItems();
        return picked.isEmpty() ? qint64(0) : id(picked.first());
    };
    // Neither box names the column: 修改 writes the name typed on the highlighted category.
    Box name = lineBox("类别名称", w->Text1, QString());
    name.other = nullptr;
    name.expect = [box = w->Text1](qint64, const Row&) { return box->text(); };
    name.idle = [](const QString&) { return true; };
    name.keeps = true;
    Box listed;
    listed.name = "类别列表";
    listed.expect = [](qint64, const Row& row) { return plain(row.value("rwtype")); };
    listed.read = [list = w->List1] {
        const QList<QListWidgetItem*> picked = list->selectedItems();
        return picked.isEmpty() ? QString() : picked.first()->text();
    };
    v.boxes = {name, listed};
    k.views = {v};
    k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
    k.refill = [w] { w->FillRwtypeList(); };
    k.follows = {"rwtype"};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {{"adds a category",
                 [other](qint64) {
                     other->exec(QStringLiteral("insert into rwtype (rwtype) values (?)"),
                                 {QStringLiteral("另类别%1").arg(typedSerial())});
                     return true;
                 }},
                {"renames the highlighted category", [other, held = v.held](qint64) {
                     if (!held())
                         return false;
                     other->exec(QStringLiteral("update rwtype set rwtype = ? where id = ?"),
                                 {QStringLiteral("另名%1").arg(typedSerial()), held()});
                     return true;
                 }}};
    return k;
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {33, "任务备忘", -1,
     [](Ids& ids) {
         const qint64 task = Seed::row("renwu", {{"title", "T"}, {"content", "task text"}, {"grop", 5}});
         ids.insert("task", task);
         for (int i = 1; i <= 4; ++i)
             MemoStore::addMemo(task, QStringLiteral("m%1").arg(i));
     },
     [](const Ids& ids) {
         const qint64 task = ids.value("task");
         auto* w = Dlogmodrw::open(task);
         w->SSTab1->setCurrentIndex(2);
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View memo;
         memo.table = "rerenwu";
         memo.held = [w] { return heldId(w->ListView1); };
         memo.boxes = {textBox("备忘", w->RichTextBox2, "content")};
         memo.boxes[0].form = true;
         memo.ownerTable = "renwu";
         memo.owner = [task] { return task; };
         View shown;
         shown.table = "renwu";
         shown.held = [task] { return task; };
         shown.boxes = {lineBox("任务名称", w->Text1, "title"),
                        textBox("任务描述", w->RichTextBox1, "content")};
         k.views = {memo, shown};
         k.add = w->Command5, k.modify = w->Command6, k.remove = w->Command7;
         k.refill = [w] { w->timingMemo().FillMemoList(); };
         k.refs = {{"rerenwu", "renwuid", "renwu", "id"}};
         k.elsewhere = {{"编辑任务 on the task: the memo typed, 修改",
                         [task](qint64 held) { return editMemoInSecondDialog(task, held); }},
                        {"编辑任务 on the task: 任务名称 typed, 修改任务",
                         [task](qint64) { return editInSecondDialog(task, true); }}};
         return k;
     }},
    {35, "修改任务 (首页)", 0, seedTasks, taskDialogFromHome},
    {36, "修改任务 (任务管理)", 3, seedTasks, taskDialogFromTaskList},
    {37, "添加任务", 0, seedTasks, addTaskDialog},
    {38, "GTD任务管理向导", 3, seedInbox, gtdWizard},
    {49, "任务类别", -1,
     [](Ids&) {
         for (const char* c : {"工作", "生活", "学习", "运动"})
             ensureRow("rwtype", {{"rwtype", QString::fromUtf8(c)}});
     },
     taskCategories},
};

} // namespace
} // namespace Walk
