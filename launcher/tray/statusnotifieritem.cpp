#include "statusnotifieritem.h"

#include "busconnection.h"
#include "common/diagnostics.h"
#include "dbusmenuserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryFile>
#include <QtEndian>

#include <dbus/dbus.h>

namespace quillfare {
namespace {

constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kMenuPath[] = "/MenuBar";
constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";

const char kIntrospection[] =
    "  <interface name=\"org.kde.StatusNotifierItem\">\n"
    "    <property name=\"Category\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Id\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Title\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Status\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"Menu\" type=\"o\" access=\"read\"/>\n"
    "    <property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>\n"
    "    <property name=\"IconName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "    <property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "    <property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
    "    <property name=\"AttentionMovieName\" type=\"s\" access=\"read\"/>\n"
    "    <property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>\n"
    "    <method name=\"ContextMenu\">\n"
    "      <arg name=\"x\" type=\"i\" direction=\"in\"/>\n"
    "      <arg name=\"y\" type=\"i\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <method name=\"Activate\">\n"
    "      <arg name=\"x\" type=\"i\" direction=\"in\"/>\n"
    "      <arg name=\"y\" type=\"i\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <method name=\"SecondaryActivate\">\n"
    "      <arg name=\"x\" type=\"i\" direction=\"in\"/>\n"
    "      <arg name=\"y\" type=\"i\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <method name=\"Scroll\">\n"
    "      <arg name=\"delta\" type=\"i\" direction=\"in\"/>\n"
    "      <arg name=\"orientation\" type=\"s\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <signal name=\"NewTitle\"/>\n"
    "    <signal name=\"NewIcon\"/>\n"
    "    <signal name=\"NewAttentionIcon\"/>\n"
    "    <signal name=\"NewOverlayIcon\"/>\n"
    "    <signal name=\"NewMenu\"/>\n"
    "    <signal name=\"NewToolTip\"/>\n"
    "    <signal name=\"NewStatus\">\n"
    "      <arg name=\"status\" type=\"s\"/>\n"
    "    </signal>\n"
    "  </interface>\n";

constexpr const char *kProperties[] = {"Category",
                                       "Id",
                                       "Title",
                                       "Status",
                                       "Menu",
                                       "ItemIsMenu",
                                       "IconName",
                                       "IconPixmap",
                                       "OverlayIconName",
                                       "OverlayIconPixmap",
                                       "AttentionIconName",
                                       "AttentionIconPixmap",
                                       "AttentionMovieName",
                                       "ToolTip"};

// A blocking question to the bus daemon; for the few asked once before the item shows.
bool nameHasOwner(BusConnection &bus, const char *name)
{
    return dbus_bus_name_has_owner(bus.handle(), name, nullptr);
}

// Ubuntu's and Ayatana's indicator service shows no picture sent over the bus,
// only an icon it finds by name: there the icon goes into a file, as Qt does.
bool hostTakesOnlyFiles(BusConnection &bus)
{
    if (nameHasOwner(bus, "com.canonical.indicator.application") ||
        nameHasOwner(bus, "org.ayatana.indicator.application"))
        return true;
    DBusMessage *ask = dbus_message_new_method_call(
        DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetConnectionUnixProcessID");
    if (!ask)
        return false;
    const char *watcher = kWatcher;
    dbus_message_append_args(ask, DBUS_TYPE_STRING, &watcher, DBUS_TYPE_INVALID);
    DBusMessage *answer =
        dbus_connection_send_with_reply_and_block(bus.handle(), ask, 2000, nullptr);
    dbus_message_unref(ask);
    dbus_uint32_t pid = 0;
    if (answer) {
        dbus_message_get_args(answer, nullptr, DBUS_TYPE_UINT32, &pid, DBUS_TYPE_INVALID);
        dbus_message_unref(answer);
    }
    if (pid && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))
                   .endsWith(QLatin1String("indicator-application-service")))
        return true;
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(u':')
        .contains(QLatin1String("UNITY"), Qt::CaseInsensitive);
}

} // namespace

