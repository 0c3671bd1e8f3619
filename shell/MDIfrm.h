#pragma once
// The main frame: a fixed-size window with the navigation strip of nine module buttons that shows
// one module window at a time inside it, and drives the reminder and journal pop-up timers while it
// is loaded. Closing it hands over to the tray window (or, where the desktop has no tray, ends the
// program).

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QTimer;

class MDIfrm : public QWidget
{
    Q_OBJECT
public:
    // Loading the frame runs its whole opening: it shows itself and the home window, rebuilds
    // today's reminders, reads the pop-up minutes, offers the tour, starts its timers and unloads the
    // login and tray windows.
    explicit MDIfrm(QWidget* parent = nullptr);

    // The loaded frame brought forward, or a newly loaded one.
    static MDIfrm* open();

    // A module page of the navigation strip: returns the window to show (normally a default
    // instance, Windows::get<T>()); the frame makes it its child. An empty entry means the window
    // does not exist yet, and its button does nothing.
    using Page = std::function<QWidget*()>;
    // Index 0 Frmmain, 1 Frmjs, 2 Frmmb, 3 Frmrw, 4 Frmcw, 5 Frmrj, 6 Frmff, 7 Frmzc, 8 FrmZazhi.
    static std::array<Page, 9>& pages();
    static constexpr int PageCount = 9;

    // Navigation strip click: marks button Index, unloads the active child and shows page Index.
    void Image1_Click(int Index);
    // Unloads the active child and shows page `index` without touching the marks. False when the page
    // has no window yet or the active child refused to close.
    bool showPage(int index);
    // Makes `w` the frame's only module window: a borderless child at the client area's top-left.
    void showChild(QWidget* w);
    // Closes the active child (its own closing work runs) and drops it. False when it refused.
    bool unloadActiveChild();
    QWidget* activeChild() const { return m_active; }
    QWidget* clientArea() const { return m_client; }

    // Rebuilds today's reminder times; works while the frame is closed as well.
    static void ModRenwu();

    // The program's icon (frame, login, tray).
    static QIcon programIcon();

    // Unloads a window: its closing work runs, it leaves the default instances and is deleted once
    // control returns to the event loop. False when it refused to close.
    static bool unload(QWidget* w);
    // Unloads every window of its own but `except` (ending the program). False as soon as one refuses.
    static bool unloadEveryWindow(const QWidget* except);

    static constexpr int FrameWidthTwips = 10425;  // client width
    static constexpr int StripHeightTwips = 1110;  // navigation strip
    static constexpr int ClientHeightTwips = 6285; // module windows below the strip

    QLabel* Picture1;
    std::array<QLabel*, 9> Image1;
    std::array<QLabel*, 9> Image2;
    QTimer* Timer1; // reminders
    QTimer* Timer2; // journal pop-up

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTourAtStart();
    void markButton(int index);

    QWidget* m_client;
    QPointer<QWidget> m_active;
};
