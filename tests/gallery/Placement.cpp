// quorvel_gallery --place [folder or folder-name ...]
//
// Where windows open under a real window manager (tests/gallery/placement.sh starts a virtual X
// server, openbox and a panel that reserves one edge): every gallery entry is opened twice, with the
// program's frame in the work area's top-left and in its bottom-right corner, and every titled
// window then on the screen must have its real frame (title bar included, as the window manager
// drew it) inside the work area, and every one but the main frame must be owned by a shown window
// of the program (WM_TRANSIENT_FOR), so it stays above the main frame brought to the front. Dialogs
// Qt would centre must sit centred over their opener. A few ways in the entries do not take are
// walked as well: a window that grows, a window opened from the tray with the frame hidden, cards
// fired together, a message box beside a window kept on top.

#include "Gallery.h"

#include "contacts/Dlogaddrjxx.h"
#include "goals/Dlogmb.h"
#include "goals/Frmaddjuese.h"
#include "goals/Frmjs.h"
#include "journal/DlogCeshi.h"
#include "journal/DlogCeyan.h"
#include "journal/FrmToday.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/FrmDaotu.h"
#include "knowledge/Frmff.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "shell/MDIfrm.h"
#include "shell/ShellHarness.h"
#include "stock/MDIForm1.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "ui/DialogPlace.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <xcb/xcb.h>

#include <cstdlib>

namespace Gallery {

namespace {

// The window's real frame in screen coordinates, as the X server and the window manager know it:
// the client window's place translated to the root window, grown by _NET_FRAME_EXTENTS. Empty when
// the window manager has not framed the window (yet).
QRect x11Frame(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle())
        return {};
    xcb_connection_t* c = x11->connection();
    const auto window = xcb_window_t(w->winId());
    static const xcb_atom_t extentsAtom = [c] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_NONE);
        free(r);
        return atom;
    }();
    xcb_get_property_reply_t* prop = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins extents;
    const bool have = prop && xcb_get_property_value_length(prop) == 16;
    if (have) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(prop));
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(prop);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen->root, 0, 0), nullptr);
    QRect frame;
    if (have && geometry && at && !extents.isNull())
        frame = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height).marginsAdded(extents);
    free(geometry);
    free(at);
    return frame;
}

// The window `w` is transient for (its owner), as the X server holds it: 0 for none.
xcb_window_t x11Owner(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle())
        return 0;
    xcb_connection_t* c = x11->connection();
    xcb_get_property_reply_t* prop = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    xcb_window_t owner = 0;
    if (prop && xcb_get_property_value_length(prop) == 4)
        owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(prop));
    free(prop);
    return owner;
}

// The program's window shown on the screen whose X window is `id`, or null.
QWidget* shownWindow(xcb_window_t id)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (id != 0 && w->isVisible() && w->windowHandle() && xcb_window_t(w->winId()) == id)
            return w;
    }
    return nullptr;
}

// Whether `owner` stands above `w` through `w`'s owners, as the X server holds them.
bool ownedBy(QWidget* w, const QWidget* owner)
{
    QWidget* o = shownWindow(x11Owner(w));
    for (int depth = 0; o && depth < 20; ++depth, o = shownWindow(x11Owner(o))) {
        if (o == owner)
            return true;
    }
    return false;
}

// The program's windows as the window manager stacks them, the bottom one first.
QList<xcb_window_t> stackingOrder()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QList<xcb_window_t> order;
    if (!x11)
        return order;
    xcb_connection_t* c = x11->connection();
    static const xcb_atom_t stackingAtom = [c] {
        const char name[] = "_NET_CLIENT_LIST_STACKING";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_NONE);
        free(r);
        return atom;
    }();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_property_reply_t* prop = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, stackingAtom, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (prop) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(prop));
        for (int i = 0; i < xcb_get_property_value_length(prop) / 4; ++i)
            order << ids[i];
    }
    free(prop);
    return order;
}

// The windows that stand on their own: the main frames.
bool mainFrame(const QWidget* w)
{
    return w->inherits("MDIfrm") || w->inherits("MDIForm1");
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool titled(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
           !(w->windowFlags() & Qt::FramelessWindowHint);
}

QList<QWidget*> titledWindows()
{
    QList<QWidget*> all;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (titled(w))
            all << w;
    }
    return all;
}

