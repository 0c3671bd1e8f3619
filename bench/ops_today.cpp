// The home page: its four day lists, the schedule of every day, a day click, a month change with
// its counts, a key mark, and the refresh after one save.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "platform/Db.h"
#include "today/FrmAddXiangdao.h"
#include "today/Frmmain.h"
#include "today/UserControl1.h"
#include "ui/RefreshHub.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include <memory>

namespace {

Frmmain* home()
{
    Frmmain* w = Bench::shown<Frmmain>();
    w->Check1->setChecked(false);
    return w;
}

Bench::Step fill(void (Frmmain::*filler)())
{
    Frmmain* w = home();
    return {nullptr, [w, filler] { (w->*filler)(); }};
}

const bool schedule = Bench::add("今日日程表 list fill", [] { return fill(&Frmmain::TodayMission); });
const bool todo = Bench::add("首页待办 list fill", [] { return fill(&Frmmain::GetWaitMission); });
const bool delegated = Bench::add("首页委托 list fill", [] { return fill(&Frmmain::FillTrust); });
const bool closed = Bench::add("本日回顾 list fill", [] { return fill(&Frmmain::GetBankMission); });

const bool everyDay = Bench::add("日程表 of every day (显示所有日期)", [] {
    Frmmain* w = home();
    return Bench::Step{[w] { w->Check1->setChecked(true); }, [w] { w->TodayMission(); }};
});

const bool dayClick = Bench::add("day click on the calendar", [] {
    Frmmain* w = home();
    return Bench::Step{nullptr, [w] { w->DateClick(); }};
});

// From the month before to today's month: the grid, its texts and the month's task counts.
const bool monthChange = Bench::add("month change with its counts", [] {
    Frmmain* w = home();
    const int month = BenchData::today().month() - 1;
    return Bench::Step{[w, month] { w->MonthView1->Combo1->setCurrentIndex(month == 0 ? 11 : month - 1); },
                       [w, month] { w->MonthView1->Combo1->setCurrentIndex(month); }};
});

// 第一要事 on one of the first two tasks of today's schedule in turn: the mark leaves the other one,
// and the schedule and to-do lists are read again.
const bool keyMark = Bench::add("今日要事 (第一要事) on a scheduled task", [] {
    Frmmain* w = home();
    auto turn = std::make_shared<int>(0);
    return Bench::Step{[w, turn] {
                           QTreeWidget* list = w->ListView1;
                           if (list->topLevelItemCount() > 1)
                               list->setCurrentItem(list->topLevelItem(++*turn % 2));
                       },
                       [w] { w->setKeyTask(1); }};
});

const bool content = Bench::add("首页内容管理 list", [] {
    FrmAddXiangdao* w = Bench::shown<FrmAddXiangdao>();
    return Bench::Step{nullptr, [w] { w->FillGuideList(); }};
});

const bool refresh = Bench::add("refresh of the home page after one save", [] {
    Frmmain* w = home();
    return Bench::Step{nullptr, [w] {
                           Db::exec(QStringLiteral("update renwu set title=title where id=1"));
                           emit hub().tasksChanged();
                           QApplication::processEvents();
                       }};
});

} // namespace
