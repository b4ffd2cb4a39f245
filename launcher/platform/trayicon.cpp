#include "trayicon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QIcon>
#include <QMenu>

namespace quillfare {

bool TrayIcon::statusNotifierHostPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher")
        << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

bool TrayIcon::notificationAreaPresent()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// The kind is decided before the QSystemTrayIcon exists, by the same test Qt
// makes when it picks its implementation.
TrayIcon::TrayIcon(const QIcon &icon, const QString &tip, QMenu *menu, QObject *parent)
    : QObject(parent), m_kind(statusNotifierHostPresent() ? Kind::StatusNotifier : Kind::XEmbed),
      m_icon(icon), m_menu(menu)
{
    m_icon.setToolTip(tip);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::message);
}

void TrayIcon::add()
{
    // Handed over here, not at construction, so the owner can complete the
    // menu between the two.
    if (m_kind == Kind::StatusNotifier)
        m_icon.setContextMenu(m_menu);
    m_icon.show();
}

void TrayIcon::remove()
{
    m_icon.hide();
}

} // namespace quillfare
