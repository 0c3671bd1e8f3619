/*
 * Stores lambdas and function pointers in the slots of Routes, MDIfrm::pages() and OtherWrites, so
 * that callers can open, query or refresh windows without including their classes. bindAll() runs
 * one bind function per area and has to come before the first use of a route; Startup::begin()
 * calls it ahead of opening the database. Most slots load their window through Windows::get when
 * called, while those that only ask about a window or close it use Windows::find or
 * Windows::visible.
 */
#include "shell/Wiring.h"

#include "contacts/DlogSelContacter.h"
#include "contacts/Frmrj.h"
#include "finance/Frmcw.h"
#include "goals/DlogSM.h"
#include "goals/Dlogmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "journal/DlogCeyan.h"
#include "journal/DlogDayInfo.h"
#include "journal/DlogJRZ.h"
#include "journal/FrmToday.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/Frmff.h"
#include "knowledge/KlogAddFF.h"
#include "shell/FrmPG.h"
#include "shell/FrmZazhi.h"
#include "shell/Frmzc.h"
#include "shell/MDIfrm.h"
#include "stock/TradeStore.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/KlogAddNew.h"
#include "tasks/FrmDate.h"
#include "tasks/FrmGuiHua.h"
#include "tasks/Frmrw.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/ToolBar.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Each instantiation is a plain function of one common type, so its address fits the page table.
// The window is fetched when the entry is called, not while the table is filled.
template <typename T> QWidget* page()
{
    return Windows::get<T>();
}

void bindPages()
{
    // The position in this list is the page number that myicon::pageOfModule() returns, so the two
    // must change together. Tray module 6 (finance), for instance, maps to 4 and has to find Frmcw
    // there.
    MDIfrm::pages() = {
        &page<Frmmain>,  // 0 Frmmain, home window
        &page<Frmjs>,    // 1 Frmjs, roles and goals
        &page<Frmmb>,    // 2 Frmmb, week plan
        &page<Frmrw>,    // 3 Frmrw, task management
        &page<Frmcw>,    // 4 Frmcw, finance
        &page<Frmrj>,    // 5 Frmrj, contacts
        &page<Frmff>,    // 6 Frmff, knowledge base
        &page<Frmzc>,    // 7 settings page
        &page<FrmZazhi>, // 8 article reader
    };
}

void bindTasks()
{
    // The widget argument of the route is accepted but not used.
    Routes::editTask = [](qint64 id, QWidget*) { Dlogmodrw::open(id, true); };
    Routes::pickContact = [](QLineEdit* box) {
        // The picker deletes itself when it closes.
        auto* picker = new DlogSelContacter(box->window());
        // The target has to be set first, since exec() returns only when the picker has closed.
        // The picker must not be touched after that.
        picker->setTarget(box);
        picker->exec();
    };
    Routes::addTaskQuick = [] { Windows::bringUp(Windows::get<KlogAddNew>()); };
    Routes::openTaskCard = [](qint64 id) { Frmts2::open(id); };
    // Unlike openTaskCard, this hands the card back to the caller and covers several tasks at
    // once: they come in the list, and the single id is passed as 0.
    Routes::reminderCard = [](QList<qint64> ids) { return Frmts2::create(0, ids); };
}

void bindToday()
{
    Routes::homeWindowVisible = [] { return Windows::visible<Frmmain>(); };
    // Uses find, so that asking for the tab does not load the home window; the answer is 0 while
    // it is not loaded.
    Routes::homeWindowTab = [] {
        Frmmain* home = Windows::find<Frmmain>();
        return home ? home->currentTab() : 0;
    };
    // False when the home window is not loaded or when setDayLogText() itself answers false; the
    // && keeps a null pointer from being followed.
    Routes::setHomeDayLog = [](const QString& text) {
        Frmmain* home = Windows::find<Frmmain>();
        return home && home->setDayLogText(text);
    };
    Routes::todayBarVisible = [] { return Windows::visible<ToolBar>(); };
    Routes::showTodayBar = [] {
        // A bar already on screen is left as it is and not brought up again.
        if (!Windows::visible<ToolBar>())
            Windows::bringUp(Windows::get<ToolBar>());
    };
    Routes::closeTodayBar = [] {
        if (ToolBar* bar = Windows::find<ToolBar>())
            bar->close();
    };
    Routes::showGuide = [](qint64 id) { FrmPG::showGuide(id); };
}

