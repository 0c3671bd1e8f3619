/*
 * Drives the dialogs for scheduling, delegating, categories, contact picking and time of day, and
 * checks what they leave behind: task rows, the category list, recorded messages and emitted
 * signals. Many slots are data-driven: Qt Test runs such a slot once for each row of its _data
 * partner, with init() and cleanup() around each run. Tasks go in through addTask() with fixed
 * values and come back through rowOf() as one string, so an unwanted change to a neighbouring
 * field fails the comparison too. Message boxes are answered from a queue and their texts
 * collected in the fixture.
 */
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "contacts/DlogSelContacter.h"
#include "platform/Db.h"
#include "tasks/DlogRicheng.h"
#include "tasks/DlogRwlb.h"
#include "tasks/DlogRwtype.h"
#include "tasks/Dlogmtime.h"
#include "tasks/Dlogweituo.h"
#include "tasks/TaskStore.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

namespace {

// The date 2026-12-01 and time 14:05:00 are the same for each task and differ from the fixture's
// day, so a dialog that overwrites either one shows up in rowOf(). The returned id is the key the
// dialogs and rowOf() work with.
qint64 addTask(const QString& title, int grop, const QString& weipai, int zhuangtai = 0,
               const QString& rwtype = QStringLiteral("其他"))
{
    return Db::insert(
        QStringLiteral("insert into renwu (title, grop, zhuangtai, today, intime, weipai, rwtype) "
                       "values (?, ?, ?, '2026-12-01', '14:05:00', ?, ?)"),
        {title, grop, zhuangtai, weipai, rwtype});
}

// grop|today|intime|weipai|zhuangtai|rwtype of a task.
QString rowOf(qint64 id)
{
    QSqlQuery q = Db::exec(
        QStringLiteral("select grop, today, intime, weipai, zhuangtai, rwtype from renwu where id = ?"),
        {id});
    // A missing task gives an empty string, which cannot match an expected row, as those contain
    // five separators.
    if (!q.next())
        return QString();
    QStringList cells;
    for (int i = 0; i < 6; ++i)
        cells << Db::text(q.value(i));
    // Callers cut the category out with section('|', 5), which takes everything from the sixth
    // field on. The field order here must therefore stay in step with the select and with the
    // expected strings.
    return cells.join('|');
}

// Reads names in display order from column 1, so comparing the result checks the order of the list
// as well as its content.
QStringList listTexts(QTreeWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        t << list->topLevelItem(i)->text(1);
    return t;
}

void select(QTreeWidget* list, const QString& name)
{
    QTreeWidgetItem* row = ListInput::row(list, name);
    // A name that is not in the list fails the test here, before a null row could be made current
    // and look like a test without a selection.
    QVERIFY(row);
    list->setCurrentItem(row);
}

} // namespace

