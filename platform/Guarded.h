#pragma once
// Window handlers run their database work through guarded(): a failure becomes one clear
// message box, the action stops, and the program keeps running with the data unchanged
// (stores roll their transactions back before the error reaches here).

#include <QString>
#include <functional>

class QWidget;

// Returns true when `work` finished without a database failure.
bool guarded(const std::function<void()>& work, QWidget* parent = nullptr);

// The text shown for a failure (exposed for tests).
QString failureText(const QString& detail);
