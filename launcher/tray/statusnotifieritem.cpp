/*
 * Puts the tray icon on the session bus as an object a host reads, and turns the host's calls into
 * signals. create() builds the pictures and serves the object, setMenu() serves the menu beside
 * it, and show() takes a bus name and announces it to the desktop's watcher. The host's reads are
 * then answered by busProperty() and its gestures by handleCall(). m_service, once taken, is kept
 * for the item's life, so hide() and a later show() give up and retake the same name, while
 * m_shown decides whether a returning watcher is told of the item.
 */
#include "statusnotifieritem.h"

#include "common/diagnostics.h"
#include "dbusmenuserver.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>

namespace quillfare {
namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
// Used twice, and both must agree: busProperty() hands this path to the host as Menu, and
// setMenu() serves the menu there.
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// The types must match what busProperty() puts in its variants: "a(iiay)" is a list of IconPicture
// (two ints and a byte array) and "(sa(iiay)ss)" is ToolTip. A property added here also needs its
// name in the constructor's list and a branch in busProperty(); a method needs one in
// handleCall().
const QString kIntrospection =
    QStringLiteral("  <interface name=\"org.kde.StatusNotifierItem\">\n"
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
                   "    <method name=\"ProvideXdgActivationToken\">\n"
                   "      <arg name=\"token\" type=\"s\" direction=\"in\"/>\n"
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
                   "  </interface>\n");

// Ubuntu's and Ayatana's indicator service shows no picture sent over the bus,
// only an icon it finds by name: there the icon goes into a file, as Qt does.
bool hostTakesOnlyFiles(const QDBusConnection &bus)
{
    QDBusConnectionInterface *daemon = bus.interface();
    if (!daemon)
        return false;
    if (daemon->isServiceRegistered(QStringLiteral("com.canonical.indicator.application")) ||
        daemon->isServiceRegistered(QStringLiteral("org.ayatana.indicator.application")))
        return true;
    // Looks up which process owns the watcher's name: its pid leads through /proc to the path of
    // its executable. A failed reply or a pid of 0 skips the lookup, and a link that cannot be
    // read gives an empty string, which does not match.
    const QDBusReply<uint> pid = daemon->servicePid(kWatcher);
    if (pid.isValid() && pid.value() &&
        QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid.value()))
            .endsWith(QLatin1String("indicator-application-service")))
        return true;
    // The variable is a colon-separated list and whole entries are compared: "Unity:Unity7:ubuntu"
    // matches on its first entry, "ubuntu:GNOME" does not. Unset, it gives false.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(u':')
        .contains(QLatin1String("UNITY"), Qt::CaseInsensitive);
}

} // namespace

