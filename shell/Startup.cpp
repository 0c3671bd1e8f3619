#include "shell/Startup.h"

#include "platform/Db.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/SingleInstance.h"
#include "shell/AppState.h"

#include <QWidget>

namespace Startup {

const char* const AlreadyRunning = "程序已经在运行";

std::unique_ptr<SingleInstance> begin()
{
    auto lock = std::make_unique<SingleInstance>(ProgramFolder::path(), QStringLiteral(".quorvel_time.lock"));
    if (!lock->tryLock()) {
        msgInfo(QString::fromUtf8(AlreadyRunning));
        return nullptr;
    }
    resetAppState(ProgramFolder::path());
    if (!guarded([] { Db::open(appState().ConnString); }))
        return nullptr;
    return lock;
}

void showFirstWindow()
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Quorvel时间管理软件"));
    window->show();
}

} // namespace Startup
