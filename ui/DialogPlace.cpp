#include "ui/DialogPlace.h"

#include "ui/Helpers.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace DialogPlace {

namespace {
QPointer<QWidget>& frameSlot()
{
    static QPointer<QWidget> frame;
    return frame;
}
} // namespace

void setMainFrame(QWidget* frame)
{
    frameSlot() = frame;
}

QWidget* mainFrame()
{
    return frameSlot().data();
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
