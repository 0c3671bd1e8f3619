/*
 * Runs the frame's life from opening to hand-over. The constructor builds strip, client area and
 * timers, then opens the home page and unloads the login and tray windows. A click travels from
 * eventFilter through Image1_Click to showPage, which closes the current page before it asks the
 * pages() table for the next and places it in the client area. Closing goes through unload(),
 * where a window may refuse and thereby stop a page change or the end of the program. Both timers
 * only pass their ticks to ReminderService, which keeps its state outside the frame.
 */
#include "shell/MDIfrm.h"
#include "ui/DialogPlace.h"

#include "platform/Guarded.h"
#include "platform/Ini.h"
#include "platform/Seams.h"
#include "platform/Tray.h"
#include "platform/WindowEffects.h"
#include "shell/FrmAD.h"
#include "shell/LoginStore.h"
#include "shell/ReminderService.h"
#include "shell/frmlogin.h"
#include "shell/myicon.h"
#include "ui/AppState.h"
#include "ui/Helpers.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

namespace {

QPixmap picture(const QString& name)
{
    return QPixmap(QStringLiteral(":/data/images/") + name);
}

// Buttons of the strip: 1035 x 1050 twips, left to right.
constexpr int ButtonWidth = 69;
// Positions are pixels: the ninth button starts at 8 + 8 * 76 = 616 and ends at 685, with gaps of
// 7 between buttons.
constexpr int ButtonHeight = 70;
constexpr int ButtonLeft = 8;
constexpr int ButtonStep = 76;
constexpr int ButtonTop = 2;

// The area below the strip: the desktop's workspace grey. Painted rather than set in the palette, so
// module windows keep their own colours.
class ClientArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(171, 171, 171)); }
};

} // namespace

// The table is created on the first call, so it can be filled before a frame exists. An entry left
// empty tests false, which is how the callers recognise a page without a window.
std::array<MDIfrm::Page, 9>& MDIfrm::pages()
{
    // Filled by shell/Wiring.cpp.
    static std::array<Page, 9> table;
    return table;
}

