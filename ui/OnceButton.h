#pragma once
// A double-click on a button that deletes, adds or posts acts once. The second click of a double-click
// would act on whatever the first left behind (the row highlighted after a delete, a second copy of a
// record just posted), so a click on such a button that comes within the double-click interval of the
// last click on it, with nothing else pressed in between, is ignored. The buttons are known by their
// captions, so every window of both programs follows the rule without a word of its own.

class QAbstractButton;
class QString;

namespace Ui {

// Puts the rule in force for the whole application; call once, after the application object exists.
void installOnceButtons();

// True for a caption that deletes, adds or posts ("删除", "新增", "添加任务", "继续添加", "保存", ...).
bool actsOnce(const QString& caption);

} // namespace Ui
