// A task open in one window while another window of the program changes or deletes it, or its role
// or goal: 修改任务 opened from the home page, 编辑任务, the add dialogs, the memo and timing tabs and
// the task card. A save writes only what was typed there; a field typed there and changed elsewhere
// is refused with the stored value shown; a task, role or goal gone is said gone. Checked against the
// database.

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "goals/Dlogmodmb.h"
#include "goals/GoalForm.h"
#include "goals/PlanStore.h"
#include "shell/ReminderService.h"
#include "taskedit/DlogModrw2.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/KlogAddNew.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TaskModifyStore.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/TaskStore.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "ui/AppState.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace TaskEditSupport;

namespace {

const QString Refused = Ui::changedSinceShownText(QStringLiteral("任务"));

// Today's task on the home page's schedule, in the fourth quadrant.
qint64 todaysTask()
{
    return addTask(columns({{"title", "旧标题"},
                            {"grop", 5},
                            {"today", "2026-12-13"},
                            {"zhongyao", 0},
                            {"jinpo", 0},
                            {"xuhao", 0},
                            {"weipai", "I"},
                            {"rwtype", "其他"},
                            {"paytime", 30}}));
}

// The user's steps in a task dialog, separated by ";": "title:x", "content:x", "day:yyyy-MM-dd",
// "role:name", "goal:title".
void type(TaskForm::Controls& d, const QString& steps)
{
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString value = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("title")) {
            d.Text1->setText(value);
        } else if (what == QLatin1String("content")) {
            d.RichTextBox1->setPlainText(value);
        } else if (what == QLatin1String("day")) {
            if (d.Check2->isChecked())
                d.Check2->click();
            d.DTPicker1->setDate(QDate::fromString(value, Qt::ISODate));
        } else if (what == QLatin1String("role")) {
            pickText(d.Combo5, value);
        } else if (what == QLatin1String("goal")) {
            pickText(d.Combo4, value);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Every expected column against the stored row; "NULL" for an empty one.
void compareRow(qint64 id, const QVariantMap& expected)
{
    const QVariantMap row = taskRow(id);
    QVERIFY2(!row.isEmpty(), "the task is gone");
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(stored(row[it.key()]) == it.value().toString(),
                 qPrintable(QStringLiteral("%1: %2 instead of %3")
                                .arg(it.key(), stored(row[it.key()]), it.value().toString())));
}

void compareBoxes(QWidget* dialog, const QVariantMap& expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(controlState(dialog, it.key()) == it.value().toString(),
                 qPrintable(QStringLiteral("%1 shows %2 instead of %3")
                                .arg(it.key(), controlState(dialog, it.key()), it.value().toString())));
}

} // namespace

class TestChangedElsewhere : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 role = 0;
    qint64 goal = 0;

    Frmmain* home()
    {
        Frmmain* w = Windows::get<Frmmain>();
        w->show();
        return w;
    }

    // 修改任务 as the home page opens it: a double-click on the task's row of today's schedule.
    Dlogmodrw* openFromHome(qint64 id)
    {
        Frmmain* w = home();
        ReportRows::highlight(w->ListView1, id);
        QTreeWidgetItem* row = ReportRows::selected(w->ListView1);
        if (!row)
            return nullptr;
        emit w->ListView1->itemDoubleClicked(row, 1);
        return Windows::find<Dlogmodrw>();
    }

    // The home page's right-click menu on the task's row.
    void homeMenu(qint64 id, const char* action)
    {
        Frmmain* w = home();
        QVERIFY(w->prepareMenu(w->ListView1, ReportRows::rowOf(w->ListView1, id)));
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY(a && a->isEnabled());
        a->trigger();
    }

