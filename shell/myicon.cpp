/*
 * Keeps the program reachable from the notification area while the main frame is closed. Two
 * one-second timers pass their ticks to ReminderService, and the menu entries that open windows go
 * through passwordGate() first. The module entries then open the main frame, which unloads this
 * window, while the others call a route. The Exiting flag tells closeEvent() whether the whole
 * program is ending or only this window is going.
 */
#include "shell/myicon.h"
#include "ui/Routes.h"

#include "taskedit/KlogAddNew.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Tray.h"
#include "shell/DlogPassWord.h"
#include "shell/LoginStore.h"
#include "shell/MDIfrm.h"
#include "shell/ReminderService.h"
#include "ui/Windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTimer>

const char* const myicon::WrongPassword = "密码错误！";

namespace {
const char* const Caption = "Quorvel时间管理软件";
}

myicon::myicon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("myicon"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowIcon(MDIfrm::programIcon());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [] { ReminderService::instance().reminderTick(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, [] { ReminderService::instance().journalTick(); });

    auto action = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    sys = new QMenu(QStringLiteral("系统菜单"), this);
    sys->setObjectName(QStringLiteral("sys"));
    showMenu = sys->addMenu(QStringLiteral("显示"));
    showMenu->setObjectName(QStringLiteral("show"));
    anpai = action(showMenu, "anpai", QStringLiteral("今日安排"));
    juese = action(showMenu, "juese", QStringLiteral("角色目标"));
    yizhou = action(showMenu, "yizhou", QStringLiteral("一周规划"));
    renwu = action(showMenu, "renwu", QStringLiteral("任务管理"));
    renji = action(showMenu, "renji", QStringLiteral("人际关系"));
    caiwu = action(showMenu, "caiwu", QStringLiteral("财务管理"));
    zsgl = action(showMenu, "zsgl", QStringLiteral("知识管理"));
    ge1 = separator(sys, "ge1");
    newadd = sys->addMenu(QStringLiteral("新建"));
    newadd->setObjectName(QStringLiteral("newadd"));
    addrenwu = action(newadd, "addrenwu", QStringLiteral("新建任务"));
    zhishi = action(newadd, "zhishi", QStringLiteral("新建知识"));
    fenge2 = separator(sys, "fenge2");
    exit = action(sys, "exit", QStringLiteral("关闭"));
    jinri = action(sys, "jinri", QStringLiteral("今日"));
    renwuban = action(sys, "renwuban", QStringLiteral("任务"));
    net = action(sys, "net", QStringLiteral("网络"));
    fenge3 = separator(sys, "fenge3");
    showhidn = action(sys, "showhidn", QStringLiteral("隐藏"));

    // The position in this list plus one is the module number: yizhou stands at index 2, so it
    // calls ShowFromTray(3), which shows page 2. A new entry in the middle would shift all those
    // after it.
    const QList<QAction*> modules{anpai, juese, yizhou, renwu, renji, caiwu, zsgl};
    for (int i = 0; i < modules.size(); ++i)
        connect(modules[i], &QAction::triggered, this, [this, i] { ShowFromTray(i + 1); });
    // The route is read when the entry is clicked, not when the menu is built, so a later binding
    // takes effect.
    connect(addrenwu, &QAction::triggered, this, [this] { openEntry(Routes::addTaskQuick); });
    connect(zhishi, &QAction::triggered, this, [this] { openEntry(Routes::addNote); });
    connect(jinri, &QAction::triggered, this, [this] { openEntry(Routes::showJournal); });
    connect(renwuban, &QAction::triggered, this, [this] {
        // Tested ahead of openEntry(), so that no password is asked for when the bar is already
        // showing.
        if (Routes::todayBarVisible())
            return;
        openEntry(Routes::showTodayBar);
    });
    connect(exit, &QAction::triggered, this, &myicon::exitProgram);
    connect(showhidn, &QAction::triggered, sys, &QMenu::hide);

    // Loading.
    Exiting = false;
    // Without a notification area the window still loads and its timers still run; only the icon
    // is left out.
    if (Tray::instance().available())
        Tray::instance().show(windowIcon(), QString::fromUtf8(Caption), sys);
    Timer1->start(1000);
    Timer2->start(1000);
    OutTime();
}

myicon* myicon::loadTray()
{
    return Windows::get<myicon>();
}

void myicon::unloadTray()
{
    if (myicon* tray = Windows::find<myicon>())
        MDIfrm::unload(tray);
}

void myicon::OutTime()
{
    guarded([] { ReminderService::instance().rebuild(); });
}

int myicon::pageOfModule(int n)
{
    // The menu lists contacts before finance; the strip the other way round.
    static const int pages[] = {-1, 0, 1, 2, 3, 5, 4, 6};
    // Slot 0 is padding that lets n index the table directly. Contacts, module 5, gives 5 and
    // finance, module 6, gives 4; anything outside 1 to 7 gives -1, which ShowFromTray() turns
    // away.
    return n >= 1 && n <= 7 ? pages[n] : -1;
}

// Lets an entry pass only on a clear yes. If the flag or the stored password cannot be read, the
// answer is false, just as for a cancelled prompt or a wrong password.
bool myicon::passwordGate()
{
    bool ask = false;
    if (!guarded([&] { ask = LoginStore::askPasswordOnRestore(); }))
        return false;
    if (!ask)
        return true;
    EnteredPassword.clear();
    {
        // The block destroys the prompt before the password is checked, so its text is copied out
        // first.
        DlogPassWord prompt;
        prompt.exec();
        EnteredPassword = prompt.EnteredPassword;
    }
    // An empty answer counts as cancelling and brings no message.
    if (EnteredPassword.isEmpty())
        return false;
    bool right = false;
    if (!guarded([&] { right = LoginStore::checkPassword(EnteredPassword); }))
        return false;
    if (!right) {
        msgInfo(QString::fromUtf8(WrongPassword));
        return false;
    }
    return true;
}

void myicon::openEntry(const Route<void()>& entry)
{
    if (!passwordGate())
        return;
    entry();
}

void myicon::ShowFromTray(int n)
{
    // Kept in a local because MDIfrm::open() unloads this window; the lines after it use only
    // locals.
    const int page = pageOfModule(n);
    // The page is tested first, so an unknown module number never brings up the prompt.
    if (page < 0 || !passwordGate())
        return;
    if (Routes::todayBarVisible())
        Routes::closeTodayBar();
    // The frame's opening unloads this window: the icon goes and the frame's timers take over.
    MDIfrm* frame = MDIfrm::open();
    // The strip keeps marking the home button.
    frame->showPage(page);
}

void myicon::exitProgram()
{
    // Has to be set before the unload, since closeEvent() chooses its branch by this flag. If a
    // window refuses, it is reset, so that a later ordinary close does not end the program.
    Exiting = true;
    Tray::instance().hide();
    if (!MDIfrm::unload(this)) {
        // A window refused to close: the program goes on in the tray.
        Exiting = false;
        if (Tray::instance().available())
            Tray::instance().show(windowIcon(), QString::fromUtf8(Caption), sys);
    }
}

void myicon::closeEvent(QCloseEvent* event)
{
    // The other windows go first, and a refusal by one of them cancels this close while the timers
    // are still running, so reminders carry on. Only when all have closed are the timers stopped
    // and the program ended.
    if (Exiting) {
        // Every window's own closing work runs (the journal keeps its answer, task cards their time).
        if (!MDIfrm::unloadEveryWindow(this)) {
            event->ignore();
            return;
        }
        Timer1->stop();
        Timer2->stop();
        event->accept();
        Routes::endProgram();
        return;
    }
    // Ordinary unloading, as when the frame opens: the icon and timers stop here, but the program
    // goes on.
    Tray::instance().hide();
    Timer1->stop();
    Timer2->stop();
    event->accept();
}
