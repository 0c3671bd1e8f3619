#include "ui/OtherWrites.h"

#include "platform/Db.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace OtherWrites {

namespace {
std::function<void(const Db::Changes&)>& announcement()
{
    static std::function<void(const Db::Changes&)> announce;
    return announce;
}
// A dialog that asks one thing and goes (a message box, a question, a file or a text asked for):
// the code waiting for its answer may hold rows of the lists a refill frees.
bool asks(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QInputDialog*>(w) ||
           qobject_cast<const QFileDialog*>(w) || qobject_cast<const QProgressDialog*>(w);
}

// Whether every event loop nested in the main one may refill: each runs a modal dialog of this
// program's own (a manager or an editor opened with exec(), which follows like any window), none a
// message box, a menu, a drag or a wait of the code. The dialogs are counted, as Qt names no loop's
// owner: a loop more than there are such dialogs open is something else's.
bool nestedLoopsFollow(int nested)
{
    if (nested <= 0)
        return true;
    if (QApplication::activePopupWidget() || asks(QApplication::activeModalWidget()))
        return false;
    int dialogs = 0;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isModal() || !qobject_cast<const QDialog*>(w))
            continue;
        if (asks(w))
            return false;
        ++dialogs;
    }
    return nested <= dialogs;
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
    // A look announces, and the refills it starts may wait on a message box: never a look inside one.
    static bool looking = false;
    // The main loop is level 1; tests step events without one (0).
    if (looking || !nestedLoopsFollow(QThread::currentThread()->loopLevel() - 1) || !Db::isOpen())
        return false;
    looking = true;
    const struct Done
    {
        ~Done() { looking = false; }
    } done;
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
    auto* app = qApp;
    if (!app)
        return;
    check(); // takes note of where the file stands
    QObject::connect(app, &QApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            check();
    });
    QObject::connect(app, &QApplication::focusWindowChanged, app, [](QWindow* window) {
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
