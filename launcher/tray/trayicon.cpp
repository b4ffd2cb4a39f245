#include "trayicon.h"

#include "common/diagnostics.h"
#include "dbusmenuserver.h"
#include "statusnotifieritem.h"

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
    m_kind = statusNotifierHostPresent() ? Kind::StatusNotifier : Kind::XEmbed;
    qCDebug(common::lcTray) << (hostShowsMenu() ? "StatusNotifierItem" : "XEmbed") << "icon";
    if (hostShowsMenu()) {
        // The host reads the menu as soon as the item is registered, which
        // show() starts: the menu is in place before.
        emit menuGoesToHost();
        if (m_hostMenu)
            m_item = StatusNotifierItem::create(m_picture, m_tip, m_hostMenu);
        if (m_item && m_item->show()) {
            connect(m_item.get(), &StatusNotifierItem::activated, this, &TrayIcon::message);
            return;
        }
        m_item.reset();
        qCDebug(common::lcTray) << "no item of our own; Qt sends the menu";
        emit menuCopiedToHost();
    }
    m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
    m_icon->setToolTip(m_tip);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::message);
    if (hostShowsMenu())
        m_icon->setContextMenu(m_menu);
    m_icon->show();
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
