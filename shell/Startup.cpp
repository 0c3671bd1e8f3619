#include "shell/Startup.h"
#include "shell/Wiring.h"

#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "platform/Guarded.h"
#include "platform/Indexes.h"
#include "platform/Seams.h"
#include "platform/SingleInstance.h"
#include "shell/frmlogin.h"
#include "ui/AppState.h"
#include "ui/Windows.h"

#include <QApplication>

namespace Startup {

const char* const AlreadyRunning = "程序已经在运行";

std::unique_ptr<SingleInstance> begin()
{
    auto lock = std::make_unique<SingleInstance>(ProgramFolder::path(), QStringLiteral(".quorvel_time.lock"));
    switch (lock->lock()) {
    case SingleInstance::Outcome::Held:
        break;
    case SingleInstance::Outcome::Running:
        msgInfo(QString::fromUtf8(AlreadyRunning));
        return nullptr;
    case SingleInstance::Outcome::NotWritable:
        msgInfo(lock->notWritableText());
        return nullptr;
    }
    Wiring::bindAll();
    resetAppState(ProgramFolder::path());
    if (!guarded([] { DeliveredFiles::openDatabase(ProgramFolder::path()); }))
        return nullptr;
    Indexes::atOpen();
    return lock;
}

void showFirstWindow()
{
    // The program lives on in the tray with no window shown; it ends by itself only where the
    // login window is closed without a login or the tray menu ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    Windows::get<frmlogin>()->show();
}

} // namespace Startup