    // An add dialog: a title and `typed`, `change` made elsewhere, then 添加任务.
    template <typename Dialog> void add(const QString& change, const QString& typed, const QString& message)
    {
        QPointer<Dialog> d = new Dialog;
        d->show();
        type(*d, QStringLiteral("title:新任务;") + typed);
        elsewhere(0, change);
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{message});
        QCOMPARE(taskCount(), 0);
        QVERIFY(d && d->isVisible());
        delete d;
    }

    // 编辑任务 (the task card's dialog) on the same task: `steps` typed and saved.
    void saveInEditDialog(qint64 id, const QString& steps, const QDate& deadline = QDate())
    {
        QPointer<DlogModrw2> other = DlogModrw2::open(id);
        type(*other, steps);
        if (deadline.isValid())
            other->DTPicker2->setDate(deadline);
        QTest::mouseClick(other->OKButton, Qt::LeftButton);
        QVERIFY(!other || !other->isVisible());
    }

    // 执行备忘 of 修改任务 (`d`) and of 编辑任务 open on the task's memo "一": "这里" typed in 修改任务,
    // "那里" typed and saved in 编辑任务.
    void memoTypedHereSavedThere(qint64 id, QPointer<Dlogmodrw>& d)
    {
        addMemoRow(id, QStringLiteral("一"), QStringLiteral("2026-12-10"));
        d = Dlogmodrw::open(id);
        QPointer<DlogModrw2> other = DlogModrw2::open(id);
        for (TaskModifyDialog* w : {static_cast<TaskModifyDialog*>(d), static_cast<TaskModifyDialog*>(other)})
            ReportRows::highlight(w->ListView1, ReportRows::id(w->ListView1->topLevelItem(0)));
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("一"));
        d->RichTextBox2->setPlainText(QStringLiteral("这里"));
        other->RichTextBox2->setPlainText(QStringLiteral("那里"));
        QTest::mouseClick(other->Command6, Qt::LeftButton);
    }

    // What another window does meanwhile, by name.
    void elsewhere(qint64 id, const QString& what)
    {
        if (what == QLatin1String("home quadrant 1")) {
            homeMenu(id, "diyi");
        } else if (what == QLatin1String("home to to-do")) {
            homeMenu(id, "ZhuanRenwu");
        } else if (what == QLatin1String("home delete")) {
            Frmmain* w = home();
            ReportRows::highlight(w->ListView1, id);
            w->Command2_Click();
        } else if (what == QLatin1String("edit dialog content and deadline")) {
            saveInEditDialog(id, QStringLiteral("content:别处写的"), QDate(2027, 1, 5));
        } else if (what == QLatin1String("edit dialog title")) {
            saveInEditDialog(id, QStringLiteral("title:别处的标题"));
        } else if (what == QLatin1String("role deleted")) {
            QCOMPARE(PlanStore::deleteRole(role, PlanStore::role(role)->name).result, PlanWrite::Done);
            emit hub().rolesChanged({RoleChange::Deleted, role});
        } else if (what == QLatin1String("goal deleted")) {
            QCOMPARE(PlanStore::deleteGoal(goal, PlanStore::goal(goal)->zhuangtai).result, PlanWrite::Done);
            emit hub().goalsChanged({GoalChange::Saved, goal});
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown change ") + what));
        }
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        role = addRole(QStringLiteral("家庭"));
        goal = addGoal(QStringLiteral("装修新房"), role, 0);
    }
    void cleanup()
    {
        Windows::closeAll();
        closeEverything();
        runDeferredDeletes();
        ReminderService::instance().forget();
        f.reset();
    }

    // 修改任务 open from the home page; another window changes the task; only a field nobody else
    // changed is typed. The boxes left alone follow, and the save keeps the other window's change.
    void fieldsLeftAloneKeepOtherWindowsChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantMap>("boxes"); // before the save
        QTest::addColumn<QVariantMap>("row");
        QTest::newRow("home page quadrant, title typed")
            << "home quadrant 1"
            << "title:新标题" << columns({{"Option1_1", "1"}, {"Option1_4", "0"}})
            << columns({{"title", "新标题"},
                        {"zhongyao", 1},
                        {"jinpo", 1},
                        {"grop", 5},
                        {"today", "2026-12-13"}});
        QTest::newRow("description and deadline in 编辑任务, title typed")
            << "edit dialog content and deadline"
            << "title:新标题" << columns({{"RichTextBox1", "别处写的"}, {"DTPicker2", "2027-01-05"}})
            << columns({{"title", "新标题"}, {"content", "别处写的"}, {"lastday", "2027-01-05"}});
        QTest::newRow("home page moves it to the to-do list, description typed")
            << "home to to-do"
            << "content:新描述" << columns({{"Check2", "1"}, {"Check1", "1"}})
            << columns({{"content", "新描述"}, {"grop", 6}, {"today", "NULL"}, {"title", "旧标题"}});
        QTest::newRow("a role chosen, the description saved in 编辑任务")
            << "edit dialog content and deadline"
            << "role:家庭;goal:装修新房" << columns({{"RichTextBox1", "别处写的"}, {"Combo4", "装修新房"}})
            << columns({{"juese", "@role"}, {"mubiao", "@goal"}, {"content", "别处写的"}});
    }
    void fieldsLeftAloneKeepOtherWindowsChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, typed);
        QFETCH(QVariantMap, boxes);
        QFETCH(QVariantMap, row);
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.value() == QStringLiteral("@role") || it.value() == QStringLiteral("@goal"))
                it.value() = it.value() == QStringLiteral("@role") ? role : goal;
        }
        const qint64 id = todaysTask();
        QPointer<Dlogmodrw> d = openFromHome(id);
        QVERIFY(d && d->isVisible());
        type(*d, typed);
        elsewhere(id, change);
        compareBoxes(d, boxes);
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList());
        QVERIFY(!d || !d->isVisible());
        compareRow(id, row);
    }

    // A task whose role or goal another writer deleted (the task stays) shows it marked as gone in
    // 修改任务, and a save of another field says so and writes nothing, whether the goal is picked as
    // well or not; with 无 picked for the role and goal the save goes.
    void danglingParentShowsGoneAndRefuses_data()
    {
        QTest::addColumn<QString>("dangling"); // "role" or "goal"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("role") << "role"
                              << "title:新标题" << Ui::goneText(QStringLiteral("角色"));
        QTest::newRow("role, goal 无 picked")
            << "role"
            << "title:新标题;goal:无" << Ui::goneText(QStringLiteral("角色"));
        QTest::newRow("goal") << "goal"
                              << "title:新标题" << Ui::goneText(QStringLiteral("目标"));
    }
    void danglingParentShowsGoneAndRefuses()
    {
        QFETCH(QString, dangling);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const qint64 id = todaysTask();
        Db::exec(QStringLiteral("update renwu set juese = ?, mubiao = ? where id = ?"), {role, goal, id});
        if (dangling == QLatin1String("role"))
            Db::exec(QStringLiteral("delete from juese where id = ?"), {role});
        else
            Db::exec(QStringLiteral("delete from mubiao where id = ?"), {goal});
        QPointer<Dlogmodrw> d = openFromHome(id);
        QVERIFY(d);
        QComboBox* box = dangling == QLatin1String("role") ? d->Combo5 : d->Combo4;
        QVERIFY(Ui::showsGone(box));
        type(*d, typed);
        const QVariantMap before = taskRow(id);
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{message});
        QCOMPARE(taskRow(id), before);
        QVERIFY(d->isVisible());
        QCOMPARE(d->Text1->text(), QStringLiteral("新标题"));
        type(*d, QStringLiteral("role:无"));
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QVERIFY(!d || !d->isVisible());
        compareRow(id, columns({{"title", "新标题"}, {"juese", 0}, {"mubiao", 0}}));
    }

    // A field typed in 修改任务 and changed by another window as well: the save is refused, writes
    // nothing, shows the stored value there and keeps the rest of what was typed; saved again, the rest
    // is written and the other window's value stays.
    void fieldTypedAndChangedElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantMap>("refused"); // the boxes after the refusal
        QTest::addColumn<QVariantMap>("row");     // after the second save
        QTest::newRow("title saved in 编辑任务, title and description typed")
            << "edit dialog title"
            << "title:这里的标题;content:新描述"
            << columns({{"Text1", "别处的标题"}, {"RichTextBox1", "新描述"}})
            << columns({{"title", "别处的标题"}, {"content", "新描述"}});
        QTest::newRow("moved to the to-do list on the home page, a day and the title typed")
            << "home to to-do"
            << "day:2026-12-24;title:新标题" << columns({{"Check2", "1"}, {"Text1", "新标题"}})
            << columns({{"title", "新标题"}, {"grop", 6}, {"today", "NULL"}});
    }
    void fieldTypedAndChangedElsewhereIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, typed);
        QFETCH(QVariantMap, refused);
        QFETCH(QVariantMap, row);
        const qint64 id = todaysTask();
        QPointer<Dlogmodrw> d = openFromHome(id);
        QVERIFY(d);
        type(*d, typed);
        elsewhere(id, change);
        const QVariantMap before = taskRow(id);
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{Refused});
        QCOMPARE(taskRow(id), before);
        QVERIFY(d->isVisible());
        compareBoxes(d, refused);
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts().size(), 1);
        QVERIFY(!d || !d->isVisible());
        compareRow(id, row);
    }

    // The task, or the role or goal chosen in 修改任务, deleted by another window: the save says
    // which is gone, writes nothing and leaves the dialog open.
    void goneIsSaidGone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("task deleted on the home page") << "home delete"
                                                       << "title:新标题"
                                                       << "该任务已经不存在！";
        QTest::newRow("role chosen here deleted") << "role deleted"
                                                  << "role:家庭"
                                                  << "该角色已经不存在！";
        QTest::newRow("goal chosen here deleted") << "goal deleted"
                                                  << "role:家庭;goal:装修新房"
                                                  << "该目标已经不存在！";
    }
    void goneIsSaidGone()
    {
        QFETCH(QString, change);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const qint64 id = todaysTask();
        QPointer<Dlogmodrw> d = openFromHome(id);
        QVERIFY(d);
        type(*d, typed);
        const QVariantMap before = taskRow(id);
        elsewhere(id, change);
        const int tasks = taskCount();
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{message});
        QVERIFY(d && d->isVisible());
        QCOMPARE(taskCount(), tasks);
        if (change != QLatin1String("home delete"))
            QCOMPARE(taskRow(id), before);
    }

    // 添加任务 and the quick add dialog with the role or goal chosen deleted meanwhile: refused with a
    // message naming it, no task added.
    void addWithParentGone_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (const bool quick : {false, true}) {
            const char* name = quick ? "quick add" : "add";
            QTest::addRow("%s: role chosen, goal 无, role deleted", name) << quick << "role deleted"
                                                                          << "role:家庭"
                                                                          << "该角色已经不存在！";
            QTest::addRow("%s: goal chosen, goal deleted", name) << quick << "goal deleted"
                                                                 << "role:家庭;goal:装修新房"
                                                                 << "该目标已经不存在！";
        }
    }
    void addWithParentGone()
    {
        QFETCH(bool, quick);
        QFETCH(QString, change);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        if (quick)
            add<KlogAddNew>(change, typed, message);
        else
            add<dlogaddrw>(change, typed, message);
    }

    // 添加任务's role box follows roles added and renamed elsewhere; the role chosen stays chosen by its
    // id and the task is written under it.
    void roleBoxFollowsRolesChangedElsewhere()
    {
        QPointer<dlogaddrw> d = new dlogaddrw;
        d->show();
        type(*d, QStringLiteral("title:新任务;role:家庭"));
        const qint64 added = addRole(QStringLiteral("工作"));
        emit hub().rolesChanged({RoleChange::Added, added});
        Db::exec(QStringLiteral("update juese set name = '我的家' where id = ?"), {role});
        emit hub().rolesChanged({RoleChange::Renamed, role, QStringLiteral("我的家")});
        QStringList listed;
        for (int i = 0; i < d->Combo5->count(); ++i)
            listed << d->Combo5->itemText(i);
        QCOMPARE(listed, (QStringList{"无", "我的家", "工作"}));
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("我的家"));
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(Db::integer(Db::scalar(QStringLiteral("select juese from renwu where title = '新任务'"))),
                 role);
    }

    // The editors' writes through the store: a role or goal the write would link that is gone refuses
    // it, in the transaction of the write; a task gone is said before its parents. A task whose role
    // or goal another writer deleted while it showed (the task stays) takes no save until another
    // role is picked.
    void parentChecksInTheWrite_data()
    {
        QTest::addColumn<QString>("write"); // "add" or "modify"
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("typed"); // "role", "goal", "title"
        QTest::addColumn<int>("gone");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("tasks");
        using P = TaskEditStore::GoneParent;
        const int done = int(RecordEdits::Result::Done);
        QTest::newRow("add, role gone") << "add"
                                        << "role deleted"
                                        << "role" << int(P::Role) << done << 1;
        QTest::newRow("add, goal gone") << "add"
                                        << "goal deleted"
                                        << "goal" << int(P::Goal) << done << 1;
        QTest::newRow("add, goal chosen, its role deleted with it") << "add"
                                                                    << "role deleted"
                                                                    << "goal" << int(P::Goal) << done << 1;
        QTest::newRow("add, both there") << "add"
                                         << ""
                                         << "goal" << int(P::None) << done << 2;
        QTest::newRow("modify, role chosen gone") << "modify"
                                                  << "role deleted"
                                                  << "role" << int(P::Role) << done << 1;
        QTest::newRow("modify, goal chosen gone") << "modify"
                                                  << "goal deleted"
                                                  << "goal" << int(P::Goal) << done << 1;
        QTest::newRow("modify, dangling role left alone") << "modify"
                                                          << "dangling role"
                                                          << "title" << int(P::Role) << done << 1;
        QTest::newRow("modify, dangling goal left alone") << "modify"
                                                          << "dangling goal"
                                                          << "title" << int(P::Goal) << done << 1;
        QTest::newRow("modify, dangling role, another picked") << "modify"
                                                               << "dangling role"
                                                               << "role" << int(P::None) << done << 1;
        QTest::newRow("modify, task and role gone")
            << "modify"
            << "task deleted;role deleted"
            << "role" << int(P::None) << int(RecordEdits::Result::Gone) << 0;
    }
    void parentChecksInTheWrite()
    {
        QFETCH(QString, write);
        QFETCH(QString, change);
        QFETCH(QString, typed);
        QFETCH(int, gone);
        QFETCH(int, result);
        QFETCH(int, tasks);
        const qint64 id = todaysTask();
        // A dangling parent is there when the dialog shows the task.
        if (change.startsWith(QLatin1String("dangling")))
            Db::exec(QStringLiteral("update renwu set juese = 999, mubiao = ? where id = ?"),
                     {change == QLatin1String("dangling goal") ? 998 : 0, id});
        const TaskFields shown = *TaskStore::loadTask(id);
        TaskFields edits = shown;
        if (typed == QLatin1String("title"))
            edits.title = QStringLiteral("新标题");
        if (typed != QLatin1String("title"))
            edits.juese = role;
        if (typed == QLatin1String("goal"))
            edits.mubiao = goal;
        for (const QString& c : change.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (c.startsWith(QLatin1String("dangling")))
                continue;
            if (c == QLatin1String("task deleted"))
                Seed::remove(QStringLiteral("renwu"), id);
            else
                elsewhere(id, c);
        }
        const QVariantMap before = taskRow(id);
        const TaskEditStore::TaskWrite w =
            write == QLatin1String("add") ? TaskEditStore::addTask(edits, EditorChoice(), {0, edits.rwtype})
                                          : TaskModifyStore::save(id, shown, edits);
        QCOMPARE(int(w.gone), gone);
        QCOMPARE(int(w.result), result);
        QCOMPARE(taskCount(), tasks);
        if (gone != int(TaskEditStore::GoneParent::None))
            QCOMPARE(taskRow(id), before);
        if (change == QLatin1String("dangling role") && gone == int(TaskEditStore::GoneParent::None))
            compareRow(id, columns({{"juese", role}, {"mubiao", 0}}));
    }

    // A task's role and goal are one choice in every task dialog (修改任务 from the home page, the
    // card's 编辑任务, 添加任务), with another window meanwhile: 编辑任务 saving a role or goal of the
    // task, or the goal editor giving goal gB1 (of rB) the role rA, which takes gB1's tasks along. A pair
    // typed over one changed elsewhere is refused and the stored pair shown; a goal chosen that left the
    // chosen role is refused by its name; a pair left alone follows; the goal lists follow.
    void roleAndGoalAreOneChoice_data()
    {
        QTest::addColumn<QString>("dialog"); // "modify", "card edit", "add"
        QTest::addColumn<QString>("start");  // the task's role/goal
        QTest::addColumn<QString>("typed");  // steps of type()
        QTest::addColumn<QString>("other"); // "edit <steps>" in 编辑任务, or "move gB1 rA" in the goal editor
        QTest::addColumn<QVariantMap>("before"); // boxes before the save
        QTest::addColumn<QString>("message");    // of the save, "" for none
        QTest::addColumn<QVariantMap>("after");  // boxes after a refused save
        QTest::addColumn<QString>("stored");     // the task's pair (the new one's for "add"), "" for none
        const QString moved = QStringLiteral("目标“gB1”已经不属于所选的角色，请重新选择！");
        const QVariantMap none;
        QTest::newRow("修改任务: a role picked, 编辑任务 sets a goal")
            << "modify"
            << "rA/-"
            << "role:rB"
            << "edit role:rA;goal:gA1" << none << Refused << columns({{"Combo5", "rA"}, {"Combo4", "gA1"}})
            << "rA/gA1";
        QTest::newRow("修改任务: a goal picked, 编辑任务 sets a role")
            << "modify"
            << "rA/-"
            << "role:rA;goal:gA1"
            << "edit role:rB" << none << Refused << columns({{"Combo5", "rB"}, {"Combo4", "无"}}) << "rB/-";
        QTest::newRow("修改任务: the goal picked moves to another role")
            << "modify"
            << "rA/-"
            << "role:rB;goal:gB1"
            << "move gB1 rA" << columns({{"Combo4", "gB1"}}) << moved
            << columns({{"Combo5", "rA"}, {"Combo4", "无"}}) << "rA/-";
        QTest::newRow("编辑任务: the goal picked moves to another role")
            << "card edit"
            << "rA/-"
            << "role:rB;goal:gB1"
            << "move gB1 rA" << none << moved << columns({{"Combo5", "rA"}, {"Combo4", "无"}}) << "rA/-";
        QTest::newRow("修改任务: the task's goal moves, the title typed")
            << "modify"
            << "rB/gB1"
            << "title:新标题"
            << "move gB1 rA" << columns({{"Combo5", "rA"}, {"Combo4", "gB1"}}) << "" << none << "rA/gB1";
        QTest::newRow("添加任务: the goal picked moves to another role")
            << "add"
            << "rA/-"
            << "title:新任务;role:rB;goal:gB1"
            << "move gB1 rA" << columns({{"entries:Combo4", "无|gB2|gB1"}}) << moved
            << columns({{"Combo5", "rB"}, {"Combo4", "无"}, {"entries:Combo4", "无|gB2"}}) << "";
        QTest::newRow("添加任务: a goal moves into the role picked")
            << "add"
            << "rA/-"
            << "title:新任务;role:rA"
            << "move gB1 rA" << columns({{"Combo4", "无"}, {"entries:Combo4", "无|gA1|gB1"}}) << "" << none
            << "rA/-";
    }
    // The goal chosen, kept in the box after another writer moved it out of the role chosen, still
    // follows a rename by its id; the save then says it left the role.
    void aGoalKeptAfterLeavingTheRoleFollowsItsRename()
    {
        const qint64 rA = addRole(QStringLiteral("rA"));
        const qint64 rB = addRole(QStringLiteral("rB"));
        const qint64 gB1 = addGoal(QStringLiteral("gB1"), rB, 0);
        const qint64 id = todaysTask();
        Db::exec(QStringLiteral("update renwu set juese = ?, mubiao = 0 where id = ?"), {rA, id});
        QPointer<Dlogmodrw> d = openFromHome(id);
        QVERIFY(d);
        auto* form = dynamic_cast<TaskForm::Controls*>(d.data());
        type(*form, QStringLiteral("role:rB;goal:gB1"));
        OtherWrites::check(); // where the file stands now: the setup is no news
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("update mubiao set juese = ? where id = ?"), {rA, gB1}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(form->Combo4->currentText(), QStringLiteral("gB1"));
        QCOMPARE(other.exec(QStringLiteral("update mubiao set title = '季度目标' where id = ?"), {gB1}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(form->Combo4->currentText(), QStringLiteral("季度目标"));
        QCOMPARE(form->Combo4->currentData().toLongLong(), gB1);
    }

    void roleAndGoalAreOneChoice()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, other);
        QFETCH(QVariantMap, before);
        QFETCH(QString, message);
        QFETCH(QVariantMap, after);
        QFETCH(QString, stored);
        QHash<QString, qint64> roles{{"-", 0}};
        QHash<QString, qint64> goals{{"-", 0}};
        for (const char* r : {"rA", "rB"})
            roles[r] = addRole(QString::fromLatin1(r));
        for (const char* g : {"gA1", "gB1", "gB2"})
            goals[g] =
                addGoal(QString::fromLatin1(g), roles[QString::fromLatin1(g).mid(1, 1).prepend('r')], 0);
        const auto pairOf = [&](qint64 task) {
            const QVariantMap row = taskRow(task);
            return roles.key(row["juese"].toLongLong(), "?") + '/' +
                   goals.key(row["mubiao"].toLongLong(), "?");
        };
        const qint64 id = todaysTask();
        Db::exec(QStringLiteral("update renwu set juese = ?, mubiao = ? where id = ?"),
                 {roles.value(start.section('/', 0, 0)), goals.value(start.section('/', 1)), id});

        QPointer<QDialog> d;
        if (dialog == QLatin1String("modify"))
            d = openFromHome(id);
        else if (dialog == QLatin1String("card edit"))
            d = DlogModrw2::open(id);
        else
            d = new dlogaddrw;
        QVERIFY(d);
        d->show();
        auto* form = dynamic_cast<TaskForm::Controls*>(d.data());
        type(*form, typed);

        if (other.startsWith(QLatin1String("edit "))) {
            saveInEditDialog(id, other.mid(5));
        } else {
            Dlogmodmb* editor = Dlogmodmb::open(goals.value(other.section(' ', 1, 1)));
            QVERIFY(editor);
            // 相关主题: the role's own entry (the first one shows the goal's role as stored).
            QComboBox* box = editor->form->Cbo1;
            const qint64 to = roles.value(other.section(' ', 2, 2));
            for (int i = 1; i < box->count(); ++i) {
                if (box->itemData(i).toLongLong() == to)
                    pick(box, i);
            }
            QTest::mouseClick(editor->Command1, Qt::LeftButton);
            QCOMPARE(f->messages().texts(), QStringList{"更新成功！"});
            editor->close();
        }
        f->messages().clear();
        compareBoxes(d, before);

        const int tasks = taskCount();
        const QVariantMap row = taskRow(id);
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QVERIFY(d && d->isVisible());
            QCOMPARE(taskRow(id), row);
            QCOMPARE(taskCount(), tasks);
            compareBoxes(d, after);
        } else {
            QVERIFY(!d || !d->isVisible());
        }
        if (dialog == QLatin1String("add") && !stored.isEmpty())
            QCOMPARE(pairOf(newestTask()["id"].toLongLong()), stored);
        else if (!stored.isEmpty())
            QCOMPARE(pairOf(id), stored);
        if (d && dialog == QLatin1String("add"))
            delete d;
    }

    // A memo refused inside an action's own transaction ends its part as a save does: the action's
    // other writes are kept.
    void memoRefusalKeepsTheCallersTransaction()
    {
        const qint64 id = todaysTask();
        const qint64 memo = addMemoRow(id, QStringLiteral("一"), QStringLiteral("2026-12-10"));
        const MemoStore::Memo shown{memo, QStringLiteral("一"), QDate(2026, 12, 10)};
        Db::exec(QStringLiteral("update rerenwu set content = '别处' where id = ?"), {memo});
        MemoStore::Memo typed = shown;
        typed.content = QStringLiteral("这里");
        {
            Db::Transaction outer;
            QCOMPARE(MemoStore::changeMemo(id, shown, typed), MemoStore::MemoChange::ChangedSinceShown);
            QCOMPARE(MemoStore::changeMemo(id + 1, shown, typed), MemoStore::MemoChange::TaskGone);
            MemoStore::addMemo(id, QStringLiteral("二"));
            outer.commit();
        }
        QCOMPARE(MemoStore::memosOf(id).size(), 2);
        QCOMPARE(MemoStore::memosOf(id).value(0).content, QStringLiteral("别处"));
        QCOMPARE(MemoStore::changeMemo(id, {memo, QStringLiteral("别处"), QDate()}, typed),
                 MemoStore::MemoChange::Done);
        QCOMPARE(MemoStore::memosOf(id).value(0).content, QStringLiteral("这里"));
        QCOMPARE(MemoStore::changeMemo(id, {memo + 5, QString(), QDate()}, typed),
                 MemoStore::MemoChange::Gone);
    }

    // 执行备忘 of 修改任务 and of 编辑任务 on one task: a memo changed in one and typed in the other
    // is refused there, shows the stored text in its box and row; typed again it is written.
    void memoChangedInTheOtherDialog()
    {
        const qint64 id = todaysTask();
        QPointer<Dlogmodrw> d;
        memoTypedHereSavedThere(id, d);
        QCOMPARE(MemoStore::memosOf(id).value(0).content, QStringLiteral("那里"));

        QTest::mouseClick(d->Command6, Qt::LeftButton);
        QCOMPARE(f->messages().texts(),
                 (QStringList{Ui::changedSinceShownText(QStringLiteral("条目")), Ui::typedTextKeptText()}));
        QCOMPARE(MemoStore::memosOf(id).value(0).content, QStringLiteral("那里"));
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("那里"));
        QCOMPARE(d->ListView1->topLevelItem(0)->text(1), QStringLiteral("那里"));

        d->RichTextBox2->setPlainText(QStringLiteral("这里"));
        QTest::mouseClick(d->Command6, Qt::LeftButton);
        QCOMPARE(f->messages().texts().size(), 2); // no word more
        QCOMPARE(MemoStore::memosOf(id).value(0).content, QStringLiteral("这里"));
        QCOMPARE(d->ListView1->topLevelItem(0)->text(1), QStringLiteral("这里"));
    }

    // The memo typed in 修改任务, saved otherwise in 编辑任务 (followed, the typing kept), then typed
    // back to the text shown first: refused, not emptied from the box as saved.
    void memoTypedBackOverTheOtherDialog()
    {
        const qint64 id = todaysTask();
        QPointer<Dlogmodrw> d;
        memoTypedHereSavedThere(id, d);
        d->followTask(); // as a change announced
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("这里"));
        d->RichTextBox2->setPlainText(QStringLiteral("一"));
        f->messages().clear();

        QTest::mouseClick(d->Command6, Qt::LeftButton);
        QCOMPARE(f->messages().texts(),
                 (QStringList{Ui::changedSinceShownText(QStringLiteral("条目")), Ui::typedTextKeptText()}));
        QCOMPARE(MemoStore::memosOf(id).value(0).content, QStringLiteral("那里"));
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("那里"));
        QCOMPARE(d->ListView1->topLevelItem(0)->text(1), QStringLiteral("那里"));
    }

    // 任务计时 of 修改任务 while a task card on the task counts a minute and closes: a start day
    // typed alone keeps the card's seconds; hours typed over them are refused.
    void timingWhileTheCardCounts_data()
    {
        QTest::addColumn<QString>("hours"); // typed into Text7, empty for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("paytime");
        QTest::newRow("start day typed") << ""
                                         << "修改成功！" << 90;
        QTest::newRow("hours typed") << "2" << Refused << 90;
    }
    void timingWhileTheCardCounts()
    {
        QFETCH(QString, hours);
        QFETCH(QString, message);
        QFETCH(int, paytime);
        const qint64 id = todaysTask();
        QPointer<Dlogmodrw> d = Dlogmodrw::open(id);
        d->Text5->setText(QStringLiteral("2026-12-01"));
        d->Text6->setText(QStringLiteral("08:00:00"));
        if (!hours.isEmpty())
            d->Text7->setText(hours);

        appState().TaskCardMode = 0;
        QPointer<Frmts2> card = Frmts2::open(id);
        QVERIFY(card);
        for (int i = 0; i < 60; ++i)
            card->tick();
        card->close();
        QCOMPARE(taskRow(id)["paytime"].toInt(), 90);

        QTest::mouseClick(d->Command4, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{message});
        compareRow(id, columns({{"paytime", paytime}}));
        if (hours.isEmpty())
            compareRow(id, columns({{"startday", "2026-12-01"}, {"starttime", "08:00:00"}}));
        else
            compareRow(id, columns({{"startday", "NULL"}, {"starttime", "NULL"}}));
    }

    // The task card's description while 编辑任务 saves another one: left alone it follows, typed it
    // is refused with the stored text shown.
    void cardContentChangedInEditDialog_data()
    {
        QTest::addColumn<bool>("typedOnCard");
        QTest::newRow("left alone on the card") << false;
        QTest::newRow("typed on the card") << true;
    }
    void cardContentChangedInEditDialog()
    {
        QFETCH(bool, typedOnCard);
        const qint64 id = todaysTask();
        appState().TaskCardMode = 0;
        QPointer<Frmts2> card = Frmts2::open(id);
        QVERIFY(card);
        if (typedOnCard)
            card->RichTextBox1->setPlainText(QStringLiteral("卡片上写的"));
        saveInEditDialog(id, QStringLiteral("content:别处写的"));
        QCOMPARE(card->RichTextBox1->toPlainText(),
                 typedOnCard ? QStringLiteral("卡片上写的") : QStringLiteral("别处写的"));
        card->Image3_Click();
        QCOMPARE(taskRow(id)["content"].toString(), QStringLiteral("别处写的"));
        QCOMPARE(f->messages().texts(),
                 typedOnCard ? (QStringList{Refused, Ui::typedTextKeptText()}) : QStringList{"保存成功"});
        QCOMPARE(card->RichTextBox1->toPlainText(), QStringLiteral("别处写的"));
    }
};

QUORVEL_TEST(TestChangedElsewhere)
#include "tst_changedelsewhere.moc"
