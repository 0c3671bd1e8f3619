#pragma once
// Effects on top-level windows that several windows share: staying above other windows, hiding
// and restoring the title bar, opacity, dragging a frameless window by its body, turning a part
// of a window into a picture, and a frame that cannot be maximised.

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace WindowEffects {

// Keeps `w` above all other windows; its position and size stay as they are.
void stayOnTop(QWidget* w);

// show false: keeps the caption in the window's tag, clears it and takes the title bar away.
// show true: gives the caption kept in the tag back and the title bar with it; a window whose tag is
// empty (never hidden) ends up with an empty caption and no title bar. The outer rectangle stays put.
void showTitleBar(QWidget* w, bool show);
// The caption kept by the last hiding.
QString tag(const QWidget* w);

// 0.0 fully transparent .. 1.0 opaque.
void setOpacity(QWidget* w, qreal level);

// A left-button drag anywhere on the body of `w` moves the window (for frameless windows).
// Children that handle the mouse themselves (buttons, lists) keep their own behaviour.
void dragByBody(QWidget* w);

// A picture of width x height pixels taken from `w`: with client true from its client area (0,0 is
// the client area's top-left corner), with client false from the whole window including its frame.
// Parts that lie outside the window stay transparent.
QPixmap captureWindow(QWidget* w, bool client, int left, int top, int width, int height);

// Tells the desktop that `w`, shown, belongs to `owner` (null: to no window), so it stays above it
// and goes to the panel with it. Qt tells the desktop so only for dialogs and tool windows, when it
// shows them; a window of its own needs this after every showing.
void setDesktopOwner(QWidget* w, const QWidget* owner);

// Tells the desktop to keep `w`, shown, above other windows (or no longer), as long as it shows.
// Qt's own flag for this makes a new native window when it changes on a window Qt has made, which
// its owner and place do not follow; this leaves Qt's flags alone.
void keepAboveWhileShown(QWidget* w, bool above);

// A window of fixed client size that can be minimised but neither maximised nor resized.
void fixedFrame(QWidget* w, const QSize& clientSize);
// A window of fixed client size with a fixed single border: a title and a close button, neither
// minimised, maximised nor resized. Window managers show every button unless told which.
void fixedSingleFrame(QWidget* w, const QSize& clientSize);

} // namespace WindowEffects
