/*
 * Drives the task window Frmrw against a test database and reads the results back from its
 * widgets, the tables and an in-memory secret store. A test seeds its rows first and then calls
 * open(), because the window reads the database while it is being built; later changes reach it
 * through a tab choice, a search or a hub signal. The first tests cover what the seven lists show
 * and how the search narrows them, the last ones the account panel, whose name lives in the user
 * table and whose password lives in the secret store. Expected dates take 2026-12-13 as the
 * current day.
 */
#include "FrmrwSeed.h"
#include "support/Fixture.h"
#include "support/SecretStoreDouble.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/DlogRwlb.h"
#include "tasks/Frmrw.h"
#include "tasks/TaskListStore.h"
#include "ui/RefreshHub.h"
#include "ui/Site.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using FrmrwSeed::cols;
using FrmrwSeed::rowOf;
using FrmrwSeed::task;

namespace {

// Column 1 holds the title. The texts come in list order, so the comparisons below also fix the
// order of the rows.
QStringList titles(QTreeWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        t << list->topLevelItem(i)->text(1);
    return t;
}

// Snapshot of the account rows, to see that nothing was written.
QString userRows()
{
    QSqlQuery q = Db::exec(QStringLiteral("select id, password, jiuxing from user order by id"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
    return rows.join(';');
}

} // namespace

class TestFrmrw : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Does not own the store: init() hands ownership to SecretStore::install and keeps this
    // pointer so that tests can preset and inspect the secrets.
    MemorySecretStore* secrets = nullptr;
    std::unique_ptr<Frmrw> w;

    // Call this after seeding, since building the window already fills the inbox, the review and
    // the account panel. The window is not shown, and the fixture's pointer w keeps ownership, so
    // the returned pointer ends with cleanup().
    Frmrw* open()
    {
        w = std::make_unique<Frmrw>();
        return w.get();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        auto store = std::make_unique<MemorySecretStore>();
        // Must be taken before the move below, which leaves store empty.
        secrets = store.get();
        SecretStore::install(std::move(store));
        Db::exec(QStringLiteral("insert into juese (id, name) values (7, '工作者'), (8, '家人')"));
    }
    void cleanup()
    {
        // The window goes first, while the secret store and the database fixture it works with are
        // still in place; the fixture goes last.
        w.reset();
        Windows::closeAll();
        SecretStore::install(nullptr);
        f.reset();
    }

    // One task per row: grop and columns describe the stored task, tab the list to look in, listed
    // whether it must appear there. second and third are the expected texts of columns 2 and 3;
    // they mean nothing where listed is false.
    void rowsOfEachList_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<int>("grop");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");

        const QString none;
        QTest::newRow("inbox, no role") << 0 << cols({{"juese", 0}}) << 0 << true << "无" << none;
        // No role 99 exists in juese. The task must still be listed and read 无, so a role that
        // cannot be found must not drop the row.
        QTest::newRow("inbox, deleted role") << 0 << cols({{"juese", 99}}) << 0 << true << "无" << none;
        QTest::newRow("inbox, role") << 0 << cols({{"juese", 8}}) << 0 << true << "家人" << none;
        QTest::newRow("inbox, done") << 0 << cols({{"zhuangtai", 1}}) << 0 << false << none << none;
        QTest::newRow("schedule") << 1 << cols({{"today", "2026-12-20"}}) << 5 << true << "2026-12-20"
                                  << none;
        // The schedule takes grop 2 as well as grop 5.
        QTest::newRow("schedule, do now")
            << 1 << cols({{"today", "2026-12-13"}}) << 2 << true << "2026-12-13" << none;
        // For a recurring task the fixed text 循环任务 takes the place of the day, although today is
        // set.
        QTest::newRow("schedule, recurring")
            << 1 << cols({{"today", "2026-12-20"}, {"type1", 3}}) << 5 << true << "循环任务" << none;
        // Unlike the inbox, the schedule keeps a finished task, even one from a day already past.
        QTest::newRow("schedule, done still listed")
            << 1 << cols({{"today", "2026-12-01"}, {"zhuangtai", 1}}) << 5 << true << "2026-12-01" << none;
        // With no columns given the task has no day, and that alone keeps a grop 5 task out of the
        // schedule.
        QTest::newRow("schedule, no day") << 1 << QVariantMap() << 5 << false << none << none;
        QTest::newRow("delegated") << 2 << cols({{"weipai", "张三"}}) << 4 << true << "张三" << none;
        // weipai "I" marks a task as not delegated, in upper or lower case, so grop 4 by itself is
        // not enough to be listed here.
        QTest::newRow("delegated, I") << 2 << cols({{"weipai", "I"}}) << 4 << false << none << none;
        QTest::newRow("delegated, i") << 2 << cols({{"weipai", "i"}}) << 4 << false << none << none;
        QTest::newRow("to-do") << 3 << cols({{"rwtype", "学习"}}) << 6 << true << "学习" << none;
        // The day is the one difference from the row before that matters: a grop 6 task with a day
        // is not a to-do.
        QTest::newRow("to-do, with a day")
            << 3 << cols({{"today", "2026-12-20"}}) << 6 << false << none << none;
        QTest::newRow("reference") << 4 << cols({{"lastday", "2027-01-05"}}) << 3 << true << "2027-01-05"
                                   << none;
        // A missing deadline gives an empty text and does not hide the task.
        QTest::newRow("reference, no deadline") << 4 << QVariantMap() << 3 << true << "" << none;
        QTest::newRow("review, done today")
            << 5 << cols({{"zhuangtai", 1}, {"today", "2026-12-13"}, {"rwtype", "其他"}}) << 7 << true
            << "其他"
            << "完成";
        // The default range runs from 2026-12-06 to 2026-12-13 and includes both ends. This case
        // sits on the first day and the one before it on the last; 12-05 and 12-14 below fall just
        // outside.
        QTest::newRow("review, given up on first day")
            << 5 << cols({{"zhuangtai", 2}, {"today", "2026-12-06"}}) << 7 << true << ""
            << "放弃";
        QTest::newRow("review, day before range")
            << 5 << cols({{"zhuangtai", 1}, {"today", "2026-12-05"}}) << 7 << false << none << none;
        QTest::newRow("review, day after range")
            << 5 << cols({{"zhuangtai", 1}, {"today", "2026-12-14"}}) << 7 << false << none << none;
        QTest::newRow("review, open") << 5 << cols({{"today", "2026-12-13"}}) << 5 << false << none << none;
        // Differs from the given-up case below: state 1 on a recurring task keeps it out of the
        // review, state 2 does not.
        QTest::newRow("review, finished recurring: its done copy stands for it")
            << 5 << cols({{"zhuangtai", 1}, {"today", "2026-12-13"}, {"type1", 4}}) << 7 << false << none
            << none;
        QTest::newRow("review, given-up recurring")
            << 5 << cols({{"zhuangtai", 2}, {"today", "2026-12-13"}, {"type1", 3}, {"rwtype", "其他"}}) << 7
            << true << "其他"
            << "放弃";
        // For type1 4 the third column is the fixed 每天; the stored 周一 must not show through. Types
        // 3, 2 and 1 show xunhuan as it is stored.
        QTest::newRow("recurring, daily")
            << 6 << cols({{"type1", 4}, {"xunhuan", "周一"}}) << 5 << true << "每日循环"
            << "每天";
        QTest::newRow("recurring, weekly")
            << 6 << cols({{"type1", 3}, {"xunhuan", "周一"}}) << 5 << true << "每周循环"
            << "周一";
        // The recurring cases use grop 5, 7 and 0 to show that this list goes by type1 and not by
        // grop.
        QTest::newRow("recurring, monthly")
            << 6 << cols({{"type1", 2}, {"xunhuan", "8日"}}) << 7 << true << "每月循环"
            << "8日";
        QTest::newRow("recurring, yearly")
            << 6 << cols({{"type1", 1}, {"xunhuan", "3月8日"}}) << 0 << true << "每年循环"
            << "3月8日";
        // A kind outside 1 to 4 leaves both texts empty but keeps the row, while type1 0 in the
        // next case means the task does not recur at all.
        QTest::newRow("recurring, unknown kind") << 6 << cols({{"type1", 5}}) << 5 << true << ""
                                                 << "";
        QTest::newRow("recurring, none") << 6 << cols({{"type1", 0}}) << 5 << false << none << none;
    }
    void rowsOfEachList()
    {
        QFETCH(int, tab);
        QFETCH(QVariantMap, columns);
        QFETCH(int, grop);
        QFETCH(bool, listed);
        QFETCH(QString, second);
        QFETCH(QString, third);

        const qint64 id = task(QStringLiteral("任务甲"), grop, columns);
        Frmrw* win = open();
        // For tab 0 this changes nothing, as the window opens on it, and the fill done while
        // loading is what gets checked. For the other tabs the choice fills the list.
        win->SSTab1->setCurrentIndex(tab);
        QTreeWidget* list = win->tabList(tab);
        QTreeWidgetItem* item = rowOf(list, id);
        // Presence is settled before any text is read; a task that is rightly absent has no item
        // to look at.
        QCOMPARE(item != nullptr, listed);
        if (!item)
            return;
        QCOMPARE(item->text(1), QStringLiteral("任务甲"));
        QCOMPARE(item->text(2), second);
        // Lists with three columns have no column 3 to compare, which is why their cases can leave
        // third empty.
        if (list->columnCount() > 3)
            QCOMPARE(item->text(3), third);
        QCOMPARE(item->data(0, Qt::UserRole).toLongLong(), id);
        // Column 0 is hidden from the user but carries the task id in its user role, the way from
        // a row back to its task.
        QVERIFY(list->isColumnHidden(0));
        // A finished task is coloured in the title column, a given-up one in the state column, so
        // the two checks look at different columns.
        if (third == QStringLiteral("完成"))
            QCOMPARE(item->foreground(1).color(), QColor(36, 88, 33));
        if (third == QStringLiteral("放弃"))
            QCOMPARE(item->foreground(3).color(), QColor(115, 115, 115));
    }

