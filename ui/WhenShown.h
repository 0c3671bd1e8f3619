#pragma once
// A refill for a change made elsewhere costs nothing while its window is not on screen: a hidden tab,
// a window closed to the tray or minimised refills once the user shows it again, and only once however
// many changes came meanwhile.

#include <functional>

class QWidget;

namespace Ui {

// Runs `refill` now when `widget` is on screen (shown, its window not minimised); otherwise the next
// time it is. A later call with the same `key` before then replaces the one waiting.
void whenShown(QWidget* widget, const char* key, std::function<void()> refill);

// True when `widget` is on screen: shown, and its window not minimised.
bool onScreen(const QWidget* widget);

} // namespace Ui
