#pragma once
// Where windows place themselves: dialogs open over the main frame, which registers itself here when
// it loads, so no dialog needs to know the frame's class; and every window that opens lies inside
// the screen's work area (the screen without its panels), so no button ends up off the screen.

#include <QPoint>
#include <QRect>

class QWidget;

namespace DialogPlace {

// The loaded main frame (null when none); it is forgotten on its own when the frame is destroyed.
// Registering a frame also starts keeping every window inside the work area (keepWindowsOnScreen).
void setMainFrame(QWidget* frame);
QWidget* mainFrame();

// The frame's left plus a fifth of its width and top plus a fifth of its height (the screen's centre
// area when the frame is not loaded).
QPoint dialogPosition();

// Puts a window not yet shown centred over the window that opens it (over the main frame, as
// dialogPosition, when there is none).
void placeOver(QWidget* window, const QWidget* opener);

// Where `frame` goes inside `area`: moved in as little as needed; a frame wider or taller than the
// area starts at the area's left or top edge, so its title bar and first controls stay reachable.
QPoint fitted(const QRect& frame, const QRect& area);

// Moves a window so that its frame (title bar included) lies inside the work area of its screen.
void keepOnScreen(QWidget* window);

// From now on every window with a title bar is kept inside the work area, judged by the frame the
// desktop draws (before it draws one, by the frame seen on earlier windows): as it opens, once the
// desktop has framed it, and whenever it grows. A dialog the program gives no place opens centred
// over its opener, as Qt would centre it; one opening exactly where another window stands steps
// aside. Qt's own boxes centre themselves and are only kept inside. Windows without a title bar
// (the task card, the today bar) place themselves and are left alone. Every titled window with no
// owner of its own, dialog or not, is owned by the window it opens over, so it stays above that
// window; the main frames and windows opened while no program window is in sight (from the tray)
// stand on their own. A window whose owner the program closes or hides goes to that owner's own
// owner (a window opened by one that closes right after stays above the frame), or, with none in
// sight, stands on its own from then on, so it stays open and keeps the program running. Runs once.
void keepWindowsOnScreen();

} // namespace DialogPlace
