#pragma once
// A burst of clicks acts once. The second click of a double-click (or the third of a triple-click)
// would act on whatever the first left behind (the row highlighted after a delete, a second copy of a
// record just posted), so a click on a push button that follows the previous click on it within the
// double-click interval, acted on or ignored, with no other press or key between, is ignored. Space,
// Enter and Return pressed on a button (Enter and Return through a dialog's default button too) are
// clicks like any other, and a held key clicks once. Every push button of both programs follows the
// rule without a word of its own; only buttons made for repeated presses are marked out of it.

class QAbstractButton;

namespace Ui {

// Puts the rule in force for the whole application; call once, after the application object exists.
void installOnceButtons();

// `button` is made for repeated presses (a step up or down, the next question): every click acts.
void repeatable(QAbstractButton* button);

// True for a button the rule governs: a push button not marked as made for repeating (nor repeating
// by itself while held down).
bool actsOnce(const QAbstractButton* button);

} // namespace Ui
