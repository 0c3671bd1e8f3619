#pragma once
// The benchmark registry. Each bench/ops_*.cpp file adds its operations with one line each:
//
//     static const bool added = Bench::add("日程表 list fill", [] {
//         Frmrw* w = Bench::shown<Frmrw>();
//         return Bench::Step{nullptr, [w] { w->CalRw(0); }};
//     });
//
// `make` runs once, untimed, after the program folder of the run is open (logged in, clock at
// 2026-12-13 09:00). Each repetition runs `prepare` untimed, then times `work`: what the user waits for.

#include "ui/Windows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QString>
#include <functional>

namespace Bench {

struct Step
{
    std::function<void()> prepare; // may be empty
    std::function<void()> work;
};

bool add(const char* name, std::function<Step()> make);
// Runs at the end of the run, before the program folder is removed.
bool onFinish(std::function<void()> work);

// The program folder of the run.
QString folder();

// Handles what is queued, and what that queues in turn (delayed item layouts, column fitting,
// painting), until a pass finds nothing to do: the event loop is free again.
inline void settle()
{
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 100 && events->processEvents(QEventLoop::AllEvents); ++pass) {
    }
}

// A window's default instance, shown, with pending events handled.
template <typename T> T* shown()
{
    T* w = Windows::get<T>();
    w->show();
    QApplication::processEvents();
    return w;
}

} // namespace Bench
