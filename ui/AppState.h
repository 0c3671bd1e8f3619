#pragma once
// Process-wide values shared by several windows of quorvel_time. Everything else lives in the
// database or in the windows themselves.

#include <QDate>
#include <QString>
#include <QtGlobal>

struct AppState
{
    // Path of the database file every store uses (the program folder's mylive.jxq).
    QString ConnString;
    // Which task a newly opened task card shows: 0 the task selected in the home window or the
    // today bar, 1 the reminder that just fired, 2 the newest scheduled task. Stays until a writer changes
    // it.
    qint16 TaskCardMode = 0;
    // Minutes between journal pop-ups, read from user.tanchu when the main frame opens.
    qint32 PopupMinutes = 0;
    // Seconds counted by the journal pop-up timers (shared by the main frame and the tray).
    qint32 PopupCounter = 0;
    // Team-platform account name; nothing assigns it.
    QString NetUserName;
    // Text put in the home page's day-log box and not saved, with its day (invalid: none). It outlives
    // the home page, which a module switch unloads, so coming back shows it again.
    QDate UnsavedLogDay;
    QString UnsavedLog;
    // The log as stored when that box was shown (id 0: the day had none), so its save writes over
    // nothing saved elsewhere since.
    qint64 UnsavedLogShownId = 0;
    QString UnsavedLogShown;
    // The program is ending (tray 关闭, the main frame closed without a tray) while its windows
    // close: text one puts on the clipboard now would go with the program.
    bool Ending = false;
};

AppState& appState();
// Start values of a new process (also used by tests).
void resetAppState(const QString& programFolder);
