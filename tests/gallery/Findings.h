#pragma once
// What a user would call broken and a program can see in an open window: captions wider than their
// control, text cut at the top or bottom, list cells shortened with "…" where the list had room to
// show them or no tooltip tells them whole (and amounts or dates cut anywhere), combo boxes that cut
// their text without a "…" or drop down a list that cuts an entry, line boxes the program filled that
// show a long text from its middle or give no tooltip with it whole, controls reaching out of what
// holds them, bordered controls laid over one another, text too faint against its background, and a
// window too large for a small laptop's screen or lying partly off the screen. Findings the window's
// own design fixes are listed once, with the reason, in Findings.cpp; every other finding fails the
// gallery's check.

#include <QString>
#include <QStringList>
#include <utility>

class QWidget;

namespace Gallery {

struct Finding
{
    Finding(QString control_, QString kind_, QString text_)
        : control(std::move(control_)), kind(std::move(kind_)), text(std::move(text_))
    {
    }
    QString control; // object name (class name when it has none)
    QString kind;    // clips, cut, elided, reaches, overlaps, contrast, size, off-screen
    QString text;    // what the user sees, for the report
    QString owner;   // the class of ours nearest above the control (a custom control such as the calendar)
};

// The work area of a 1024x768 screen with a 40-pixel taskbar: every window's frame fits it.
constexpr int SmallAreaWidth = 1024;
constexpr int SmallAreaHeight = 728;

QList<Finding> layoutFindings(QWidget* window);

// The reason a finding in a window of `windowClass` is part of the design of that window or of the
// custom control holding it, or an empty text.
QString allowedReason(const QString& windowClass, const Finding& finding);

} // namespace Gallery
