#pragma once

// The tray icon where the desktop shows icons over D-Bus (KDE's
// StatusNotifierItem: Plasma, GNOME's AppIndicator extension, every Wayland
// session), served on a bus connection of our own with its menu: a host may
// read the whole catalogue as soon as the item registers, and that answer is
// written in one piece. The item says what Qt's own says of an icon: the same
// category, status, pictures, tooltip, and "/MenuBar" for the menu.

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <memory>

struct DBusMessage;

namespace quillfare {

class BusConnection;
class BusWriter;
class DBusMenuServer;

class StatusNotifierItem : public QObject
{
    Q_OBJECT
public:
    // Null when the session bus cannot be reached. `menu` is what the host
    // shows as the item's menu.
    static std::unique_ptr<StatusNotifierItem> create(const QIcon &icon, const QString &toolTip,
                                                      DBusMenuServer *menu);
    ~StatusNotifierItem() override;

    // Takes the item's bus name and registers with the desktop's watcher,
    // again whenever a watcher comes; hide() gives the name up, and hosts
    // drop the item. False when the name could not be had.
    bool show();
    void hide();
    bool isShown() const { return m_shown; }
    QString serviceName() const { return m_service; }
    QString toolTip() const { return m_toolTip; }

signals:
    // A host's "activate" (Trigger), "secondary activate" (MiddleClick) or
    // "context menu" (Context).
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    StatusNotifierItem(std::unique_ptr<BusConnection> bus, const QIcon &icon,
                       const QString &toolTip);
    void handleCall(DBusMessage *call);
    bool writeProperty(BusWriter &out, QByteArrayView name) const;
    void registerWithWatcher();
    void writePictures(BusWriter &out) const;

    std::unique_ptr<BusConnection> m_bus;
    QString m_service;
    QString m_toolTip;
    QString m_iconName; // a file's path, for hosts that take no pictures over the bus
    // The icon at each size a host may want: width, height, ARGB32 in network order.
    struct Picture
    {
        int width = 0;
        int height = 0;
        QByteArray argb;
    };
    QList<Picture> m_pictures;
    bool m_shown = false;
};

} // namespace quillfare
