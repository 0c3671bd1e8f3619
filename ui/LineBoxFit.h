#pragma once
// Line boxes whose text is longer than the box. A box shows the end of a text put into it and cuts
// its start, often mid-word; a text the program fills in is read from its start, so such a box
// shows its start (also when it gets the focus by Tab, its text selected whole, and when it is
// resized), and resting the mouse on a box that cuts its text shows the whole text. Text the user
// types is left where the user put the cursor. Password boxes show nothing of this.

class QLineEdit;

namespace Ui {

// Puts the rule in force for every line box of the application (combo boxes the user types into
// included); call once, after the application object exists.
void installLineBoxRule();

// Puts the rule on one box (done for every box as it is first shown once the rule is installed).
void fitLineBox(QLineEdit* box);

} // namespace Ui
