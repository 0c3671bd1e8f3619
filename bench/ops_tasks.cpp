// The task page: each list fill, the filter over every list, and the refresh after one save; the
// two plan overviews.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "platform/Db.h"
#include "tasks/FrmDate.h"
#include "tasks/FrmGuiHua.h"
#include "tasks/Frmrw.h"
#include "tasks/TaskStore.h"
#include "ui/RefreshHub.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

namespace {

// Selects tab 0 before handing the page out, so every step built on it starts from that tab.
Frmrw* page()
{
    Frmrw* w = Bench::shown<Frmrw>();
    w->SSTab1->setCurrentIndex(0);
    return w;
}

// Takes the list to fill as a member pointer, so one helper serves all fillers that accept a
// qint16. The page is made while the step is built, and the step itself holds only the filler
// call.
Bench::Step fill(void (Frmrw::*filler)(qint16))
{
    Frmrw* w = page();
    return {nullptr, [w, filler] { (w->*filler)(0); }};
}

// The review list of the last month, as the page opens it.
Bench::Step review(bool byCategory)
{
    Frmrw* w = page();
    return {
        [w, byCategory] {
            // Combo3 has to agree with the last argument of BackMission below: 1 by category, 0
            // otherwise.
            w->Combo3->setCurrentIndex(byCategory ? 1 : 0);
            // addMonths stops at the end of a shorter month: from 31 March the range starts on 28
            // or 29 February.
            w->DTPicker1->setDate(BenchData::today().addMonths(-1));
            w->DTPicker2->setDate(BenchData::today());
        },
        [w, byCategory] { w->BackMission(w->DTPicker1->date(), w->DTPicker2->date(), byCategory ? 1 : 0); }};
}

// The constants exist for their initialisers, which register the entries during static
// initialisation. Widgets need a running QApplication, so the page is made inside the lambda and
// not here.
const bool inbox = Bench::add("待整理 list fill", [] { return fill(&Frmrw::WaitRw); });
const bool schedule = Bench::add("日程表 list fill", [] { return fill(&Frmrw::CalRw); });
const bool delegated = Bench::add("委托 list fill", [] { return fill(&Frmrw::TrustRw); });
const bool todo = Bench::add("待办 list fill", [] { return fill(&Frmrw::WaitRunRw); });
const bool reference = Bench::add("参考 list fill", [] { return fill(&Frmrw::cankao); });
// FillXunhuanRW takes no argument and so cannot go through fill().
const bool recurring = Bench::add("循环 list fill", [] {
    Frmrw* w = page();
    return Bench::Step{nullptr, [w] { w->FillXunhuanRW(); }};
});
const bool reviewAll = Bench::add("回顾 list fill (last month)", [] { return review(false); });
const bool reviewCategory = Bench::add("回顾 by category (last month)", [] { return review(true); });

// setChecked signals a toggle only when the state changes, so tickAllChanged() is called directly
// to cover a box that is ticked already.
const bool search = Bench::add("筛选 with every list ticked", [] {
    Frmrw* w = page();
    return Bench::Step{[w] {
                           w->Check7->setChecked(true);
                           w->tickAllChanged();
                           w->Combo3->setCurrentIndex(0);
                       },
                       [w] { w->SearchRW(); }};
});

// Setting the title to itself is a write that leaves the title as it was, so the step can be
// repeated. processEvents() runs the work that the signal has queued before the step ends.
const bool refresh = Bench::add("refresh of the task page after one save", [] {
    Frmrw* w = page();
    return Bench::Step{nullptr, [w] {
                           Db::exec(QStringLiteral("update renwu set title=title where id=1"));
                           emit hub().tasksChanged();
                           QApplication::processEvents();
                       }};
});

const bool byDate = Bench::add("按时间查看规划 (two months)", [] {
    FrmDate* w = Bench::shown<FrmDate>();
    return Bench::Step{nullptr, [w] { w->fill(); }};
});
const bool byRole = Bench::add("按事务查看规划 (two months)", [] {
    FrmGuiHua* w = Bench::shown<FrmGuiHua>();
    return Bench::Step{nullptr, [w] { w->fill(); }};
});
// "不规定时间，显示所有事务": every task of every goal.
const bool byRoleAll = Bench::add("按事务查看规划 all goals", [] {
    // Check1 is ticked while the step is built, so only fill() is left for the step.
    FrmGuiHua* w = Bench::shown<FrmGuiHua>();
    w->Check1->setChecked(true);
    return Bench::Step{nullptr, [w] { w->fill(); }};
});

} // namespace