    // The picture is 17 by 17 pixels with a ruling through row and column 8, leaving four cells
    // centred on 4 and 12. Important tasks fill the upper row and urgent ones the left column, so
    // important but not urgent is (12, 4).
    void quadrantPictures_data()
    {
        QTest::addColumn<QVariant>("zhongyao");
        QTest::addColumn<QVariant>("jinpo");
        QTest::addColumn<QPoint>("cell"); // centre of the filled cell; (-1,-1): no picture
        QTest::addColumn<QColor>("colour");
        QTest::newRow("important and urgent")
            << QVariant(1) << QVariant(1) << QPoint(4, 4) << QColor(255, 0, 0);
        QTest::newRow("important") << QVariant(1) << QVariant(0) << QPoint(12, 4) << QColor(255, 255, 0);
        QTest::newRow("urgent") << QVariant(0) << QVariant(1) << QPoint(4, 12) << QColor(0, 153, 0);
        QTest::newRow("neither") << QVariant(0) << QVariant(0) << QPoint(12, 12) << QColor(153, 153, 153);
        // Null and numbers other than 0 and 1 give no picture at all; null must not be taken for
        // 0, which would draw a cell.
        QTest::newRow("null") << QVariant() << QVariant(0) << QPoint(-1, -1) << QColor();
        QTest::newRow("other number") << QVariant(2) << QVariant(1) << QPoint(-1, -1) << QColor();
    }
    void quadrantPictures()
    {
        QFETCH(QVariant, zhongyao);
        QFETCH(QVariant, jinpo);
        QFETCH(QPoint, cell);
        QFETCH(QColor, colour);
        const qint64 id = task(QStringLiteral("象限"), 0, {{"zhongyao", zhongyao}, {"jinpo", jinpo}});
        QTreeWidgetItem* item = rowOf(open()->ListView2, id);
        QVERIFY(item);
        const QIcon icon = item->icon(1);
        if (cell.x() < 0) {
            QVERIFY(icon.isNull());
            return;
        }
        // The size is checked first because the pixel positions below hold for an unscaled picture
        // only.
        const QImage image = icon.pixmap(QSize(17, 17)).toImage();
        QCOMPARE(image.size(), QSize(17, 17));
        QCOMPARE(QColor(image.pixel(cell)), colour);
        // Mirrored through the centre: for a filled cell at (4, 4) this reads 16 - 4 = 12, the
        // pixel (12, 12), which must have stayed white.
        QCOMPARE(QColor(image.pixel(16 - cell.x(), 16 - cell.y())), QColor(Qt::white)); // the opposite cell
        QCOMPARE(QColor(image.pixel(8, 8)), QColor(102, 102, 102));                     // the ruling
    }