bool isActivationToken(const QString &token)
{
    // What a compositor made: short printable text. Anything else is no
    // token of its, and goes no further.
    constexpr qsizetype longest = 4096;
    // The exclusive bounds leave 0x21 to 0x7e, so a space (0x20) and DEL (0x7f) are refused along
    // with control characters and everything beyond ASCII. A token of 4096 characters still
    // passes, one of 4097 does not.
    return !token.isEmpty() && token.size() <= longest &&
           std::all_of(token.cbegin(), token.cend(),
                       [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

// The order and types of the fields are the wire format (iiay), so operator>> must read them in
// the same order. QtDBus needs both operators to register the type, though the item itself only
// sends pictures.
QDBusArgument &operator<<(QDBusArgument &out, const IconPicture &picture)
{
    out.beginStructure();
    out << picture.width << picture.height << picture.argb;
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, IconPicture &picture)
{
    in.beginStructure();
    in >> picture.width >> picture.height >> picture.argb;
    in.endStructure();
    return in;
}

namespace {

// The tooltip: icon name, pictures, title, text.
struct ToolTip
{
    QString iconName;
    QList<IconPicture> pictures;
    QString title;
    QString text;
};

// Nests the pictures' own operator<<, which gives the (sa(iiay)ss) that kIntrospection promises.
// An empty picture list still writes its array, so the structure keeps its shape.
QDBusArgument &operator<<(QDBusArgument &out, const ToolTip &tip)
{
    out.beginStructure();
    out << tip.iconName << tip.pictures << tip.title << tip.text;
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, ToolTip &tip)
{
    in.beginStructure();
    in >> tip.iconName >> tip.pictures >> tip.title >> tip.text;
    in.endStructure();
    return in;
}

} // namespace

// The item returned is served at kItemPath but has no bus name, and the watcher does not know of
// it, until show(). If the path is taken, the item is destroyed on return; its destructor then has
// nothing to undo, as m_shown is false and no menu is set.
std::unique_ptr<StatusNotifierItem> StatusNotifierItem::create(const QIcon &icon,
                                                               const QString &toolTip)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(common::lcTray) << "no session bus:" << bus.lastError().message();
        return nullptr;
    }
    std::unique_ptr<StatusNotifierItem> item(new StatusNotifierItem(bus, icon, toolTip));
    if (!item->serve(bus, kItemPath))
        return nullptr;
    return item;
}

// The names given to the base must be those in kIntrospection. The pictures are rendered once,
// here; IconPixmap and writeIconFile() both work from the stored list, so the QIcon is not kept.
StatusNotifierItem::StatusNotifierItem(const QDBusConnection &bus, const QIcon &icon,
                                       const QString &toolTip)
    : BusObject(QStringLiteral("org.kde.StatusNotifierItem"), kIntrospection,
                {QStringLiteral("Category"), QStringLiteral("Id"), QStringLiteral("Title"),
                 QStringLiteral("Status"), QStringLiteral("Menu"), QStringLiteral("ItemIsMenu"),
                 QStringLiteral("IconName"), QStringLiteral("IconPixmap"),
                 QStringLiteral("OverlayIconName"), QStringLiteral("OverlayIconPixmap"),
                 QStringLiteral("AttentionIconName"), QStringLiteral("AttentionIconPixmap"),
                 QStringLiteral("AttentionMovieName"), QStringLiteral("ToolTip")},
                nullptr),
      m_bus(bus), m_toolTip(toolTip)
{
    // The types must be registered before a QVariant holding one is marshalled. The static
    // initialiser does it once per process, however many items are made.
    static const bool registered = [] {
        qDBusRegisterMetaType<IconPicture>();
        qDBusRegisterMetaType<QList<IconPicture>>();
        qDBusRegisterMetaType<ToolTip>();
        return true;
    }();
    Q_UNUSED(registered);

    // The sizes the icon has (up to 256), and a small (22) and a medium (64)
    // one if it has none: what Qt sends for an icon.
    QList<QSize> sizes;
    // For example, sides of 16, 48 and 512 set both flags and leave 16 and 48 in the list, 512
    // being over the limit. A lone 128 sets neither flag and becomes 128, 22, 64. An icon that
    // reports no sizes still gets 22 and 64.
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
        // The picture is measured from this image, not from the size asked for, since pixmap() may
        // give a smaller one. Format_ARGB32 fixes four bytes a pixel, which the copying below
        // counts on. An icon with nothing to draw gives a null image and adds no picture.
        QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        if (image.width() != image.height()) { // hosts want it square
            const int side = qMax(image.width(), image.height());
            QImage square(side, side, QImage::Format_ARGB32);
            square.fill(Qt::transparent);
            // Centres the image on the transparent square. For 64x48 the side is 64, so rows start
            // at (64 - 48) / 2 = 8 and columns at 0; for 22x17 the row offset is 5 / 2 = 2,
            // leaving two empty rows above and three below. The factor 4 turns pixels into bytes.
            for (int y = 0; y < image.height(); ++y)
                memcpy(square.scanLine(y + (side - image.height()) / 2) +
                           (side - image.width()) / 2 * 4,
                       image.constScanLine(y), size_t(image.width()) * 4);
            image = square;
        }
        IconPicture picture{image.width(), image.height(), QByteArray()};
        picture.argb.resize(qsizetype(image.width()) * image.height() * 4);
        // Puts each 32-bit pixel in network order: 0x80FF0000 becomes the bytes 80 FF 00 00
        // whatever the machine's own order.
        for (int y = 0; y < image.height(); ++y)
            qToBigEndian<quint32>(image.constScanLine(y), image.width(),
                                  picture.argb.data() + qsizetype(y) * image.width() * 4);
        m_pictures.append(picture);
    }
}

StatusNotifierItem::~StatusNotifierItem()
{
    // The name is given up before the menu's path stops answering. m_menu is a QPointer, so a
    // server deleted earlier reads as null and is skipped.
    hide();
    if (m_menu)
        m_menu->unserve();
}

// The menu must not be null. A different server set earlier is withdrawn first, since both want
// kMenuPath; setting the same one again withdraws nothing.
bool StatusNotifierItem::setMenu(DBusMenuServer *menu)
{
    if (m_menu && m_menu != menu)
        m_menu->unserve();
    m_menu = menu;
    return menu->serve(m_bus, kMenuPath);
}

bool StatusNotifierItem::takeName()
{
    // Numbered apart from the names of Qt's own icons, which count from 1.
    const QString format = QStringLiteral("org.kde.StatusNotifierItem-%1-%2");
    // Tries sixteen names, 1001 to 1016, and keeps the first the bus grants. For process 4242 the
    // first try is org.kde.StatusNotifierItem-4242-1001.
    for (int n = 1001; n < 1017; ++n) {
        const QString name = format.arg(QCoreApplication::applicationPid()).arg(n);
        if (m_bus.registerService(name)) {
            m_service = name;
            return true;
        }
    }
    return false;
}

