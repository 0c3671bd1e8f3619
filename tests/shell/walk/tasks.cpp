// The walk's windows of tasks/ and taskedit/: the task dialogs opened from the home window and the task
// window, 添加任务, the task memo, the GTD wizard, and 任务管理's lists with the moves of their pop-up menu.

#include "Walk.h"

#include "shell/ShellHarness.h"

#include "goals/Dlogmodmb.h"
#include "goals/GoalForm.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "taskedit/DlogModrw2.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TimingMemo.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/DlogRicheng.h"
#include "tasks/DlogRwlb.h"
#include "tasks/Dlogweituo.h"
#include "tasks/FrmGTD.h"
#include "tasks/Frmrw.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskListStore.h"
#include "today/Frmmain.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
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
                     typedIdBox("任务类别", c.Combo1, "rwtype", "rwtype", "rwtype"),
                     pickedById(idChoiceBox("关联主题", c.Combo5, "juese", "juese", "name",
                                            QStringLiteral("无"), QStringLiteral("无")),
                                c.Combo5, "juese"),
                     pickedById(idChoiceBox("关联目标", c.Combo4, "mubiao", "mubiao", "title",
                                            QStringLiteral("无"), QStringLiteral("无")),
                                c.Combo4, "mubiao")};
    // Until a role is picked the goal box lists the task's own goal only: the user picks the role shown
    // again (its open goals listed, none chosen), then a goal, first one named as the goal shown before.
    boxes[7].type = [c](int n) {
        if (!c.Combo4->isEnabled())
            return;
        const QString was = Ui::choiceText(c.Combo4);
        const qint64 wasId = c.Combo4->currentData().toLongLong();
        const int role = c.Combo5->currentIndex();
        if (role >= 0 && c.Combo5->isEnabled() && pickable(c.Combo5, role))
            pick(c.Combo5, role);
        pickAnother(c.Combo4, "mubiao", n, was, wasId);
    };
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

