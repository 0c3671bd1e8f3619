// Gallery entries of today/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "platform/Db.h"
#include "shell/Frmzc.h"
#include "today/DlgPhotoDrm.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/TeamWindows.h"
#include "today/ToolBar.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using V = QVariantMap;

// The growth plan started ten days ago with two challenges met, a day log for today and two tasks
// closed today (the task lists themselves come from tasks.cpp).
GALLERY_SEED([] {
    // There is no where clause, so whatever rows chengzhang holds are all started on 2026-12-03,
    // ten days before the 2026-12-13 used as today in this seed.
    Db::change(QStringLiteral("update chengzhang set zhuangtai = 1, ksdate = '2026-12-03'"));
    // The two challenges are the first by paixu, with id settling ties, so the same two are marked
    // on each run.
    Db::change(QStringLiteral("update xiangdao set wancheng = 1 where id in (select id from xiangdao "
                              "where ltype = 'Talsk训练' order by paixu, id limit 2)"));
    Seed::row(QStringLiteral("fangfa"),
              {{QStringLiteral("title"), QStringLiteral("2026-12-13日志")},
               {QStringLiteral("content"), QStringLiteral("上午把报价邮件回了，下午准备季度总结的提纲。")},
               {QStringLiteral("ltype"), QStringLiteral("日志")},
               {QStringLiteral("addtime"), QStringLiteral("2026-12-13")}});
    // The two closed tasks differ only in title and zhuangtai, 1 and 2. The pairs hold char
    // pointers, hence the fromUtf8 below.
    for (const auto& [title, state] : {std::pair{"打印下周的会议资料", 1}, std::pair{"约牙医复诊", 2}}) {
        Seed::row(QStringLiteral("renwu"), {{QStringLiteral("title"), QString::fromUtf8(title)},
                                            {QStringLiteral("grop"), 5},
                                            {QStringLiteral("weipai"), QStringLiteral("i")},
                                            {QStringLiteral("zhuangtai"), state},
                                            {QStringLiteral("today"), QStringLiteral("2026-12-13")},
                                            {QStringLiteral("paytime"), 2700}});
    }
})

Frmmain* homePage(int tab = Frmmain::ScheduleTab)
{
    // Opens the home page and always clicks a tab, even the default one, so an entry does not
    // inherit the tab that an earlier one left open.
    Gallery::framePage(0);
    Frmmain* home = Windows::find<Frmmain>();
    Gallery::clickTab(home->SSTab1, tab);
    return home;
}

// Registers one entry for each tab during static initialisation. The loop includes DayLogTab, so
// the enum values from ScheduleTab up to it must be consecutive.
const bool tabs = [] {
    for (int tab = Frmmain::ScheduleTab; tab <= Frmmain::DayLogTab; ++tab) {
        Gallery::addEntry(__FILE__, "Frmmain", qPrintable(QStringLiteral("Frmmain-tab%1").arg(tab)),
                          [tab] { return homePage(tab)->window(); });
    }
    return true;
}();

// The growth plan panel on each of its tabs (motto, challenges, mission).
const bool growthTabs = [] {
    // SSTab2 is a second set of tabs inside the home page, so these entries keep the default outer
    // tab and change only the inner one.
    for (int tab = 0; tab < 3; ++tab) {
        Gallery::addEntry(__FILE__, "Frmmain", qPrintable(QStringLiteral("Frmmain-growth%1").arg(tab)),
                          [tab] {
                              Frmmain* home = homePage();
                              Gallery::clickTab(home->SSTab2, tab);
                              return home->window();
                          });
    }
    return true;
}();

// A card as 桌面显示 opens it on the first row of today's schedule, already slid into place.
Frmts2* cardOfFirstTask()
{
    Frmmain* home = homePage();
    QTreeWidget* list = home->ListView1;
    // zuomian() works from the highlighted row. With an empty schedule nothing is highlighted
    // here, and the search below may then find no card.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    home->zuomian();
    Frmts2* card = nullptr;
    // The card is a top-level window, so it is found by type among all of them; if several are
    // open, the last one listed is taken.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* c = qobject_cast<Frmts2*>(w))
            card = c;
    }
    if (card) {
        // The slide is played by hand instead of waiting for the timer. The loop ends only when
        // slideStep() stops Timer1, so a change there that leaves the timer running would hang the
        // gallery.
        while (card->Timer1->isActive())
            card->slideStep();
    }
    // Null when no card was opened, which is why the running entry below tests it.
    return card;
}

} // namespace

GALLERY_PART(UserControl1, "shown inside Frmmain (the month calendar)")
GALLERY_ENTRY(Frmts2, "Frmts2", [] { return cardOfFirstTask(); })
GALLERY_ENTRY(Frmts2, "Frmts2-running", [] {
    Frmts2* card = cardOfFirstTask();
    if (card) {
        // Starts the card as its button does; 75 ticks are then played at once, so it shows
        // elapsed time without a real wait.
        card->Command1_Click();
        for (int i = 0; i < 75; ++i)
            card->tick();
    }
    return card;
})
GALLERY_ENTRY(ToolBar, "ToolBar", [] {
    Routes::showTodayBar();
    return Windows::find<ToolBar>();
})
GALLERY_ENTRY(DlogGeYan, "DlogGeYan", [] {
    homePage()->Command10->click();
    return Windows::find<DlogGeYan>();
})
GALLERY_ENTRY(FrmAddXiangdao, "FrmAddXiangdao", [] {
    Gallery::framePage(7);
    // The button belongs to the page opened just before, which therefore has to be in the frame
    // already.
    Windows::find<Frmzc>()->Command7->click();
    return Windows::find<FrmAddXiangdao>();
})
GALLERY_ENTRY(DlgPhotoDrm, "DlgPhotoDrm", [] {
    homePage();
    auto* dialog = Windows::get<DlgPhotoDrm>();
    Windows::bringUp(dialog);
    return dialog;
})
GALLERY_ENTRY(FrmTeam, "FrmTeam", [] {
    homePage()->Command15->click();
    return Windows::find<FrmTeam>();
})
GALLERY_ENTRY(DlogNetLogin, "DlogNetLogin", [] {
    // The home page is the parent, so the login window goes with it if it is not closed first;
    // closing it frees it at once.
    auto* login = new DlogNetLogin(homePage());
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    return login;
})
GALLERY_ENTRY(DlogNetDownRenwu, "DlogNetDownRenwu", [] {
    homePage();
    auto* w = Windows::get<DlogNetDownRenwu>();
    Windows::bringUp(w);
    return w;
})
