// Gallery entries of tasks/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "tasks/DlogRicheng.h"
#include "tasks/DlogRwlb.h"
#include "tasks/DlogRwtype.h"
#include "tasks/Dlogmtime.h"
#include "tasks/Dlogweituo.h"
#include "tasks/FrmDate.h"
#include "tasks/FrmGTD.h"
#include "tasks/FrmGuiHua.h"
#include "tasks/Frmrw.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using V = QVariantMap;

// Inserts one task. `more` is taken by value, so the keys added here do not reach the caller's
// map, and q1, q2 and q3 can be passed again and again.
void task(const QString& title, int grop, V more = {})
{
    // Title and grop are inserted without a check, so they replace any such keys in `more`, while
    // weipai and rwtype are filled in only when absent. For example, a task given just a weipai
    // keeps that name and gets 其他 as its rwtype.
    more.insert(QStringLiteral("title"), title);
    more.insert(QStringLiteral("grop"), grop);
    if (!more.contains(QStringLiteral("weipai")))
        more.insert(QStringLiteral("weipai"), QStringLiteral("i"));
    if (!more.contains(QStringLiteral("rwtype")))
        more.insert(QStringLiteral("rwtype"), QStringLiteral("其他"));
    Seed::row(QStringLiteral("renwu"), more);
}

