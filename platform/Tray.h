#pragma once
// The icon in the desktop's notification area. The real one is QSystemTrayIcon; where the desktop
// has no notification area, available() is false and the program keeps its frame instead.

#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

class QMenu;

class Tray : public QObject
{
    Q_OBJECT
public:
    ~Tray() override = default;
    virtual bool available() const = 0;
    // Adds the icon (or updates it); `menu` pops up on a left or right click on it.
    virtual void show(const QIcon& icon, const QString& tip, QMenu* menu) = 0;
    // Removes the icon.
    virtual void hide() = 0;
    virtual bool isShown() const = 0;

    static Tray& instance();
    static void install(std::unique_ptr<Tray> tray); // null restores the real one
};
