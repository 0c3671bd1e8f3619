#pragma once
// Start-up of quorvel_time, apart from main() so tests can drive it.

#include <memory>

class SingleInstance;

namespace Startup {
// Text shown when a copy already runs.
extern const char* const AlreadyRunning;
// Refuses a second copy (shows the message, returns null), then sets the start values and opens
// the database. The returned lock must live as long as the process.
std::unique_ptr<SingleInstance> begin();
// Opens the first window.
void showFirstWindow();
} // namespace Startup
