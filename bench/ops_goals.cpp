// The roles-and-goals page (long-term goals, roles, the four goal tabs) and the week plan (its three
// goal tabs, the task list of a goal, a reorder by drag and drop, the refresh after a task save).
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QDateEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

namespace {

// The first goal of the first role: the tasks name forty goals, so it holds a fortieth of them.
constexpr qint64 kBusyGoal = 1011;

// The page with "全部主题" (row 0) or one role selected.
Frmjs* rolesPage(int roleRow = 0)
{
    Frmjs* w = Bench::shown<Frmjs>();
    w->ListView1->setCurrentItem(w->ListView1->topLevelItem(roleRow));
    return w;
}

Bench::Step goalTab(void (Frmjs::*filler)(), int roleRow = 0)
{
    Frmjs* w = rolesPage(roleRow);
    return {nullptr, [w, filler] { (w->*filler)(); }};
}

const bool longGoals = Bench::add("长期目标 list fill", [] { return goalTab(&Frmjs::FillLongMubiao); });
const bool roles = Bench::add("角色 list fill", [] { return goalTab(&Frmjs::FillRoles); });
const bool started =
    Bench::add("已开始目标 list fill (全部主题)", [] { return goalTab(&Frmjs::FillCurWeek); });
const bool startedOfRole =
    Bench::add("已开始目标 list fill (one role)", [] { return goalTab(&Frmjs::FillCurWeek, 1); });
const bool notStarted = Bench::add("未开始目标 list fill", [] { return goalTab(&Frmjs::FillNextWeek); });
const bool pending = Bench::add("待安排目标 list fill", [] { return goalTab(&Frmjs::FillWaitGoal); });
const bool ended = Bench::add("已结束目标 list fill (last year)", [] {
    Frmjs* w = rolesPage();
    w->DTP1->setDate(BenchData::today().addYears(-1));
    w->DTP2->setDate(BenchData::today());
    return Bench::Step{nullptr, [w] { w->FillLastGoal(); }};
});

Frmmb* weekPlan(int tab)
{
    Frmmb* w = Bench::shown<Frmmb>();
    w->SSTab1->setCurrentIndex(tab);
    return w;
}

// The busy goal selected on the started tab and its tasks listed, as after a click on it.
void busyGoalShown(Frmmb* w)
{
    if (QTreeWidgetItem* row = ReportRows::rowOf(w->ListView1, kBusyGoal))
        w->ListView1->setCurrentItem(row);
    w->RwList(kBusyGoal);
}

Bench::Step weekPlanTab(int tab)
{
    Frmmb* w = weekPlan(tab);
    return {nullptr, [w] { w->UpdateMubiao(); }};
}

const bool planStarted = Bench::add("一周规划 已开始目标 tab", [] { return weekPlanTab(0); });
const bool planNotStarted = Bench::add("一周规划 未开始目标 tab", [] { return weekPlanTab(1); });
const bool planPending = Bench::add("一周规划 待安排目标 tab", [] { return weekPlanTab(2); });

const bool planTasks = Bench::add("一周规划 task list of a goal (1/40 of the tasks)", [] {
    Frmmb* w = weekPlan(0);
    return Bench::Step{nullptr, [w] { w->RwList(kBusyGoal); }};
});

const bool planDrop = Bench::add("一周规划 drop a task onto the third row (1/40 of the tasks)", [] {
    Frmmb* w = weekPlan(0);
    return Bench::Step{[w] {
                           busyGoalShown(w);
                           w->ListView2->setCurrentItem(w->ListView2->topLevelItem(0));
                       },
                       [w] { w->dropTask(2); }};
});

// Each repetition drops in another goal that was never ordered, so its every task gets its first number.
const bool planFirstDrop = Bench::add("一周规划 first drop in a goal never ordered (1/40 of the tasks)", [] {
    Frmmb* w = weekPlan(0);
    auto next = std::make_shared<int>(0);
    return Bench::Step{[w, next] {
                           // The generated goals are 1000 + role * 10 + 0..4; every one but the busy
                           // one, which the drop above has ordered.
                           int i = (*next)++ % 39;
                           i += i >= 1 ? 1 : 0;
                           w->RwList(1000 + (1 + i / 5) * 10 + i % 5);
                           w->ListView2->setCurrentItem(w->ListView2->topLevelItem(0));
                       },
                       [w] { w->dropTask(2); }};
});

const bool planRefresh = Bench::add("refresh of the week plan after one task save", [] {
    Frmmb* w = weekPlan(0);
    return Bench::Step{[w] { busyGoalShown(w); },
                       [] {
                           emit hub().tasksChanged();
                           QApplication::processEvents();
                       }};
});

} // namespace
