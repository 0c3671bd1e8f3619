#pragma once
// The one place where the modules of quorvel_time meet: every route of ui/Routes.h, every page of the
// main frame's navigation strip and every tray entry is bound here. The program binds once at
// start-up; the test fixture binds again for every test, so a route a test replaced never leaks.

namespace Wiring {
void bindAll();
} // namespace Wiring
