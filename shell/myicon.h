#pragma once
// The hidden tray window: while the main frame is closed it owns the icon in the notification area
// with the menu `sys`, and drives the reminder and journal pop-up timers. Its menu reopens module
// windows (asking for the login password when user.mima is set), opens the quick dialogs, the journal
// and the today bar, and ends the program.

#include "ui/Routes.h"
#include <QWidget>

class QAction;
class QMenu;
class QTimer;

class myicon : public QWidget
{
    Q_OBJECT
public:
    // Loading: adds the icon and reads today's reminder times.
    explicit myicon(QWidget* parent = nullptr);

    // The tray window's default instance, loaded when it is not (the frame's closing).
    static myicon* loadTray();
    // Unloads the tray window when it is loaded (the frame's opening): the icon goes, the timers stop.
    static void unloadTray();
    // Today's reminder times read again (the quick add dialog calls it after adding a task).
    void OutTime();
    // Restores the frame showing module n (1 今日安排, 2 角色目标, 3 一周规划, 4 任务管理, 5 人际关系,
    // 6 财务管理, 7 知识管理).
    void ShowFromTray(int n);
    // Navigation index of the frame for module n of the menu.
    static int pageOfModule(int n);
    // The password check before an entry opens a window: true when user.mima is off or the prompt
    // was answered with the login password.
    bool passwordGate();
    // "关闭": closes every window (each one's closing work runs) and ends the program.
    void exitProgram();

    QString EnteredPassword; // what the prompt handed back, empty when cancelled
    bool Exiting = false;

    QTimer* Timer1; // reminders
    QTimer* Timer2; // journal pop-up

    QMenu* sys;
    QMenu* showMenu; // "显示" (objectName "show")
    QAction* anpai;
    QAction* juese;
    QAction* yizhou;
    QAction* renwu;
    QAction* renji;
    QAction* caiwu;
    QAction* zsgl;
    QAction* ge1;
    QMenu* newadd;
    QAction* addrenwu;
    QAction* zhishi;
    QAction* fenge2;
    QAction* exit;
    QAction* jinri;
    QAction* renwuban;
    QAction* net;
    QAction* fenge3;
    QAction* showhidn;

    static const char* const WrongPassword;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The entries open windows through routes (ui/Routes.h), after the password check.
    void openEntry(const Route<void()>& entry);
};