// Waits until the window manager has framed every titled window and left them where they are.
bool settleFrames()
{
    QElapsedTimer clock;
    clock.start();
    QMap<QWidget*, QRect> last;
    int still = 0;
    while (clock.elapsed() < 10000) {
        QTest::qWait(40);
        bool allFramed = true;
        bool moved = false;
        QMap<QWidget*, QRect> now;
        for (QWidget* w : titledWindows()) {
            now[w] = x11Frame(w);
            allFramed = allFramed && !now[w].isEmpty();
            moved = moved || last.value(w) != now[w];
        }
        still = allFramed && !moved ? still + 1 : 0;
        if (still >= 6) // longer than the program waits before it looks at a new frame
            return true;
        last = now;
    }
    return false;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Dialogs Qt would centre over their opener (no place of their own).
bool centredOverOpener(const QWidget* w)
{
    return w->inherits("Dlgphoto") || w->inherits("DlgFile");
}

struct Check
{
    int failures = 0;
    int windows = 0;

    void fail(const QString& line)
    {
        out() << "FAIL " << line << Qt::endl;
        ++failures;
    }

    // Every titled window's real frame inside the work area; Qt-centred dialogs over their opener;
    // every titled window but the main frames owned by a shown window of the program, so clicking
    // that window does not bury it (with `owned` false, by nothing out of sight).
    void frames(const QString& id, bool owned = true)
    {
        if (!settleFrames())
            fail(id + QStringLiteral(": the window manager did not frame every window in time"));
        const QRect area = workArea();
        // QUORVEL_PLACE_SHOTS=DIR keeps a picture of the whole screen at each check.
        const QString shots = qEnvironmentVariable("QUORVEL_PLACE_SHOTS");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QStringLiteral("%1/%2.png")
                    .arg(shots, QString(id).replace(QRegularExpression(QStringLiteral("[^\\w-]+")),
                                                    QStringLiteral("_"))));
        for (QWidget* w : titledWindows()) {
            ++windows;
            const QRect f = x11Frame(w);
            if (qEnvironmentVariableIsSet("QUORVEL_PLACE_DEBUG"))
                out() << id << " " << w->metaObject()->className() << " frame " << rectText(f) << " client "
                      << rectText(w->geometry()) << Qt::endl;
            const QString name =
                QStringLiteral("%1 (%2 \"%3\")")
                    .arg(id, QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
            if (f.isEmpty())
                fail(name + QStringLiteral(": no frame from the window manager"));
            else if (!area.contains(f))
                fail(QStringLiteral("%1: frame %2 outside the work area %3")
                         .arg(name, rectText(f), rectText(area)));
            const xcb_window_t ownerId = x11Owner(w);
            QWidget* owner = shownWindow(ownerId);
            if (!mainFrame(w) && owned && !owner)
                fail(name + QStringLiteral(": owned by no window of the program"));
            else if (!mainFrame(w) && ownerId != 0 && !owner && !owned)
                fail(name + QStringLiteral(": owned by a window out of sight"));
            else if (mainFrame(w) && owner)
                fail(name + QStringLiteral(": the main frame is owned by %1").arg(owner->windowTitle()));
            QWidget* opener = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            if (centredOverOpener(w) && opener && opener->isVisible() && !f.isEmpty()) {
                const QRect over(x11Frame(opener).center() - QRect(QPoint(), f.size()).center(), f.size());
                const QPoint expected = DialogPlace::fitted(over, area);
                if ((f.topLeft() - expected).manhattanLength() > 2)
                    fail(QStringLiteral("%1: frame %2, centred over its opener %3 it would stand at %4,%5")
                             .arg(name, rectText(f), rectText(x11Frame(opener)))
                             .arg(expected.x())
                             .arg(expected.y()));
            }
        }
    }

    // The user brings the main frame to the front: every other titled window stays above it.
    void staysAbove(const QString& id)
    {
        QWidget* frame = nullptr;
        for (QWidget* w : titledWindows()) {
            if (mainFrame(w))
                frame = w;
        }
        if (!frame)
            return;
        frame->raise();
        frame->activateWindow();
        // Done once the frame has the focus and stands above every window it does not own.
        const auto raised = [frame] {
            const QList<xcb_window_t> order = stackingOrder();
            const qsizetype at = order.indexOf(xcb_window_t(frame->winId()));
            for (QWidget* w : titledWindows()) {
                if (w != frame && !ownedBy(w, frame) && order.indexOf(xcb_window_t(w->winId())) > at)
                    return false;
            }
            return QApplication::activeWindow() == frame;
        };
        (void)QTest::qWaitFor(raised, 3000);
        const QString shots = qEnvironmentVariable("QUORVEL_PLACE_SHOTS");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QStringLiteral("%1/%2 frame to the front.png").arg(shots, id));
        const QList<xcb_window_t> order = stackingOrder();
        const qsizetype frameAt = order.indexOf(xcb_window_t(frame->winId()));
        for (QWidget* w : titledWindows()) {
            if (w != frame && order.indexOf(xcb_window_t(w->winId())) < frameAt)
                fail(QStringLiteral("%1 (%2 \"%3\"): goes behind the main frame brought to the front")
                         .arg(id, QString::fromLatin1(w->metaObject()->className()), w->windowTitle()));
        }
    }
};