std::unique_ptr<StatusNotifierItem>
StatusNotifierItem::create(const QIcon &icon, const QString &toolTip, DBusMenuServer *menu)
{
    std::unique_ptr<BusConnection> bus = BusConnection::openSession();
    if (!bus)
        return nullptr;
    BusConnection *connection = bus.get();
    std::unique_ptr<StatusNotifierItem> item(new StatusNotifierItem(std::move(bus), icon, toolTip));
    if (!connection->registerObject(
            kItemPath, [self = item.get()](DBusMessage *call) { self->handleCall(call); }) ||
        !menu->serveOn(connection, kMenuPath))
        return nullptr;
    return item;
}

StatusNotifierItem::StatusNotifierItem(std::unique_ptr<BusConnection> bus, const QIcon &icon,
                                       const QString &toolTip)
    : m_bus(std::move(bus)), m_toolTip(toolTip)
{
    // The sizes the icon has (up to 256), and a small (22) and a medium (64)
    // one if it has none: what Qt sends for an icon.
    QList<QSize> sizes;
    bool small = false, medium = false;
    for (const QSize &size : icon.availableSizes()) {
        const int side = qMax(size.width(), size.height());
        small |= side <= 22;
        medium |= side > 22 && side <= 64;
        if (side <= 256)
            sizes.append(size);
    }
    if (!small)
        sizes.append(QSize(22, 22));
    if (!medium)
        sizes.append(QSize(64, 64));
    for (const QSize &size : sizes) {
        QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        if (image.width() != image.height()) { // hosts want it square
            const int side = qMax(image.width(), image.height());
            QImage square(side, side, QImage::Format_ARGB32);
            square.fill(Qt::transparent);
            for (int y = 0; y < image.height(); ++y)
                memcpy(square.scanLine(y + (side - image.height()) / 2) +
                           (side - image.width()) / 2 * 4,
                       image.constScanLine(y), size_t(image.width()) * 4);
            image = square;
        }
        Picture picture{image.width(), image.height(), QByteArray()};
        picture.argb.resize(qsizetype(image.width()) * image.height() * 4);
        for (int y = 0; y < image.height(); ++y)
            qToBigEndian<quint32>(image.constScanLine(y), image.width(),
                                  picture.argb.data() + qsizetype(y) * image.width() * 4);
        m_pictures.append(picture);
    }
}

StatusNotifierItem::~StatusNotifierItem()
{
    hide();
}

bool StatusNotifierItem::show()
{
    if (m_shown)
        return true;
    if (m_service.isEmpty()) {
        // Numbered apart from the names of Qt's own icons, which count from 1.
        const QString format = QStringLiteral("org.kde.StatusNotifierItem-%1-%2");
        for (int n = 1001; n < 1017 && m_service.isEmpty(); ++n) {
            const QString name = format.arg(QCoreApplication::applicationPid()).arg(n);
            if (m_bus->requestName(name))
                m_service = name;
        }
        if (m_service.isEmpty())
            return false;
        if (hostTakesOnlyFiles(*m_bus) && !m_pictures.isEmpty()) {
            auto *file = new QTemporaryFile(
                QDir::tempPath() + QStringLiteral("/quillfare-trayicon-XXXXXX.png"), this);
            const Picture &largest = m_pictures.first();
            QImage image(largest.width, largest.height, QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y)
                qFromBigEndian<quint32>(largest.argb.constData() + qsizetype(y) * largest.width * 4,
                                        largest.width, image.scanLine(y));
            if (file->open() && image.save(file, "PNG"))
                m_iconName = file->fileName();
        }
        // A watcher that comes (back) later gets the item again.
        m_bus->watchSignals(
            QStringLiteral("type='signal',sender='org.freedesktop.DBus',"
                           "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='%1'")
                .arg(QLatin1String(kWatcher)),
            [this](DBusMessage *signal) {
                const char *name = nullptr, *before = nullptr, *after = nullptr;
                if (m_shown &&
                    dbus_message_is_signal(signal, DBUS_INTERFACE_DBUS, "NameOwnerChanged") &&
                    dbus_message_get_args(signal, nullptr, DBUS_TYPE_STRING, &name,
                                          DBUS_TYPE_STRING, &before, DBUS_TYPE_STRING, &after,
                                          DBUS_TYPE_INVALID) &&
                    qstrcmp(name, kWatcher) == 0 && after && *after)
                    registerWithWatcher();
            });
    } else if (!m_bus->requestName(m_service)) {
        return false;
    }
    m_shown = true;
    registerWithWatcher();
    qCDebug(common::lcTray) << "StatusNotifierItem of our own as" << m_service;
    return true;
}

