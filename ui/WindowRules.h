#pragma once
// The rules every window of both programs follows without a word of its own: Esc never throws typed
// text away, a double-click on a button that deletes, adds or posts acts once, a combo box never
// hides the end of an entry unmarked, a line box shows the start of a text the program puts in, and
// the mouse wheel changes no choice box the user has not taken in hand.
// Both programs, the tests and the gallery start them here.

namespace Ui {

// Call once, after the application object exists.
void installWindowRules();

} // namespace Ui
