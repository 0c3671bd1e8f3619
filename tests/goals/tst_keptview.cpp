// A change made elsewhere (a card's 完成, a goal editor's 修改, a role added or deleted) moves nothing the
// user chose in 一周规划 and 角色目标: the role, the tab, the goal and task highlighted or none, the
// scroll, the period of the ended goals. Their 删除 then deletes what the user chose.

#include "GoalSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"
#include "support/WheelInput.h"

#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "platform/Db.h"
#include "today/Frmts2.h"
#include "ui/AppState.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace ListInput;

namespace {

enum class Elsewhere { CardFinishes, GoalEditorSaves };

void scrollDown(QTreeWidget* list, int notches)
{
    for (int i = 0; i < notches; ++i)
        WheelInput::turnWheel(list->viewport());
}

qint64 count(const char* sql, const QVariantList& values = {})
{
    return Db::scalar(QString::fromUtf8(sql), values).toLongLong();
}

QString day(int n)
{
    return QDate(2027, 1, 1).addDays(n).toString(Qt::ISODate);
}

} // namespace

Q_DECLARE_METATYPE(Elsewhere)

class TestGoalKeptView : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;
    qint64 work = 0;
    qint64 student = 0;

    static void finishOnCard(qint64 task)
    {
        appState().TaskCardMode = 0;
        Frmts2* card = Frmts2::open(task, {});
        card->show();
        QTest::mouseClick(card->Command2, Qt::LeftButton);
    }

    // The goal editor of `goal`, opened elsewhere: its title changed and 修改 clicked.
    static void saveInEditor(qint64 goal)
    {
        Dlogmodmb* editor = Dlogmodmb::open(goal);
        editor->form->Text1->setText(QStringLiteral("改过的目标"));
        QTest::mouseClick(editor->Command1, Qt::LeftButton);
    }

    // Started goals of `role`, by deadline: 目标01, 目标02, ...
    QList<qint64> goals(qint64 role, int n)
    {
        QList<qint64> ids;
        for (int i = 1; i <= n; ++i)
            ids << GoalSeed::goal(QStringLiteral("目标%1").arg(i, 2, 10, QLatin1Char('0')), role,
                                  "2026-12-01", day(i));
        return ids;
    }