void StatusNotifierItem::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_bus->releaseName(m_service);
}

void StatusNotifierItem::registerWithWatcher()
{
    DBusMessage *call = dbus_message_new_method_call(kWatcher, "/StatusNotifierWatcher", kWatcher,
                                                     "RegisterStatusNotifierItem");
    if (!call)
        return;
    const QByteArray service = m_service.toUtf8();
    const char *name = service.constData();
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    dbus_message_set_no_reply(call, TRUE);
    m_bus->send(call);
}

void StatusNotifierItem::writePictures(BusWriter &out) const
{
    const BusWriter::Array pictures = out.beginArray(8);
    for (const Picture &picture : m_pictures) {
        out.beginStruct();
        out.int32(picture.width);
        out.int32(picture.height);
        out.bytes(picture.argb);
    }
    out.endArray(pictures);
}

// One property as a variant; false for a name the item does not have.
bool StatusNotifierItem::writeProperty(BusWriter &out, QByteArrayView name) const
{
    auto text = [&out](const QString &value) {
        out.variant("s");
        out.string(value);
    };
    if (name == "Category") {
        text(QStringLiteral("ApplicationStatus"));
    } else if (name == "Id") {
        text(QCoreApplication::applicationName());
    } else if (name == "Title") {
        text(QGuiApplication::applicationDisplayName());
    } else if (name == "Status") {
        text(QStringLiteral("Active"));
    } else if (name == "Menu") {
        out.variant("o");
        out.objectPath(kMenuPath);
    } else if (name == "ItemIsMenu") {
        out.variant("b");
        out.boolean(false); // a click shows the window; the menu comes with the other button
    } else if (name == "IconName") {
        text(m_iconName);
    } else if (name == "IconPixmap") {
        out.variant("a(iiay)");
        writePictures(out);
    } else if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") {
        out.variant("a(iiay)");
        out.endArray(out.beginArray(8));
    } else if (name == "ToolTip") {
        out.variant("(sa(iiay)ss)");
        out.beginStruct();
        out.string(QByteArrayView(""));
        out.endArray(out.beginArray(8));
        out.string(m_toolTip);
        out.string(QByteArrayView(""));
    } else if (name == "OverlayIconName" || name == "AttentionIconName" ||
               name == "AttentionMovieName") {
        text(QString());
    } else {
        return false;
    }
    return true;
}

void StatusNotifierItem::handleCall(DBusMessage *call)
{
    if (m_bus->answerStandardCall(
            call, kItemInterface, kIntrospection, kProperties,
            [this](BusWriter &out, QByteArrayView name) { return writeProperty(out, name); }))
        return;
    const QByteArrayView member(dbus_message_get_member(call));
    QSystemTrayIcon::ActivationReason reason = QSystemTrayIcon::Unknown;
    if (member == "Activate")
        reason = QSystemTrayIcon::Trigger;
    else if (member == "SecondaryActivate")
        reason = QSystemTrayIcon::MiddleClick;
    else if (member == "ContextMenu")
        reason = QSystemTrayIcon::Context;
    else if (member != "Scroll") {
        m_bus->replyError(call, DBUS_ERROR_UNKNOWN_METHOD, QStringLiteral("no such method"));
        return;
    }
    m_bus->replyEmpty(call);
    if (reason != QSystemTrayIcon::Unknown)
        emit activated(reason);
}

} // namespace quillfare
