// Start-up, login and the reminder list.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "platform/Db.h"
#include "platform/Indexes.h"
#include "platform/Ini.h"
#include "platform/SingleInstance.h"
#include "shell/LoginStore.h"
#include "shell/MDIfrm.h"
#include "shell/ReminderService.h"
#include "shell/Startup.h"
#include "shell/frmlogin.h"
#include "ui/OtherWrites.h"

#include <QDir>
#include <QLineEdit>

namespace {

std::unique_ptr<SingleInstance> g_lock;

// Back to a program that has not started: no window, no connection, no lock.
void stopProgram()
{
    Windows::closeAll();
    QApplication::processEvents();
    Db::close();
    g_lock.reset();
}

void startProgram()
{
    g_lock = Startup::begin();
    Startup::showFirstWindow();
    QApplication::processEvents();
}

// The login window of a started program, its password typed, and yesterday as the last login
// (so the first-login duties run) with three key tasks marked.
frmlogin* loginReady()
{
    stopProgram();
    startProgram();
    Db::exec(QStringLiteral("update user set logindate=? where id=1"),
             {Db::dateValue(BenchData::today().addDays(-1))});
    Db::exec(QStringLiteral("update renwu set myday=1 where id in (1, 2, 3)"));
    frmlogin* login = Windows::get<frmlogin>();
    login->txtPassword->setText(ReadIni(QStringLiteral("option"), QStringLiteral("defaultpassword"),
                                        Bench::folder() + QStringLiteral("/comm.ini")));
    return login;
}

const bool stopAtEnd = Bench::onFinish(stopProgram);

const bool start = Bench::add("start to the login window", [] {
    return Bench::Step{stopProgram, startProgram};
});

// A file of an earlier build: the same rows without the indexes added since (here: none at all).
void dropIndexes()
{
    Db::open(QDir(Bench::folder()).filePath(QStringLiteral("mylive.jxq")));
    for (const Indexes::Statement& index : Indexes::delivered())
        Db::exec(QStringLiteral("drop index if exists ") + index.name);
    Db::close();
}

const bool olderFile = Bench::add("start on a file lacking the indexes (first open)", [] {
    return Bench::Step{[] {
                           stopProgram();
                           dropIndexes();
                       },
                       startProgram};
});

const bool afterIt = Bench::add("start on that file, the open after it", [] {
    return Bench::Step{stopProgram, startProgram};
});

const bool login = Bench::add("login to the main frame (first of the day)", [] {
    auto w = std::make_shared<frmlogin*>(nullptr);
    return Bench::Step{[w] { *w = loginReady(); },
                       [w] {
                           (*w)->Command1_Click();
                           QApplication::processEvents();
                       }};
});

// The part of the login that is the password hash alone.
const bool password = Bench::add("login password check (Argon2id)", [] {
    return Bench::Step{nullptr, [] { LoginStore::checkPassword(LoginStore::defaultPassword()); }};
});

// The two other parts of the login: the first-login duties and opening the main frame.
const bool duties = Bench::add("first-login duties", [] {
    return Bench::Step{[] {
                           Db::exec(QStringLiteral("update user set logindate=? where id=1"),
                                    {Db::dateValue(BenchData::today().addDays(-1))});
                           Db::exec(QStringLiteral("update renwu set myday=1 where id in (1, 2, 3)"));
                       },
                       [] { LoginStore::runFirstLoginDuties(BenchData::today()); }};
});

const bool frame = Bench::add("main frame open", [] {
    return Bench::Step{[] {
                           Windows::closeAll();
                           QApplication::processEvents();
                       },
                       [] {
                           MDIfrm::open();
                           QApplication::processEvents();
                       }};
});

const bool reminders = Bench::add("reminder rebuild", [] {
    return Bench::Step{nullptr, [] { ReminderService::instance().rebuild(); }};
});

// What both programs do every second and on activation: ask whether the other one wrote.
const bool otherWrites = Bench::add("other program's writes check (none)", [] {
    OtherWrites::check(); // takes note of where the file stands
    return Bench::Step{nullptr, [] { OtherWrites::check(); }};
});

} // namespace