// Dialogs that a test closes are held in a QPointer, because closing may delete them; the checks
// accept a null pointer or a hidden dialog. The others live on the stack or in a unique_ptr and
// end with their test.
class TestTaskDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    // ---- Schedule dialog -------------------------------------------------------------------------

    // Only grop and today change: status, reminder time and delegate stay.
    void schedule_data()
    {
        QTest::addColumn<int>("grop");
        QTest::addColumn<QString>("weipai");
        QTest::addColumn<int>("zhuangtai");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("expected");
        // The three tasks start with grop 0, 4 and 7 and end with 5, while time, delegate, status
        // and category come back as they were written.
        QTest::newRow("inbox, three days ahead")
            << 0 << "I" << 0 << QDate(2026, 12, 16) << "5|2026-12-16|14:05:00|I|0|其他";
        // The chosen day equals the one the dialog already shows, so setDate() changes nothing and
        // the preset day itself has to be written.
        QTest::newRow("delegated keeps the name")
            << 4 << "张三" << 0 << QDate(2026, 12, 13) << "5|2026-12-13|14:05:00|张三|0|其他";
        QTest::newRow("done task, past day")
            << 7 << "I" << 1 << QDate(2025, 1, 2) << "5|2025-01-02|14:05:00|I|1|其他";
    }
    void schedule()
    {
        QFETCH(int, grop);
        QFETCH(QString, weipai);
        QFETCH(int, zhuangtai);
        QFETCH(QDate, day);
        QFETCH(QString, expected);
        const qint64 id = addTask(QStringLiteral("买机票"), grop, weipai, zhuangtai);
        // A second task that must come through untouched; it would catch an update that is not
        // limited to the chosen id.
        const qint64 other = addTask(QStringLiteral("别的"), 0, QStringLiteral("I"));
        QPointer<DlogRicheng> d = new DlogRicheng;
        d->show();
        d->FillBase(id, zhuangtai == 0); // a closed task as the review list shows it
        QCOMPARE(d->Text1->text(), QStringLiteral("买机票"));
        // The dialog offers the fixture's day, not the 2026-12-01 stored with the task.
        QCOMPARE(d->DTP1->date(), QDate(2026, 12, 13));
        // Both spies start after FillBase(), so the counts cover only what choosing the day and
        // confirming it cause: one signal from the dialog and one from the hub.
        QSignalSpy moved(d.data(), &DlogRicheng::scheduled);
        QSignalSpy hubSpy(&hub(), &RefreshHub::tasksChanged);
        d->DTP1->setDate(day);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(rowOf(id), expected);
        QCOMPARE(rowOf(other), QStringLiteral("0|2026-12-01|14:05:00|I|0|其他"));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().at(0).toLongLong(), id);
        QCOMPARE(moved.first().at(1).toDate(), day);
        QCOMPARE(hubSpy.count(), 1);
        QVERIFY(d.isNull() || !d->isVisible());
        QVERIFY(f->messages().shown.isEmpty());
    }

    // ---- Delegate dialog -------------------------------------------------------------------------

    void delegate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // row afterwards
        QTest::addColumn<QString>("message");
        // The task starts with grop 6 and status 1. A successful delegation moves grop to 4 and
        // stores the name without its outer blanks, but leaves the status at 1. A refused one
        // leaves the whole row as it was.
        QTest::newRow("trimmed in the row, as typed to the list") << "  李四  "
                                                                  << "4|2026-12-01|14:05:00|李四|1|其他"
                                                                  << "";
        QTest::newRow("blanks only") << "   "
                                     << "6|2026-12-01|14:05:00|I|1|其他"
                                     << "请填写受委托人！";
        QTest::newRow("empty") << ""
                               << "6|2026-12-01|14:05:00|I|1|其他"
                               << "请填写受委托人！";
    }
    void delegate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        const qint64 id = addTask(QStringLiteral("订会议室"), 6, QStringLiteral("I"), 1);
        QPointer<Dlogweituo> d = new Dlogweituo;
        d->show();
        // Puts a leftover name in the box so that the check after FillBase() proves the box is
        // emptied for a new task.
        d->Text2->setText(QStringLiteral("旧名字"));
        d->FillBase(id, false); // the task is done, as the review list shows it
        QCOMPARE(d->Text1->text(), QStringLiteral("订会议室"));
        QVERIFY(d->Text2->text().isEmpty());
        QSignalSpy moved(d.data(), &Dlogweituo::delegated);
        d->Text2->setText(typed);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(rowOf(id), expected);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) {
            QCOMPARE(moved.count(), 1);
            // The signal carries the text with its blanks, while the row read above holds the
            // trimmed name; a receiver that needs the stored form has to trim it itself.
            QCOMPARE(moved.first().at(1).toString(), typed);
            QVERIFY(d.isNull() || !d->isVisible());
        } else {
            QCOMPARE(moved.count(), 0);
            QVERIFY(d && d->isVisible());
            // A refusal keeps the dialog open, so the test has to delete it; after a success it
            // has already closed.
            delete d;
        }
    }

    // 取消 closes both dialogs without writing.
    void cancel()
    {
        const qint64 id = addTask(QStringLiteral("买机票"), 0, QStringLiteral("I"));
        const QString before = rowOf(id);
        QPointer<DlogRicheng> s = new DlogRicheng;
        QPointer<Dlogweituo> w = new Dlogweituo;
        s->show();
        w->show();
        s->FillBase(id);
        w->FillBase(id);
        // With a valid name in the box, confirming would write the row, so an unchanged row is due
        // to 取消 and not to a refused input.
        w->Text2->setText(QStringLiteral("张三"));
        QTest::mouseClick(s->Command2, Qt::LeftButton);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QVERIFY(s.isNull() || !s->isVisible());
        QVERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(rowOf(id), before);
    }

    // ---- Category dialog -------------------------------------------------------------------------

    void addCategory_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("message");
        // 其他 heads the lists although no test adds it; it is there from the start. Added names
        // follow in the order they were added, not sorted.
        QTest::newRow("new name, trimmed, last")
            << " 学习 " << QStringList{"其他", "工作", "Work", "学习"} << "";
        // The comparison ignores case, so "work" collides with the stored "Work" and the list
        // keeps its three names.
        QTest::newRow("existing in other case")
            << "work" << QStringList{"其他", "工作", "Work"} << "该类别名称已经存在！";
        QTest::newRow("blank adds the empty name") << "  " << QStringList{"其他", "工作", "Work", ""} << "";
    }
    void addCategory()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, list);
        QFETCH(QString, message);
        TaskStore::addCategory(QStringLiteral("工作"));
        TaskStore::addCategory(QStringLiteral("Work"));
        DlogRwlb d;
        QCOMPARE(d.windowTitle(), QStringLiteral("管理任务类别"));
        d.Text1->setText(typed);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QCOMPARE(listTexts(d.List1), list);
        QCOMPARE(TaskStore::categoryNames(), list);
        QCOMPARE(d.Text1->text(), typed);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A second add of the same name is refused.
        f->messages().clear();
        // The box still holds the typed text after the first click, so this click offers the same
        // name again. Clearing the messages first keeps a refusal from the first click out of this
        // check.
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("该类别名称已经存在！")});
        QCOMPARE(TaskStore::categoryNames(), list);
    }

    // Renames carry over to every task of the old name, open and closed; refusals write nothing.
    void renameCategory_data()
    {
        QTest::addColumn<QString>("selected"); // empty: nothing selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("list");
        // The list expected after a refusal. 工作 stands at index 1, and a rename keeps that place,
        // which renameCategory() relies on when it reads the tasks' expected category from the
        // same index.
        const QStringList before{"其他", "工作", "Home"};
        QTest::newRow("renamed") << "工作"
                                 << " 事业 "
                                 << "" << QStringList{"其他", "事业", "Home"};
        QTest::newRow("empty name") << "工作"
                                    << "  "
                                    << "请输入类别名称！" << before;
        QTest::newRow("fixed category") << "其他"
                                        << "杂事"
                                        << "这个是默认类别，不能删除！" << before;
        // The check for existing names does not exempt the selected category, so typing its
        // current name is refused like any other duplicate.
        QTest::newRow("its own name") << "工作"
                                      << "工作"
                                      << "新的类别名称已经存在，请另起类别名！" << before;
        QTest::newRow("taken in other case") << "工作"
                                             << "home"
                                             << "新的类别名称已经存在，请另起类别名！" << before;
        // Without a selection the click ends silently: no message, no change to the list.
        QTest::newRow("nothing selected") << ""
                                          << "事业"
                                          << "" << before;
    }
    void renameCategory()
    {
        QFETCH(QString, selected);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, list);
        TaskStore::addCategory(QStringLiteral("工作"));
        TaskStore::addCategory(QStringLiteral("Home"));
        // Two tasks share the category to be renamed, one with status 0 and one with status 1, so
        // a rename that reached only open tasks would fail. The third belongs to Home and must
        // keep its category in each case.
        const qint64 open = addTask(QStringLiteral("a"), 5, QStringLiteral("I"), 0, QStringLiteral("工作"));
        const qint64 done = addTask(QStringLiteral("b"), 7, QStringLiteral("I"), 1, QStringLiteral("工作"));
        const qint64 other = addTask(QStringLiteral("c"), 5, QStringLiteral("I"), 0, QStringLiteral("Home"));
        DlogRwlb d;
        if (!selected.isEmpty())
            select(d.List1, selected);
        d.Text1->setText(typed);
        // Set up after the categories are added, so the count covers the rename alone.
        QSignalSpy changed(&hub(), &RefreshHub::categoriesChanged);
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(listTexts(d.List1), list);
        QCOMPARE(TaskStore::categoryNames(), list);
        // This gives 事业 after the successful rename and 工作 after a refusal, so the same checks
        // serve both outcomes.
        const QString taskCategory = list.at(1);
        QCOMPARE(rowOf(open).section('|', 5), taskCategory);
        QCOMPARE(rowOf(done).section('|', 5), taskCategory);
        QCOMPARE(rowOf(other).section('|', 5), QStringLiteral("Home"));
        // Listeners hear of a change exactly once, and not at all when the rename is refused.
        QCOMPARE(changed.count(), taskCategory == QStringLiteral("事业") ? 1 : 0);
    }

    // Delete in both dialogs: the tasks fall back to "其他"; No and the fixed category change nothing.
    void deleteCategory_data()
    {
        QTest::addColumn<bool>("older"); // DlogRwtype instead of DlogRwlb
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("answer"); // MessageBox::Answer queued for the question
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("deleted");
        const QString question =
            QStringLiteral("删除该类别后，所有该类别的任务，都将变为‘其他’，确认删除吗？");
        QTest::newRow("yes") << false << "工作" << int(MessageBox::Yes) << QStringList{question} << true;
        QTest::newRow("no") << false << "工作" << int(MessageBox::No) << QStringList{question} << false;
        QTest::newRow("fixed") << false << "其他" << int(MessageBox::Yes)
                               << QStringList{"该任务类别属于默认任务类别，不能删除！"} << false;
        // A No is queued, yet the category goes: DlogRwtype deletes without asking, so the answer
        // is not used and no message is recorded.
        QTest::newRow("older: no question") << true << "工作" << int(MessageBox::No) << QStringList() << true;
        QTest::newRow("older: fixed")
            << true << "其他" << int(MessageBox::Yes) << QStringList{"其他是默认选项，不能删除！"} << false;
    }
    void deleteCategory()
    {
        QFETCH(bool, older);
        QFETCH(QString, selected);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, deleted);
        TaskStore::addCategory(QStringLiteral("工作"));
        const qint64 open = addTask(QStringLiteral("a"), 5, QStringLiteral("I"), 0, QStringLiteral("工作"));
        const qint64 done = addTask(QStringLiteral("b"), 7, QStringLiteral("I"), 2, QStringLiteral("工作"));
        // The answer has to be queued before the click, because the question is asked and answered
        // while the delete slot is still running.
        f->messages().answers << MessageBox::Answer(answer);
        // The base-class pointer owns whichever dialog the row asks for, so it is also freed when
        // a failing check leaves the slot early.
        std::unique_ptr<QDialog> d;
        if (older) {
            auto* o = new DlogRwtype;
            d.reset(o);
            select(o->List1, selected);
            // The delete slot is Command2_Click in this dialog but Command3_Click in DlogRwlb,
            // where Command2 renames.
            o->Command2_Click();
            QCOMPARE(listTexts(o->List1), TaskStore::categoryNames());
        } else {
            auto* n = new DlogRwlb;
            d.reset(n);
            select(n->List1, selected);
            n->Command3_Click();
            QCOMPARE(listTexts(n->List1), TaskStore::categoryNames());
        }
        QCOMPARE(f->messages().texts(), messages);
        // When the delete is declined or aimed at 其他, both tasks must still be under 工作; otherwise
        // both, with status 0 and 2, fall back to 其他.
        const QString category = deleted ? QStringLiteral("其他") : QStringLiteral("工作");
        QCOMPARE(TaskStore::categoryExists(QStringLiteral("工作")), !deleted);
        QVERIFY(TaskStore::categoryExists(QStringLiteral("其他")));
        QCOMPARE(rowOf(open).section('|', 5), category);
        QCOMPARE(rowOf(done).section('|', 5), category);
    }

    // Nothing selected: delete does nothing in either dialog.
    void deleteWithoutSelection()
    {
        TaskStore::addCategory(QStringLiteral("工作"));
        DlogRwlb n;
        DlogRwtype o;
        // Both lists have rows but no current one when the dialogs open, so the slots run into the
        // case without a selection and must return before any question.
        n.Command3_Click();
        o.Command2_Click();
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(TaskStore::categoryNames(), (QStringList{"其他", "工作"}));
    }

    // The older dialog refuses a blank name, empties the box after adding and never doubles a name.
    void olderAdd()
    {
        DlogRwtype d;
        QCOMPARE(d.windowTitle(), QStringLiteral("任务类别设置"));
        d.Text1->setText(QStringLiteral("  "));
        d.Command1_Click();
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("请输入任务类别！")});
        QCOMPARE(d.Text1->text(), QStringLiteral("  "));
        f->messages().clear();
        // The first round adds the name, trimmed; the second finds it present. Both empty the box
        // and show no message, unlike DlogRwlb, which reports the duplicate and keeps the text.
        for (int i = 0; i < 2; ++i) {
            d.Text1->setText(QStringLiteral(" 学习"));
            d.Command1_Click();
            QVERIFY(d.Text1->text().isEmpty());
        }
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(listTexts(d.List1), (QStringList{"其他", "学习"}));
    }

    // ---- Contact picker --------------------------------------------------------------------------

    void contactFilter_data()
    {
        QTest::addColumn<int>("entry"); // Combo1 index
        QTest::addColumn<QStringList>("names");
        // The order ignores case: bob comes before Carl, although a plain comparison of character
        // codes would put the capital C first. The two bobs are separate contacts and both are
        // listed.
        QTest::newRow("all, by name, uncategorised too")
            << 0 << QStringList{"Anna", "bob", "bob", "Carl", "Dora"};
        QTest::newRow("family") << 1 << QStringList{"Anna", "bob"};
        QTest::newRow("colleagues") << 2 << QStringList{"bob", "Carl"};
        QTest::newRow("none in it") << 3 << QStringList();
    }
    void contactFilter()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, names);
        QList<qint64> kinds;
        // The insertion order fixes the filter entries: kinds[0] is entry 1, kinds[1] is entry 2
        // and kinds[2] is entry 3, as entry 0 stands for all categories.
        for (const char* k : {"家人", "同事", "同学"})
            kinds << Db::insert(QStringLiteral("insert into gxlb (gxlb) values (?)"), {QString::fromUtf8(k)});
        auto contact = [](const char* name, qint64 kind) {
            Db::insert(QStringLiteral("insert into renji (name, title, leibie) values (?, ?, ?)"),
                       {QString::fromUtf8(name), QStringLiteral("关系"), kind});
        };
        // The contacts go in unsorted, so the order by name has to come from the picker. No
        // contact gets kinds[2], which leaves entry 3 empty.
        contact("Carl", kinds[1]);
        contact("bob", kinds[0]);
        contact("Anna", kinds[0]);
        contact("bob", kinds[1]);
        contact("Dora", 0); // no category: only under "全部类别"

        DlogSelContacter d;
        QCOMPARE(d.Combo1->itemText(0), QStringLiteral("全部类别"));
        QCOMPARE(d.Combo1->count(), 4);
        QCOMPARE(d.ListView1->topLevelItemCount(), 5);
        d.Combo1->setCurrentIndex(entry);
        QCOMPARE(d.ListView1->topLevelItemCount(), 5); // the list follows only on 筛选
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QStringList shown;
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            shown << d.ListView1->topLevelItem(i)->text(1);
        QCOMPARE(shown, names);
    }

    // The chosen name goes to the opener's box and the picker closes; with nothing to choose it stays.
    void contactChoice()
    {
        const qint64 kind = Db::insert(QStringLiteral("insert into gxlb (gxlb) values ('同事')"));
        Db::insert(QStringLiteral("insert into renji (name, title, leibie) values ('王五', '同事', ?)"),
                   {kind});
        QLineEdit box;
        box.setText(QStringLiteral("旧"));
        QPointer<DlogSelContacter> d = new DlogSelContacter;
        d->show();
        // setTarget() takes either a line edit, as here, or a function that receives the name, as
        // in the second half of this test.
        d->setTarget(&box);
        d->Command1_Click(); // rows, none selected
        QVERIFY(d->isVisible());
        d->Combo1->setCurrentIndex(0);
        d->ListView1->setCurrentItem(d->ListView1->topLevelItem(0));
        QCOMPARE(d->ListView1->topLevelItem(0)->text(2), QStringLiteral("同事"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(box.text(), QStringLiteral("王五"));
        QVERIFY(d.isNull() || !d->isVisible());

        // The marker text differs from anything the picker could pass on, so it shows that the
        // function was not called at all, not even with an empty name.
        QString received = QStringLiteral("untouched");
        DlogSelContacter empty;
        empty.show();
        empty.setTarget([&](const QString& name) { received = name; });
        empty.Combo1->setCurrentIndex(0);
        // The dialog has already read its list, so the rows are deleted first and Command2_Click()
        // then reloads it as empty. Confirming must leave the picker open.
        Db::exec(QStringLiteral("delete from renji"));
        empty.Command2_Click();
        empty.Command1_Click();
        QCOMPARE(received, QStringLiteral("untouched"));
        QVERIFY(empty.isVisible());
    }

    // ---- Time-of-day dialog ----------------------------------------------------------------------

    void timeSlider_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        // One slider step is ten minutes: position 54 is 540 minutes, 09:00, and 143 is 1430
        // minutes, 23:50. Position 144 makes 1440 minutes and is written as 24:00:00, not wrapped
        // to 00:00:00.
        QTest::newRow("midnight") << 0 << "00:00:00";
        QTest::newRow("ten past") << 1 << "00:10:00";
        QTest::newRow("nine") << 54 << "09:00:00";
        QTest::newRow("last step") << 143 << "23:50:00";
        QTest::newRow("end of day") << 144 << "24:00:00";
    }
    void timeSlider()
    {
        QFETCH(int, position);
        QFETCH(QString, text);
        Dlogmtime d;
        // A slider reports only real changes and starts at 0, so it moves to 1 first; otherwise
        // the midnight row would change nothing and the text would stay empty. In the row for
        // position 1 this first move already writes the text.
        d.Slider1->setValue(1);
        d.Slider1->setValue(position);
        QCOMPARE(d.Text2->text(), text);
        QCOMPARE(d.Slider1->toolTip(), text);
        d.Text2->setText(QStringLiteral("kept"));
        // Scrolls to a position other than the current one, so the tip has to change while the
        // text box keeps its value.
        d.Slider1_Scroll(position == 0 ? 1 : 0); // dragging moves the tip only
        QCOMPARE(d.Text2->text(), QStringLiteral("kept"));
        QCOMPARE(d.Slider1->toolTip(), Dlogmtime::positionText(position == 0 ? 1 : 0));
    }

    // The slider follows a typed time to the nearest step; "∨" takes a minute off, not below midnight.
    void timeText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("earlier");
        QTest::newRow("nine") << "09:00:00" << 54 << "08:59:00";
        // 09:04 is 544 minutes, or 54.4 steps, and goes to 54. The next row, 09:05, is 54.5 steps
        // and goes up to 55; it also shows that a time without seconds is read and comes back with
        // them.
        QTest::newRow("rounds down") << "09:04:00" << 54 << "09:03:00";
        QTest::newRow("rounds up") << "09:05" << 55 << "09:04:00";
        QTest::newRow("end of day") << "24:00:00" << 144 << "23:59:00";
        // Less than a minute is left to take off, so the result stops at 00:00:00 instead of going
        // negative or back to the evening before.
        QTest::newRow("before 00:01") << "00:00:30" << 0 << "00:00:00";
        // Text that is not a time sends the slider to 0, and the minute button leaves the text as
        // it is.
        QTest::newRow("no time") << "" << 0 << "";
        QTest::newRow("not a time") << "abc" << 0 << "abc";
    }
    void timeText()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, earlier);
        Dlogmtime d;
        QVERIFY(d.Text2->text().isEmpty()); // nothing hands a time over
        QCOMPARE(d.Slider1->value(), 0);
        // Moving the slider also writes the text box, so this has to come before the typed time is
        // set.
        d.Slider1->setValue(position == 7 ? 8 : 7); // away from the target, so the move is a change
        d.Text2->setText(typed);
        d.setSliderFromText();
        QCOMPARE(d.Slider1->value(), position);
        // The slider's move may have replaced the text with its rounded step, 09:00:00 for
        // 09:04:00, so the typed time is set again before a minute is taken off.
        d.Text2->setText(typed);
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QCOMPARE(d.Text2->text(), earlier);
    }

    // "∧" and "确定" do nothing; "取消" closes.
    void timeButtons()
    {
        QPointer<Dlogmtime> d = new Dlogmtime;
        d->show();
        QCOMPARE(d->windowTitle(), QStringLiteral("时间设定"));
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        d->Text2->setText(QStringLiteral("10:00:00"));
        // The button names do not follow the other dialogs: here Command1 cancels and OKButton is
        // a separate button, while in the schedule and delegate dialogs Command1 confirms and
        // Command2 cancels.
        QTest::mouseClick(d->Command3, Qt::LeftButton);
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QCOMPARE(d->Text2->text(), QStringLiteral("10:00:00"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QVERIFY(d.isNull() || !d->isVisible());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included after it;
// without that the meta-object code for the test slots would be missing.
QUORVEL_TEST(TestTaskDialogs)
#include "tst_taskdialogs.moc"