// Several tasks in every list, in every quadrant.
GALLERY_SEED([] {
    // The types that tasks below name in rwtype, apart from the default 其他, which this seed does
    // not insert. The third is a long name that no task here uses.
    Seed::row(QStringLiteral("rwtype"), {{QStringLiteral("rwtype"), QStringLiteral("工作")}});
    Seed::row(QStringLiteral("rwtype"), {{QStringLiteral("rwtype"), QStringLiteral("家庭")}});
    Seed::row(QStringLiteral("rwtype"),
              {{QStringLiteral("rwtype"), QStringLiteral("客户关系维护与售后跟进工作")}});
    // Shared pairs of the two quadrant flags. The pair with both at 0 has no name here; tasks that
    // pass neither flag leave both to the defaults of the table.
    const V q1{{QStringLiteral("zhongyao"), 1}, {QStringLiteral("jinpo"), 1}};
    const V q2{{QStringLiteral("zhongyao"), 1}, {QStringLiteral("jinpo"), 0}};
    const V q3{{QStringLiteral("zhongyao"), 0}, {QStringLiteral("jinpo"), 1}};
    task(QStringLiteral("整理上周的会议记录"), 0, q3);
    // Names of real length: a user writes whole sentences.
    task(QStringLiteral("整理第四季度全部客户的回访记录并写出改进建议"), 0, q1);
    // The dates are fixed and lie around 2026-12-13, the day that the seed in today.cpp treats as
    // today. Moving one means moving the others, or tasks would slip out of the lists they are
    // meant to fill.
    task(QStringLiteral("和设计部一起确认新版宣传册的封面和内页排版"), 5,
         V{{QStringLiteral("today"), QStringLiteral("2026-12-14")},
           {QStringLiteral("intime"), QStringLiteral("09:30:00")},
           {QStringLiteral("zhongyao"), 1},
           {QStringLiteral("rwtype"), QStringLiteral("工作")},
           {QStringLiteral("juese"), 1},
           {QStringLiteral("mubiao"), 1}});
    task(QStringLiteral("给年度优秀员工评选准备每位候选人的事迹材料"), 5,
         V{{QStringLiteral("today"), QStringLiteral("2026-12-16")},
           {QStringLiteral("rwtype"), QStringLiteral("工作")},
           {QStringLiteral("juese"), 1},
           {QStringLiteral("mubiao"), 1}});
    task(QStringLiteral("联系物业维修卫生间漏水的水管并约好上门时间"), 6, q3);
    task(QStringLiteral("想一想明年的学习计划"), 0, q2);
    task(QStringLiteral("给车做年检"), 0, q1);
    // Found by this title in the DlogModrw2 entry of taskedit.cpp.
    task(QStringLiteral("回复客户关于报价的邮件"), 2,
         V{{QStringLiteral("today"), QStringLiteral("2026-12-13")},
           {QStringLiteral("zhongyao"), 1},
           {QStringLiteral("jinpo"), 1},
           {QStringLiteral("rwtype"), QStringLiteral("工作")}});
    // Found by this title in three Dlogmodrw entries of taskedit.cpp, which would ask for task 0
    // if it were renamed only here.
    task(QStringLiteral("季度总结汇报"), 5,
         V{{QStringLiteral("today"), QStringLiteral("2026-12-15")},
           {QStringLiteral("intime"), QStringLiteral("14:30:00")},
           {QStringLiteral("zhongyao"), 1},
           {QStringLiteral("rwtype"), QStringLiteral("工作")},
           {QStringLiteral("juese"), 1},
           {QStringLiteral("mubiao"), 1}});
    task(QStringLiteral("陪孩子去图书馆"), 5,
         V{{QStringLiteral("today"), QStringLiteral("2026-12-19")},
           {QStringLiteral("rwtype"), QStringLiteral("家庭")}});
    task(QStringLiteral("准备年会节目"), 4,
         V{{QStringLiteral("weipai"), QStringLiteral("王小明")},
           {QStringLiteral("today"), QStringLiteral("2026-12-20")}});
    task(QStringLiteral("核对报销单"), 4, V{{QStringLiteral("weipai"), QStringLiteral("李娜")}});
    task(QStringLiteral("更换书房的台灯"), 6, V{{QStringLiteral("rwtype"), QStringLiteral("家庭")}});
    task(QStringLiteral("学习新的报表软件"), 6, q2);
    task(QStringLiteral("阅读《高效能人士的习惯》"), 3,
         V{{QStringLiteral("lastday"), QStringLiteral("2027-01-31")}});
    task(QStringLiteral("装修公司的联系方式"), 3);
    // The two rows with grop 7 carry a zhuangtai of 1 and 2, so the list has a row in each of
    // these states.
    task(QStringLiteral("提交项目周报"), 7,
         V{{QStringLiteral("zhuangtai"), 1},
           {QStringLiteral("today"), QStringLiteral("2026-12-11")},
           {QStringLiteral("rwtype"), QStringLiteral("工作")}});
    task(QStringLiteral("参加读书会"), 7,
         V{{QStringLiteral("zhuangtai"), 2}, {QStringLiteral("today"), QStringLiteral("2026-12-12")}});
    task(QStringLiteral("晨跑三公里"), 5,
         V{{QStringLiteral("type1"), 4}, {QStringLiteral("today"), QStringLiteral("2026-12-13")}});
    // For repeating tasks the date agrees with the rule text: 2026-12-14 is a Monday, as 周一 says,
    // and the next task has 5日 with 2027-01-05.
    task(QStringLiteral("每周例会"), 5,
         V{{QStringLiteral("type1"), 3},
           {QStringLiteral("xunhuan"), QStringLiteral("周一")},
           {QStringLiteral("today"), QStringLiteral("2026-12-14")}});
    task(QStringLiteral("缴纳房租"), 5,
         V{{QStringLiteral("type1"), 2},
           {QStringLiteral("xunhuan"), QStringLiteral("5日")},
           {QStringLiteral("today"), QStringLiteral("2027-01-05")}});
})

Frmrw* taskPage()
{
    // Brings the task page into the frame and returns the page itself, not the frame around it.
    Gallery::framePage(3);
    return Windows::find<Frmrw>();
}

