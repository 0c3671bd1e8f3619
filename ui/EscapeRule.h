#pragma once
// Esc and typed text. Qt closes every dialog on Esc, which throws away whatever the user typed in it
// without a word. Here Esc closes a dialog only while none of its text boxes holds text the user
// typed since it was last saved, and none of its choice boxes an entry the user picked since (nor the
// wheel another value in a date or number box or a slider the user took in hand); with
// such a box it does nothing, and the user leaves the window by its own buttons or its close box. Boxes
// where typing is no work worth keeping (a file name, a search word, a filter) may be marked.

#include <functional>

class QWidget;

namespace Ui {

// Puts the rule in force for the whole application; call once, after the application object exists.
void installEscapeRule();

// Text typed or an entry picked in `widget` (a box, or every box of a window) does not keep Esc from
// closing.
void escapeDiscards(QWidget* widget);

// `window` is a window of its own that works as a dialog: Esc closes it under the same rule (and its
// close asks what it asks when its close box is clicked).
void escapeCloses(QWidget* window);

// What the boxes of `window` (a window, a part of one, or one box) hold was just saved: from now on
// only text typed and entries picked after this count.
void textSaved(QWidget* window);

// True when a text box of `window` that the user can type in holds text typed since the program last
// filled it, or a choice, date or number box or a slider a value the user picked since the program
// last showed one.
bool holdsTypedText(const QWidget* window);

// True when the entry `box` shows is one the user picked (from its list, by key or by the wheel) since the
// program last showed one: a refill keeps it as it keeps typed text.
bool pickedByUser(const QWidget* box);

// Runs `step`: the wheel stepping `box` (a choice, date or number box, a slider) that the user took
// in hand. A value it changes is the user's, as an entry picked from the box's list is.
void stepInHand(QWidget* box, const std::function<void()>& step);

} // namespace Ui
