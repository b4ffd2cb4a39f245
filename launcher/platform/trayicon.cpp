#include "trayicon.h"

#include "common/diagnostics.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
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

TrayIcon::TrayIcon(const QIcon &icon, const QString &tip, QMenu *menu, QObject *parent)
    : QObject(parent), m_picture(icon), m_tip(tip), m_menu(menu)
{
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::add()
{
    if (m_icon)
        return m_icon->show();
    // The kind is decided just before the QSystemTrayIcon is made, by the same
    // test Qt makes when it picks its implementation.
    m_kind = statusNotifierHostPresent() ? Kind::StatusNotifier : Kind::XEmbed;
    qCDebug(common::lcTray) << (hostShowsMenu() ? "StatusNotifierItem" : "XEmbed") << "icon";
    m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
    m_icon->setToolTip(m_tip);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::message);
    // The host takes its copy of the menu when the icon is shown.
    if (hostShowsMenu()) {
        emit menuGoesToHost();
        m_icon->setContextMenu(m_menu);
    }
    m_icon->show();
}

void TrayIcon::remove()
{
    if (m_icon)
        m_icon->hide();
}

void TrayIcon::handle(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        emit showRequested();
        break;
    case QSystemTrayIcon::Trigger:
        // Over D-Bus this is the host's "activate", the one click we ever hear of.
        if (hostShowsMenu())
            emit showRequested();
        break;
    case QSystemTrayIcon::Context:
        // Over D-Bus the host shows its copy of the menu itself.
        if (!hostShowsMenu())
            emit menuRequested();
        break;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}

} // namespace quillfare
