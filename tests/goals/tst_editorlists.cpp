// The goal editor's task and knowledge lists follow changes made in the editor's own dialogs, in other
// windows, keeping what the user chose: the highlighted row, the ticks, the
// typed order number; its buttons then act on what the user chose.

#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "goals/DlogNews2Mubiao.h"
#include "goals/Dlogmodmb.h"
#include "goals/PlanStore.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/NoteStore.h"
#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/TaskStore.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Returns the first visible top-level window of type T, or null. Hidden windows are passed over
// because a closed one may still exist.
template <typename T> T* openWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Highlights a row with a real mouse click, so the list reacts as it does for a user. The QVERIFY
// leaves only this helper: if the row is missing the test is marked as failed, but the calling
// function goes on.
void clickRow(QTreeWidget* list, qint64 id)
{
    QTreeWidgetItem* row = ReportRows::rowOf(list, id);
    QVERIFY(row);
    // A row outside the visible part has a rectangle outside the viewport, and the click would
    // miss it.
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
}

// Reads the order number from the database and not from the list, so it shows what was saved. A
// deleted task reads as 0.
int xuhao(qint64 task)
{
    return Db::scalar("select xuhao from renwu where id = ?", {task}).toInt();
}

// Inserts a note that is not linked to any goal. Its ltype is the category that init() adds.
qint64 note(const QString& title)
{
    return Seed::row("fangfa", {{"title", title},
                                {"content", QStringLiteral("内容")},
                                {"addtime", QStringLiteral("2026-12-01")},
                                {"ltype", QStringLiteral("方法")}});
}

// The ids of the notes linked to the goal according to the store, independent of what the editor
// shows.
QList<qint64> linked(qint64 goal)
{
    QList<qint64> ids;
    for (const LinkedNote& n : PlanStore::linkedNotes(goal))
        ids << n.id;
    return ids;
}

} // namespace

// Each test gets a new fixture holding one role and one goal, opens the editor on that goal, and
// lets something else change the data while the user's choice is pending. It then checks both the
// list on screen and the rows in the database, since a list can look right while a button acts on
// the wrong row. Clicks go through the real widgets where possible, and changes made by raw SQL
// are followed by the hub signal that another window would send.
class TestEditorLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Ids of the seeded role and goal, set anew by init() for each test and each data row.
    qint64 role = 0;
    qint64 goal = 0;

    // Opens the editor on the test's goal and turns to one tab: 1 holds the tasks (ListView1), 3
    // the linked knowledge (ListView3).
    Dlogmodmb* editor(int tab)
    {
        Dlogmodmb* e = Dlogmodmb::open(goal);
        e->SSTab1->setCurrentIndex(tab);
        return e;
    }

