#pragma once
// The mouse wheel and choice boxes. Qt lets the wheel step any combo, spin or date box under the
// mouse, and gives it the focus as it does, so a user scrolling a form changes whatever box passes
// under the pointer (a task's theme, and with it its goal). Here the wheel steps such a box only once
// the user gave it the focus (a click, Tab); before that it scrolls what holds the box, or does
// nothing.

namespace Ui {

// Puts the rule in force for the whole application; call once, after the application object exists.
void installWheelRule();

} // namespace Ui
