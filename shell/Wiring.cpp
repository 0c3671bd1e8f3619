#include "shell/Wiring.h"

#include "contacts/DlogSelContacter.h"
#include "contacts/Frmrj.h"
#include "finance/Frmcw.h"
#include "goals/DlogSM.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "journal/DlogCeyan.h"
#include "journal/DlogJRZ.h"
#include "journal/FrmToday.h"
#include "shell/FrmZazhi.h"
#include "shell/Frmzc.h"
#include "shell/MDIfrm.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/KlogAddNew.h"
#include "tasks/Frmrw.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

template <typename T> QWidget* page()
{
    return Windows::get<T>();
}

void bindPages()
{
    MDIfrm::pages() = {
        MDIfrm::Page(),  // 0 Frmmain, home window
        &page<Frmjs>,    // 1 Frmjs, roles and goals
        &page<Frmmb>,    // 2 Frmmb, week plan
        &page<Frmrw>,    // 3 Frmrw, task management
        &page<Frmcw>,    // 4 Frmcw, finance
        &page<Frmrj>,    // 5 Frmrj, contacts
        MDIfrm::Page(),  // 6 Frmff, knowledge base
        &page<Frmzc>,    // 7 settings page
        &page<FrmZazhi>, // 8 article reader
    };
}

void bindTasks()
{
    Routes::editTask = [](qint64 id, QWidget*) { Dlogmodrw::open(id, true); };
    Routes::pickContact = [](QLineEdit* box) {
        // The picker deletes itself when it closes.
        auto* picker = new DlogSelContacter(box->window());
        picker->setTarget(box);
        picker->exec();
    };
    Routes::addTaskQuick = [] { Windows::bringUp(Windows::get<KlogAddNew>()); };
    Routes::openTaskCard = nullptr;
}

void bindGoals()
{
    Routes::addMission = [](bool motto) { Windows::bringUp(new DlogSM(motto)); };
}

void bindModules()
{
    Routes::homeWindowVisible = nullptr;
    Routes::homeWindowTab = nullptr;
    Routes::showPlanByRole = nullptr;
    Routes::showPlanByDate = nullptr;
    Routes::setHomeDayLog = nullptr;
    Routes::addNote = nullptr;
    Routes::todayBarVisible = nullptr;
    Routes::showTodayBar = nullptr;
    Routes::closeTodayBar = nullptr;
}

void bindJournal()
{
    Routes::journalVisible = [] { return Windows::visible<FrmToday>(); };
    Routes::showJournal = [] { FrmToday::showDefault(); };
    Routes::showDayReview = nullptr;
    Routes::showLogWizard = [] { Windows::bringUp(Windows::get<DlogJRZ>()); };
    Routes::showSelfTestReview = [] { Windows::bringUp(Windows::get<DlogCeyan>()); };
}

} // namespace

namespace Wiring {

void bindAll()
{
    bindPages();
    bindTasks();
    bindGoals();
    bindModules();
    bindJournal();
    Routes::endProgram = [] { QCoreApplication::quit(); };
}

} // namespace Wiring
