#pragma once

// The tray icon where the desktop shows icons over D-Bus (KDE's
// StatusNotifierItem: Plasma, GNOME's AppIndicator extension, every Wayland
// session), an object of ours on Qt's session connection beside its menu
// (DBusMenuServer). The item says what Qt's own says of an icon: the same
// category, status, pictures, tooltip, and "/MenuBar" for the menu.

#include "busobject.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

#include <memory>

class QDBusServiceWatcher;

namespace quillfare {

class DBusMenuServer;

// The icon at one size as a host takes it: ARGB32 in network byte order.
struct IconPicture
{
    int width = 0;
    int height = 0;
    QByteArray argb;
};

// Whether a host's ProvideXdgActivationToken gave something a compositor
// could have made: printable ASCII, not empty, of a bounded length.
bool isActivationToken(const QString &token);

class StatusNotifierItem : public BusObject
{
    Q_OBJECT
public:
    // Null when the session bus cannot be reached or our object's path on
    // it is taken.
    static std::unique_ptr<StatusNotifierItem> create(const QIcon &icon, const QString &toolTip);
    ~StatusNotifierItem() override;

    // What the host shows as the item's menu, served at "/MenuBar" beside the
    // item; false when that path is taken.
    bool setMenu(DBusMenuServer *menu);
    // Takes the item's bus name and registers with the desktop's watcher,
    // again whenever a watcher comes; hide() gives the name up, and hosts
    // drop the item. False when no name could be had.
    bool show();
    void hide();
    bool isShown() const { return m_shown; }
    QString serviceName() const { return m_service; }
    QString toolTip() const { return m_toolTip; }

    QVariant busProperty(QStringView name) const override;

signals:
    // A host's "activate" (Trigger), "secondary activate" (MiddleClick) or
    // "context menu" (Context).
    void activated(QSystemTrayIcon::ActivationReason reason);
    // The host's token for the activation it is about to ask for (Plasma
    // sends it before Activate), for the window it shows to take the focus.
    void activationTokenProvided(const QByteArray &token);

protected:
    bool handleCall(const QDBusMessage &call, const QDBusConnection &bus) override;

private:
    StatusNotifierItem(const QDBusConnection &bus, const QIcon &icon, const QString &toolTip);
    bool takeName();
    void registerWithWatcher();
    void writeIconFile();

    QDBusConnection m_bus;
    QString m_service;
    QString m_toolTip;
    QString m_iconName;            // a file's path, for hosts that take no pictures over the bus
    QList<IconPicture> m_pictures; // each size a host may want
    QPointer<DBusMenuServer> m_menu;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_shown = false;
};

} // namespace quillfare