private slots:
    void init()
    {
        // The fixture comes first because the seeding below writes into its database.
        f = std::make_unique<Fixture>();
        role = GoalSeed::role(QStringLiteral("工作"));
        goal = GoalSeed::goal(QStringLiteral("写完年终总结"), role, "2026-12-01", "2026-12-31");
        NoteStore::addCategory(QStringLiteral("方法"));
    }
    void cleanup()
    {
        // The windows go before the fixture, so none of them outlives the database and message
        // recorder it works with.
        GoalSeed::closeWindows();
        f.reset();
    }

    // 管理任务: the third task highlighted and 9 typed into the order box; whatever refills the list
    // meanwhile, 更改 writes 9 on the third task and on no other.
    void orderGoesToTheChosenTask_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("添加任务 in the editor") << "add";
        QTest::newRow("更改 on it first") << "change";
        QTest::newRow("another window adds one, deletes the first") << "delete";
        QTest::newRow("another window finishes a task") << "window";
    }
    void orderGoesToTheChosenTask()
    {
        QFETCH(QString, meanwhile);
        QList<qint64> tasks;
        // Order numbers 1 to 4 in the order of creation, so tasks[i] starts with i + 1; the checks
        // at the end rely on this.
        for (int i = 1; i <= 4; ++i)
            tasks << GoalSeed::task(QStringLiteral("任务%1").arg(i), role, goal, i);
        Dlogmodmb* e = editor(1);
        QCOMPARE(ReportRows::selectedId(e->ListView1), tasks[0]); // opening highlights the first
        clickRow(e->ListView1, tasks[2]);
        // Here the refill comes from the editor's own save: 7 is written on the third task first,
        // and the 9 typed next must still go to the same one.
        if (meanwhile == "change") {
            e->Text2->setText(QStringLiteral("7"));
            QTest::mouseClick(e->Command6, Qt::LeftButton);
            QCOMPARE(xuhao(tasks[2]), 7);
        }
        // Typed before the other three changes take place, so the refill happens while the box
        // holds a number not yet saved.
        e->Text2->setText(QStringLiteral("9"));
        if (meanwhile == "add") {
            QTest::mouseClick(e->Command2, Qt::LeftButton);
            auto* add = openWindow<dlogaddrw>();
            QVERIFY(add);
            add->Text1->setText(QStringLiteral("新任务"));
            QTest::mouseClick(add->OKButton, Qt::LeftButton);
            // Four seeded tasks and the new one.
            QCOMPARE(e->ListView1->topLevelItemCount(), 5);
        } else if (meanwhile == "delete") {
            // Raw SQL tells nobody, so the signal is sent by hand below. The new task has order 0,
            // lower than the others, so rows may shift; a highlight kept by position instead of by
            // id would then land on another task.
            Db::exec(QStringLiteral("insert into renwu (title, grop, juese, mubiao, xuhao) "
                                    "values ('别处的任务', 5, ?, ?, 0)"),
                     {role, goal});
            Seed::remove(QStringLiteral("renwu"), tasks[0]);
            emit hub().tasksChanged();
            // One added and one deleted leaves four again.
            QCOMPARE(e->ListView1->topLevelItemCount(), 4);
        } else if (meanwhile == "window") {
            // The second task, not the highlighted one, is finished, so its row may change or move
            // while the choice has to stay.
            Db::exec(QStringLiteral("update renwu set zhuangtai = 1 where id = ?"), {tasks[1]});
            emit hub().tasksChanged();
        }
        // Checked before the button is pressed: the refill itself must keep both the highlight and
        // the typed text.
        QCOMPARE(ReportRows::selectedId(e->ListView1), tasks[2]);
        QCOMPARE(e->Text2->text(), QStringLiteral("9"));
        QTest::mouseClick(e->Command6, Qt::LeftButton);
        QCOMPARE(xuhao(tasks[2]), 9);
        // In the delete case the first task no longer exists and its order would read as 0.
        if (meanwhile != "delete")
            QCOMPARE(xuhao(tasks[0]), 1);
        QCOMPARE(xuhao(tasks[1]), 2);
        QCOMPARE(xuhao(tasks[3]), 4);
        // Saving refills the list once more, and the highlight must outlive that too.
        QCOMPARE(ReportRows::selectedId(e->ListView1), tasks[2]);
        QCOMPARE(f->messages().texts(), QStringList());
    }

    // 管理任务: the third task highlighted and an order number typed; another window deletes it (or
    // moves it to another goal) and the list lets it go. The next 更改 says a deleted task is gone, once;
    // then, as for a moved one, it acts on nothing.
    void aTaskLetGoIsSaidGoneOnce_data()
    {
        QTest::addColumn<bool>("deleted"); // else moved to another goal
        QTest::newRow("deleted elsewhere") << true;
        QTest::newRow("moved to another goal") << false;
    }
    void aTaskLetGoIsSaidGoneOnce()
    {
        QFETCH(bool, deleted);
        QList<qint64> tasks;
        for (int i = 1; i <= 4; ++i)
            tasks << GoalSeed::task(QStringLiteral("任务%1").arg(i), role, goal, i);
        Dlogmodmb* e = editor(1);
        clickRow(e->ListView1, tasks[2]);
        e->Text2->setText(QStringLiteral("9"));
        // Both ways take the task off this goal's list, but only the first removes the row itself.
        // A moved task still exists, so no message may claim that it is gone.
        if (deleted)
            Seed::remove(QStringLiteral("renwu"), tasks[2]);
        else
            Db::exec(QStringLiteral("update renwu set mubiao = 0 where id = ?"), {tasks[2]});
        emit hub().tasksChanged();
        QVERIFY(!ReportRows::rowOf(e->ListView1, tasks[2]));
        // selectedId gives 0 when nothing is highlighted: the highlight must not slide on to a
        // neighbouring task, which the next 更改 would then overwrite.
        QCOMPARE(ReportRows::selectedId(e->ListView1), 0);

        QTest::mouseClick(e->Command6, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), deleted ? QStringList{"该任务已经不存在！"} : QStringList());
        // Cleared so that the second click is judged alone; it must add no message in either case.
        f->messages().clear();
        QTest::mouseClick(e->Command6, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList());
        // The remaining tasks keep their 1, 2 and 4, so the typed 9 went to none of them.
        for (int i : {0, 1, 3})
            QCOMPARE(xuhao(tasks[i]), i + 1);
    }

    // 关联知识: two notes ticked, a third highlighted; a note added or linked, here or in another
    // window, appears while ticks and highlight stay, and 取消选择项关联 unlinks just the ticked two.
    void ticksStayThroughRefills_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("添加新知识") << "new";
        QTest::newRow("关联已有知识") << "link";
        QTest::newRow("another window renames one and links one") << "window";
    }
    void ticksStayThroughRefills()
    {
        QFETCH(QString, meanwhile);
        QList<qint64> notes;
        for (int i = 1; i <= 4; ++i) {
            notes << note(QStringLiteral("笔记%1").arg(i));
            PlanStore::linkNote(goal, notes.last());
        }
        // Exists from the start but is not linked, ready for the two cases that link a note
        // already there.
        const qint64 spare = note(QStringLiteral("未关联"));
        Dlogmodmb* e = editor(3);
        QTreeWidget* list = e->ListView3;
        // The first and last notes are ticked and the third is highlighted, so ticks and highlight
        // can be told apart: the button below must follow the ticks and leave the highlighted note
        // linked.
        for (int i : {0, 3})
            ReportRows::rowOf(list, notes[i])->setCheckState(0, Qt::Checked);
        clickRow(list, notes[2]);
        if (meanwhile == "new") {
            QTest::mouseClick(e->Command9, Qt::LeftButton);
            auto* add = openWindow<Dlogaddff>();
            QVERIFY(add);
            add->Text1->setText(QStringLiteral("新的知识"));
            add->RichTextBox1->setPlainText(QStringLiteral("正文"));
            add->Command1_Click();
        } else if (meanwhile == "link") {
            QTest::mouseClick(e->Command7, Qt::LeftButton);
            auto* d = openWindow<DlogNews2Mubiao>();
            QVERIFY(d);
            ReportRows::rowOf(d->ListView1, spare)->setCheckState(0, Qt::Checked);
            d->Command2_Click();
        } else {
            // The rename is written without notice and then announced with the id and the new
            // title. The link that follows is announced separately, as a change to the goal.
            Db::exec(QStringLiteral("update fangfa set title = '改名的笔记' where id = ?"), {notes[1]});
            emit hub().notesChanged({NoteChange::Saved, notes[1], QStringLiteral("改名的笔记")});
            PlanStore::linkNote(goal, spare);
            emit hub().goalsChanged({GoalChange::LinkedNotes, goal});
            QCOMPARE(ReportRows::rowOf(list, notes[1])->text(1), QStringLiteral("改名的笔记"));
        }
        // Whichever way the change came, one note joined the four.
        QCOMPARE(list->topLevelItemCount(), 5);
        QCOMPARE(ReportRows::selectedId(list), notes[2]);
        QCOMPARE(tickedIds(list), (QList<qint64>{notes[0], notes[3]}));
        QTest::mouseClick(e->Command8, Qt::LeftButton);
        // Five linked notes less the two ticked leave three: the second, the third and the
        // newcomer.
        QList<qint64> left = linked(goal);
        std::sort(left.begin(), left.end());
        QCOMPARE(left.size(), 3);
        QVERIFY(left.contains(notes[1]) && left.contains(notes[2]));
        QVERIFY(!left.contains(notes[0]) && !left.contains(notes[3]));
    }

    // 关联已有知识 lists three notes; `ticked` of them are ticked; elsewhere one is deleted (announced,
    // or unnoticed before 将选种项添加到关联): the list follows keeping the ticks, and a gone note
    // ticked is said gone with nothing linked.
    void linkExistingFollows_data()
    {
        // `said` is the one message expected after the button, and `linkedAfter` the number of
        // notes then linked to the goal.
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("goneTicked");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("linkedAfter");
        // In the announced cases the refill drops the deleted note with its tick, so only the kept
        // note is added: one link. In the unnoticed case the dialog still holds both ticks, and
        // the one deleted note stops the whole action, so not even the kept note is linked: zero.
        QTest::newRow("announced, an unticked one deleted") << true << false << "添加成功！" << 1;
        QTest::newRow("unnoticed, a ticked one deleted")
            << false << true << "这条知识已经不存在，可能已被删除！" << 0;
        QTest::newRow("announced, a ticked one deleted") << true << true << "添加成功！" << 1;
    }
    void linkExistingFollows()
    {
        QFETCH(bool, announced);
        QFETCH(bool, goneTicked);
        QFETCH(QString, said);
        QFETCH(int, linkedAfter);
        const qint64 kept = note(QStringLiteral("留下"));
        const qint64 gone = note(QStringLiteral("删除"));
        const qint64 other = note(QStringLiteral("另一条"));
        Dlogmodmb* e = editor(3);
        QTest::mouseClick(e->Command7, Qt::LeftButton);
        auto* d = openWindow<DlogNews2Mubiao>();
        QVERIFY(d);
        // None of the three notes is linked yet, so all are offered.
        QCOMPARE(d->ListView1->topLevelItemCount(), 3);
        ReportRows::rowOf(d->ListView1, kept)->setCheckState(0, Qt::Checked);
        if (goneTicked)
            ReportRows::rowOf(d->ListView1, gone)->setCheckState(0, Qt::Checked);
        // Deleted by SQL alone, so the open dialog goes on showing the note until a signal
        // arrives.
        Db::exec(QStringLiteral("delete from fangfa where id = ?"), {gone});
        if (announced) {
            // This notice names no particular note, so the list has to find out by itself which
            // rows are gone.
            emit hub().notesChanged({NoteChange::Elsewhere});
            QVERIFY(!ReportRows::rowOf(d->ListView1, gone));
            QCOMPARE(tickedIds(d->ListView1), QList<qint64>{kept});
            QVERIFY(ReportRows::rowOf(d->ListView1, other));
        }
        d->Command2_Click();
        QCOMPARE(f->messages().texts(), QStringList{said});
        QCOMPARE(linked(goal).size(), linkedAfter);
        // In none of the cases may a link to the deleted note be left behind.
        QCOMPARE(Db::scalar("select count(*) from news2mubiao where newsid = ?", {gone}).toInt(), 0);
    }

private:
    // The ids are sorted, so comparisons do not depend on the order in which the list shows its
    // rows. An expected list must therefore be in ascending order, as notes are when named in the
    // order they were created.
    static QList<qint64> tickedIds(const QTreeWidget* list)
    {
        QList<qint64> ids;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                ids << ReportRows::id(list->topLevelItem(i));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QUORVEL_TEST(TestEditorLists)
#include "tst_editorlists.moc"
