#include "trayicon.h"

#include "common/diagnostics.h"
#include "dbusmenuserver.h"
#include "statusnotifieritem.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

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

TrayIcon::TrayIcon(const QIcon &icon, const QString &tip, QObject *parent)
    : QObject(parent), m_picture(icon), m_tip(tip)
{
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isShown() const
{
    if (m_item)
        return m_item->isShown();
    return m_icon && m_icon->isVisible();
}

void TrayIcon::add()
{
    if (m_item) {
        m_item->show();
        return;
    }
    if (m_icon) {
        m_icon->show();
        return;
    }
    // The kind is decided just before the icon is made, by the same test Qt
    // makes when it picks its implementation.
    if (statusNotifierHostPresent()) {
        m_item = StatusNotifierItem::create(m_picture, m_tip);
        if (m_item && m_item->show()) {
            m_kind = Kind::StatusNotifier;
            qCDebug(common::lcTray) << "StatusNotifierItem icon";
            connect(m_item.get(), &StatusNotifierItem::activated, this, &TrayIcon::message);
            emit menuGoesToHost();
            return;
        }
        m_item.reset();
        qCDebug(common::lcTray) << "no item of our own on the session bus";
    }
    qCDebug(common::lcTray) << "Qt's icon (XEmbed)";
    m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
    m_icon->setToolTip(m_tip);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::message);
    m_icon->show();
}

void TrayIcon::setHostMenu(DBusMenuServer *server)
{
    m_servesMenu = m_item && server && m_item->setMenu(server);
    if (m_item && !m_servesMenu)
        qCDebug(common::lcTray) << "the menu's path on the session bus is taken";
}

void TrayIcon::remove()
{
    if (m_item)
        m_item->hide();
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
        // Over D-Bus the host shows the menu itself.
        if (!hostShowsMenu())
            emit menuRequested();
        break;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}

} // namespace quillfare
