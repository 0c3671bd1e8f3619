/*
 * Holds the single set of process-wide values, built on first use, and gives it start values with
 * the database path under programFolder.
 */
#include "ui/AppState.h"

#include <QDir>

AppState& appState()
{
    static AppState state;
    return state;
}

void resetAppState(const QString& programFolder)
{
    AppState& s = appState();
    s.PopupCounter = 0;
    s.ConnString = QDir(programFolder).filePath(QStringLiteral("mylive.jxq"));
    s.TaskCardMode = 0;
    s.PopupMinutes = 0;
    s.NetUserName.clear();
    s.UnsavedLogDay = QDate();
    s.UnsavedLog.clear();
    s.UnsavedLogShownId = 0;
    s.UnsavedLogShown.clear();
}