enum class Corner { TopLeft, BottomRight };

// The program's frame, framed by the window manager, with its frame in one corner of the work area.
void frameInCorner(bool stock, Corner corner)
{
    QWidget* frame = nullptr;
    if (stock) {
        frame = Windows::get<MDIForm1>();
        frame->show();
    } else {
        frame = MDIfrm::open();
    }
    settleFrames();
    const QRect area = workArea();
    const QRect f = x11Frame(frame).isEmpty() ? frame->frameGeometry() : x11Frame(frame);
    frame->move(corner == Corner::TopLeft
                    ? area.topLeft()
                    : area.bottomRight() + QPoint(1, 1) - QPoint(f.width(), f.height()));
    settleFrames();
}

void entries(Check* check, const QStringList& only)
{
    for (const Entry& e : Gallery::entries()) {
        const QString id = e.folder + QLatin1Char('-') + e.name;
        if (!only.isEmpty() && !only.contains(id) && !only.contains(e.folder))
            continue;
        out() << id << Qt::endl;
        for (Corner corner : {Corner::TopLeft, Corner::BottomRight}) {
            ShellHarness harness;
            for (const auto& seed : Gallery::seeds())
                seed();
            frameInCorner(e.folder == QLatin1String("stock"), corner);
            QWidget* window = e.open();
            if (window && !window->window()->isVisible())
                window->window()->show();
            check->frames(id + (corner == Corner::TopLeft ? QStringLiteral(" opened top-left")
                                                          : QStringLiteral(" opened bottom-right")));
            if (corner == Corner::TopLeft)
                check->staysAbove(id);
        }
    }
}

// The input box opened over a frame: inside the work area, and wide enough for its whole caption
// beside the title bar's icon and buttons (openbox shortens a caption that does not fit).
void inputBoxScene(Check* check)
{
    ShellHarness harness;
    frameInCorner(false, Corner::TopLeft);
    InputBox::install(nullptr); // the real box
    MessageBox::setCaption(QStringLiteral("Quorvel时间管理软件"));
    bool seen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        seen = true;
        check->frames(QStringLiteral("scene: input box"));
        const QRect f = x11Frame(box);
        const int bar = box->geometry().top() - f.top();
        QFont font = box->font();
        font.setBold(true);
        const int title = QFontMetrics(font).horizontalAdvance(box->windowTitle());
        if (title + 6 * bar > f.width())
            check->fail(QStringLiteral("scene: input box: caption of %1 px in a frame %2 px wide")
                            .arg(title)
                            .arg(f.width()));
        const QString shots = qEnvironmentVariable("QUORVEL_PLACE_SHOTS");
        if (!shots.isEmpty())
            box->screen()
                ->grabWindow(0, f.x(), f.y(), f.width(), f.height())
                .save(shots + QStringLiteral("/inputbox.png"));
        box->reject();
    });
    look.start(50);
    inputBox(QStringLiteral("请输入一个节点名称！"), QString(), QString(), MDIfrm::open());
    if (!seen)
        check->fail(QStringLiteral("scene: input box: no box opened"));
}

// The shown window of class T, framed and made the window the user works in, as a click on it would.
template <typename T> T* inUse()
{
    settleFrames();
    T* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            found = t;
    }
    if (found) {
        found->activateWindow();
        (void)QTest::qWaitFor([found] { return QApplication::activeWindow() == found; }, 5000);
    }
    return found;
}

// The program's shown windows the window manager stacks above `w`.
QStringList stackedAbove(QWidget* w)
{
    const QList<xcb_window_t> order = stackingOrder();
    const qsizetype at = order.indexOf(xcb_window_t(w->winId()));
    QStringList above;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != w && other->isVisible() && other->windowHandle() &&
            order.indexOf(xcb_window_t(other->winId())) > at)
            above << QStringLiteral("%1 \"%2\"")
                         .arg(QString::fromLatin1(other->metaObject()->className()), other->windowTitle());
    }
    return above;
}

