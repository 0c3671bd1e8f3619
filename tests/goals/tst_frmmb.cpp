#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using GoalSeed::rows;

class TestFrmmb : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 work = 0;

    Frmmb* open()
    {
        Frmmb* w = Windows::get<Frmmb>();
        w->show();
        return w;
    }

    // Drags row `from` of the goal's task list onto the point `at` of its viewport as the mouse
    // would: a click picks the row, then the list's own drag data enters, moves and drops. Offscreen
    // no drag loop runs, so the events go to the viewport directly. True when the list took the drop.
    static bool dragRow(QTreeWidget* list, int from, const QPoint& at)
    {
        QWidget* viewport = list->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(from)).center());
        const std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(from, 1)}));
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return false;
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        return true;
    }
    static QPoint rowCentre(QTreeWidget* list, int row)
    {
        return list->visualItemRect(list->topLevelItem(row)).center();
    }

    QStringList titlesInOrder(Frmmb* w)
    {
        QStringList out;
        for (int i = 0; i < w->ListView2->topLevelItemCount(); ++i)
            out << w->ListView2->topLevelItem(i)->text(2) + w->ListView2->topLevelItem(i)->text(4);
        return out;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        work = GoalSeed::role("工作");
    }
    void cleanup()
    {
        GoalSeed::closeWindows();
        Windows::closeAll();
        f.reset();
    }

    void listsByTab()
    {
        GoalSeed::goal("今天开始", work, "2026-12-13", "2026-12-19");
        GoalSeed::goal("明天开始", work, "2026-12-14", "2026-12-30");
        GoalSeed::goal("只有截止", work, "", "2026-12-30");
        GoalSeed::goal("无角色", 0, "", "");
        GoalSeed::goal("完成", work, "2026-12-01", "2026-12-19", 1, 100, "2026-12-02");
        const qint64 first = Db::scalar("select id from mubiao where title = '今天开始'").toLongLong();
        GoalSeed::task("未排", work, first, QVariant());
        GoalSeed::task("已排", work, first, 2, "2026-12-15");
        Frmmb* w = open();
        QCOMPARE(rows(w->ListView1), QStringList{"今天开始|2026-12-19"});
        QCOMPARE(rows(w->ListView2), (QStringList{"执行|未排|还未安排|", "执行|已排|2026-12-15|2"}));
        w->SSTab1->setCurrentIndex(1);
        QCOMPARE(rows(w->ListView3), QStringList{"明天开始|2026-12-14"});
        w->SSTab1->setCurrentIndex(2);
        QCOMPARE(rows(w->ListView4), (QStringList{"只有截止|工作", "无角色|无角色"}));
    }

    // Rows 1..3 (and a fourth for the moves further down); the dragged row, the drop row, the order.
    void reorder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("third onto first") << 3 << 2 << 0 << QStringList{"t31", "t12", "t23"};
        QTest::newRow("up by one") << 3 << 1 << 0 << QStringList{"t21", "t12", "t33"};
        QTest::newRow("onto itself renumbers") << 3 << 1 << 1 << QStringList{"t11", "t22", "t33"};
        QTest::newRow("first onto last gives 3,2,1") << 3 << 0 << 2 << QStringList{"t31", "t22", "t13"};
        QTest::newRow("down, not last") << 4 << 0 << 2 << QStringList{"t21", "t32", "t13", "t44"};
    }
    void reorder()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QStringList, expected);
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        // Numbers with a gap and a repeat: a drop writes them 1..n.
        const QList<int> numbers{5, 9, 9, 12};
        for (int i = 0; i < count; ++i)
            GoalSeed::task(QStringLiteral("t%1").arg(i + 1), work, goal, numbers.at(i));
        Frmmb* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(dragRow(w->ListView2, from, rowCentre(w->ListView2, onto)));
        QCOMPARE(titlesInOrder(w), expected);
        QCOMPARE(w->ListView2->currentItem()->text(2), QStringLiteral("t%1").arg(from + 1));
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), count);
        // Below the last row there is no row to drop onto.
        const QPoint below =
            w->ListView2->visualItemRect(w->ListView2->topLevelItem(count - 1)).bottomLeft() + QPoint(10, 20);
        QVERIFY(!dragRow(w->ListView2, 0, below));
        QCOMPARE(titlesInOrder(w), expected);
    }

    // A long task list shows a page and the rest as it scrolls; a drop orders every task of the goal,
    // shown or not, in a few statements, also the first drop in a goal never ordered.
    void longTaskListAndDrop_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::newRow("numbered") << true;
        QTest::newRow("never ordered") << false;
    }
    void longTaskListAndDrop()
    {
        QFETCH(bool, numbered);
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        {
            Db::Transaction tx;
            for (int i = 1; i <= 250; ++i)
                GoalSeed::task(QStringLiteral("t%1").arg(i), work, goal, numbered ? i : 0);
            tx.commit();
        }
        Frmmb* w = open();
        QCOMPARE(w->ListView2->topLevelItemCount(), 200);
        QApplication::processEvents();
        QScrollBar* bar = w->ListView2->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCOMPARE(w->ListView2->topLevelItemCount(), 250);
        w->RwList(goal);
        QCOMPARE(w->ListView2->topLevelItemCount(), 200);

        w->ListView2->setCurrentItem(w->ListView2->topLevelItem(0));
        const quint64 before = Db::statementCount();
        QVERIFY(w->dropTask(2));
        QVERIFY(Db::statementCount() - before < 20); // not one write per task
        QCOMPARE(w->ListView2->topLevelItemCount(), 200);
        QCOMPARE(w->ListView2->currentItem()->text(2), QStringLiteral("t1"));
        QStringList order;
        QSqlQuery q = Db::exec("select title, xuhao from renwu order by xuhao");
        while (q.next())
            order << q.value(0).toString() + ":" + q.value(1).toString();
        QCOMPARE(order.mid(0, 4), (QStringList{"t2:1", "t3:2", "t1:3", "t4:4"}));
        QCOMPARE(order.last(), QStringLiteral("t250:250"));
    }

    // A tab switch or refill never carries one goal's text into another goal: the goal held stays
    // highlighted with its own plan and tasks, and moving the highlight loads the goal it lands on.
    void planTextStaysWithItsGoal()
    {
        const qint64 a = GoalSeed::goal("甲", work, "2026-12-01", "2026-12-19");
        const qint64 b = GoalSeed::goal("乙", work, "2026-12-14", "2026-12-20");
        const qint64 c = GoalSeed::goal("丙", work, "2026-12-15", "2026-12-21");
        GoalSeed::task("丙的任务", work, c);
        Frmmb* w = open();
        w->SSTab1->setCurrentIndex(1);
        QCOMPARE(w->planGoal(1), b); // the first goal is loaded
        w->ListView3->setCurrentItem(w->ListView3->topLevelItem(1));
        QCOMPARE(w->planGoal(1), c);
        QCOMPARE(w->taskGoal(), c);
        w->RichTextBox2->setPlainText(QStringLiteral("丙's 计划"));
        w->SSTab1->setCurrentIndex(0);
        QCOMPARE(w->taskGoal(), a);
        w->SSTab1->setCurrentIndex(1); // refilled: the goal held is highlighted again, with its tasks
        QCOMPARE(ReportRows::selectedId(w->ListView3), c);
        QCOMPARE(w->planGoal(1), c);
        QCOMPARE(w->taskGoal(), c);
        QCOMPARE(w->ListView2->topLevelItemCount(), 1);
        w->Command4->click();
        QCOMPARE(PlanStore::goal(b)->content, QString());

        w->RichTextBox2->setPlainText(QStringLiteral("丙's 计划"));
        w->ListView3->setCurrentItem(w->ListView3->topLevelItem(0)); // the highlight moves: 乙 is loaded
        QCOMPARE(w->planGoal(1), b);
        QCOMPARE(w->RichTextBox2->toPlainText(), QString());
        w->ListView3->setCurrentItem(w->ListView3->topLevelItem(1));
        w->RichTextBox2->setPlainText(QStringLiteral("丙's 计划"));
        w->Command4->click();
        QCOMPARE(f->messages().last(), QStringLiteral("保存修改成功！"));
        QCOMPARE(PlanStore::goal(c)->content, QStringLiteral("丙’s 计划"));
        QCOMPARE(PlanStore::goal(b)->content, QString());
        QCOMPARE(PlanStore::goal(a)->content, QString());
    }

    // A Ctrl+click that takes the highlight away lets the goal go: the plan box and the task list
    // empty, and 保存 writes nothing over the goal no longer highlighted.
    void deselectLetsTheGoalGo()
    {
        const qint64 goal = GoalSeed::goal("GoalA1", work, "2026-12-01", "2026-12-19");
        Db::exec("update mubiao set content = '原计划' where id = ?", {goal});
        GoalSeed::task("写", work, goal);
        Frmmb* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ListInput::click(w->ListView1, QStringLiteral("GoalA1"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("原计划"));
        QCOMPARE(w->ListView2->topLevelItemCount(), 1);
        ListInput::click(w->ListView1, ListInput::row(w->ListView1, QStringLiteral("GoalA1")),
                         Qt::ControlModifier);
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList());
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        w->RichTextBox1->setPlainText(QStringLiteral("新计划"));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{"没有可编辑的目标！"});
        QCOMPARE(PlanStore::goal(goal)->content, QStringLiteral("原计划"));
    }

    // A goal the other program deleted, clicked: the week plan says so, the row leaves the list and no
    // goal is held; the plan box is empty and takes no typing, the task list is empty.
    void clickOnAGoalDeletedElsewhere()
    {
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        const qint64 kept = GoalSeed::goal("家务", work, "2026-12-01", "2026-12-20");
        Db::exec("update mubiao set content = '原计划' where id in (?, ?)", {goal, kept});
        GoalSeed::task("写", work, goal);
        GoalSeed::task("扫", work, kept);
        Frmmb* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ListInput::click(w->ListView1, QStringLiteral("家务"));
        QCOMPARE(w->ListView2->topLevelItemCount(), 1);
        Db::exec("delete from mubiao where id = ?", {goal});
        ListInput::click(w->ListView1, QStringLiteral("周报"));
        QCOMPARE(f->messages().texts(), QStringList{"该目标已经不存在！"});
        QCOMPARE(rows(w->ListView1), QStringList{"家务|2026-12-20"});
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList());
        QCOMPARE(w->planGoal(0), 0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        QTest::keyClicks(w->RichTextBox1, "plan");
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        ListInput::click(w->ListView1, QStringLiteral("家务"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("原计划"));
        QCOMPARE(w->ListView2->topLevelItemCount(), 1);
        QCOMPARE(f->messages().texts().size(), 1);
    }

    // After a drop the moved task is the highlighted one; the next arrow key moves the highlight on,
    // and 删除 deletes the task it moved to.
    void keyAfterDropActsOnTheHighlightedTask()
    {
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        for (int i = 1; i <= 5; ++i)
            GoalSeed::task(QStringLiteral("T%1").arg(i), work, goal, i);
        Frmmb* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(dragRow(w->ListView2, 1, rowCentre(w->ListView2, 3)));
        QCOMPARE(ListInput::highlighted(w->ListView2, 2), QStringList{"T2"});
        ListInput::key(w->ListView2, Qt::Key_Down);
        QCOMPARE(ListInput::highlighted(w->ListView2, 2), QStringList{"T5"});
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        QCOMPARE(titlesInOrder(w), (QStringList{"T11", "T32", "T43", "T24"}));
    }

    // A refill (a tab switch and back) shows a plan stored meanwhile in a box not typed in, and keeps
    // what was typed; 保存 then refuses to write over the stored plan and shows it.
    void refillKeepsTypedPlan()
    {
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        Frmmb* w = open();
        Db::exec("update mubiao set content = '别处' where id = ?", {goal});
        w->SSTab1->setCurrentIndex(1);
        w->SSTab1->setCurrentIndex(0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("别处"));
        QTest::keyClicks(w->RichTextBox1, "plan ");
        Db::exec("update mubiao set content = '又改' where id = ?", {goal});
        w->SSTab1->setCurrentIndex(1);
        w->SSTab1->setCurrentIndex(0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("plan 别处"));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().texts(),
                 (QStringList{"该目标在显示之后已经被修改，这次修改没有保存，请核对后再修改！",
                              Ui::typedTextKeptText()}));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("又改"));
        QCOMPARE(PlanStore::goal(goal)->content, QStringLiteral("又改"));
        QTest::keyClicks(w->RichTextBox1, "it's ");
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("保存修改成功！"));
        QCOMPARE(PlanStore::goal(goal)->content, QStringLiteral("it’s 又改"));
    }

    // 保存 for a goal 角色目标 deleted, 删除 for a task deleted elsewhere: nothing is written, the week
    // plan says so and the row leaves its list.
    void writesForWhatWentMeanwhile()
    {
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        const qint64 kept = GoalSeed::goal("家务", work, "2026-12-01", "2026-12-20");
        const qint64 task = GoalSeed::task("写", work, goal, 1);
        GoalSeed::task("改", work, goal, 2);
        Frmmb* w = open();
        QCOMPARE(w->planGoal(0), goal);
        ListInput::click(w->ListView2, QStringLiteral("写"), 2);
        Db::exec("delete from renwu where id = ?", {task});
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{"该任务已经不存在！"});
        QCOMPARE(titlesInOrder(w), QStringList{"改2"});

        QTest::keyClicks(w->RichTextBox1, "plan");
        Frmjs* roles = Windows::get<Frmjs>();
        roles->show();
        ListInput::click(roles->ListView3, QStringLiteral("周报"));
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(roles->Command5, Qt::LeftButton);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().texts().mid(f->messages().texts().size() - 2),
                 (QStringList{"该目标已经不存在！", Ui::typedTextKeptText()}));
        QCOMPARE(rows(w->ListView1), QStringList{"家务|2026-12-20"});
        QCOMPARE(w->planGoal(0), 0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        QCOMPARE(PlanStore::goal(kept)->content, QString());
    }

    void messagesOnEmptyLists()
    {
        Frmmb* w = open();
        w->Command3->click();
        w->Command6->click();
        w->Command7->click();
        QCOMPARE(f->messages().texts(),
                 (QStringList{"没有可编辑的目标！", "没有可编辑的任务！", "没有可删除的任务！"}));
        w->goalDoubleClicked(1); // an empty list opens nothing
        QVERIFY(!qobject_cast<Dlogmodmb*>(QApplication::activeModalWidget()));
    }

    void deleteTaskKeepsOtherNumbers()
    {
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        GoalSeed::task("一", work, goal, 1);
        GoalSeed::task("二", work, goal, 2);
        GoalSeed::task("三", work, goal, 3);
        Frmmb* w = open();
        w->ListView2->setCurrentItem(w->ListView2->topLevelItem(1));
        w->Command7->click();
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(titlesInOrder(w), (QStringList{"一1", "三3"}));
    }

    // The second of the goal's tasks highlighted; elsewhere it is finished, given up, deleted or
    // given another goal; 删除 or a drop of it on the first. A task shown open and closed since, or
    // gone, is not deleted; a drop writes no order for a task no longer of the goal.
    void taskWritesOfATaskChangedElsewhere_data()
    {
        QTest::addColumn<QString>("op");      // "delete" or "drop"
        QTest::addColumn<int>("shownStatus"); // the task's zhuangtai when the list was filled
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("message"); // empty: written
        QTest::newRow("删除") << "delete" << 0 << ""
                              << "";
        QTest::newRow("删除, finished elsewhere") << "delete" << 0 << "zhuangtai = 1"
                                                  << "该任务已经完成！";
        QTest::newRow("删除, given up elsewhere") << "delete" << 0 << "zhuangtai = 2"
                                                  << "该任务已经放弃！";
        QTest::newRow("删除, deleted elsewhere") << "delete" << 0 << "deleted"
                                                 << "该任务已经不存在！";
        QTest::newRow("删除 of a task shown done, reopened elsewhere") << "delete" << 1 << "zhuangtai = 0"
                                                                       << "该任务已经转未完成！";
        QTest::newRow("drop") << "drop" << 0 << ""
                              << "";
        QTest::newRow("drop, given another goal elsewhere") << "drop" << 0 << "mubiao = 999"
                                                            << "-";
        QTest::newRow("drop, deleted elsewhere") << "drop" << 0 << "deleted"
                                                 << "-";
    }
    void taskWritesOfATaskChangedElsewhere()
    {
        QFETCH(QString, op);
        QFETCH(int, shownStatus);
        QFETCH(QString, since);
        QFETCH(QString, message);
        const qint64 goal = GoalSeed::goal("周报", work, "2026-12-01", "2026-12-19");
        GoalSeed::task("一", work, goal, 1);
        const qint64 id = GoalSeed::task("二", work, goal, 2);
        Db::exec("update renwu set zhuangtai = ? where id = ?", {shownStatus, id});
        Frmmb* w = open();
        w->ListView2->setCurrentItem(w->ListView2->topLevelItem(1));
        if (since == QLatin1String("deleted"))
            QVERIFY(Seed::remove(QStringLiteral("renwu"), id));
        else if (!since.isEmpty())
            Db::exec(QStringLiteral("update renwu set %1 where id = ?").arg(since), {id});
        const QString stored = Seed::snapshot({"renwu"});
        const bool dropped = op == QLatin1String("drop") ? w->dropTask(0) : (w->Command7->click(), true);
        if (message.isEmpty()) {
            QVERIFY(dropped);
            QVERIFY(f->messages().shown.isEmpty());
            const QStringList order =
                op == QLatin1String("drop") ? QStringList{"二1", "一2"} : QStringList{"一1"};
            QCOMPARE(titlesInOrder(w), order);
            return;
        }
        QCOMPARE(f->messages().texts(), message == QLatin1String("-") ? QStringList() : QStringList{message});
        QCOMPARE(Seed::snapshot({"renwu"}), stored);
        QCOMPARE(dropped, op == QLatin1String("delete"));
        if (since != QLatin1String("deleted") && !since.startsWith(QLatin1String("mubiao")))
            QVERIFY(ReportRows::rowOf(w->ListView2, id)); // still the goal's, as it is now
        else
            QVERIFY(!ReportRows::rowOf(w->ListView2, id));
    }

    // The add-task dialog gets the goal of the current tab from the week plan itself.
    void addTaskTakesTheSelectedGoal()
    {
        GoalSeed::goal("周报", work, "2026-12-14", "2026-12-19");
        Frmmb* w = open();
        w->Command5->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请先选择目标，再输入任务！"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->SSTab1->setCurrentIndex(1);
        w->Command5->click();
        auto* dialog = Windows::find<dlogaddrw>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->weekPlan.selectedId, ReportRows::id(w->ListView3->topLevelItem(0)));
    }
};

QUORVEL_TEST(TestFrmmb)
#include "tst_frmmb.moc"
#include "ui/ShownBoxes.h"
