#include "ui/OtherWrites.h"

#include "platform/Db.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace OtherWrites {

namespace {
std::function<void(const Db::Changes&)>& announcement()
{
    static std::function<void(const Db::Changes&)> announce;
    return announce;
}
} // namespace

void setAnnouncement(std::function<void(const Db::Changes&)> announce)
{
    announcement() = std::move(announce);
}

bool touchesMoney(const Db::Changes& changes)
{
    return changes.touchesAny({"shouzhi", "shouzhitype", "zhanghao", "zhanghaotype", "yusuan", "zidong"});
}

bool touchesContacts(const Db::Changes& changes)
{
    return changes.touchesAny({"renji", "gxlb", "rjxx", "mybook"});
}

bool touchesStock(const Db::Changes& changes)
{
    // An account renamed elsewhere renames it in purchases and sales in the same commit.
    return changes.touchesAny({"spkc", "splb", "spsh", "spcg", "spxs", "gys", "kehu"});
}

bool touchesTasks(const Db::Changes& changes)
{
    return changes.touchesAny({"renwu", "rerenwu"});
}

bool touchesTaskCategories(const Db::Changes& changes)
{
    return changes.touches("rwtype");
}

bool touchesPlans(const Db::Changes& changes)
{
    return changes.touchesAny({"juese", "juesenote", "mubiao", "lmubiao", "remubiao", "mengxiang"});
}

bool touchesNotes(const Db::Changes& changes)
{
    return changes.touchesAny({"fangfa", "fftype", "file2mubiao", "news2mubiao"});
}

bool touchesJournal(const Db::Changes& changes)
{
    return changes.touchesAny({"tiwen", "huida"});
}

bool check()
{
    // The main loop is level 1; tests step events without one (0).
    if (QThread::currentThread()->loopLevel() > 1 || !Db::isOpen())
        return false;
    Db::Changes changes = Db::Changes::none();
    try {
        changes = Db::changesElsewhere();
    } catch (const DbError&) {
        return false; // the file is busy or unreadable now: the next look tries again, quietly
    }
    if (changes.any() && announcement())
        announcement()(changes);
    return changes.any();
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