void StatusNotifierItem::writeIconFile()
{
    if (m_pictures.isEmpty())
        return;
    // The item is the parent, and QTemporaryFile removes its file when destroyed, so the path in
    // m_iconName is good for as long as the item lives.
    auto *file = new QTemporaryFile(
        QDir::tempPath() + QStringLiteral("/quillfare-trayicon-XXXXXX.png"), this);
    const IconPicture &largest = m_pictures.first();
    QImage image(largest.width, largest.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        qFromBigEndian<quint32>(largest.argb.constData() + qsizetype(y) * largest.width * 4,
                                largest.width, image.scanLine(y));
    // The file has no name until open() has made it. If either step fails, m_iconName stays empty
    // and IconName offers no path.
    if (file->open() && image.save(file, "PNG"))
        m_iconName = file->fileName();
}

bool StatusNotifierItem::show()
{
    if (m_shown)
        return true;
    // An empty m_service means no name was ever had, so a failed takeName() lets a later show()
    // start afresh. The icon file is written before registerWithWatcher(), so that IconName has
    // its path when the host first reads it.
    if (m_service.isEmpty()) {
        if (!takeName())
            return false;
        if (hostTakesOnlyFiles(m_bus))
            writeIconFile();
        // A watcher that comes (back) later gets the item again.
        m_watcher = new QDBusServiceWatcher(kWatcher, m_bus,
                                            QDBusServiceWatcher::WatchForRegistration, this);
        // The watcher object outlives hide(), so m_shown is checked: a hidden item must not be
        // announced again.
        connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            if (m_shown)
                registerWithWatcher();
        });
    } else if (!m_bus.registerService(m_service)) {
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
    // Only the name goes. The object stays served at its path, and the pictures, the icon file and
    // m_watcher are kept for the next show().
    m_bus.unregisterService(m_service);
}

void StatusNotifierItem::registerWithWatcher()
{
    // With no watcher running this call fails unnoticed; the serviceRegistered connection made in
    // show() repeats it when one comes.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_service;
    m_bus.send(call); // no answer waited for
}

QVariant StatusNotifierItem::busProperty(QStringView name) const
{
    if (name == u"Category")
        return QStringLiteral("ApplicationStatus");
    if (name == u"Id")
        return QCoreApplication::applicationName();
    if (name == u"Title")
        return QGuiApplication::applicationDisplayName();
    if (name == u"Status")
        return QStringLiteral("Active");
    if (name == u"Menu")
        return QVariant::fromValue(QDBusObjectPath(kMenuPath));
    if (name == u"ItemIsMenu")
        return false; // a click shows the window; the menu comes with the other button
    if (name == u"IconName")
        return m_iconName;
    if (name == u"IconPixmap")
        return QVariant::fromValue(m_pictures);
    // The host expects the type a(iiay) even where there is no picture, hence a typed empty list
    // and not an invalid variant.
    if (name == u"OverlayIconPixmap" || name == u"AttentionIconPixmap")
        return QVariant::fromValue(QList<IconPicture>());
    if (name == u"ToolTip")
        return QVariant::fromValue(ToolTip{QString(), {}, m_toolTip, QString()});
    if (name == u"OverlayIconName" || name == u"AttentionIconName" || name == u"AttentionMovieName")
        return QString();
    return {};
}

bool StatusNotifierItem::handleCall(const QDBusMessage &call, const QDBusConnection &bus)
{
    const QString member = call.member();
    if (member == u"ProvideXdgActivationToken") {
        // at(0) is reached only when the signature is exactly one string. Anything else becomes an
        // empty token, which isActivationToken() refuses, so a wrong signature and a bad token get
        // the same error reply.
        const QString token =
            call.signature() == u"s" ? call.arguments().at(0).toString() : QString();
        if (!isActivationToken(token)) {
            replyInvalidArguments(call, bus);
            return true;
        }
        reply(call, bus);
        emit activationTokenProvided(token.toUtf8());
        return true;
    }
    QSystemTrayIcon::ActivationReason reason = QSystemTrayIcon::Unknown;
    if (member == u"Activate")
        reason = QSystemTrayIcon::Trigger;
    else if (member == u"SecondaryActivate")
        reason = QSystemTrayIcon::MiddleClick;
    else if (member == u"ContextMenu")
        reason = QSystemTrayIcon::Context;
    else if (member != u"Scroll")
        return false;
    // The reply goes out before the signal, so the host's answer does not wait for what the slots
    // do. Scroll leaves the reason Unknown: it is answered and emits nothing.
    reply(call, bus);
    if (reason != QSystemTrayIcon::Unknown)
        emit activated(reason);
    return true;
}

} // namespace quillfare
