/*
 * Keeps one tray icon, either an item of our own on the session bus or Qt's icon, and moves from
 * the second to the first when a host turns up. add() tries showItem() first and otherwise makes
 * the Qt icon and starts watchForHost(), whose events lead through hostMayHaveCome() back to
 * showItem(). After such a move both m_item and m_icon exist, with m_icon hidden, so the methods
 * test m_item first. Gestures of either kind leave as message(), and handle() turns a reason into
 * a request according to m_kind.
 */
#include "trayicon.h"

#include "common/diagnostics.h"
#include "dbusmenuserver.h"
#include "statusnotifieritem.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace quillfare {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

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
    // Blocks the caller for at most 2000 ms. With no watcher on the bus the reply is an error,
    // which counts as no host.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // Get wraps the property in a variant of its own, hence the two steps to the bool; a value of
    // another type ends up false.
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

void TrayIcon::notify(const QString &title, const QString &text)
{
    // This may run after notify() has returned, so it holds copies of the texts and a QPointer
    // that turns null if the icon is deleted. With our own item in use, the Qt icon is absent or
    // hidden and no balloon appears.
    const auto balloon = [icon = QPointer<QSystemTrayIcon>(m_icon.get()), title, text] {
        if (icon && icon->isVisible())
            icon->showMessage(title, text, QSystemTrayIcon::Information);
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        balloon();
        return;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The argument types must match the signature of Notify, so the id is the unsigned 0u (replace
    // no earlier notice); -1 leaves the display time to the service.
    notify << QStringLiteral("Quillfare") << 0u << QStringLiteral("quillfare") << title << text
           << QStringList() << QVariantMap() << -1;
    auto *pending = new QDBusPendingCallWatcher(bus.asyncCall(notify), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [balloon](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                if (call->isError()) {
                    qCDebug(common::lcTray) << "no notification service:" << call->error().name();
                    balloon();
                }
            });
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
    m_added = true;
    // Either icon, once made, is reused after remove(), so the choice of kind below runs only
    // while neither exists.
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
    if (statusNotifierHostPresent() && showItem())
        return;
    qCDebug(common::lcTray) << "Qt's icon (XEmbed)";
    m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
    m_icon->setToolTip(m_tip);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::message);
    m_icon->show();
    watchForHost();
}

bool TrayIcon::showItem()
{
    m_item = StatusNotifierItem::create(m_picture, m_tip);
    if (!m_item || !m_item->show()) {
        // Dropped at once, since a leftover m_item would make isShown(), add() and remove() act on
        // it and not on the Qt icon.
        m_item.reset();
        qCDebug(common::lcTray) << "no item of our own on the session bus";
        return false;
    }
    // The kind and m_item are set before menuGoesToHost goes out, because a slot that answers with
    // setHostMenu() needs the item in place.
    m_kind = Kind::StatusNotifier;
    qCDebug(common::lcTray) << "StatusNotifierItem icon";
    connect(m_item.get(), &StatusNotifierItem::activated, this, &TrayIcon::message);
    connect(m_item.get(), &StatusNotifierItem::activationTokenProvided, this,
            &TrayIcon::activationTokenProvided);
    emit menuGoesToHost();
    return true;
}

// A watcher that comes, or a host that registers with one, may be the
// desktop's own kind of tray arriving after us.
void TrayIcon::watchForHost()
{
    if (m_watchingForHost)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    m_watchingForHost = true;
    auto *watcher =
        new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayIcon::hostMayHaveCome);
    // Covers a watcher that was already running when its first host registers; the connection
    // above covers the watcher itself arriving. The slot is named by string, so it must stay
    // declared under slots.
    bus.connect(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"),
                this, SLOT(hostMayHaveCome()));
}

void TrayIcon::hostMayHaveCome()
{
    // Both events can come close together; m_askingForHost keeps it to one question at a time.
    if (m_kind != Kind::XEmbed || !m_added || m_askingForHost)
        return;
    m_askingForHost = true;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    auto *pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                m_askingForHost = false;
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (reply.isError() || !reply.value().variant().toBool())
                    return; // the host registers later, and says so
                // Checked again because remove() may have run while the answer was on its way.
                // showItem() stands last as it has effects, and if it fails the XEmbed icon stays
                // up.
                if (m_kind != Kind::XEmbed || !m_added || !showItem())
                    return;
                qCDebug(common::lcTray) << "a host came: the XEmbed icon goes";
                if (m_icon)
                    m_icon->hide();
            });
}

void TrayIcon::setHostMenu(DBusMenuServer *server)
{
    // The short circuit keeps a null server from reaching setMenu(), which would dereference it.
    m_servesMenu = m_item && server && m_item->setMenu(server);
    if (m_item && !m_servesMenu)
        qCDebug(common::lcTray) << "the menu's path on the session bus is taken";
}

void TrayIcon::remove()
{
    // Cleared so that an answer still pending in hostMayHaveCome() does not bring an icon back.
    m_added = false;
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
    // With XEmbed a single click asks for nothing; the double click above opens the window.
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
