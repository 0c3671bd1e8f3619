#pragma once
// Stand-in for the notification-area icon: says whether a tray exists and records what is shown.

#include "platform/Tray.h"

#include <QMenu>
#include <QPointer>

class TrayDouble : public Tray
{
public:
    explicit TrayDouble(bool available = true) : hasTray(available) {}

    bool hasTray;
    bool shown = false;
    int shows = 0;
    int hides = 0;
    QIcon icon;
    QString tip;
    QPointer<QMenu> menu;

    bool available() const override { return hasTray; }
    void show(const QIcon& i, const QString& t, QMenu* m) override
    {
        shown = true;
        ++shows;
        icon = i;
        tip = t;
        menu = m;
    }
    void hide() override
    {
        shown = false;
        ++hides;
        menu = nullptr;
    }
    bool isShown() const override { return shown; }
};