MDIfrm::MDIfrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MDIfrm"));
    DialogPlace::setMainFrame(this);
    setWindowTitle(QStringLiteral("Quorvel时间管理软件"));
    setWindowIcon(programIcon());
    const int width = twips(FrameWidthTwips);
    const int stripHeight = twips(StripHeightTwips);
    // Fixed size, no maximise: the frame can only be minimised.
    WindowEffects::fixedFrame(this, QSize(width, stripHeight + twips(ClientHeightTwips)));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, width, stripHeight);
    Picture1->setScaledContents(true);
    Picture1->setPixmap(picture(QStringLiteral("strip.png")));
    for (int i = 0; i < PageCount; ++i) {
        Image1[i] = new QLabel(Picture1);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setGeometry(ButtonLeft + i * ButtonStep, ButtonTop, ButtonWidth, ButtonHeight);
        Image1[i]->setPixmap(picture(QStringLiteral("nav%1.png").arg(i)));
        Image1[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal; eventFilter turns mouse releases on these labels into
        // page changes.
        Image1[i]->installEventFilter(this);
    }
    for (int i = 0; i < PageCount; ++i) {
        // The marks lie below the strip's visible area until a button is chosen.
        Image2[i] = new QLabel(Picture1);
        Image2[i]->setObjectName(QStringLiteral("Image2_%1").arg(i));
        Image2[i]->setGeometry(ButtonLeft + i * ButtonStep, stripHeight, ButtonWidth, ButtonHeight);
        Image2[i]->setPixmap(picture(QStringLiteral("navsel%1.png").arg(i)));
        // A chosen mark covers its button. Letting the mouse through keeps the button below
        // clickable, so the current page can be loaded afresh.
        Image2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    m_client = new ClientArea(this);
    m_client->setObjectName(QStringLiteral("MDIClient"));
    m_client->setGeometry(0, stripHeight, width, twips(ClientHeightTwips));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [] { ReminderService::instance().reminderTick(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, [] { ReminderService::instance().journalTick(); });

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Opening of the frame.
    show();
    showPage(0);
    ModRenwu();
    markButton(0);
    // Read before Timer2 starts, because journalTick decides by this value.
    guarded([] { appState().PopupMinutes = LoginStore::popupMinutes(); }, this);
    ShowTourAtStart();
    // The one-second period matters: journalTick counts ticks as seconds, so with 5 minutes the
    // counter has to pass 300 before the journal opens.
    Timer2->start(1000);
    // The frame is already visible here, so closing the login window does not leave the user
    // without a window. find() yields null when there is none.
    if (frmlogin* login = Windows::find<frmlogin>())
        unload(login);
    Timer1->start(1000);
    myicon::unloadTray();
}

MDIfrm* MDIfrm::open()
{
    if (MDIfrm* frame = Windows::find<MDIfrm>()) {
        // Clears only the minimised bit and leaves the other window states as they are.
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
        frame->show();
        frame->raise();
        frame->activateWindow();
        return frame;
    }
    return Windows::get<MDIfrm>();
}

void MDIfrm::markButton(int index)
{
    // Hiding all marks first leaves exactly one visible. The index is not checked here, so callers
    // must pass 0 to 8.
    for (QLabel* mark : Image2)
        mark->hide();
    Image2[index]->move(Image1[index]->pos());
    Image2[index]->show();
    Image2[index]->raise();
}

void MDIfrm::Image1_Click(int Index)
{
    // Tested before marking, so a button without a window does not take the mark.
    if (Index < 0 || Index >= PageCount || !pages()[Index])
        return;
    markButton(Index);
    showPage(Index);
}

bool MDIfrm::showPage(int index)
{
    if (index < 0 || index >= PageCount || !pages()[index])
        return false;
    // The old page goes first. If it refuses, it stays in place and the new page is not created.
    if (!unloadActiveChild())
        return false;
    // Stays null unless the page function delivers a window; the client area is then empty and the
    // result is false.
    QWidget* w = nullptr;
    guarded([&] { w = pages()[index](); }, this);
    if (w)
        showChild(w);
    return w != nullptr;
}

void MDIfrm::showChild(QWidget* w)
{
    if (!w)
        return;
    // setParent hides the widget and, with Qt::Widget, makes it an embedded child; that is why
    // show() must follow.
    if (w->parentWidget() != m_client)
        w->setParent(m_client, Qt::Widget);
    // A module window paints its own background, as it did as a window of its own.
    w->setAutoFillBackground(true);
    w->move(0, 0);
    w->show();
    w->raise();
    m_active = w;
}

bool MDIfrm::unloadActiveChild()
{
    // The QPointer is also null when the page was deleted by other means, which counts as
    // unloaded.
    if (!m_active)
        return true;
    if (!unload(m_active))
        return false;
    // Cleared by hand because deleteLater keeps the object alive for now, so the QPointer would
    // still point to it.
    m_active = nullptr;
    return true;
}

bool MDIfrm::unload(QWidget* w)
{
    if (!w)
        return true;
    // close() returns false when the window ignores its close event; nothing has been undone then
    // and the window remains usable.
    if (!w->close())
        return false;
    // Out of the default instances at once, so the next use loads a fresh window.
    Windows::forget(w);
    w->hide();
    // Deferred because the call may come from one of the window's own handlers, which still has to
    // return.
    w->deleteLater();
    return true;
}

void MDIfrm::ModRenwu()
{
    guarded([] { ReminderService::instance().rebuild(); }, Windows::find<MDIfrm>());
}

QIcon MDIfrm::programIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/data/images/icon32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/data/images/icon64.png"), QSize(64, 64));
    return icon;
}

void MDIfrm::ShowTourAtStart()
{
    const QString presentation = ReadIni(QStringLiteral("option"), QStringLiteral("presentation"),
                                         ProgramFolder::file(QStringLiteral("comm.ini")));
    // Only the exact text "0" shows the tour; "1" or any other text skips it.
    if (presentation != QLatin1String("0"))
        return;
    FrmAD* tour = Windows::get<FrmAD>();
    Windows::placeOverFrame(tour);
    tour->show();
    tour->raise();
}

bool MDIfrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < PageCount; ++i) {
            // The release must still lie on the button: x runs from 0 to 68, so letting go at 70
            // cancels the click.
            if (watched == Image1[i] && e->button() == Qt::LeftButton &&
                Image1[i]->rect().contains(e->position().toPoint())) {
                Image1_Click(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MDIfrm::unloadEveryWindow(const QWidget* except)
{
    // Ending is true while the windows close and gets its former value back on every return, also
    // after a refusal.
    const QScopedValueRollback<bool> ending(appState().Ending, true);
    // Closing one window may delete another in the list; the QPointers turn null then and are
    // skipped below.
    QList<QPointer<QWidget>> windows;
    // Module pages are children of the client area and do not appear here, so closeEvent unloads
    // the active one itself.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != except && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
            windows << w;
    }
    for (const QPointer<QWidget>& w : windows) {
        if (w && !unload(w))
            return false;
    }
    return true;
}

void MDIfrm::closeEvent(QCloseEvent* event)
{
    // Without a notification area there is no tray to go on in and no way back from it: closing the
    // frame ends the program, every other window's own closing work first, as the tray's 关闭 does.
    const bool ending = !Tray::instance().available();
    // A window that refuses to close keeps the frame open.
    if ((ending && !unloadEveryWindow(this)) || !unloadActiveChild()) {
        event->ignore();
        return;
    }
    // Reached only when nothing refused. The frame lives on until its deferred deletion, so the
    // ticks are ended explicitly.
    Timer1->stop();
    Timer2->stop();
    event->accept();
    // Without this, open() could find the closing frame instead of loading a new one.
    Windows::forget(this);
    deleteLater();
    if (ending)
        Routes::endProgram();
    else
        myicon::loadTray();
}
