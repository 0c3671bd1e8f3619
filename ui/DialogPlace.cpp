#include "ui/DialogPlace.h"

#include "platform/Seams.h"
#include "ui/Helpers.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace DialogPlace {

// The platform keeps the frame: message boxes open over it as well.
void setMainFrame(QWidget* frame)
{
    MainWindow::set(frame);
}

QWidget* mainFrame()
{
    return MainWindow::get();
}

QPoint dialogPosition()
{
    QRect r;
    if (QWidget* frame = mainFrame())
        r = frame->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        r = QRect(screen->availableGeometry().center() - QPoint(twips(10515), twips(8000)) / 2,
                  QSize(twips(10515), twips(8000)));
    return QPoint(r.left() + r.width() / 5, r.top() + r.height() / 5);
}

} // namespace DialogPlace
