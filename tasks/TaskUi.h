#pragma once
// Building blocks of the task windows: controls named for findChild and placed in twips, the frame
// of every small fixed-size dialog, and the date box.

#include <QRect>
#include <QString>

class QDateEdit;
class QDialog;
class QWidget;

namespace TaskUi {

// Gives `widget` its object name and returns it.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// Names `widget` and puts it at a place given in twips.
template <typename T> T* placed(T* widget, const char* name, int left, int top, int width, int height)
{
    named(widget, name)->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

// A dialog of fixed size (twips) with no help button, deleted when it closes.
void setUpDialog(QDialog* dialog, const char* name, const QString& title, int width, int height);

// A date box that drops a calendar down and shows the day as the lists do.
void setUpDateBox(QDateEdit* box);

} // namespace TaskUi