void bindGoals()
{
    // Makes a new dialog on each call instead of taking the shared instance, because the motto
    // flag is a constructor argument.
    Routes::addMission = [](bool motto) { Windows::bringUp(new DlogSM(motto)); };
}

void bindJournal()
{
    Routes::journalVisible = [] { return Windows::visible<FrmToday>(); };
    Routes::showJournal = [] { FrmToday::showDefault(); };
    Routes::journalWindow = []() -> QWidget* { return Windows::get<FrmToday>(); };
    Routes::showDayReview = [](const QDate& day) { DlogDayInfo::showDay(day); };
    Routes::showLogWizard = [] { Windows::bringUp(Windows::get<DlogJRZ>()); };
    Routes::showSelfTestReview = [] { Windows::bringUp(Windows::get<DlogCeyan>()); };
}

void bindKnowledge()
{
    Routes::addNote = [] { Windows::bringUp(Windows::get<KlogAddFF>()); };
    Routes::addNoteForGoal = [](qint64 goalId) { Dlogaddff::open(goalId); };
    Routes::editNote = [](qint64 noteId, qint64 goalId) { Dlogmodff::open(noteId, goalId); };
    Routes::showPlanByDate = [] { Windows::bringUp(Windows::get<FrmDate>()); };
    Routes::showPlanByRole = [] { Windows::bringUp(Windows::get<FrmGuiHua>()); };
    // A tree note's node handed to the add-goal dialog as the goal's name.
    Routes::addGoal = [](const QString& title) {
        // Only a null title leaves the name box alone. An empty title that is not null passes the
        // test and clears the box.
        auto* dialog = Windows::get<Dlogmb>();
        Windows::bringUp(dialog);
        dialog->SourceTag = QStringLiteral("DT");
        if (!title.isNull())
            dialog->form->Text1->setText(title);
    };
}

// quorvel_stock writes balances, money records and categories; another session on the file, or
// another tool, may write anything this program shows. Each kind is announced as a change of
// unknown rows: plans and notes first, so the task lists that name them read them afresh.
void bindOtherProgram()
{
    // The tests are independent, so one batch can announce several kinds: a batch touching notes
    // and tasks emits notesChanged, then tasksChanged. Directly connected slots run inside each
    // emit, which is why the order of the blocks decides who reads first.
    OtherWrites::setAnnouncement([](const Db::Changes& changes) {
        if (OtherWrites::touchesPlans(changes))
            emit hub().goalsChanged({GoalChange::Elsewhere});
        if (OtherWrites::touchesNotes(changes))
            emit hub().notesChanged({NoteChange::Elsewhere});
        if (OtherWrites::touchesTaskCategories(changes))
            emit hub().categoriesChanged();
        if (OtherWrites::touchesTasks(changes))
            emit hub().tasksChanged();
        if (OtherWrites::touchesMoney(changes))
            emit hub().moneyChanged();
        if (OtherWrites::touchesContacts(changes))
            emit hub().contactsChanged();
        if (OtherWrites::touchesJournal(changes))
            emit hub().journalChanged();
    });
}

} // namespace

namespace Wiring {

// Routes and pages are set by plain assignment, so a further call replaces whatever a slot held
// before.
void bindAll()
{
    bindPages();
    bindTasks();
    bindGoals();
    bindToday();
    bindJournal();
    bindKnowledge();
    bindOtherProgram();
    TradeStore::followAccountRenames(); // the stock program's rows name accounts too
    Routes::endProgram = [] { QCoreApplication::quit(); };
}

} // namespace Wiring
