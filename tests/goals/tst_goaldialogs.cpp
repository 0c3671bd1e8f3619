#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"
#include "ui/ReportRows.h"

#include "goals/DlogAddLMB.h"
#include "goals/DlogModLMB.h"
#include "goals/DlogSM.h"
#include "goals/Dlogmb.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmaddjuese.h"
#include "goals/Frmjs.h"
#include "goals/GoalForm.h"
#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using GoalSeed::rows;

class TestGoalDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    Frmjs* showGoals(int tab = 0)
    {
        Frmjs* w = Windows::get<Frmjs>();
        w->show();
        w->SSTab1->setCurrentIndex(tab);
        return w;
    }

    Dlogmb* addGoalDialog()
    {
        Dlogmb* d = Windows::get<Dlogmb>();
        d->show();
        return d;
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        GoalSeed::closeWindows();
        Windows::closeAll();
        f.reset();
    }

    // ---- Add-goal dialog ---------------------------------------------------------------------------

    void addGoalChecks()
    {
        Dlogmb* d = addGoalDialog();
        d->form->Text1->setText(QStringLiteral("   "));
        d->Command1->click();
        d->form->Text1->setText(QStringLiteral(" 周报 "));
        d->Command1->click(); // no role exists
        QCOMPARE(f->messages().texts(), (QStringList{"请输入目标名称！", "请选择与目标相关的主题！"}));
        QVERIFY(d->isVisible());
        QCOMPARE(Db::scalar("select count(*) from mubiao").toInt(), 0);
    }

    void addGoalPresetsFromTheRolesWindow()
    {
        GoalSeed::role("工作");
        const qint64 home = GoalSeed::role("家庭");
        Frmjs* w = showGoals(2);
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(2));
        Dlogmb* d = addGoalDialog();
        QCOMPARE(d->form->Cbo1->currentText(), QStringLiteral("家庭"));
        QVERIFY(d->form->Option1_2->isChecked());
        QVERIFY(!d->form->DTPicker1->isEnabled() && !d->form->DTPicker2->isEnabled());
        d->form->Text1->setText(QStringLiteral(" 装修 "));
        d->form->Rtb1->setPlainText(QStringLiteral("it's \"done\""));
        d->Command1->click();
        QVERIFY(!d->isVisible());
        const Goal g = PlanStore::goals(GoalList::Pending).first();
        QCOMPARE(g.title, QStringLiteral(" 装修 "));
        QCOMPARE(g.content, QStringLiteral("it's \"done\""));
        QCOMPARE(g.juese, home);
        QCOMPARE(rows(w->ListView5), QStringList{" 装修 ||0%"});
    }

    // Opened on the pending tab and switched to "执行目标", both pickers offer today.
    void addGoalFromThePendingTabOffersToday()
    {
        GoalSeed::role("工作");
        showGoals(2);
        Dlogmb* d = addGoalDialog();
        QVERIFY(d->form->Option1_2->isChecked());
        QTest::mouseClick(d->form->Option1_0, Qt::LeftButton);
        QVERIFY(d->form->DTPicker1->isEnabled() && d->form->DTPicker2->isEnabled());
        QCOMPARE(d->form->DTPicker1->date(), Clock::today());
        QCOMPARE(d->form->DTPicker2->date(), Clock::today());
        d->form->Text1->setText(QStringLiteral("周报"));
        d->Command1->click();
        const Goal g = PlanStore::goals(GoalList::Started).first();
        QCOMPARE(g.ksdate, Clock::today());
        QCOMPARE(g.jsdate, Clock::today());
    }

    void addGoalDatesOnAWednesday()
    {
        f->setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        GoalSeed::role("工作");
        Frmjs* w = showGoals(0); // "全部主题": the first role
        Q_UNUSED(w);
        Dlogmb* d = addGoalDialog();
        QCOMPARE(d->form->Cbo1->currentText(), QStringLiteral("工作"));
        QVERIFY(d->form->Option1_0->isChecked());
        QCOMPARE(d->form->DTPicker1->date(), QDate(2026, 12, 16));
        QCOMPARE(d->form->DTPicker2->date(), QDate(2026, 12, 27));
        d->form->Option1_2->click();
        QVERIFY(!d->form->DTPicker1->isEnabled());
        d->form->Option1_0->click();
        QVERIFY(d->form->DTPicker2->isEnabled());
        QCOMPARE(d->form->DTPicker2->date(), QDate(2026, 12, 27));
    }

    // ---- Goal editor -------------------------------------------------------------------------------

    void editorOnAGoalWithoutRole()
    {
        GoalSeed::role("工作");
        const qint64 goal = GoalSeed::goal("无主", 0, "", "", 0, 40);
        Dlogmodmb* d = Dlogmodmb::open(goal);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("目标：无主"));
        QVERIFY(d->form->Option1_2->isChecked());
        QVERIFY(!d->form->DTPicker1->isEnabled());
        QCOMPARE(d->form->Cbo1->itemText(0), QStringLiteral("无角色"));
        QCOMPARE(d->form->Cbo1->count(), 2);
        d->form->Text1->setText(QStringLiteral("改名"));
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("更新成功！"));
        const Goal g = *PlanStore::goal(goal);
        QCOMPARE(g.title, QStringLiteral("改名"));
        QCOMPARE(g.juese, 0);
        QVERIFY(!g.ksdate.isValid() && !g.jsdate.isValid());
        QCOMPARE(g.progress, 40);
        QCOMPARE(d->windowTitle(), QStringLiteral("目标：无主"));
        QCOMPARE(Dlogmodmb::open(goal), d); // one window per goal
    }

    void editorOnADeletedGoal()
    {
        const qint64 goal = GoalSeed::goal("甲", 0, "", "");
        QVERIFY(!Dlogmodmb::open(goal + 1));
        QCOMPARE(f->messages().last(), QStringLiteral("该目标已经不存在！"));
        Dlogmodmb* d = Dlogmodmb::open(goal);
        PlanStore::deleteGoal(goal);
        d->form->Text1->setText(QStringLiteral("乙"));
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("该目标已经不存在！"));
        QCOMPARE(Db::scalar("select count(*) from mubiao").toInt(), 0);
    }

    void editorOrderNumber_data()
    {
        QTest::addColumn<bool>("withTasks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no tasks") << false << "3"
                                  << "没有可排序的任务！";
        QTest::newRow("empty") << true << "  "
                               << "请输入任务的排序号！";
        QTest::newRow("fraction") << true << "1.5"
                                  << "序号一定要是一个数字！";
        QTest::newRow("letters") << true << "a"
                                 << "序号一定要是一个数字！";
        QTest::newRow("whole number") << true << " 3 "
                                      << "";
    }
    void editorOrderNumber()
    {
        QFETCH(bool, withTasks);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const qint64 goal = GoalSeed::goal("甲", 0, "", "");
        if (withTasks) {
            GoalSeed::task("一", 0, goal, 1);
            GoalSeed::task("二", 0, goal, 2);
        }
        Dlogmodmb* d = Dlogmodmb::open(goal);
        d->SSTab1->setCurrentIndex(1);
        d->ListView1->setCurrentItem(d->ListView1->topLevelItem(0));
        d->Text2->setText(text);
        d->Command6->click();
        QCOMPARE(f->messages().last(), message);
        if (message.isEmpty())
            QCOMPARE(rows(d->ListView1), (QStringList{"二||2", "一||3"}));
    }

    void editorNotes()
    {
        const qint64 goal = GoalSeed::goal("甲", 0, "", "");
        Db::exec("insert into remubiao (content, djdate, mubiao) values ('旧', '2026-01-01', ?)", {goal});
        Dlogmodmb* d = Dlogmodmb::open(goal);
        d->SSTab1->setCurrentIndex(2);
        d->Command3->click();
        const QString quoted = QStringLiteral("it's \"要\" 50%");
        d->RichTextBox1->setPlainText(quoted);
        d->Command3->click();
        QCOMPARE(rows(d->ListView2), (QStringList{quoted + "|2026-12-13", "旧|2026-01-01"}));
        QVERIFY(d->RichTextBox1->toPlainText().isEmpty());
        d->ListView2->setCurrentItem(d->ListView2->topLevelItem(1));
        d->ListView2_ItemClick();
        QCOMPARE(d->RichTextBox1->toPlainText(), QStringLiteral("旧"));
        d->RichTextBox1->setPlainText(QStringLiteral("新'"));
        d->Command4->click();
        QCOMPARE(PlanStore::goalNotes(goal).last().content, QStringLiteral("新'"));
        QCOMPARE(PlanStore::goalNotes(goal).last().djdate, QDate(2026, 1, 1));
        // A delete empties the box and leaves no note highlighted: the next acts only on one picked.
        d->Command5->click();
        QCOMPARE(ReportRows::selectedId(d->ListView2), 0);
        d->Command5->click();
        QCOMPARE(rows(d->ListView2).size(), 1);
        d->ListView2->setCurrentItem(d->ListView2->topLevelItem(0));
        d->Command5->click();
        d->Command5->click();
        d->Command4->click();
        QCOMPARE(f->messages().texts(),
                 (QStringList{"笔记内容不能为空！", "修改成功！", "没有可以删除的目标笔记！",
                              "没有可以修改的目标笔记！"}));
        QVERIFY(PlanStore::goalNotes(goal).isEmpty());
    }

    // ---- Role dialogs ------------------------------------------------------------------------------

    void addRole()
    {
        GoalSeed::role("工作");
        Frmjs* w = showGoals();
        Frmaddjuese* d = Windows::get<Frmaddjuese>();
        d->show();
        d->Command1->click();
        d->Text1->setText(QStringLiteral("  "));
        d->Command1->click();
        QCOMPARE(f->messages().texts(), (QStringList{"请输入角色名称！", "请输入角色描述！"}));
        auto* composer = Windows::get<DlogMbEdit>();
        // An answer of two lines still makes a name of one line.
        composer->RichTextBox1->setPlainText(QStringLiteral("父亲"));
        composer->RichTextBox1->moveCursor(QTextCursor::End);
        QTest::keyClick(composer->RichTextBox1, Qt::Key_Return);
        composer->RichTextBox1->insertPlainText(QStringLiteral("丈夫"));
        composer->RichTextBox2->setPlainText(QStringLiteral("为什么"));
        composer->RichTextBox3->setPlainText(QStringLiteral("怎么做"));
        composer->Command1->click();
        QCOMPARE(d->Text1->text(), QStringLiteral("父亲 丈夫"));
        QCOMPARE(d->Rtb1->toPlainText(), QStringLiteral("为什么\n\n怎么做"));
        d->Command1->click();
        QCOMPARE(rows(w->ListView1), (QStringList{"全部主题", "工作", "父亲 丈夫"}));
        QCOMPARE(PlanStore::roles().last().name, QStringLiteral("父亲 丈夫"));

        Windows::get<DlogMbEdit>()->Command1->click(); // the add-role dialog has closed
        QCOMPARE(f->messages().last(), QStringLiteral("没有寻找到添加目标窗口！"));
    }

    void roleEditor()
    {
        const qint64 role = GoalSeed::role("工作");
        GoalSeed::goal("近", role, "2026-12-01", "2026-12-20", 1);
        GoalSeed::goal("远", role, "2027-06-01", "2027-06-20");
        GoalSeed::goal("待定", role, "", "");
        Db::exec("insert into renwu (title, juese, lastday, zhuangtai) values ('有期', ?, '2026-12-01', 0)",
                 {role});
        Db::exec("insert into renwu (title, juese, zhuangtai) values ('无期', ?, 1)", {role});
        Db::exec("insert into renwu (title, juese, lastday) values ('太远', ?, '2027-03-01')", {role});
        Frmjs* w = showGoals();
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(1));
        w->Command6->click();
        Dlogmodjs* d = Dlogmodjs::open(role);
        QCOMPARE(d->DTPicker1->date(), QDate(2026, 6, 16));
        QCOMPARE(d->DTPicker2->date(), QDate(2026, 12, 29));
        QCOMPARE(rows(d->ListView1), QStringList{"近|2026-12-01|2026-12-20"});
        QCOMPARE(rows(d->ListView2), (QStringList{"有期|未安排|2026-12-01", "无期|未安排|"}));
        d->Check1->setChecked(true);
        d->Command2->click();
        QCOMPARE(rows(d->ListView1).size(), 2);

        // Journal: quotes stored as typed.
        d->Command4->click();
        d->Command5->click(); // no entry yet: nothing
        d->Command6->click();
        const QString quoted = QStringLiteral("他说\"好\"，it's");
        d->RichTextBox1->setPlainText(quoted);
        d->Command4->click();
        QCOMPARE(rows(d->ListView3), QStringList{quoted + "|2026-12-13"});
        QCOMPARE(Db::scalar("select content from juesenote").toString(), quoted);
        d->RichTextBox1->setPlainText(QStringLiteral(" "));
        d->Command5->click();
        QCOMPARE(f->messages().texts(), (QStringList{"请输入记录内容！", "请输入记录内容！"}));
        d->Command6->click(); // the added entry is not highlighted: nothing to delete
        QCOMPARE(Db::scalar("select count(*) from juesenote").toInt(), 1);
        d->ListView3->setCurrentItem(d->ListView3->topLevelItem(0));
        QCOMPARE(d->RichTextBox1->toPlainText(), quoted);
        d->Command6->click();
        QVERIFY(d->RichTextBox1->toPlainText().isEmpty());
        QCOMPARE(Db::scalar("select count(*) from juesenote").toInt(), 0);

        d->Text1->clear();
        d->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入角色名称！"));
        d->Text1->setText(QStringLiteral("事业"));
        d->Command1->click();
        QCOMPARE(PlanStore::role(role)->name, QStringLiteral("事业"));
        QCOMPARE(w->ListView1->topLevelItem(1)->text(1), QStringLiteral("事业"));
    }

    // ---- Long-term dialogs and the mission dialog --------------------------------------------------

    void longTermDialogs()
    {
        Frmjs* w = showGoals();
        auto* add = new DlogAddLMB;
        add->show();
        add->Text1->setText(QStringLiteral("读书'"));
        add->DTP2->setDate(QDate(2027, 12, 31));
        add->Text2->setText(QStringLiteral("10.5"));
        add->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("添加成功！"));
        QCOMPARE(rows(w->ListView6), QStringList{"读书'|10|2026-12-13|2027-12-31|执行|还剩：383天"});

        const qint64 id = PlanStore::longGoals().first().id;
        PlanStore::setLongGoalState(id, PlanCodes::LongDone);
        DlogModLMB* mod = DlogModLMB::open(id);
        QCOMPARE(mod->Text2->text(), QStringLiteral("10"));
        mod->Text2->setText(QStringLiteral("11"));
        mod->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("权重必须是0-10之间的数字！"));
        QVERIFY(mod->isVisible());
        mod->Text2->setText(QStringLiteral("3"));
        mod->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("修改完成！"));
        QCOMPARE(PlanStore::longGoal(id)->quanzhong, 3);
        QCOMPARE(PlanStore::longGoal(id)->wczt, 1);
        QCOMPARE(w->ListView6->topLevelItem(0)->text(5), QStringLiteral("完成"));

        // Closing without a save refreshes the list as well.
        Db::exec("update lmubiao set title = '外部'");
        auto* again = new DlogAddLMB;
        again->show();
        again->close();
        QCOMPARE(w->ListView6->topLevelItem(0)->text(1), QStringLiteral("外部"));
    }

    void missionDialog()
    {
        auto* mission = new DlogSM(false);
        mission->show();
        QCOMPARE(mission->windowTitle(), QStringLiteral("添加使命"));
        mission->Command1->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入使命描述！"));
        mission->Text1->setText(QStringLiteral("做'人"));
        mission->Command1->click();
        auto* motto = new DlogSM(true);
        QCOMPARE(motto->Label1->text(), QStringLiteral("添加警句"));
        motto->Text1->setText(QStringLiteral("警"));
        motto->Command1->click();
        QCOMPARE(Db::scalar("select group_concat(title || drmid, ',') from mengxiang").toString(),
                 QStringLiteral("做'人0,警1"));
    }
};

QUORVEL_TEST(TestGoalDialogs)
#include "tst_goaldialogs.moc"
