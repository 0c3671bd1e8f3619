#include "ui/Windows.h"

namespace Windows {

namespace detail {
std::map<std::type_index, QPointer<QWidget>>& instances()
{
    static std::map<std::type_index, QPointer<QWidget>> all;
    return all;
}
} // namespace detail

void bringUp(QWidget* window)
{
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
            delete window.data();
        }
    }
    all.clear();
}

} // namespace Windows
