#include "trayicon.h"

#include "common/deferredstyle.h"
#include "common/diagnostics.h"
#include "dbusmenuserver.h"

#include <QCoreApplication>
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
    if (m_icon) {
        m_icon->show();
        if (m_serving) // showing again registered Qt's menu object anew
            m_serving = serveHostMenu();
        return;
    }
    // The kind is decided just before the QSystemTrayIcon is made, by the same
    // test Qt makes when it picks its implementation.
    m_kind = statusNotifierHostPresent() ? Kind::StatusNotifier : Kind::XEmbed;
    qCDebug(common::lcTray) << (hostShowsMenu() ? "StatusNotifierItem" : "XEmbed") << "icon";
    m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
    m_icon->setToolTip(m_tip);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::message);
    // The host reads the menu as soon as the icon is registered, which
    // show() starts: the menu is in place before.
    if (hostShowsMenu()) {
        emit menuGoesToHost();
        m_serving = m_hostMenu && serveHostMenu();
        if (!m_serving) {
            emit menuCopiedToHost();
            m_icon->setContextMenu(m_menu);
        }
    }
    m_icon->show();
}

// Qt serves a tray icon's menu on a D-Bus connection of the icon's own, named
// after the item, at "/MenuBar", from live copies of every QAction. Given a
// placeholder menu, Qt registers its object there and points the item at it;
// our server then takes that path, so a host reads the model instead.
bool TrayIcon::serveHostMenu()
{
    if (!m_placeholder) {
        m_placeholder = std::make_unique<QMenu>();
        common::polishWhenShown(m_placeholder.get()); // it is never shown
    }
    m_icon->setContextMenu(m_placeholder.get());
    const QString path = QStringLiteral("/MenuBar");
    const QString format = QStringLiteral("org.kde.StatusNotifierItem-%1-%2");
    // Qt numbers its icons' connections from 1 up, and the newest icon of
    // this process is ours: collect those in use, looking past a few numbers
    // whose icons are gone, then try the newest first.
    QList<QDBusConnection> icons;
    for (int n = 1, gap = 0; gap < 16; ++n) {
        QDBusConnection bus(format.arg(QCoreApplication::applicationPid()).arg(n));
        if (bus.isConnected()) {
            icons.append(bus);
            gap = 0;
        } else {
            ++gap;
        }
    }
    for (auto it = icons.crbegin(); it != icons.crend(); ++it) {
        QDBusConnection bus = *it;
        QObject *registered = bus.objectRegisteredAt(path);
        if (registered == m_hostMenu)
            return true;
        if (!registered || qstrcmp(registered->metaObject()->className(), "QDBusPlatformMenu") != 0)
            continue;
        bus.unregisterObject(path);
        if (bus.registerObject(path, m_hostMenu, QDBusConnection::ExportAdaptors)) {
            qCDebug(common::lcTray) << "menu served from the model on" << bus.name();
            return true;
        }
    }
    qCDebug(common::lcTray) << "no menu object of Qt's to stand in for; Qt sends the menu";
    return false;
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
