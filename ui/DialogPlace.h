#pragma once
// Where dialogs place themselves: they open over the main frame, which registers itself here when it
// loads, so no dialog needs to know the frame's class.

#include <QPoint>

class QWidget;

namespace DialogPlace {

// The loaded main frame (null when none); it is forgotten on its own when the frame is destroyed.
void setMainFrame(QWidget* frame);
QWidget* mainFrame();

// The frame's left plus a fifth of its width and top plus a fifth of its height (the screen's centre
// area when the frame is not loaded).
QPoint dialogPosition();

} // namespace DialogPlace