    void loadState()
    {
        // With roles and categories emptied and no goals seeded, the three filter boxes must come
        // down to their one fixed entry, 未选择.
        Db::exec(QStringLiteral("delete from juese"));
        Db::exec(QStringLiteral("delete from rwtype"));
        task(QStringLiteral("日程"), 5, {{"today", "2026-12-13"}});
        Frmrw* win = open();
        QCOMPARE(win->SSTab1->currentIndex(), 0);
        QVERIFY(win->Check1->isChecked());
        for (QCheckBox* box :
             {win->Check2, win->Check3, win->Check4, win->Check5, win->Check6, win->Check7, win->Check8})
            QVERIFY(!box->isChecked());
        QCOMPARE(win->DTPicker1->date(), QDate(2026, 12, 6));
        QCOMPARE(win->DTPicker2->date(), QDate(2026, 12, 13));
        for (QComboBox* box : {win->Combo1, win->Combo2, win->Combo3}) {
            QCOMPARE(box->count(), 1);
            QCOMPARE(box->currentText(), QStringLiteral("未选择"));
        }
        // Only the inbox and the review are filled by the load.
        QCOMPARE(win->ListView3->topLevelItemCount(), 0);
        // The schedule task was there before the window opened, so the step from 0 rows to 1 shows
        // that choosing the tab does the filling.
        win->SSTab1->setCurrentIndex(1);
        QCOMPARE(win->ListView3->topLevelItemCount(), 1);
        QCOMPARE(win->ListView3->headerItem()->text(2), QStringLiteral("安排日程"));
        QCOMPARE(win->ListView7->headerItem()->text(3), QStringLiteral("对应主题"));
        QCOMPARE(win->SSTab1->tabText(6), QStringLiteral("循环"));
        QVERIFY(f->messages().shown.isEmpty());
    }

