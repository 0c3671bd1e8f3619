// The journal windows: each list fill, the day reviews, the self-test review and the weekly statistics.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "journal/DlogCeyan.h"
#include "journal/DlogDayInfo.h"
#include "journal/DlogJRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmHG.h"
#include "journal/FrmToday.h"
#include "journal/renwu_tongji.h"

#include <QDateEdit>

namespace {

// Shows the window once, when the operation is made and outside the timing; the step then calls
// the filler on that same window in every repetition, so later ones refill a list already filled.
template <typename T> Bench::Step fill(void (T::*filler)())
{
    T* w = Bench::shown<T>();
    return {nullptr, [w, filler] { (w->*filler)(); }};
}

// Initialising the constant registers the operation before main runs; the window is created only
// inside the lambda, since widgets need a QApplication first.
const bool guides =
    Bench::add("晨间日志 guide list with today's answers", [] { return fill(&FrmToday::FillLv1); });
const bool headings = Bench::add("日志向导 heading list", [] { return fill(&DlogJRZ::FillHeadings); });
const bool selfTest = Bench::add("自测回顾 newest three runs", [] { return fill(&DlogCeyan::TableHead); });
const bool selfTestBack = Bench::add("自测回顾 向前比较", [] {
    DlogCeyan* w = Bench::shown<DlogCeyan>();
    // The untimed TableHead resets the table before each click, so no repetition starts from where
    // the previous click left it.
    return Bench::Step{[w] { w->TableHead(); }, [w] { w->Command1_Click(); }};
});
const bool items = Bench::add("题目管理 item list", [] { return fill(&FrmAddCeshi::Fillceshi); });

const bool week = Bench::add("一周任务统计 (this week)", [] { return fill(&renwu_tongji::Command1_Click); });
const bool year = Bench::add("一周任务统计 over a year", [] {
    renwu_tongji* w = Bench::shown<renwu_tongji>();
    // The range is set untimed, keeping anything the date changes set off out of the figure.
    return Bench::Step{[w] {
                           w->DTP1->setDate(BenchData::today().addYears(-1));
                           w->DTP2->setDate(BenchData::today());
                       },
                       [w] { w->Command1_Click(); }};
});

const bool dayReview = Bench::add("回顾 day review, all three tabs", [] {
    DlogDayInfo* w = DlogDayInfo::showDay(BenchData::today());
    // Called directly because setting an unchanged date would emit no signal.
    return Bench::Step{nullptr, [w] { w->DTPicker1_Change(); }};
});
const bool dailyReview = Bench::add("每日回顾 day refill", [] {
    FrmHG* w = Bench::shown<FrmHG>();
    // The three fills count as one repetition, so time and statements are their sums.
    return Bench::Step{nullptr, [w] {
                           w->FillMorningNotes();
                           w->FillDayLog();
                           w->FillClosedTasks();
                       }};
});

} // namespace