// The task menu opened on row `row` of tab `tab`, and `entry` chosen: the window it opens.
template <typename T> QWidget* fromMenu(int tab, QAction* Frmrw::*entry, int row = 0)
{
    // The page is fetched afresh, so a caller needs no set-up of its own. The menu entry comes as
    // a pointer to a QAction member, which is applied to this page once the menu has been opened.
    Frmrw* page = taskPage();
    // The tab is brought forward before the row is measured, because visualItemRect gives a useful
    // rectangle only for a list that is laid out.
    Gallery::clickTab(page->SSTab1, tab);
    QTreeWidget* list = page->tabList(tab);
    // With too few rows no menu is opened, yet the entry is still triggered, and it then acts on
    // whatever the page has selected.
    if (list->topLevelItemCount() > row)
        page->openTaskMenu(list, list->visualItemRect(list->topLevelItem(row)).center());
    (page->*entry)->trigger();
    // T must be the window that the entry opens; it is looked up by type once the entry has been
    // triggered.
    return Windows::find<T>();
}

// The row of tab `tab` whose title is `title` (0 when none is).
int rowTitled(int tab, const QString& title)
{
    // Opens the task page itself, so it can be called before fromMenu. The row number holds as
    // long as the list is not refilled in another order in between.
    QTreeWidget* list = taskPage()->tabList(tab);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        for (int column = 0; column < list->columnCount(); ++column) {
            if (list->topLevelItem(row)->text(column) == title)
                return row;
        }
    }
    // The fallback is also a real row number, so a misspelt title quietly gives the first row.
    return 0;
}

// For windows that the gallery shows directly and not through a button or menu: the window is
// fetched by type and brought up.
template <typename T> QWidget* shown()
{
    T* w = Windows::get<T>();
    Windows::bringUp(w);
    return w;
}

// The variable exists for its initialiser, which runs during static initialisation and registers
// seven entries, Frmrw-tab0 to Frmrw-tab6. The value true has no use of its own.
const bool tabs = [] {
    for (int tab = 0; tab < 7; ++tab) {
        // The inner lambda runs only when the entry is opened, long after the loop has ended, so
        // it must capture `tab` by value.
        Gallery::addEntry(__FILE__, "Frmrw", qPrintable(QStringLiteral("Frmrw-tab%1").arg(tab)), [tab] {
            Frmrw* page = taskPage();
            Gallery::clickTab(page->SSTab1, tab);
            // The frame around the page is returned, so the picture shows the page in its place.
            return page->window();
        });
    }
    return true;
}();

} // namespace

GALLERY_ENTRY(FrmGTD, "FrmGTD", [] { return fromMenu<FrmGTD>(0, &Frmrw::xiangdao); })
GALLERY_ENTRY(DlogRicheng, "DlogRicheng", [] { return fromMenu<DlogRicheng>(0, &Frmrw::richeng); })
GALLERY_ENTRY(Dlogweituo, "Dlogweituo", [] { return fromMenu<Dlogweituo>(0, &Frmrw::weipai); })
// A title longer than its box.
GALLERY_ENTRY(Dlogweituo, "Dlogweituo-long", [] {
    // Looked up at the time the entry runs, since the row's place depends on how the list is
    // sorted. Tab 0 is used in both calls; a row number from one tab means nothing in another.
    const int row = rowTitled(0, QStringLiteral("整理第四季度全部客户的回访记录并写出改进建议"));
    return fromMenu<Dlogweituo>(0, &Frmrw::weipai, row);
})
GALLERY_ENTRY(DlogRwlb, "DlogRwlb", [] {
    taskPage()->Command5->click();
    return Windows::find<DlogRwlb>();
})
GALLERY_ENTRY(DlogRwtype, "DlogRwtype", [] {
    // The result is not needed; the page is opened so that the dialog appears over it.
    taskPage();
    return shown<DlogRwtype>();
})
GALLERY_ENTRY(Dlogmtime, "Dlogmtime", [] {
    taskPage();
    return shown<Dlogmtime>();
})

GALLERY_ENTRY(FrmDate, "FrmDate", [] {
    Routes::showPlanByDate();
    return Windows::find<FrmDate>();
})

GALLERY_ENTRY(FrmGuiHua, "FrmGuiHua", [] {
    Routes::showPlanByRole();
    return Windows::find<FrmGuiHua>();
})
