/*
 * Keeps one guarded pointer per window class in a shared map, so a window destroyed elsewhere
 * reads as null.
 */
#include "ui/Windows.h"

#include "ui/DialogPlace.h"

namespace Windows {

namespace detail {
std::map<std::type_index, QPointer<QWidget>>& instances()
{
    static std::map<std::type_index, QPointer<QWidget>> all;
    return all;
}
} // namespace detail

void placeOverFrame(QWidget* window)
{
    // Qt sets WA_Moved on a move, so a window placed once keeps its position when shown again.
    if (window->isWindow() && !window->isVisible() && !window->testAttribute(Qt::WA_Moved) &&
        window != DialogPlace::mainFrame())
        window->move(DialogPlace::dialogPosition());
}

void bringUp(QWidget* window)
{
    placeOverFrame(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void forget(QWidget* w)
{
    for (auto& entry : detail::instances()) {
        if (entry.second == w)
            entry.second = nullptr;
    }
}

void closeAll()
{
    auto& all = detail::instances();
    for (auto& [type, window] : all) {
        if (window) {
            window->close();
            // Deletes even a window that refused to close; if closing destroyed it, the pointer is
            // null.
            delete window.data();
        }
    }
    all.clear();
}

} // namespace Windows