private slots:
    void init()
    {
        f = std::make_unique<OtherProgramFixture>();
        work = GoalSeed::role(QStringLiteral("工作"));
        student = GoalSeed::role(QStringLiteral("学生"));
    }
    void cleanup()
    {
        GoalSeed::closeWindows();
        f.reset();
    }

    // 一周规划: a goal's 3rd task chosen and scrolled to; after the change 删除 deletes it.
    void weekPlanDeletesTheChosenTask_data()
    {
        QTest::addColumn<Elsewhere>("how");
        QTest::newRow("a card's 完成") << Elsewhere::CardFinishes;
        QTest::newRow("another goal's editor 修改") << Elsewhere::GoalEditorSaves;
    }
    void weekPlanDeletesTheChosenTask()
    {
        QFETCH(Elsewhere, how);
        const QList<qint64> ids = goals(work, 2);
        QList<qint64> tasks;
        for (int i = 1; i <= 30; ++i)
            tasks << GoalSeed::task(QStringLiteral("任务%1").arg(i), work, ids[0], i, "2026-12-13");
        auto* w = Windows::get<Frmmb>();
        w->show();
        QCOMPARE(w->taskGoal(), ids[0]);
        click(w->ListView2, w->ListView2->topLevelItem(2));
        const qint64 chosen = ReportRows::selectedId(w->ListView2);
        QCOMPARE(chosen, tasks[2]);
        scrollDown(w->ListView2, 2);
        const int scroll = w->ListView2->verticalScrollBar()->value();
        QVERIFY(scroll > 0);

        if (how == Elsewhere::CardFinishes)
            finishOnCard(tasks[0]);
        else
            saveInEditor(ids[1]);

        QCOMPARE(ReportRows::selectedId(w->ListView1), ids[0]);
        QCOMPARE(ReportRows::selectedId(w->ListView2), chosen);
        QCOMPARE(w->ListView2->verticalScrollBar()->value(), scroll);
        QTest::mouseClick(w->Command7, Qt::LeftButton); // 删除
        QVERIFY(!Db::scalar("select id from renwu where id = ?", {chosen}).isValid());
        QCOMPARE(count("select count(*) from renwu"), 29);
        QCOMPARE(ReportRows::selectedId(w->ListView2), 0);
    }

    // 一周规划's goal list: the 8th goal stays highlighted with its plan and tasks, or none stays none.
    void weekPlanKeepsTheGoalList()
    {
        const QList<qint64> ids = goals(work, 20);
        const qint64 task = GoalSeed::task(QStringLiteral("第八的任务"), work, ids[7], 1, "2026-12-13");
        Db::exec(QStringLiteral("update mubiao set content = '第八的计划' where id = ?"), {ids[7]});
        auto* w = Windows::get<Frmmb>();
        w->show();
        click(w->ListView1, w->ListView1->topLevelItem(7));
        QCOMPARE(w->planGoal(0), ids[7]);
        scrollDown(w->ListView1, 2);
        const int scroll = w->ListView1->verticalScrollBar()->value();
        QVERIFY(scroll > 0);

        saveInEditor(ids[0]);
        QCOMPARE(w->ListView1->topLevelItem(0)->text(1), QStringLiteral("改过的目标"));
        QCOMPARE(ReportRows::selectedId(w->ListView1), ids[7]);
        QCOMPARE(w->ListView1->verticalScrollBar()->value(), scroll);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("第八的计划"));
        QCOMPARE(ReportRows::id(w->ListView2->topLevelItem(0)), task);

        click(w->ListView1, ReportRows::rowOf(w->ListView1, ids[7]), Qt::ControlModifier);
        QCOMPARE(ReportRows::selectedId(w->ListView1), 0);
        emit hub().rolesChanged({RoleChange::Renamed, work, QStringLiteral("工作")});
        saveInEditor(ids[1]);
        QCOMPARE(ReportRows::selectedId(w->ListView1), 0);
        QCOMPARE(w->planGoal(0), 0);
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
    }

    // 角色目标: role 学生 and its 2nd goal chosen, scrolled; another goal's editor 修改; 删除 → 是
    // deletes the chosen goal and its tasks, no other.
    void rolesAndGoalsDeleteTheChosenGoal()
    {
        goals(work, 3);
        const QList<qint64> ids = goals(student, 20);
        const qint64 task = GoalSeed::task(QStringLiteral("第二的任务"), student, ids[1], 1, "2026-12-13");
        auto* w = Windows::get<Frmjs>();
        w->show();
        click(w->ListView1, QStringLiteral("学生"));
        QCOMPARE(w->ListView3->topLevelItemCount(), 20);
        click(w->ListView3, w->ListView3->topLevelItem(1));
        const qint64 chosen = ReportRows::selectedId(w->ListView3);
        QCOMPARE(chosen, ids[1]);
        scrollDown(w->ListView3, 2);
        const int scroll = w->ListView3->verticalScrollBar()->value();
        QVERIFY(scroll > 0);

        saveInEditor(ids[5]);
        QCOMPARE(highlighted(w->ListView1), QStringList{"学生"});
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->ListView3->topLevelItemCount(), 20);
        QCOMPARE(ReportRows::selectedId(w->ListView3), chosen);
        QCOMPARE(w->ListView3->verticalScrollBar()->value(), scroll);

        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(w->Command5, Qt::LeftButton); // 删除
        QVERIFY(!Db::scalar("select id from mubiao where id = ?", {chosen}).isValid());
        QVERIFY(!Db::scalar("select id from renwu where id = ?", {task}).isValid());
        QCOMPARE(count("select count(*) from mubiao"), 22);
    }

    // A role added elsewhere leaves 全部主题 highlighted, and the goals of every role listed as shown.
    void roleAddedKeepsAllRoles()
    {
        goals(work, 2);
        auto* w = Windows::get<Frmjs>();
        w->show();
        click(w->ListView3, w->ListView3->topLevelItem(1));
        const qint64 role = GoalSeed::role(QStringLiteral("家长"));
        emit hub().rolesChanged({RoleChange::Added, role, QStringLiteral("家长")});
        QCOMPARE(w->ListView1->topLevelItemCount(), 4);
        QCOMPARE(highlighted(w->ListView1), QStringList{"全部主题"});
        QCOMPARE(highlighted(w->ListView3), QStringList{"目标02"});
    }

    // The role held deleted elsewhere: the goals of every role are listed, none highlighted in place of
    // the gone one, so 删除 deletes nothing.
    void heldRoleDeletedElsewhere()
    {
        goals(work, 2);
        const QList<qint64> ids = goals(student, 2);
        auto* w = Windows::get<Frmjs>();
        w->show();
        click(w->ListView1, QStringLiteral("学生"));
        click(w->ListView3, w->ListView3->topLevelItem(1));
        Db::exec(QStringLiteral("delete from mubiao where juese = ?"), {student});
        Db::exec(QStringLiteral("delete from juese where id = ?"), {student});
        emit hub().rolesChanged({RoleChange::Deleted, student, {}, ids});
        QCOMPARE(highlighted(w->ListView1), QStringList());
        QCOMPARE(w->ListView3->topLevelItemCount(), 2);
        QCOMPARE(highlighted(w->ListView3), QStringList());
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(count("select count(*) from mubiao"), 2);
    }

    // The ended goals keep the period they were listed for, not one typed but not applied with 重置.
    void endedGoalsKeepTheirPeriod()
    {
        GoalSeed::goal(QStringLiteral("早结束"), work, "2026-10-01", "2026-10-10", 1, 100, "2026-10-05");
        GoalSeed::goal(QStringLiteral("本月结束"), work, "2026-12-01", "2026-12-10", 1, 100, "2026-12-05");
        const qint64 late =
            GoalSeed::goal(QStringLiteral("又结束"), work, "2026-12-01", "2026-12-10", 1, 100, "2026-12-06");
        const qint64 open = goals(work, 1).first();
        auto* w = Windows::get<Frmjs>();
        w->show();
        w->SSTab1->setCurrentIndex(3);
        QCOMPARE(w->ListView2->topLevelItemCount(), 2);
        click(w->ListView2, ReportRows::rowOf(w->ListView2, late));
        w->DTP1->setDate(QDate(2026, 9, 1)); // not applied
        saveInEditor(open);
        QCOMPARE(w->ListView2->topLevelItemCount(), 2);
        QCOMPARE(ReportRows::selectedId(w->ListView2), late);
        QTest::mouseClick(w->Command11, Qt::LeftButton); // 重置 applies it
        QCOMPARE(w->ListView2->topLevelItemCount(), 3);
    }
};

QUORVEL_TEST(TestGoalKeptView)
#include "tst_keptview.moc"
