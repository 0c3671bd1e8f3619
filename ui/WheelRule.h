#pragma once
// The mouse wheel and choice boxes. Qt lets the wheel step any combo, spin or date box and any slider
// under the mouse, and gives it the focus as it does, so a user scrolling a form changes whatever box
// passes under the pointer (a task's theme, and with it its goal). Here the wheel steps such a box
// only once the user took it in hand: clicked into it or reached it with Tab (or its shortcut). The
// focus a window gives a box as it opens does not count. Before that the wheel scrolls what holds the
// box, or does nothing. A value the wheel changes counts as typed (ui/EscapeRule).

namespace Ui {

// Puts the rule in force for the whole application; call once, after the application object exists.
void installWheelRule();

} // namespace Ui