    // The four conditions narrow together, and 0 or an empty text leaves a condition out. Expected
    // titles stand in the order the tasks are added in the test.
    void filterConditions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("role");
        QTest::addColumn<qint64>("goal");
        QTest::addColumn<QString>("category"); // empty: "未选择"
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"写报告", "买菜", "写信", "it's 50%"};
        QTest::newRow("defaults") << "" << qint64(0) << qint64(0) << "" << all;
        QTest::newRow("title") << "写" << qint64(0) << qint64(0) << "" << QStringList{"写报告", "写信"};
        // Blanks around the typed title are dropped before matching.
        QTest::newRow("title with blanks")
            << "  写 " << qint64(0) << qint64(0) << "" << QStringList{"写报告", "写信"};
        QTest::newRow("title with quote")
            << "it's" << qint64(0) << qint64(0) << "" << QStringList{"it's 50%"};
        // As an SQL wildcard % would match all four titles. Taken literally it matches the one
        // that contains it.
        QTest::newRow("percent matches itself")
            << "%" << qint64(0) << qint64(0) << "" << QStringList{"it's 50%"};
        // Taken as a wildcard, _ would match any title of at least one character; no title
        // contains it, so nothing may be found.
        QTest::newRow("underscore matches itself") << "_" << qint64(0) << qint64(0) << "" << QStringList{};
        QTest::newRow("role") << "" << qint64(7) << qint64(0) << "" << QStringList{"写报告", "写信"};
        QTest::newRow("role and goal") << "" << qint64(7) << qint64(70) << "" << QStringList{"写报告"};
        QTest::newRow("category") << "" << qint64(0) << qint64(0) << "生活" << QStringList{"买菜", "写信"};
        // 信 leaves one title, and role 7, goal 71 and 生活 all agree with that task.
        QTest::newRow("all four") << "信" << qint64(7) << qint64(71) << "生活" << QStringList{"写信"};
        // Role 8 has just 买菜, which does not contain 写. An empty result brings no message either,
        // as the end of the test checks.
        QTest::newRow("nothing matches") << "写" << qint64(8) << qint64(0) << "" << QStringList{};
    }
    void filterConditions()
    {
        QFETCH(QString, title);
        QFETCH(qint64, role);
        QFETCH(qint64, goal);
        QFETCH(QString, category);
        QFETCH(QStringList, expected);
        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('工作'), ('生活')"));
        Db::exec(QStringLiteral("insert into mubiao (id, title, juese, zhuangtai) values (70, '升职', 7, 0), "
                                "(71, '联络', 7, 0)"));
        task(QStringLiteral("写报告"), 0, {{"juese", 7}, {"mubiao", 70}, {"rwtype", "工作"}});
        task(QStringLiteral("买菜"), 0, {{"juese", 8}, {"rwtype", "生活"}});
        task(QStringLiteral("写信"), 0, {{"juese", 7}, {"mubiao", 71}, {"rwtype", "生活"}});
        task(QStringLiteral("it's 50%"), 0, {{"rwtype", "其他"}});
        Frmrw* win = open();
        win->Text1->setText(title);
        win->Combo1->setCurrentIndex(win->Combo1->findData(role));
        // Refills the goal box for the role set above; goals 70 and 71 belong to role 7 and can be
        // found after this.
        win->roleChosen();
        win->Combo2->setCurrentIndex(win->Combo2->findData(goal));
        // Entry 0 is 未选择, so an empty category in the data means no condition.
        win->Combo3->setCurrentIndex(category.isEmpty() ? 0 : win->Combo3->findText(category));
        QTest::mouseClick(win->Command6, Qt::LeftButton);
        QCOMPARE(titles(win->ListView2), expected);
        QVERIFY(f->messages().shown.isEmpty());
    }

    // The ticks say which lists a search refills. Their numbers do not follow the list numbers:
    // the review, for example, has Check5 and ListView7.
    void searchRefillsTickedLists_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("narrowed"); // lists refilled with the filter
        QTest::newRow("defaults") << QStringList{"Check1"} << QStringList{"ListView2"};
        QTest::newRow("schedule and review")
            << QStringList{"Check2", "Check5"} << QStringList{"ListView3", "ListView7"};
        QTest::newRow("delegated, reference, to-do") << QStringList{"Check3", "Check4", "Check6"}
                                                     << QStringList{"ListView4", "ListView6", "ListView5"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void searchRefillsTickedLists()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, narrowed);
        // One "old" and one "new" task per list; the title filter keeps the new ones.
        const QList<std::pair<int, QVariantMap>> buckets = {
            {0, {}},
            {5, {{"today", "2026-12-12"}}},
            {4, {{"weipai", "李四"}}},
            {6, {}},
            {3, {}},
            {7, {{"zhuangtai", 1}, {"today", "2026-12-12"}}},
        };
        for (const auto& b : buckets)
            task(QStringLiteral("旧"), b.first, b.second);
        // Closed bucket but open: listed by the recurring list only.
        const qint64 recurring = task(QStringLiteral("旧循环"), 7, {{"type1", 4}});
        Frmrw* win = open();
        // Counts down because the window opens on tab 0: starting from 6 makes each step a real
        // change of tab, and the last one returns to the inbox.
        for (int tab = 6; tab >= 0; --tab)
            win->SSTab1->setCurrentIndex(tab); // fills every list unnarrowed
        // Added after the fill, so a list's content tells what happened to it: 旧 alone means left
        // as it was, 新 alone means refilled with the filter, and both would mean refilled without
        // it.
        for (const auto& b : buckets)
            task(QStringLiteral("新"), b.first, b.second);
        // The new title shows that the recurring list was read again. It does not contain 新, so a
        // narrowed refill would have lost the row.
        Db::exec(QStringLiteral("update renwu set title='旧循环改' where id=?"), {recurring});

        // Check1 is ticked when the window opens. Without this, the cases that do not name it
        // would refill the inbox too.
        win->Check1->setChecked(false);
        for (const QString& name : ticks)
            win->findChild<QCheckBox*>(name)->setChecked(true);
        win->Text1->setText(QStringLiteral("新"));
        win->SearchRW();
        for (const char* name :
             {"ListView2", "ListView3", "ListView4", "ListView5", "ListView6", "ListView7"}) {
            auto* list = win->findChild<QTreeWidget*>(QLatin1String(name));
            const QStringList expected =
                narrowed.contains(QLatin1String(name)) ? QStringList{"新"} : QStringList{"旧"};
            QCOMPARE(titles(list), expected);
        }
        // The recurring list is refilled every time, never narrowed.
        QCOMPARE(titles(win->ListView1), QStringList{"旧循环改"});
    }

    // The typed title stays in Text1 throughout. It counts for a search but not for choosing a
    // tab, which must bring back all the tasks of that list.
    void choosingTabAgainDropsNarrowing()
    {
        task(QStringLiteral("甲"), 5, {{"today", "2026-12-13"}});
        task(QStringLiteral("乙"), 5, {{"today", "2026-12-14"}});
        Frmrw* win = open();
        win->Check2->setChecked(true);
        win->Text1->setText(QStringLiteral("甲"));
        win->SearchRW();
        QCOMPARE(titles(win->ListView3), QStringList{"甲"});
        win->SSTab1->setCurrentIndex(1);
        QCOMPARE(titles(win->ListView3), (QStringList{"甲", "乙"}));
        // Searches from another tab, which narrows the schedule out of sight; coming back to it
        // must still show both tasks.
        win->SSTab1->setCurrentIndex(2);
        win->SearchRW();
        win->SSTab1->setCurrentIndex(1);
        QCOMPARE(titles(win->ListView3), (QStringList{"甲", "乙"}));
    }

    // Of role 7's three goals just the one with zhuangtai 0 is offered; those with 1 and 2 are
    // closed. The goal of role 8 never appears in either list below.
    void roleChoiceOffersOpenGoals()
    {
        Db::exec(QStringLiteral("insert into mubiao (title, juese, zhuangtai) values ('开着', 7, 0), "
                                "('完成了', 7, 1), ('放弃了', 7, 2), ('别人的', 8, 0), ('无角色', 0, 0)"));
        Frmrw* win = open();
        auto goals = [&] {
            QStringList t;
            for (int i = 0; i < win->Combo2->count(); ++i)
                t << win->Combo2->itemText(i);
            return t;
        };
        QCOMPARE(goals(), (QStringList{"未选择", "无角色"})); // "未选择" as role: goals without a role
        QCOMPARE(win->Combo1->itemText(1), QStringLiteral("工作者"));
        win->Combo1->setCurrentIndex(win->Combo1->findData(qint64(7)));
        win->roleChosen();
        QCOMPARE(goals(), (QStringList{"未选择", "开着"}));
        // Refilling the goal box puts the choice back to 未选择.
        QCOMPARE(win->Combo2->currentIndex(), 0);
    }

    void tickAll()
    {
        // Check1 starts ticked and the other five do not, so the first click must set all six and
        // not flip each one.
        Frmrw* win = open();
        const QList<QCheckBox*> six{win->Check1, win->Check2, win->Check3,
                                    win->Check4, win->Check5, win->Check6};
        // A check box reacts to clicks on its indicator and label, not on the empty space to their
        // right. Aiming 5 pixels from the left edge hits it however wide the box is laid out.
        QTest::mouseClick(win->Check7, Qt::LeftButton, {}, QPoint(5, win->Check7->height() / 2));
        QVERIFY(win->Check7->isChecked());
        for (QCheckBox* box : six)
            QVERIFY(box->isChecked());
        QTest::mouseClick(win->Check7, Qt::LeftButton, {}, QPoint(5, win->Check7->height() / 2));
        for (QCheckBox* box : six)
            QVERIFY(!box->isChecked());
    }

    void buttonsOpenTheirDialogs()
    {
        Frmrw* win = open();
        QTest::mouseClick(win->Command1, Qt::LeftButton);
        // Both dialogs are looked up through Windows, and cleanup() closes them there; the test
        // holds no pointer of its own.
        QVERIFY(Windows::find<dlogaddrw>() && Windows::find<dlogaddrw>()->isVisible());
        QTest::mouseClick(win->Command5, Qt::LeftButton);
        QVERIFY(Windows::find<DlogRwlb>() && Windows::find<DlogRwlb>()->isVisible());
    }

    void helpLinkOpensPage()
    {
        Frmrw* win = open();
        QTest::mouseClick(win->Label5, Qt::LeftButton);
        QCOMPARE(f->desktop().opened, QList<QUrl>{Site::pageUrl(QStringLiteral("/shuoming/7.asp"))});
    }

    // The same two signals are sent twice, first with the window hidden and then shown, and must
    // have an effect the second time only.
    void refreshFollowsHubWhenShown()
    {
        Frmrw* win = open();
        task(QStringLiteral("后来的"), 0);
        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('新类别')"));
        emit hub().tasksChanged();
        emit hub().categoriesChanged();
        QCOMPARE(win->ListView2->topLevelItemCount(), 0); // hidden: left alone
        // Two entries are 未选择 and the existing 其他; the added 新类别 is not in yet.
        QCOMPARE(win->Combo3->count(), 2);
        win->show();
        // Picks 其他, so that the refill that follows has a choice to lose.
        win->Combo3->setCurrentIndex(1);
        emit hub().tasksChanged();
        emit hub().categoriesChanged();
        QCOMPARE(titles(win->ListView2), QStringList{"后来的"});
        QCOMPARE(win->Combo3->count(), 3);
        QCOMPARE(win->Combo3->currentText(), QStringLiteral("其他")); // the choice survives the refill
    }

    // ---- Account panel ---------------------------------------------------------------------------

    void accountTick_data()
    {
        // Each row is one attempt to have the account kept by ticking Check8. storeAvailable false
        // stands for a machine without a password store.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("storeAvailable");
        QTest::addColumn<QString>("message"); // empty: kept
        // The blanks around both entries are there to be trimmed; an entry of blanks alone counts
        // as empty in the next two cases.
        QTest::newRow("kept") << " me@example.com "
                              << " s3cret " << true << "";
        QTest::newRow("no name") << "  "
                                 << "pw" << true << "请输入有道云笔记帐户名！";
        QTest::newRow("no password") << "me@example.com"
                                     << "  " << true << "请输入有道云笔记密码！";
        QTest::newRow("no at sign") << "me.example.com"
                                    << "pw" << true << "有道云笔记帐户，应该是个EMAIL格式的帐户！";
        // A quote in both entries must arrive unchanged in the table and in the store, which it
        // would not if it ended the SQL text early.
        QTest::newRow("quote in name") << "o'neil@example.com"
                                       << "it's" << true << "";
        // The one case that reports a problem and still writes something: the name is kept, the
        // password is not.
        QTest::newRow("no secret store")
            << "me@example.com"
            << "pw" << false << "本机没有可用的密码保管服务，密码没有保存，帐户名已保存！";
    }
    void accountTick()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, storeAvailable);
        QFETCH(QString, message);
        // An older file kept the password in the clear in a row of kind 102.
        Db::exec(QStringLiteral("insert into user (jiuxing, password) values (102, 'old clear text')"));
        secrets->available = storeAvailable;
        Frmrw* win = open();
        // The old row of kind 102 must not count as a kept account.
        QVERIFY(!win->Check8->isChecked());
        win->Text2->setText(name);
        win->Text3->setText(password);
        // Ticking is what saves; there is no separate button to press.
        win->Check8->setChecked(true);
        // Row 101 holds the account name in its password column. Without such a row the value is
        // invalid, which the refused cases rely on.
        const QVariant stored = Db::scalar(QStringLiteral("select password from user where jiuxing=101"));
        if (message.isEmpty()) {
            QVERIFY(f->messages().shown.isEmpty());
            QVERIFY(win->Check8->isChecked());
            QCOMPARE(stored.toString(), name.trimmed());
            QCOMPARE(secrets->secrets.value(TaskListStore::notePasswordKey()), password.trimmed());
        } else {
            QCOMPARE(f->messages().texts(), QStringList{message});
            // The tick must come off again whenever the password was not kept, so that it does not
            // claim a stored account.
            QVERIFY(!win->Check8->isChecked());
            QVERIFY(secrets->secrets.isEmpty());
            // Only a refused entry keeps nothing; without a secret store the name is still kept.
            if (storeAvailable)
                QVERIFY(!stored.isValid());
            else
                QCOMPARE(stored.toString(), name);
        }
        // The password never stays in the database file.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from user where password like '%clear%' or "
                                           "password like '%s3cret%' or password='pw'"))
                     .toInt(),
                 0);
        // Clearing out the old password must not take the row with id 1 with it.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from user where id=1")).toInt(), 1);
    }

    void accountKeptAgainAndDropped()
    {
        Frmrw* win = open();
        win->Text2->setText(QStringLiteral("a@b.cn"));
        win->Text3->setText(QStringLiteral("one"));
        win->Check8->setChecked(true);
        // Taking the tick off drops the password from the store but leaves row 101 alone.
        win->Check8->setChecked(false);
        QVERIFY(secrets->secrets.isEmpty());
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select password from user where jiuxing=101"))),
                 QStringLiteral("a@b.cn")); // the name stays
        win->Text2->setText(QStringLiteral("c@d.cn"));
        win->Text3->setText(QStringLiteral("two"));
        win->Check8->setChecked(true);
        // The second account replaces the name in the existing row 101. A second row would leave
        // it open which name is read back.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from user where jiuxing=101")).toInt(), 1);
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select password from user where jiuxing=101"))),
                 QStringLiteral("c@d.cn"));
        QCOMPARE(secrets->secrets.value(TaskListStore::notePasswordKey()), QStringLiteral("two"));
        QVERIFY(f->messages().shown.isEmpty());
    }

    // ticked is expected only where both a name and a password can be read; either one alone
    // leaves Check8 off.
    void loadingShowsAccountAndWritesNothing_data()
    {
        QTest::addColumn<QString>("name"); // row 101; empty: no row
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("storeAvailable");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("name and password") << "me@example.com"
                                           << "pw" << true << true;
        QTest::newRow("name only") << "me@example.com"
                                   << "" << true << false;
        QTest::newRow("password without a name") << ""
                                                 << "pw" << true << false;
        QTest::newRow("no secret store") << "me@example.com"
                                         << "" << false << false;
    }
    void loadingShowsAccountAndWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, secret);
        QFETCH(bool, storeAvailable);
        QFETCH(bool, ticked);
        // Stored with two trailing blanks while the box is expected to show the bare name, so
        // loading trims. The row itself must keep its blanks, or the comparison with before fails.
        if (!name.isEmpty())
            Db::exec(QStringLiteral("insert into user (jiuxing, password) values (101, ?)"), {name + "  "});
        if (!secret.isEmpty())
            secrets->secrets.insert(TaskListStore::notePasswordKey(), secret);
        // Set before the window is built, because the password is read during that.
        secrets->available = storeAvailable;
        const QString before = userRows();
        Frmrw* win = open();
        QCOMPARE(win->Text2->text(), name);
        // A password without a name is not shown, although the store holds one.
        QCOMPARE(win->Text3->text(), name.isEmpty() ? QString() : secret);
        QCOMPARE(win->Check8->isChecked(), ticked);
        QCOMPARE(userRows(), before);
        // The store's own counters catch a write that puts back the same value, which comparing
        // the content would miss. Setting Check8 while loading must not run the saving that a
        // user's tick starts.
        QCOMPARE(secrets->writes + secrets->removes, 0);
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(win->Text3->echoMode(), QLineEdit::Password);
    }
};

QUORVEL_TEST(TestFrmrw)
#include "tst_frmrw.moc"
