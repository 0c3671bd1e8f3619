// A change made elsewhere (a card's 完成, the other program's commit, the day's roll-over) moves
// nothing the user chose in the home page's lists and the today bar: the highlighted task or none, the
// scroll, the filter last applied. 删除任务 then deletes the task the user chose, or none.

#include "TodaySeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"
#include "support/WheelInput.h"

#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/ToolBar.h"
#include "today/UserControl1.h"
#include "ui/AppState.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace ListInput;

namespace {

enum class Elsewhere { CardFinishes, OtherProgramCommits, DayRollsOver };

qint64 taskCount()
{
    QSqlQuery q = Db::exec(QStringLiteral("select count(*) from renwu"));
    return Db::next(q) ? q.value(0).toLongLong() : -1;
}

bool stored(qint64 id)
{
    return TodaySeed::column(id, "id").isValid();
}

// Down `notches` notches of the wheel over the list.
void scrollDown(QTreeWidget* list, int notches)
{
    for (int i = 0; i < notches; ++i)
        WheelInput::turnWheel(list->viewport());
}

} // namespace

Q_DECLARE_METATYPE(Elsewhere)

class TestKeptView : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

    // Finishes `id` on its task card, as the user does on the desktop.
    static void finishOnCard(qint64 id)
    {
        appState().TaskCardMode = 0;
        Frmts2* card = Frmts2::open(id, {});
        card->show();
        QTest::mouseClick(card->Command2, Qt::LeftButton);
    }

    void changeElsewhere(Elsewhere how, qint64 other, qint64 listed)
    {
        switch (how) {
        case Elsewhere::CardFinishes:
            finishOnCard(other);
            break;
        case Elsewhere::OtherProgramCommits: {
            // The other program takes a listed task out and adds one: this program hears of it only
            // through its look at the file.
            OtherProgram program(f->database());
            QCOMPARE(program.exec(QStringLiteral("delete from renwu where id = ?"), {listed}), QString());
            QCOMPARE(program.exec(QStringLiteral("insert into renwu (title, grop, zhuangtai, today, weipai, "
                                                 "myday) values ('外来', 5, 0, '2026-12-13', 'I', 5)")),
                     QString());
            QVERIFY(OtherWrites::check());
            break;
        }
        case Elsewhere::DayRollsOver:
            ReminderService::instance().rebuild();
            f->setNow(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 5)));
            ReminderService::instance().reminderTick();
            break;
        }
    }

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Frmts2*>(w))
                delete w;
        ReminderService::instance().forget();
        f.reset();
    }

    void deleteActsOnTheChosenTask_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<Elsewhere>("how");
        QTest::addColumn<bool>("stays"); // the chosen task is still listed afterwards
        const QList<std::pair<const char*, Elsewhere>> kinds{
            {"a card's 完成", Elsewhere::CardFinishes},
            {"the other program's commit", Elsewhere::OtherProgramCommits},
            {"the roll-over", Elsewhere::DayRollsOver},
        };
        const char* tabs[] = {"今日日程表", "待办任务", "委托任务", "本日回顾"};
        for (int tab = 0; tab < 4; ++tab) {
            for (const auto& [name, how] : kinds) {
                // The schedule and the closed list show today's, the day the user never chose: once
                // the day has turned they list the new day's.
                const bool dayList = tab == Frmmain::ScheduleTab || tab == Frmmain::ClosedTab;
                const bool stays = !(dayList && how == Elsewhere::DayRollsOver);
                QTest::addRow("%s, %s", tabs[tab], name) << tab << how << stays;
            }
        }
    }
    void deleteActsOnTheChosenTask()
    {
        QFETCH(int, tab);
        QFETCH(Elsewhere, how);
        QFETCH(bool, stays);
        const QVariant none = TodaySeed::none();
        const QVariantMap buckets[] = {{},
                                       {{"grop", 6}, {"today", none}},
                                       {{"grop", 4}, {"weipai", "张三"}},
                                       {{"grop", 7}, {"zhuangtai", 1}}};
        // A schedule task first in the schedule's order, finished on its card.
        const qint64 other = TodaySeed::task({{"title", "别的"}, {"myday", 1}});
        QList<qint64> ids;
        for (int i = 1; i <= 30; ++i) {
            QVariantMap row = buckets[tab];
            row["title"] = QStringLiteral("任务%1").arg(i, 2, 10, QLatin1Char('0'));
            ids << TodaySeed::task(row);
        }
        auto* w = Windows::get<Frmmain>();
        w->show();
        w->SSTab1->setCurrentIndex(tab);
        QTreeWidget* list = w->listOf(tab);
        QVERIFY(list->topLevelItemCount() >= 30);
        QTreeWidgetItem* eighth = list->topLevelItem(7);
        const qint64 chosen = ReportRows::id(eighth);
        click(list, eighth);
        QCOMPARE(ReportRows::selectedId(list), chosen);
        scrollDown(list, 2);
        const int scroll = list->verticalScrollBar()->value();
        QVERIFY(scroll > 0);

        // The other program takes out a row above the chosen one.
        changeElsewhere(how, other, ReportRows::id(list->topLevelItem(2)));

        QCOMPARE(ReportRows::selectedId(list), stays ? chosen : 0);
        if (stays)
            QCOMPARE(list->verticalScrollBar()->value(), scroll);
        const qint64 before = taskCount();
        QTest::mouseClick(w->Command2, Qt::LeftButton); // 删除任务
        QCOMPARE(stored(chosen), !stays);
        QCOMPARE(taskCount(), stays ? before - 1 : before);
        QCOMPARE(ReportRows::selectedId(list), 0); // a second 删除 finds nothing to delete
    }

    // The calendar's counts follow a change made elsewhere while the to-do tab is in view.
    void calendarCountsFollow()
    {
        const qint64 id = TodaySeed::task({{"title", "今日"}});
        TodaySeed::task({{"title", "待办"}, {"grop", 6}, {"today", TodaySeed::none()}});
        auto* w = Windows::get<Frmmain>();
        w->show();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        const int cell = 1 + 12; // December 2026 starts on Tuesday
        QCOMPARE(w->MonthView1->GetRwNum(cell), QStringLiteral("1"));
        TodaySeed::task({{"title", "又一个"}});
        finishOnCard(id);
        QCOMPARE(w->MonthView1->GetRwNum(cell), QStringLiteral("2"));
        QCOMPARE(highlighted(w->ListView4), QStringList{"待办"});
    }

    // The to-do list keeps the filter last applied: a category picked but not yet applied with 过滤
    // stays unapplied through a refill, and through a move from the list's own menu (今日要事).
    void todoKeepsTheFilterLastApplied()
    {
        for (const char* type : {"工作", "生活", "工作"})
            TodaySeed::task({{"title", QString::fromUtf8(type) + "任务"},
                             {"grop", 6},
                             {"today", TodaySeed::none()},
                             {"rwtype", QString::fromUtf8(type)}});
        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('工作'), ('生活')"));
        auto* w = Windows::get<Frmmain>();
        w->show();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("生活")));
        QTest::mouseClick(w->Command12, Qt::LeftButton); // 过滤
        QCOMPARE(w->ListView4->topLevelItemCount(), 1);
        w->Combo1->setCurrentIndex(0); // 全部任务, not applied
        TodaySeed::task(
            {{"title", "新的生活"}, {"grop", 6}, {"today", TodaySeed::none()}, {"rwtype", "生活"}});
        emit hub().tasksChanged();
        QCOMPARE(w->ListView4->topLevelItemCount(), 2);
        QCOMPARE(w->Combo1->currentIndex(), 0);

        QTreeWidgetItem* row = ListInput::row(w->ListView4, QStringLiteral("新的生活"));
        QVERIFY(row);
        ListInput::click(w->ListView4, row);
        QVERIFY(w->prepareMenu(w->ListView4, row));
        w->findChild<QAction*>(QStringLiteral("SOne"))->trigger(); // to today as its first key task
        QCOMPARE(w->ListView4->topLevelItemCount(), 1);
        QCOMPARE(w->ListView4->topLevelItem(0)->text(1), QStringLiteral("生活任务"));
    }

    // The to-do filters list roles, goals and categories changed elsewhere; each box goes on showing
    // what the user chose (renamed, as stored; deleted, marked gone) and 过滤 applies the same choice.
    void todoFiltersFollowChangesElsewhere()
    {
        const qint64 role = Db::insert(QStringLiteral("insert into juese (name) values ('家庭')"));
        const qint64 goal = Db::insert(
            QStringLiteral("insert into mubiao (title, juese, zhuangtai) values ('装修', ?, 0)"), {role});
        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('工作')"));
        TodaySeed::task({{"title", "装修任务"},
                         {"grop", 6},
                         {"today", TodaySeed::none()},
                         {"juese", role},
                         {"mubiao", goal},
                         {"rwtype", "工作"}});
        auto* w = Windows::get<Frmmain>();
        w->show();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        w->Combo2->setCurrentIndex(w->Combo2->findData(role));
        w->Combo3->setCurrentIndex(w->Combo3->findData(goal));
        w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("工作")));

        Db::exec(QStringLiteral("update juese set name = '我的家' where id = ?"), {role});
        const qint64 other = Db::insert(QStringLiteral("insert into juese (name) values ('学习')"));
        emit hub().rolesChanged({RoleChange::Renamed, role, QStringLiteral("我的家")});
        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('生活')"));
        emit hub().categoriesChanged();
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("我的家"));
        QVERIFY(w->Combo2->findData(other) > 0);
        QCOMPARE(w->Combo3->currentData().toLongLong(), goal);
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("工作"));
        QVERIFY(w->Combo1->findText(QStringLiteral("生活")) > 0);
        QTest::mouseClick(w->Command12, Qt::LeftButton); // 过滤
        QCOMPARE(w->ListView4->topLevelItemCount(), 1);

        Db::exec(QStringLiteral("delete from mubiao where id = ?"), {goal});
        emit hub().goalsChanged({GoalChange::Saved, goal});
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("装修") + Ui::goneMark());
        QCOMPARE(w->Combo3->currentData().toLongLong(), goal);
    }

    // The today bar: the highlighted task stays through a change made elsewhere, and one that left the
    // list leaves nothing highlighted; the scroll stays.
    void todayBarKeepsTheUsersRow()
    {
        QList<qint64> ids;
        for (int i = 1; i <= 30; ++i)
            ids << TodaySeed::task({{"title", QStringLiteral("任务%1").arg(i, 2, 10, QLatin1Char('0'))}});
        auto* bar = Windows::get<ToolBar>();
        bar->show();
        QTreeWidget* list = bar->ListView1;
        QCOMPARE(ReportRows::selectedId(list), ids.first()); // its fill highlights the first
        click(list, list->topLevelItem(7));
        const qint64 chosen = ReportRows::selectedId(list);
        scrollDown(list, 2);
        const int scroll = list->verticalScrollBar()->value();
        QVERIFY(scroll > 0);

        finishOnCard(ids.at(1));
        QCOMPARE(list->topLevelItemCount(), 29);
        QCOMPARE(ReportRows::selectedId(list), chosen);
        QCOMPARE(list->verticalScrollBar()->value(), scroll);

        finishOnCard(chosen);
        QVERIFY(!ReportRows::rowOf(list, chosen));
        QCOMPARE(ReportRows::selectedId(list), 0);
        QCOMPARE(list->verticalScrollBar()->value(), scroll);
    }
};

QUORVEL_TEST(TestKeptView)
#include "tst_keptview.moc"
