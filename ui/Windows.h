#pragma once
// Default instances of windows: one remembered instance per window class, created on first use.
// Windows that exist several times at once (task cards, some editors) are plain `new` instances.

#include <QPointer>
#include <QWidget>
#include <map>
#include <typeindex>

namespace Windows {

namespace detail {
std::map<std::type_index, QPointer<QWidget>>& instances();
}

// The window's default instance, created (and loaded) when there is none. `created`, when given,
// tells whether this call made it, so callers load a subject or connect signals only once.
template <typename T> T* get(bool* created = nullptr)
{
    QPointer<QWidget>& slot = detail::instances()[std::type_index(typeid(T))];
    if (created)
        *created = !slot;
    if (!slot) {
        T* window = new T;
        slot = window;
        return window;
    }
    return static_cast<T*>(slot.data());
}

// The default instance when it exists, or null; never creates one.
template <typename T> T* find()
{
    auto& all = detail::instances();
    auto it = all.find(std::type_index(typeid(T)));
    return it == all.end() ? nullptr : static_cast<T*>(it->second.data());
}

// True when the default instance exists and is shown.
template <typename T> bool visible()
{
    T* w = find<T>();
    return w && w->isVisible();
}

// A window of its own that the program has not placed yet opens over the main frame, where the user
// is working, rather than wherever the desktop puts it (often the screen's corner).
void placeOverFrame(QWidget* window);

// Shows a window (placed over the main frame when it has no place yet) and brings it in front.
void bringUp(QWidget* window);

// Drops `w` from the default instances, so the next get<T>() loads a fresh window.
void forget(QWidget* w);

// Deletes every default instance (ending the program, tests).
void closeAll();

} // namespace Windows
