/*
 * Keeps one notification-area icon for the program, made at the first show() and reused by later
 * ones. Both pointers are guarded: an icon released with the application, or a menu deleted
 * elsewhere, reads as null here instead of dangling. The tray itself sits in a static slot that is
 * filled on first use and replaced by install().
 */
#include "platform/Tray.h"

#include "platform/Seams.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

namespace {

class SystemTray : public Tray
{
public:
    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void show(const QIcon& icon, const QString& tip, QMenu* menu) override
    {
        if (!m_icon) {
            // The icon comes back by itself when the notification area is created again; it leaves
            // with the application, before Qt goes down.
            m_icon = new QSystemTrayIcon;
            endWithApplication(m_icon);
            // Connected once per icon; the handler looks up m_menu at the click, so it opens the
            // menu given to the latest show().
            QObject::connect(m_icon, &QSystemTrayIcon::activated, m_icon,
                             [this](QSystemTrayIcon::ActivationReason reason) {
                                 // Right clicks open the context menu by themselves.
                                 if (reason == QSystemTrayIcon::Trigger && m_menu)
                                     m_menu->popup(QCursor::pos());
                             });
        }
        m_menu = menu;
        m_icon->setIcon(icon);
        m_icon->setToolTip(tip);
        m_icon->setContextMenu(menu);
        m_icon->show();
    }

    void hide() override
    {
        if (m_icon) {
            m_icon->hide();
            // The icon object stays for the next show(), but lets go of the menu.
            m_icon->setContextMenu(nullptr);
        }
        m_menu = nullptr;
    }

    bool isShown() const override { return m_icon && m_icon->isVisible(); }

private:
    QPointer<QSystemTrayIcon> m_icon;
    QPointer<QMenu> m_menu;
};

std::unique_ptr<Tray>& slot()
{
    static std::unique_ptr<Tray> current;
    if (!current)
        current = std::make_unique<SystemTray>();
    return current;
}

} // namespace

Tray& Tray::instance()
{
    return *slot();
}

void Tray::install(std::unique_ptr<Tray> tray)
{
    slot() = tray ? std::move(tray) : std::make_unique<SystemTray>();
}