// Whether the X server holds `w` as kept above other windows (_NET_WM_STATE_ABOVE).
bool x11KeptAbove(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle())
        return false;
    xcb_connection_t* c = x11->connection();
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_NONE);
        free(r);
        return a;
    };
    static const xcb_atom_t state = atom("_NET_WM_STATE");
    static const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
    xcb_get_property_reply_t* prop = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w->windowHandle()->winId()), state, XCB_ATOM_ATOM, 0, 32),
        nullptr);
    bool kept = false;
    if (prop) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(prop));
        for (int i = 0; i < xcb_get_property_value_length(prop) / 4; ++i)
            kept = kept || atoms[i] == above;
    }
    free(prop);
    return kept;
}

// Asks the window manager to make `w` the active window, as a click on it or the panel does.
void activateByDesktop(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(w->winId());
    message.type = r ? r->atom : xcb_atom_t(XCB_NONE);
    message.data.data32[0] = 2; // as a pager asks: the user's own choice
    message.data.data32[1] = XCB_CURRENT_TIME;
    free(r);
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// 添加角色, the today bar and a task card stay on top of every window; a message box of 添加目标 beside them
// opens above them, and stays above when the user clicks 添加角色 (the box answers for the whole program
// meanwhile).
void boxBesideKeptOnTopScene(Check* check)
{
    ShellHarness harness;
    for (const auto& seed : Gallery::seeds())
        seed();
    frameInCorner(false, Corner::TopLeft);
    MessageBox::install(nullptr); // the real box
    MessageBox::setCaption(QStringLiteral("Quorvel时间管理软件"));
    Gallery::framePage(1);
    Windows::find<Frmjs>()->Command1->click();
    Frmaddjuese* roles = inUse<Frmaddjuese>();
    Windows::find<Frmjs>()->Command3->click();
    Dlogmb* goal = inUse<Dlogmb>();
    Routes::showTodayBar();
    // A task card, kept on top and standing on its own.
    if (Frmts2* card = Frmts2::open(Db::integer(Db::scalar(QStringLiteral("select min(id) from renwu"))))) {
        while (card->Timer1->isActive())
            card->slideStep();
    }
    if (!roles || !goal) {
        check->fail(QStringLiteral("scene: box beside 添加角色: 添加角色 or 添加目标 did not open"));
        return;
    }
    // 添加角色 moved over the goal dialog, where the box opens.
    roles->move(goal->pos());
    settleFrames();
    goal->activateWindow();
    (void)QTest::qWaitFor([goal] { return QApplication::activeWindow() == goal; }, 5000);
    bool seen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        seen = true;
        const QString id = QStringLiteral("scene: box beside 添加角色");
        const auto onTop = [box] { return stackedAbove(box).isEmpty() && x11KeptAbove(box); };
        (void)QTest::qWaitFor(onTop, 3000);
        check->frames(id);
        if (!stackedAbove(box).isEmpty())
            check->fail(QStringLiteral("%1: \"%2\" opens under %3")
                            .arg(id, box->text(), stackedAbove(box).join(QStringLiteral(", "))));
        // openbox lifts the program's dialogs with the windows of theirs kept on top; a window
        // manager that stacks by that state alone keeps the box above them only with the state.
        if (!x11KeptAbove(box))
            check->fail(QStringLiteral("%1: \"%2\" is not kept on top beside windows kept on top")
                            .arg(id, box->text()));
        const auto staysOnTop = [&](const QString& when) {
            QTest::qWait(500); // the window manager stacks the other window first
            (void)QTest::qWaitFor([box] { return stackedAbove(box).isEmpty(); }, 3000);
            if (!stackedAbove(box).isEmpty())
                check->fail(QStringLiteral("%1: \"%2\" goes under %3 %4")
                                .arg(id, box->text(), stackedAbove(box).join(QStringLiteral(", ")), when));
        };
        activateByDesktop(roles);
        staysOnTop(QStringLiteral("once 添加角色 is clicked"));
        // A reminder's card comes meanwhile.
        if (Frmts2* card = Frmts2::open(Db::integer(Db::scalar(QStringLiteral("select max(id) from renwu")))))
            card->slideStep();
        staysOnTop(QStringLiteral("once a task card opens"));
        box->accept();
    });
    look.start(50);
    goal->Command1->click(); // no name: "请输入目标名称！"
    if (!seen)
        check->fail(QStringLiteral("scene: box beside 添加角色: no box opened"));
}

