#include "ui/OtherWrites.h"

#include "platform/Db.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace OtherWrites {

namespace {
std::function<void()>& announcement()
{
    static std::function<void()> announce;
    return announce;
}
} // namespace

void setAnnouncement(std::function<void()> announce)
{
    announcement() = std::move(announce);
}

bool check()
{
    // The main loop is level 1; tests step events without one (0).
    if (QThread::currentThread()->loopLevel() > 1 || !Db::isOpen())
        return false;
    bool changed = false;
    try {
        changed = Db::changedElsewhere();
    } catch (const DbError&) {
        return false; // the file is busy or unreadable now: the next look tries again, quietly
    }
    if (changed && announcement())
        announcement()();
    return changed;
}

void watch()
{
    auto* app = qGuiApp;
    if (!app)
        return;
    check(); // takes note of where the file stands
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            check();
    });
    QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [](QWindow* window) {
        if (window)
            check();
    });
    auto* timer = new QTimer(app);
    timer->setObjectName(QStringLiteral("otherWritesTimer"));
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, app, [] { check(); });
    timer->start();
}

} // namespace OtherWrites