// A role and goal chosen in a task dialog (boxes 6 and 7 of taskBoxes, read by id) whose goal belongs to
// another role now: the goal's title, which the refusal names; empty when the choice may be saved.
QString goalOfAnotherRole(const Typed& typed, const Typed& atClick)
{
    if (!typed.contains(6) && !typed.contains(7))
        return {};
    const qint64 goal = idIn(atClick.value(7));
    QSqlQuery q = Db::exec(QStringLiteral("select ifnull(juese, 0), title from mubiao where id = ?"), {goal});
    if (goal == 0 || !q.next() || q.value(0).toLongLong() == idIn(atClick.value(6)))
        return {};
    return q.value(1).toString();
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

// The other program on the roles and goals a task form offers: renamed and added, two of one name among
// them (a goal added or renamed so as another goal of its role); a task form follows them by id.
QList<Elsewhere> otherOnRolesAndGoals(const TaskForm::Controls& c)
{
    QList<Elsewhere> out = otherOnChoices(
        c.Combo5, "role", "juese", "name", {}, [](const OtherProgram& other, const QString& name, qint64) {
            other.exec(QStringLiteral("insert into juese (name, content) values (?, ?)"),
                       {name, QStringLiteral("另角色%1").arg(typedSerial())});
        });
    const QPointer<QComboBox> roles = c.Combo5;
    out << otherOnChoices(c.Combo4, "goal", "mubiao", "title", "juese",
                          [roles](const OtherProgram& other, const QString& title, qint64 like) {
                              // Of the role of the goal shown, else of the role the box shows: an open
                              // goal, which the goal box lists once that role is picked.
                              const qint64 role =
                                  like ? Db::scalar(QStringLiteral("select ifnull(juese, 0) from mubiao "
                                                                   "where id = ?"),
                                                    {like})
                                             .toLongLong()
                                  : roles ? roles->currentData().toLongLong()
                                          : 0;
                              other.exec(QStringLiteral("insert into mubiao (title, content, juese, ksdate, "
                                                        "jsdate, zhuangtai) values (?, '', ?, '2026-12-01', "
                                                        "'2026-12-28', 0)"),
                                         {title, role});
                          });
    return out;
}

// The records a task names: its role and goal by id, its category by name.
QList<Ref> taskRefs()
{
    return {{"renwu", "juese", "juese", "id"},
            {"renwu", "mubiao", "mubiao", "id"},
            {"renwu", "rwtype", "rwtype", "rwtype"}};
}

// The other program on the roles and goals a task form offers, and on the category it picks or names:
// renamed (the tasks naming it with it, as 管理任务类别 does), deleted, given a namesake in other case
// beside it or in its place.
QList<Elsewhere> otherOnTaskChoices(const TaskForm::Controls& c)
{
    return otherOnRolesAndGoals(c) + otherOnTypedPick(c.Combo1, "category", "rwtype", "rwtype",
                                                      {{"renwu", "rwtype", "rwtype", "rwtype"}});
}

// 任务类别 (its manager): the category the task form picks renamed, or deleted (its tasks fall back to 其他).
QList<Elsewhere> categoryInManager(const TaskForm::Controls& c)
{
    const auto act = [box = QPointer<QComboBox>(c.Combo1)](bool rename) {
        const qint64 id = box ? Ui::typedChoice(box).id : 0;
        if (!id || !isStored("rwtype", id))
            return false;
        auto* w = new DlogRwlb;
        return renameOrDeleteInManager({w, w->List1, w->Text1, w->Command1, w->Command2, w->Command3}, id,
                                       rename);
    };
    return {{"任务类别 修改 the category picked", [act](qint64) { return act(true); }},
            {"任务类别 删除 the category picked", [act](qint64) { return act(false); }}};
}

// A task form's rules of the stored rows and boxes: a task's goal is of its role, the role box lists
// every role, and the role, goal and category shown bear their names.
std::function<QString()> taskFormHolds(const TaskForm::Controls& c)
{
    return
        [roles = QPointer<QComboBox>(c.Combo5), roleNamed = namesShown("关联主题", c.Combo5, "juese", "name"),
         goalNamed = namesShown("关联目标", c.Combo4, "mubiao", "title"),
         categoryNamed = typedNamesShown("任务类别", c.Combo1, "rwtype", "rwtype")] {
            const QString listed =
                roles && roles->isVisible() ? listsStored("关联主题", roles, "juese", "name") : QString();
            for (const QString& broken :
                 {taskGoalsOfTheirRoles(), roleNamed(), listed, goalNamed(), categoryNamed()})
                if (!broken.isEmpty())
                    return broken;
            return QString();
        };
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
    k.refs = taskRefs();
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
    k.elsewhere << categoryInManager(*d);
    k.others = otherOnTaskChoices(*d);
    k.holds = taskFormHolds(*d);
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
    k.refs = taskRefs();
    k.parents = otherDeletesTaskParents(task);
    k.others = otherOnTaskChoices(*d);
    k.holds = taskFormHolds(*d);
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
    k.addsAsShown = true; // the role and goal picked by id among others of their names
    k.closes = true;
    k.refs = taskRefs();
    const QPointer<dlogaddrw> dialog = d;
    const auto chosen = [dialog](bool role) {
        return dialog ? TaskForm::chosenId(role ? dialog->Combo5 : dialog->Combo4) : qint64(0);
    };
    k.elsewhere = {{"角色目标 删除 the role chosen",
                    [chosen](qint64) { return chosen(true) && deleteRoleInRoles(chosen(true)); }},
                   {"角色目标 删除 the goal chosen",
                    [chosen](qint64) { return chosen(false) && deleteGoalInRoles(chosen(false)); }}};
    k.elsewhere << categoryInManager(*d);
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
    k.others = otherOnTaskChoices(*d);
    k.holds = taskFormHolds(*d);
    return k;
}

// 任务管理: the task's row highlighted in whichever list shows it, 删除.
bool deleteInTaskList(qint64 task)
{
    auto* tasks = Windows::find<Frmrw>();
    if (!tasks || !taskListRow(tasks, task))
        return false;
    click(tasks->Command3);
    return true;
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
    k.elsewhere = {{"任务管理 删除 the task", [task](qint64) { return deleteInTaskList(task); }},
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

// ---- 任务管理's lists and the GTD wizard: moves of a task another writer may end meanwhile ----------------

// Sixteen tasks in each of 任务管理's lists, a few of those in the schedule, delegated and to-do lists
// closed (shown closed: a move takes them as they are), the review list's closed this week.
void seedTaskLists(Ids& ids)
{
    seedGoals(ids);
    for (int i = 1; i <= 16; ++i) {
        const int r = 1 + i % 2;
        const QVariantMap common{{"content", QStringLiteral("描述%1").arg(i)},
                                 {"juese", i % 3 ? ids.value(QStringLiteral("role%1").arg(r)) : QVariant()},
                                 {"mubiao", i % 3 ? ids.value(QStringLiteral("goal%1").arg(r)) : QVariant()},
                                 {"zhongyao", i % 2},
                                 {"jinpo", (i / 2) % 2},
                                 {"type1", 0},
                                 {"rwtype", "其他"},
                                 {"lastday", QStringLiteral("2026-12-%1").arg(14 + i % 10)}};
        const int closed = i % 4 == 0 ? 1 : 0;
        const QString day = QStringLiteral("2026-12-%1").arg(6 + i % 8, 2, 10, QLatin1Char('0'));
        QVariantMap inbox = common, schedule = common, delegated = common, todo = common, reference = common,
                    review = common;
        inbox.insert(
            {{"title", QStringLiteral("待整理%1").arg(i)}, {"grop", 0}, {"zhuangtai", 0}, {"weipai", "i"}});
        schedule.insert(
            {{"title", QStringLiteral("日程%1").arg(i)},
             {"grop", i % 5 ? 5 : 2},
             {"zhuangtai", closed},
             {"weipai", "I"},
             {"today", day},
             {"intime", i % 2 ? QVariant(QStringLiteral("%1:30:00").arg(8 + i % 10, 2, 10, QLatin1Char('0')))
                              : QVariant()}});
        delegated.insert({{"title", QStringLiteral("委托%1").arg(i)},
                          {"grop", 4},
                          {"zhuangtai", closed},
                          {"weipai", QStringLiteral("张%1").arg(i)}});
        todo.insert({{"title", QStringLiteral("待办%1").arg(i)},
                     {"grop", 6},
                     {"zhuangtai", closed},
                     {"weipai", "I"}});
        reference.insert(
            {{"title", QStringLiteral("参考%1").arg(i)}, {"grop", 3}, {"zhuangtai", 0}, {"weipai", "I"}});
        review.insert({{"title", QStringLiteral("回顾%1").arg(i)},
                       {"grop", 7},
                       {"zhuangtai", 1 + i % 2},
                       {"weipai", "I"},
                       {"today", day}});
        for (const QVariantMap& row : {inbox, schedule, delegated, todo, reference, review})
            Seed::row("renwu", row);
    }
}

QString isoDay(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

// What another writer does to a task: another copy of quorvel_time finishes it, gives it up or deletes it,
// or opens a closed one again (onto today's schedule, as 转未完成 does).
enum class Ending { Finished, GivenUp, Deleted, Reopened };

void otherEnds(const OtherProgram& other, qint64 task, Ending how)
{
    if (how == Ending::Deleted)
        other.exec(QStringLiteral("delete from renwu where id = ?"), {task});
    else if (how == Ending::Reopened)
        other.exec(QStringLiteral("update renwu set zhuangtai = ?, grop = ?, today = ? where id = ? and "
                                  "zhuangtai <> ?"),
                   {TaskCodes::Open, TaskCodes::Schedule, isoDay(Clock::today()), task, TaskCodes::Open});
    else
        other.exec(QStringLiteral("update renwu set zhuangtai = ?, grop = ?, today = ? where id = ?"),
                   {how == Ending::Finished ? TaskCodes::Done : TaskCodes::GivenUp, TaskCodes::Closed,
                    isoDay(Clock::today()), task});
}

// The other program's steps on the task `held` gives: it finishes it or gives it up (deleting it is the
// walk's own step).
QList<Elsewhere> otherEndsTask(std::function<qint64()> held)
{
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto ends = [other, held](Ending how) {
        const qint64 task = held();
        if (!task || storedRow("renwu", task).isEmpty())
            return false;
        otherEnds(*other, task, how);
        return true;
    };
    return {{"finishes the task", [ends](qint64) { return ends(Ending::Finished); }},
            {"gives up the task", [ends](qint64) { return ends(Ending::GivenUp); }}};
}

// What another writer does while a move's menu, dialog or wizard page is up: nothing, or it ends the task,
// noticed by the program before the user chooses or not yet. The writer is the other program, the sqlite3
// shell (which tells no one what it wrote) or a task card of this program on the task.
struct Meanwhile
{
    enum Writer { Program, Shell, Card };
    QString name;
    std::optional<Ending> how;
    bool noticed = false;
    Writer writer = Program;

    void happen(qint64 task) const
    {
        if (how)
            writesMeanwhile([this, task] {
                if (writer == Card)
                    finishOnCard(task);
                else
                    otherEnds(
                        *otherProgram(writer == Shell ? OtherProgram::Silent : OtherProgram::Announcing),
                        task, *how);
            });
        if (noticed)
            OtherWrites::check();
    }
};

const QList<Meanwhile>& meanwhiles()
{
    static const QList<Meanwhile> all{
        {QString(), std::nullopt},
        {QStringLiteral(", the other program finishing the task"), Ending::Finished},
        {QStringLiteral(", the other program giving the task up"), Ending::GivenUp},
        {QStringLiteral(", the other program deleting the task"), Ending::Deleted},
        {QStringLiteral(", the other program finishing the task (noticed)"), Ending::Finished, true},
        {QStringLiteral(", the other program deleting the task (noticed)"), Ending::Deleted, true},
        {QStringLiteral(", the sqlite3 shell giving the task up (noticed)"), Ending::GivenUp, true,
         Meanwhile::Shell},
        {QStringLiteral(", the sqlite3 shell deleting the task (noticed)"), Ending::Deleted, true,
         Meanwhile::Shell},
        {QStringLiteral(", a task card finishing the task"), Ending::Finished, true, Meanwhile::Card},
        {QStringLiteral(", the other program reopening the task"), Ending::Reopened},
        {QStringLiteral(", the other program reopening the task (noticed)"), Ending::Reopened, true},
        {QStringLiteral(", the sqlite3 shell reopening the task (noticed)"), Ending::Reopened, true,
         Meanwhile::Shell}};
    return all;
}

// What the task windows say of a move that found the task (`found`, as stored when it wrote) finished,
// given up or deleted since it was shown open (`shownOpen`), or deleted or opened again since it was shown
// closed (finished or given up otherwise since, it is closed still); empty when the move applies.
QString refusalFor(bool shownOpen, const Row& found)
{
    if (found.isEmpty())
        return QStringLiteral("该任务已经不存在！");
    if (!shownOpen && found.value("zhuangtai").toInt() == TaskCodes::Open)
        return QStringLiteral("该任务已经转未完成！");
    const int status = found.value("zhuangtai").toInt();
    if (shownOpen && status == TaskCodes::Done)
        return QStringLiteral("该任务已经完成！");
    if (shownOpen && status == TaskCodes::GivenUp)
        return QStringLiteral("该任务已经放弃！");
    return {};
}

bool saysRefusal(const QStringList& said)
{
    for (const QString& text : said) {
        if (text.startsWith(QStringLiteral("该任务已经")))
            return true;
    }
    return false;
}

// The row as a move left it against the one it found: `writes` and nothing else, or with `refused` nothing.
QString rowMoved(const QString& move, const Row& found, const Row& now, const QVariantMap& writes,
                 bool refused)
{
    if (refused) {
        if (now == found)
            return {};
        return QStringLiteral("%1 wrote the task although it was refused").arg(move);
    }
    for (auto it = found.begin(); it != found.end(); ++it) {
        const QVariant want = writes.contains(it.key()) ? writes.value(it.key()) : it.value();
        if (plain(now.value(it.key())) != plain(want))
            return QStringLiteral("%1 stored %2 = \"%3\", not \"%4\"")
                .arg(move, it.key(), plain(now.value(it.key())), plain(want));
    }
    return {};
}

// A step `name` on `task`, shown open or closed, as it found the task when it acted.
QString taskStep(const QString& name, qint64 task, bool shownOpen, const Row& found)
{
    return QStringLiteral("%1 on renwu %2 (shown %3, found %4)")
        .arg(name)
        .arg(task)
        .arg(shownOpen ? QStringLiteral("open") : QStringLiteral("closed"),
             found.isEmpty() ? QStringLiteral("deleted")
                             : QStringLiteral("status ") + plain(found.value("zhuangtai")));
}

// What `step` said against the task windows' `refusal` (empty: it applied): the refusal, or none.
QString refusalSaid(const QString& step, const QString& refusal, const QStringList& said)
{
    if (!refusal.isEmpty() && !said.contains(refusal))
        return QStringLiteral("%1 said %2, not \"%3\"")
            .arg(step, said.isEmpty() ? QStringLiteral("nothing") : said.join(QStringLiteral(" / ")),
                 refusal);
    if (refusal.isEmpty() && saysRefusal(said))
        return QStringLiteral("%1 was refused: %2").arg(step, said.join(QStringLiteral(" / ")));
    return {};
}

// A move of `task`, shown open or closed, that found it as `found` when it wrote (`writes` into `target`'s
// list): refused with the task windows' words and nothing written when the task was finished, given up or
// deleted since shown; otherwise `writes` written and nothing else, no refusal said, and the task in
// `target`'s list as stored and as the window it was chosen in (`w`, when still open) shows it.
QString judgeMove(const QString& name, qint64 task, bool shownOpen, const Row& found,
                  const QVariantMap& writes, TaskListKind target, const QStringList& said, Frmrw* w)
{
    const QString move = taskStep(name, task, shownOpen, found);
    const QString refusal = refusalFor(shownOpen, found);
    const Row now = storedRow("renwu", task);
    if (const QString wrong = rowMoved(move, found, now, writes, !refusal.isEmpty()); !wrong.isEmpty())
        return wrong;
    if (const QString wrong = refusalSaid(move, refusal, said); !wrong.isEmpty() || !refusal.isEmpty())
        return wrong;
    if (!idsIn(TaskListStore::rows(target)).split(QLatin1Char(',')).contains(QString::number(task)))
        return QStringLiteral("%1 left the task out of the list it moved to").arg(move);
    if (w && !ReportRows::rowOf(w->tabList(int(target)), task))
        return QStringLiteral("%1: 任务管理's list it moved to does not show it").arg(move);
    return {};
}

// A move of 任务管理's pop-up menu: its entry, the list it moves a task to, and what it writes. An entry that
// opens a dialog (`dialog`) has it filled in and confirmed; `confirm` gives the columns the move writes, or
// none when no dialog opened. An entry with `whenEmpty` says it and does nothing when the list was read
// empty while the menu was up.
struct MenuMove
{
    QString name;
    QAction* Frmrw::*entry;
    TaskListKind target;
    std::function<std::optional<QVariantMap>()> confirm;
    bool dialog = false;
    QString whenEmpty = {};
};

template <typename Dialog> Dialog* openedDialog()
{
    Dialog* d = Windows::find<Dialog>();
    return d && d->isVisible() ? d : nullptr;
}

QList<MenuMove> menuMoves()
{
    const auto fixed = [](const QVariantMap& writes) {
        return [writes]() -> std::optional<QVariantMap> { return writes; };
    };
    return {
        {"转待整理", &Frmrw::daizhengli, TaskListKind::Inbox,
         fixed({{"grop", 0},
                {"zhuangtai", 0},
                {"today", QVariant()},
                {"intime", QVariant()},
                {"weipai", "I"}})},
        {"立刻执行", &Frmrw::mashang, TaskListKind::Schedule,
         [] {
             return std::optional<QVariantMap>(
                 {{"grop", 2}, {"today", isoDay(Clock::today())}, {"weipai", "I"}});
         },
         false, QStringLiteral("没有可处理的任务！")},
        {"转日程表.. (a day, 完成)", &Frmrw::richeng, TaskListKind::Schedule,
         []() -> std::optional<QVariantMap> {
             auto* d = openedDialog<DlogRicheng>();
             if (!d)
                 return std::nullopt;
             const QDate day = Clock::today().addDays(typedSerial() % 5 - 1);
             d->DTP1->setDate(day);
             click(d->Command1);
             if (d->isVisible())
                 d->close();
             return QVariantMap{{"grop", 5}, {"today", isoDay(day)}};
         },
         true, QStringLiteral("没有等待处理的任务！")},
        {"委托他人.. (a name, 完成)", &Frmrw::weipai, TaskListKind::Delegated,
         []() -> std::optional<QVariantMap> {
             auto* d = openedDialog<Dlogweituo>();
             if (!d)
                 return std::nullopt;
             const QString name = QStringLiteral("受托人%1").arg(typedSerial());
             typeText(d->Text2, QStringLiteral(" %1 ").arg(name));
             click(d->Command1);
             if (d->isVisible())
                 d->close();
             return QVariantMap{{"grop", 4}, {"weipai", name}};
         },
         true, QStringLiteral("没有等待处理的任务！")},
        {"转待办", &Frmrw::dengdai, TaskListKind::Todo,
         fixed({{"grop", 6}, {"today", QVariant()}, {"weipai", "I"}})},
        {"转参考", &Frmrw::ZCankao, TaskListKind::Reference, fixed({{"grop", 3}, {"weipai", "I"}})},
    };
}

// 任务管理's list on tab `tab` with its highlighted task right-clicked: the menu is up on it. The task and
// whether its row shows it open (every list but the review one follows what is stored; the review list
// holds closed tasks); no task when none is highlighted.
std::pair<qint64, bool> menuOnHighlighted(Frmrw* w, int tab)
{
    QTreeWidget* list = w->tabList(tab);
    const qint64 task = w->SSTab1->currentIndex() == tab ? ReportRows::selectedId(list) : 0;
    QTreeWidgetItem* row = task ? ReportRows::rowOf(list, task) : nullptr;
    if (!row)
        return {0, false};
    const Row shown = storedRow("renwu", task);
    const bool shownOpen =
        tab != int(TaskListKind::Review) && shown.value("zhuangtai").toInt() == TaskCodes::Open;
    rightClickRow(list, row);
    return {task, shownOpen};
}

// After a move on the list of `tab`: a task moved left it; one refused left the list as stored.
QString sourceAfter(Frmrw* w, int tab, qint64 task, bool moved, TaskListKind target)
{
    QTreeWidget* list = w->tabList(tab);
    if (moved && tab != int(target) && ReportRows::rowOf(list, task))
        return QStringLiteral("the list the task moved from still shows it");
    if (!moved && tab != int(TaskListKind::Review)) {
        const QString stored = idsIn(TaskListStore::rows(TaskListKind(tab)));
        if (idsListed(list) != stored)
            return QStringLiteral("after the refusal the list shows %1, not %2").arg(idsListed(list), stored);
    }
    return {};
}

// The menu on the highlighted task of the list on `tab`, `move` chosen while `meanwhile` happens; what it did
// wrong goes to `wrong`.
bool menuMove(int tab, const MenuMove& move, const Meanwhile& meanwhile, QString& wrong)
{
    if (meanwhile.how == Ending::Reopened && tab != int(TaskListKind::Review))
        return false; // an open task is open already
    auto* w = Windows::find<Frmrw>();
    const auto [task, shownOpen] = w ? menuOnHighlighted(w, tab) : std::pair<qint64, bool>(0, false);
    QAction* entry = task ? w->*(move.entry) : nullptr;
    if (!entry || !entry->isVisible() || !entry->isEnabled()) {
        closePopups();
        return false;
    }
    if (!move.dialog)
        meanwhile.happen(task);
    int said = messageCount(); // a card's own words on its finish are none of the move's
    Row found = storedRow("renwu", task);
    const bool empty = w->tabList(tab)->topLevelItemCount() == 0; // the list read again meanwhile
    entry->trigger();
    closePopups();
    if (empty && !move.whenEmpty.isEmpty()) {
        const QStringList words = messagesSince(said);
        if (storedRow("renwu", task) != found || words != QStringList{move.whenEmpty})
            wrong = QStringLiteral("%1 on renwu %2 with its list read empty meanwhile wrote or said %3")
                        .arg(move.name)
                        .arg(task)
                        .arg(words.join(QStringLiteral(" / ")));
        return true;
    }
    if (move.dialog) { // the other writer acts while the user fills the dialog in
        meanwhile.happen(task);
        said = messageCount();
        found = storedRow("renwu", task);
    }
    const std::optional<QVariantMap> writes = move.confirm();
    if (!writes) {
        wrong = move.name + QStringLiteral(" opened no dialog");
        return true;
    }
    wrong = judgeMove(move.name, task, shownOpen, found, *writes, move.target, messagesSince(said), w);
    if (wrong.isEmpty())
        wrong = sourceAfter(w, tab, task, refusalFor(shownOpen, found).isEmpty(), move.target);
    return true;
}

// 全部转待整理 on the list of `tab` while `meanwhile` happens to the highlighted task: every task the list
// shows goes to the inbox, reopened, but those finished, given up or deleted since shown, which stay as
// they are and are counted in its message; no other task is written.
bool allToInbox(int tab, const Meanwhile& meanwhile, QString& wrong)
{
    auto* w = Windows::find<Frmrw>();
    if (!w || tab == int(TaskListKind::Inbox))
        return false; // there every task is in the inbox already: it does nothing
    if (meanwhile.how == Ending::Reopened && tab != int(TaskListKind::Review))
        return false; // an open task is open already
    QTreeWidget* list = w->tabList(tab);
    const qint64 task = menuOnHighlighted(w, tab).first;
    if (!task || !w->AllDaizhengli->isEnabled()) {
        closePopups();
        return false;
    }
    // The rows the list shows when the user chooses, each open or closed as stored when the list read
    // it: before the other writer's step, or after it when the program noticed it (and read the list).
    Rows read = rowsOf("renwu");
    meanwhile.happen(task);
    const int said = messageCount();
    const Rows found = rowsOf("renwu");
    if (meanwhile.noticed)
        read = found;
    QMap<qint64, bool> shownOpen;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const qint64 id = ReportRows::id(list->topLevelItem(i));
        // The review list holds closed tasks, whatever became of them since it read them.
        shownOpen[id] = tab != int(TaskListKind::Review) && read.count(id) &&
                        read.at(id).value("zhuangtai").toInt() == TaskCodes::Open;
    }
    w->AllDaizhengli->trigger();
    closePopups();
    const Rows now = rowsOf("renwu");
    const QVariantMap writes{
        {"today", QVariant()}, {"intime", QVariant()}, {"grop", 0}, {"weipai", "i"}, {"zhuangtai", 0}};
    int left = 0;
    for (const auto& [id, row] : found) {
        const Row after = now.count(id) ? now.at(id) : Row();
        const bool listed = shownOpen.contains(id);
        const bool refused = !listed || !refusalFor(shownOpen.value(id), row).isEmpty();
        left += listed && refused;
        const QString move = QStringLiteral("全部转待整理 on renwu %1 (%2)")
                                 .arg(id)
                                 .arg(listed ? QStringLiteral("listed") : QStringLiteral("not listed"));
        if (const QString broken = rowMoved(move, row, after, writes, refused); !broken.isEmpty()) {
            wrong = broken;
            return true;
        }
        if (listed && !refused && !ReportRows::rowOf(w->ListView2, id)) {
            wrong = move + QStringLiteral(": the inbox list does not show it");
            return true;
        }
    }
    for (auto it = shownOpen.begin(); it != shownOpen.end(); ++it)
        left += !found.count(it.key()); // deleted meanwhile
    const QStringList words = messagesSince(said);
    const QStringList expected =
        left ? QStringList{QStringLiteral("有%1个任务在显示之后已经完成、放弃或删除，没有转入待整理！")
                               .arg(left)}
             : QStringList();
    if (words != expected)
        wrong = QStringLiteral("全部转待整理 with %1 left said %2")
                    .arg(left)
                    .arg(words.join(QStringLiteral(" / ")));
    return true;
}

// An action on the task a list highlights, by a button or a pop-up menu's entry, while another writer may
// end the task between the choice and the action (`Meanwhile`): `choose` right-clicks (or only finds) the
// task, giving it and whether its row shows it open (no task when it cannot act); `act` chooses the entry
// or clicks the button. It deletes the task or writes `writes` into it, and into every other task what
// `others` gives (the key mark it takes from them).
struct TaskAction
{
    QString name;
    std::function<std::pair<qint64, bool>()> choose;
    std::function<void()> act;
    std::function<QVariantMap()> writes = nullptr;           // null: it deletes the task
    std::function<QVariantMap(const Row&)> others = nullptr; // what it writes into another task
    bool button = false; // a button acts on the highlight: a change the list followed takes the row away
    // A menu that, its list read empty while it was up, says so and does nothing, as 任务管理's moves do
    // (their `whenEmpty`): those words then, else none.
    std::function<QString()> whenEmpty = nullptr;
};

// The task highlighted in `list`, when the window shows it (`onTab`); `closedList`: its rows show closed
// tasks, the others open ones. With `menu` its row is right-clicked.
std::pair<qint64, bool> taskChosen(QTreeWidget* list, bool onTab, bool closedList, bool menu)
{
    const qint64 task = onTab ? ReportRows::selectedId(list) : 0;
    QTreeWidgetItem* row = task ? ReportRows::rowOf(list, task) : nullptr;
    if (!row)
        return {0, false};
    const bool shownOpen =
        !closedList && storedRow("renwu", task).value("zhuangtai").toInt() == TaskCodes::Open;
    if (menu)
        rightClickRow(list, row);
    return {task, shownOpen};
}

// `a` while `meanwhile` happens: the moves' rule. A task shown open and finished, given up or deleted since
// (one shown closed and deleted since) is left as it is, no other task written, and the user told why;
// otherwise the task is written (or deleted) as the action does, the other tasks as `others` gives, and
// no refusal said.
bool actOnTask(const TaskAction& a, const Meanwhile& meanwhile, QString& wrong)
{
    if (a.button && meanwhile.noticed)
        return false; // the list took the row away: the button acts on nothing, as a plain click does
    const auto [task, shownOpen] = a.choose();
    if (!task || (meanwhile.how == Ending::Reopened && shownOpen)) { // an open task is open already
        closePopups();
        return false;
    }
    meanwhile.happen(task);
    const int said = messageCount();
    const Rows found = rowsOf("renwu");
    const QString emptied = a.whenEmpty ? a.whenEmpty() : QString();
    a.act();
    closePopups();
    if (!emptied.isEmpty()) {
        const QStringList words = messagesSince(said);
        if (rowsOf("renwu") != found || words != QStringList{emptied})
            wrong = QStringLiteral("%1 on renwu %2 with its list read empty meanwhile wrote or said %3")
                        .arg(a.name)
                        .arg(task)
                        .arg(words.join(QStringLiteral(" / ")));
        return true;
    }
    const Row was = found.count(task) ? found.at(task) : Row();
    const QString refusal = refusalFor(shownOpen, was);
    const QString name = taskStep(a.name, task, shownOpen, was);
    const Rows now = rowsOf("renwu");
    const Row after = now.count(task) ? now.at(task) : Row();
    const QStringList words = messagesSince(said);
    if (refusal.isEmpty() && !a.writes) {
        if (!after.isEmpty())
            wrong = name + QStringLiteral(" left the task stored");
    } else {
        wrong = rowMoved(name, was, after, a.writes && refusal.isEmpty() ? a.writes() : QVariantMap(),
                         !refusal.isEmpty());
    }
    for (auto it = found.begin(); wrong.isEmpty() && it != found.end(); ++it) {
        if (it->first != task)
            wrong = rowMoved(QStringLiteral("%1, on renwu %2,").arg(name).arg(it->first), it->second,
                             now.count(it->first) ? now.at(it->first) : Row(),
                             refusal.isEmpty() && a.others ? a.others(it->second) : QVariantMap(), false);
    }
    if (wrong.isEmpty())
        wrong = refusalSaid(name, refusal, words);
    return true;
}

// Each of `actions` as a step of a list window, once per way another writer may end the task meanwhile;
// what went wrong goes to `wrong`.
QList<Elsewhere> taskActions(const QList<TaskAction>& actions, const std::shared_ptr<QString>& wrong)
{
    QList<Elsewhere> out;
    for (const TaskAction& a : actions) {
        for (const Meanwhile& m : meanwhiles()) {
            Elsewhere e{a.name + m.name, [a, m, wrong](qint64) { return actOnTask(a, m, *wrong); }};
            e.wholeList = a.others != nullptr;
            out << e;
        }
    }
    return out;
}

// 任务管理's 删除 of the highlighted task on `tab`, by its button and by the pop-up menu's 删除任务.
QList<TaskAction> taskListDeletes(int tab)
{
    const auto chosen = [tab](bool menu) {
        auto* w = Windows::find<Frmrw>();
        if (!w)
            return std::pair<qint64, bool>(0, false);
        return taskChosen(w->tabList(tab), w->SSTab1->currentIndex() == tab, tab == int(TaskListKind::Review),
                          menu);
    };
    TaskAction button{QStringLiteral("删除"), [chosen] { return chosen(false); },
                      [] { click(Windows::find<Frmrw>()->Command3); }};
    button.button = true;
    TaskAction menu{QStringLiteral("删除任务 (menu)"), [chosen] { return chosen(true); },
                    [] { Windows::find<Frmrw>()->shanchu->trigger(); }};
    menu.whenEmpty = [tab] {
        auto* w = Windows::find<Frmrw>();
        return w && w->tabList(tab)->topLevelItemCount() == 0 ? QStringLiteral("没有可删除的任务！")
                                                              : QString();
    };
    return {button, menu};
}

// The home window's actions on the highlighted task of its list on `tab`: 删除任务, and the pop-up menu's
// 象限转换 and 今日要事 on the open lists, 转日程表 and 转待办事项 on the closed one.
QList<TaskAction> homeActions(int tab)
{
    const auto chosen = [tab](bool menu) {
        auto* home = Windows::find<Frmmain>();
        if (!home)
            return std::pair<qint64, bool>(0, false);
        return taskChosen(home->listOf(tab), home->currentTab() == tab, tab == Frmmain::ClosedTab, menu);
    };
    const auto entry = [](const char* name) {
        return [name] { Windows::find<Frmmain>()->findChild<QAction*>(QLatin1String(name))->trigger(); };
    };
    TaskAction remove{QStringLiteral("删除任务"), [chosen] { return chosen(false); },
                      [] { click(Windows::find<Frmmain>()->Command2); }};
    remove.button = true;
    QList<TaskAction> out{remove};
    const auto fixed = [](const QVariantMap& writes) { return [writes] { return writes; }; };
    if (tab == Frmmain::ClosedTab) {
        out << TaskAction{QStringLiteral("右键 转日程表"), [chosen] { return chosen(true); },
                          entry("richengbiao"), fixed({{"grop", 5}, {"zhuangtai", 0}})}
            << TaskAction{QStringLiteral("右键 转待办事项"), [chosen] { return chosen(true); },
                          entry("daiban"), fixed({{"grop", 6}, {"zhuangtai", 0}, {"today", QVariant()}})};
        return out;
    }
    const char* quadrants[] = {"diyi", "Dier", "Disan", "Disi"};
    for (int q = 0; q < 4; ++q)
        out << TaskAction{QStringLiteral("右键 象限转换 %1").arg(QLatin1String(quadrants[q])),
                          [chosen] { return chosen(true); }, entry(quadrants[q]),
                          fixed({{"zhongyao", q < 2 ? 1 : 0}, {"jinpo", q % 2 == 0 ? 1 : 0}})};
    if (tab == Frmmain::DelegatedTab)
        return out; // 今日要事 is greyed there
    const char* keys[] = {"SOne", "STwo", "SThree"};
    for (int k = 1; k <= 3; ++k) {
        // The mark leaves whichever task held it; from the to-do list the task moves onto today's schedule.
        TaskAction key{QStringLiteral("右键 今日要事 %1").arg(QLatin1String(keys[k - 1])),
                       [chosen] { return chosen(true); }, entry(keys[k - 1]),
                       [tab, k] {
                           QVariantMap writes{{"myday", k}};
                           if (tab == Frmmain::TodoTab)
                               writes.insert({{"grop", 5}, {"today", isoDay(Clock::today())}});
                           return writes;
                       }};
        key.others = [k](const Row& row) {
            return row.value("myday").toInt() == k ? QVariantMap{{"myday", 5}} : QVariantMap();
        };
        out << key;
    }
    return out;
}

} // namespace

QList<Elsewhere> homeTaskActions(int tab, const std::shared_ptr<QString>& wrong)
{
    return taskActions(homeActions(tab), wrong);
}

namespace {

// One of 任务管理's lists: the pop-up menu's moves on the highlighted task, each while the other program
// does nothing or ends the task; the other program and a task card end tasks as steps of their own.
Walked taskList(int tab)
{
    Walked k;
    auto* w = Windows::find<Frmrw>();
    if (!w)
        return k;
    w->SSTab1->setCurrentIndex(tab);
    QTreeWidget* list = w->tabList(tab);
    k.window = w;
    k.list = list;
    View v;
    v.table = "renwu";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("任务名称", list, 1, "title")};
    k.views = {v};
    k.remove = w->Command3;
    k.refill = [w, tab] {
        w->SSTab1->setCurrentIndex(tab == 0 ? 1 : 0);
        w->SSTab1->setCurrentIndex(tab);
    };
    k.walksView = true;
    const bool review = tab == int(TaskListKind::Review);
    if (!review) { // the review list keeps what it read until 刷新
        k.follows = {"renwu"};
        k.listed = [tab] { return idsIn(TaskListStore::rows(TaskListKind(tab))); };
        k.elsewhere = {
            {"任务卡片 完成", [list](qint64) { return finishOnCard(highlightedOrAnother(list)); }}};
    }
    k.others = otherEndsTask([list] { return ReportRows::selectedId(list); });
    const auto wrong = std::make_shared<QString>();
    k.holds = [wrong] { return std::exchange(*wrong, QString()); };
    for (const Meanwhile& m : meanwhiles()) {
        for (const MenuMove& move : menuMoves())
            k.moves << Elsewhere{move.name + m.name,
                                 [tab, move, m, wrong](qint64) { return menuMove(tab, move, m, *wrong); }};
        Elsewhere all{QStringLiteral("全部转待整理") + m.name,
                      [tab, m, wrong](qint64) { return allToInbox(tab, m, *wrong); }};
        all.wholeList = true;
        k.moves << all;
    }
    k.moves << taskActions(taskListDeletes(tab), wrong);
    return k;
}

// A step of the GTD wizard on page `page`: the page answered and its 下一步 (or button) clicked. It turns
// the page to `next`, or files the task with `message` (`answer` gives the columns it writes, into the
// list of `target`), or deletes it.
struct WizardStep
{
    QString name;
    int page;
    std::function<QVariantMap(FrmGTD*)> answer;
    int next = 0;
    QString message = {};
    TaskListKind target = TaskListKind::Inbox;
    bool deletes = false;
};

QList<WizardStep> wizardSteps()
{
    return {
        {"需要在本周或下周采取行动, 下一步", 1,
         [](FrmGTD* g) {
             choose(g->Option1[0]);
             click(g->Command1);
             return QVariantMap();
         },
         2},
        {"没有用的垃圾, 下一步", 1,
         [](FrmGTD* g) {
             choose(g->Option1[1]);
             click(g->Command1);
             return QVariantMap();
         },
         0, QStringLiteral("这个工作将从您的工作任务清单中清除！"), TaskListKind::Inbox, true},
        {"目前没有采取行动的必要, 下一步", 1,
         [](FrmGTD* g) {
             choose(g->Option1[2]);
             click(g->Command1);
             return QVariantMap{{"grop", 3}};
         },
         0, QStringLiteral("这个任务已经被放到参考标签任务中！"), TaskListKind::Reference},
        {"有潜在利用价值, 下一步", 1,
         [](FrmGTD* g) {
             choose(g->Option1[3]);
             click(g->Command1);
             return QVariantMap{{"grop", 3}};
         },
         0, QStringLiteral("这个任务已经被放到参考标签任务中！"), TaskListKind::Reference},
        {"是的，已经包含", 2,
         [](FrmGTD* g) {
             click(g->Command3);
             return QVariantMap();
         },
         3},
        {"修改一下 (nothing typed)", 2,
         [](FrmGTD* g) {
             click(g->Command2);
             return QVariantMap();
         },
         3},
        {"两分钟内, 下一步", 3,
         [](FrmGTD* g) {
             choose(g->Option2[0]);
             click(g->Command4);
             return QVariantMap{{"grop", 5}, {"today", isoDay(Clock::today())}};
         },
         0, QStringLiteral("任务转到今日日程表，请立刻做掉它！"), TaskListKind::Schedule},
        {"不能, 下一步", 3,
         [](FrmGTD* g) {
             choose(g->Option2[1]);
             click(g->Command4);
             return QVariantMap();
         },
         4},
        {"只有我, 下一步", 4,
         [](FrmGTD* g) {
             choose(g->Option3[0]);
             click(g->Command5);
             return QVariantMap();
         },
         5},
        {"委托 a name, 下一步", 4,
         [](FrmGTD* g) {
             const QString name = QStringLiteral("受托人%1").arg(typedSerial());
             choose(g->Option3[1]);
             typeText(g->Text1, name);
             click(g->Command5);
             return QVariantMap{{"grop", 4}, {"weipai", name}};
         },
         0, QStringLiteral("该任务已经归到委派任务栏下！"), TaskListKind::Delegated},
        {"不需要日期, 下一步", 5,
         [](FrmGTD* g) {
             choose(g->Option4[0]);
             click(g->Command6);
             return QVariantMap{{"grop", 6}, {"today", QVariant()}};
         },
         0, QStringLiteral("该任务已经归到待办任务栏下！"), TaskListKind::Todo},
        {"一个日期, 下一步", 5,
         [](FrmGTD* g) {
             const QDate day = Clock::today().addDays(typedSerial() % 7);
             choose(g->Option4[1]);
             g->DTP1->setDate(day);
             click(g->Command6);
             return QVariantMap{{"grop", 5}, {"today", isoDay(day)}};
         },
         0, QStringLiteral("该任务已经归到日程表任务栏下！"), TaskListKind::Schedule},
    };
}

// The wizard's step on its page, while `meanwhile` happens: refused with the task windows' words, nothing
// written and the wizard closed when the task was finished, given up or deleted since its inbox row showed
// it; otherwise the page turned with nothing written or said, or the task filed (or deleted) with the
// step's message and the wizard closed.
// `opener` is 任务管理 as the wizard was opened from it (another module shown since closes it).
bool wizardStep(const WizardStep& step, const Meanwhile& meanwhile, Frmrw* opener, QString& wrong)
{
    const QPointer<FrmGTD> wizard = Windows::find<FrmGTD>();
    if (!wizard || !wizard->isVisible() || wizard->currentPage() != step.page)
        return false;
    const qint64 task = wizard->taskId();
    meanwhile.happen(task);
    const int said = messageCount();
    const Row found = storedRow("renwu", task);
    const QVariantMap writes = step.answer(wizard);
    const QStringList words = messagesSince(said);
    const QString refusal = refusalFor(true, found);
    const bool open = wizard && wizard->isVisible();
    const QString name = QStringLiteral("the wizard's %1 on renwu %2").arg(step.name).arg(task);
    if (!refusal.isEmpty() || step.next) {
        if (const QString broken = rowMoved(name, found, storedRow("renwu", task), {}, true);
            !broken.isEmpty())
            wrong = broken;
        else if (!refusal.isEmpty() && (open || !words.contains(refusal)))
            wrong = QStringLiteral("%1, the task found %2, said %3 and %4 open")
                        .arg(name, refusal, words.join(QStringLiteral(" / ")),
                             open ? QStringLiteral("stayed") : QStringLiteral("did not stay"));
        else if (refusal.isEmpty() && (!open || wizard->currentPage() != step.next || !words.isEmpty()))
            wrong = QStringLiteral("%1 went to page %2 (not %3), saying %4")
                        .arg(name)
                        .arg(open ? wizard->currentPage() : 0)
                        .arg(step.next)
                        .arg(words.join(QStringLiteral(" / ")));
        return true;
    }
    if (open || !words.contains(step.message))
        wrong = QStringLiteral("%1 said %2 and %3 open")
                    .arg(name, words.join(QStringLiteral(" / ")),
                         open ? QStringLiteral("stayed") : QStringLiteral("did not stay"));
    else if (step.deletes && !storedRow("renwu", task).isEmpty())
        wrong = name + QStringLiteral(" left the task stored");
    else if (!step.deletes)
        wrong = judgeMove(name, task, true, found, writes, step.target, words, opener);
    return true;
}

// GTD任务管理向导 from its first page, on an inbox task of 任务管理 (by turns) by its pop-up menu: each page
// answered as a step of its own, while the other program or a task card ends the task between pages or
// as the user answers.
Walked gtdWizardPages(const Ids&)
{
    Walked k;
    auto* w = Windows::find<Frmrw>();
    if (!w)
        return k;
    if (FrmGTD* old = Windows::find<FrmGTD>()) {
        old->close();
        ShellHarness::settle();
    }
    w->SSTab1->setCurrentIndex(int(TaskListKind::Inbox));
    const qint64 task = anotherRow(w->ListView2);
    QTreeWidgetItem* row = task ? ReportRows::rowOf(w->ListView2, task) : nullptr;
    if (!row)
        return k;
    rightClickRow(w->ListView2, row);
    w->xiangdao->trigger();
    closePopups();
    FrmGTD* wizard = Windows::find<FrmGTD>();
    if (!wizard || wizard->currentPage() != 1)
        return k;
    k.window = wizard;
    View v;
    v.table = "renwu";
    const QPointer<FrmGTD> shown = wizard;
    v.held = [shown] { return shown ? shown->taskId() : qint64(0); };
    // Shown from page 2 on, and followed there only: the other program's change of it moves nothing.
    Box description = richBox("任务描述", wizard->RichTextBox1, "content");
    description.type = nullptr;
    description.put = nullptr;
    description.loose = true;
    v.boxes = {description};
    k.views = {v};
    k.closes = k.closable = true;
    const auto wrong = std::make_shared<QString>();
    k.holds = [wrong] { return std::exchange(*wrong, QString()); };
    for (const WizardStep& step : wizardSteps()) {
        for (const Meanwhile& m : meanwhiles())
            k.moves << Elsewhere{step.name + m.name, [step, m, wrong, opener = QPointer<Frmrw>(w)](qint64) {
                                     return wizardStep(step, m, opener, *wrong);
                                 }};
    }
    k.others = otherEndsTask([shown] { return shown ? shown->taskId() : qint64(0); });
    k.elsewhere = {{"任务卡片 完成 on the task", [task](qint64) { return finishOnCard(task); }},
                   {"任务管理 删除 the task", [task](qint64) { return deleteInTaskList(task); }}};
    return k;
}

// 任务类别: a manager of named entries whose name box belongs to no category.
Walked taskCategories(const Ids&)
{
    auto* w = new DlogRwlb;
    Walked k = namedManager(NamedControls{w, w->List1, w->Text1, w->Command1, w->Command2, w->Command3},
                            "类别名称", "rwtype", "rwtype", {}, {}, false);
    k.refill = [w] { w->FillRwtypeList(); };
    // Tasks name their category: the program keeps category names unique, and so does this walk.
    k.others.removeIf([](const Elsewhere& e) { return e.name.contains(QStringLiteral("named as")); });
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
    {55, "任务管理 待整理", 3, seedTaskLists, [](const Ids&) { return taskList(int(TaskListKind::Inbox)); }},
    {56, "任务管理 日程表", 3, seedTaskLists,
     [](const Ids&) { return taskList(int(TaskListKind::Schedule)); }},
    {57, "任务管理 委托", 3, seedTaskLists,
     [](const Ids&) { return taskList(int(TaskListKind::Delegated)); }},
    {58, "任务管理 待办", 3, seedTaskLists, [](const Ids&) { return taskList(int(TaskListKind::Todo)); }},
    {59, "任务管理 参考", 3, seedTaskLists,
     [](const Ids&) { return taskList(int(TaskListKind::Reference)); }},
    {60, "任务管理 回顾", 3, seedTaskLists, [](const Ids&) { return taskList(int(TaskListKind::Review)); }},
    {61, "GTD向导 (每一页)", 3, seedTaskLists, gtdWizardPages},
};

} // namespace
} // namespace Walk