// Windows opened by a window that closes itself right after: each stays above the frame.
void handedOverScenes(Check* check)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"知识管理 新增 → 使用逻辑树笔记",
         [] {
             Gallery::framePage(6);
             Windows::find<Frmff>()->Command1->click();
             inUse<Dlogaddff>()->Command2->click();
         }},
        {"添加逻辑树笔记 → 转到普通方式",
         [] {
             Gallery::framePage(6);
             Windows::find<Frmff>()->Command1->click();
             inUse<Dlogaddff>()->Command2->click();
             inUse<FrmDaotu>()->Command2->click(); // yes, then no to saving the empty note
         }},
        {"回顾自测 → 开始自测",
         [] {
             Gallery::framePage(0);
             Windows::find<Frmmain>()->Command6->click();
             inUse<DlogCeyan>()->Command3->click();
         }},
        {"时间管理自测 to its end → 回顾自测",
         [] {
             Gallery::framePage(0);
             Windows::find<Frmmain>()->Command6->click();
             inUse<DlogCeyan>()->Command3->click();
             DlogCeshi* test = inUse<DlogCeshi>();
             for (int step = 0; step < 100 && test->isVisible(); ++step)
                 test->Command2_Click();
         }},
    };
    for (const auto& [name, open] : ways) {
        ShellHarness harness;
        harness.fixture.messages().answers << MessageBox::Yes << MessageBox::No;
        for (const auto& seed : Gallery::seeds())
            seed();
        frameInCorner(false, Corner::TopLeft);
        open();
        const QString id = QStringLiteral("scene: ") + QString::fromUtf8(name);
        check->frames(id);
        check->staysAbove(id);
    }
}

// Ways into windows the entries do not take.
void scenes(Check* check)
{
    {
        // 辅助登记>> widens the supplementary dialog to the right of a frame near the right edge.
        ShellHarness harness;
        for (const auto& seed : Gallery::seeds())
            seed();
        frameInCorner(false, Corner::BottomRight);
        Gallery::framePage(5);
        auto* dialog = Dlogaddrjxx::open(1, QStringLiteral("补充资料"), nullptr);
        settleFrames();
        dialog->Command2->click();
        check->frames(QStringLiteral("scene: supplementary dialog widened"));
    }
    {
        // The morning journal from the tray while the frame is hidden.
        ShellHarness harness;
        frameInCorner(false, Corner::BottomRight);
        MDIfrm::open()->hide();
        Windows::bringUp(FrmToday::showDefault());
        check->frames(QStringLiteral("scene: morning journal with the frame hidden"), false);
    }
    {
        // A window of its own opened over the frame stays open and in sight when the frame goes to the
        // tray, and is owned by no window out of sight.
        ShellHarness harness;
        for (const auto& seed : Gallery::seeds())
            seed();
        frameInCorner(false, Corner::TopLeft);
        QWidget* plans = nullptr;
        for (const Entry& e : Gallery::entries()) {
            if (e.folder == QLatin1String("tasks") && e.name == QLatin1String("FrmGuiHua"))
                plans = e.open();
        }
        settleFrames();
        MDIfrm::open()->close();
        ShellHarness::settle();
        if (!plans || !plans->window()->isVisible())
            check->fail(QStringLiteral("scene: frame to the tray: the window it opened closed with it"));
        check->frames(QStringLiteral("scene: frame to the tray"), false);
    }
    {
        // The tree-note editor opened over a small dialog standing at the work area's top edge: centred
        // over it, its title bar would lie above the area.
        ShellHarness harness;
        frameInCorner(false, Corner::TopLeft);
        auto* opener = new QDialog(MDIfrm::open());
        opener->setAttribute(Qt::WA_DeleteOnClose);
        opener->setWindowTitle(QStringLiteral("opener"));
        opener->resize(320, 120);
        opener->move(workArea().left() + 300, workArea().top());
        opener->show();
        settleFrames();
        QApplication::setActiveWindow(opener);
        FrmDaotu::open(0);
        check->frames(QStringLiteral("scene: tree-note editor over a dialog at the top edge"));
    }
    inputBoxScene(check);
    boxBesideKeptOnTopScene(check);
    handedOverScenes(check);
}

} // namespace

int placement(const QStringList& only)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        out() << "the placement run needs an X server with a window manager (tests/gallery/placement.sh)"
              << Qt::endl;
        return 2;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->availableGeometry() == screen->geometry()) {
        out() << "FAIL no panel reserves an edge of the screen" << Qt::endl;
        return 1;
    }
    Check check;
    entries(&check, only);
    if (only.isEmpty() || only.contains(QLatin1String("scenes")))
        scenes(&check);
    else if (only.contains(QLatin1String("box-beside-kept-on-top")))
        boxBesideKeptOnTopScene(&check);
    out() << "screen " << rectText(screen->geometry()) << ", work area " << rectText(workArea()) << ": "
          << check.windows << " windows checked, " << check.failures << " outside" << Qt::endl;
    return check.failures == 0 ? 0 : 1;
}

} // namespace Gallery
