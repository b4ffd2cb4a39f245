// What any peer on the session bus may send the tray's item and its menu: a
// call to one of their methods (or one they do not have), with arguments of
// the right types or of any other, built from the input. Served as the
// launcher serves them, on a private bus of this process's own, with the
// launcher's own popup menu and catalogue behind the menu. Every call that
// asks for an answer gets one; no call chooses more than one item; no
// activation token that is none goes further.
#include "catalogue/popupcatalogue.h"
#include "tray/dbusmenuserver.h"
#include "tray/hostmenu.h"
#include "tray/statusnotifieritem.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quillfare;

namespace {

// The input read front to back; past its end, zeros.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int number()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return int(value);
    }
    // A small id most of the time, any number now and then.
    int id() { return byte() % 8 == 0 ? number() : byte(); }
    QString text()
    {
        static const char *const known[] = {"clicked",  "closed",    "hovered", "opened",
                                            "label",    "enabled",   "visible", "children-display",
                                            "Status",   "ToolTip",   "Menu",    "IconPixmap",
                                            "vertical", "horizontal"};
        const std::uint8_t pick = byte();
        if (pick < 2 * std::size(known))
            return QString::fromLatin1(known[pick % std::size(known)]);
        QByteArray bytes;
        for (int n = byte() % 24; n > 0; --n)
            bytes.append(char(byte()));
        return QString::fromUtf8(bytes);
    }
    // A count that can be far larger than the input (its items repeat), up
    // to past what one call may ask.
    int count()
    {
        const std::uint8_t kind = byte();
        if (kind < 200)
            return kind % 40;
        return std::min((int(byte()) << 8 | byte()) * (kind - 199), 140000);
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

QVariant argumentOf(char type, Input &in)
{
    switch (type) {
    case 'i':
        return in.id();
    case 'u':
        return uint(in.number());
    case 'b':
        return bool(in.byte() & 1);
    case 's':
        return in.text();
    case 'v':
        return QVariant::fromValue(
            QDBusVariant(in.byte() & 1 ? QVariant(in.id()) : QVariant(in.text())));
    case 'I': { // ai
        QList<int> ids(in.count());
        for (int &id : ids)
            id = in.id();
        return QVariant::fromValue(ids);
    }
    case 'S': { // as
        QStringList names;
        for (int n = in.count() % 8; n > 0; --n)
            names.append(in.text());
        return names;
    }
    case 'E': { // a(isvu)
        QList<DBusMenuEvent> events(in.count());
        for (DBusMenuEvent &event : events)
            event = {in.id(), in.text(), QDBusVariant(in.id()), uint(in.byte())};
        return QVariant::fromValue(events);
    }
    }
    return {};
}

struct Method
{
    bool onMenu;
    const char *interface;
    const char *name;
    const char *arguments; // the right ones: i u b s v, I ai, S as, E a(isvu)
};

const Method methods[] = {
    {true, "com.canonical.dbusmenu", "GetLayout", "iiS"},
    {true, "com.canonical.dbusmenu", "GetGroupProperties", "IS"},
    {true, "com.canonical.dbusmenu", "GetProperty", "is"},
    {true, "com.canonical.dbusmenu", "Event", "isvu"},
    {true, "com.canonical.dbusmenu", "EventGroup", "E"},
    {true, "com.canonical.dbusmenu", "AboutToShow", "i"},
    {true, "com.canonical.dbusmenu", "AboutToShowGroup", "I"},
    {true, "org.freedesktop.DBus.Properties", "Get", "ss"},
    {true, "org.freedesktop.DBus.Properties", "GetAll", "s"},
    {true, "org.freedesktop.DBus.Introspectable", "Introspect", ""},
    {false, "org.kde.StatusNotifierItem", "Activate", "ii"},
    {false, "org.kde.StatusNotifierItem", "SecondaryActivate", "ii"},
    {false, "org.kde.StatusNotifierItem", "ContextMenu", "ii"},
    {false, "org.kde.StatusNotifierItem", "Scroll", "is"},
    {false, "org.kde.StatusNotifierItem", "ProvideXdgActivationToken", "s"},
    {false, "org.freedesktop.DBus.Properties", "Get", "ss"},
    {false, "org.freedesktop.DBus.Properties", "GetAll", "s"},
    {false, "org.freedesktop.DBus.Properties", "Set", "ssv"},
    {false, "org.freedesktop.DBus.Introspectable", "Introspect", ""},
};

// The launcher's side and a peer's, on a bus that is only this process's.
struct Session
{
    QTemporaryDir dir;
    QProcess daemon;
    std::unique_ptr<QMenu> popup;
    std::unique_ptr<HostMenu> hostMenu;
    std::unique_ptr<StatusNotifierItem> item;
    QString itemService;
    int chosen = 0;    // catalogue entries and window commands chosen
    int badTokens = 0; // activation tokens let through that are none
};

Session *session = nullptr;

bool startBus(Session &s)
{
    const QString config = s.dir.filePath(QStringLiteral("bus.conf"));
    if (!QFile::copy(QStringLiteral(QF_SOURCE_DIR "/scripts/private-bus.conf"), config) ||
        !QDir(s.dir.path()).mkpath(QStringLiteral("services")))
        return false;
    const QString socket = s.dir.filePath(QStringLiteral("bus"));
    s.daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--address=unix:path=") + socket});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(socket) && waited.elapsed() < 5000)
        s.daemon.waitForFinished(10);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(socket));
    return QFile::exists(socket);
}

QDBusConnection peer()
{
    return QDBusConnection(QStringLiteral("peer"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QApplication app(*argc, *argv);
    session = new Session;
    if (!startBus(*session))
        std::abort();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<QList<DBusMenuEvent>>();

    // The popup menu as the launcher makes it: the catalogue around "Re-Abrir"
    // (with a few entries), "&Mostrar" and "S&alir".
    session->popup = std::make_unique<QMenu>();
    QMenu *reOpen = session->popup->addMenu(QStringLiteral("Re-Abrir"));
    for (const char *entry : {"/tmp/a&b.txt", "https://example.org/", "-"})
        QObject::connect(reOpen->addAction(QString::fromLatin1(entry)), &QAction::triggered,
                         [] { ++session->chosen; });
    QAction *mostrar = session->popup->addAction(QStringLiteral("&Mostrar"));
    QObject::connect(mostrar, &QAction::triggered, [] { ++session->chosen; });
    QObject::connect(session->popup->addAction(QStringLiteral("S&alir")), &QAction::triggered,
                     [] { ++session->chosen; });
    const PopupCatalogue catalogue =
        addCatalogueToPopup(session->popup.get(), reOpen->menuAction(), mostrar,
                            [](const QString &) { ++session->chosen; });
    session->hostMenu =
        std::make_unique<HostMenu>(session->popup.get(), catalogue.catalogue, reOpen);

    QPixmap picture(48, 48);
    picture.fill(Qt::darkCyan);
    session->item = StatusNotifierItem::create(QIcon(picture), QStringLiteral("Quillfare"));
    if (!session->item || !session->item->show() ||
        !session->hostMenu->server()->serve(QDBusConnection::sessionBus(),
                                            QStringLiteral("/MenuBar")))
        std::abort();
    session->itemService = session->item->serviceName();
    QObject::connect(session->item.get(), &StatusNotifierItem::activationTokenProvided,
                     [](const QByteArray &token) {
                         if (!isActivationToken(QString::fromUtf8(token)))
                             ++session->badTokens;
                     });
    if (!QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("peer"))
             .isConnected())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    const Method &method = methods[in.byte() % std::size(methods)];
    // Mostly the method's own arguments; now and then others.
    QString types = QString::fromLatin1(method.arguments);
    if (in.byte() % 4 == 0) {
        static const char alphabet[] = "iubsvISE";
        types.clear();
        for (int n = in.byte() % 5; n > 0; --n)
            types.append(QChar::fromLatin1(alphabet[in.byte() % (sizeof alphabet - 1)]));
    }
    QVariantList arguments;
    for (const QChar type : std::as_const(types))
        arguments.append(argumentOf(type.toLatin1(), in));

    QDBusMessage call = QDBusMessage::createMethodCall(
        QDBusConnection::sessionBus().baseService(),
        method.onMenu ? QStringLiteral("/MenuBar") : QStringLiteral("/StatusNotifierItem"),
        QString::fromLatin1(method.interface), QString::fromLatin1(method.name));
    call.setArguments(arguments);
    const int chosenBefore = session->chosen;
    QDBusPendingCall pending = peer().asyncCall(call, 10000);
    QElapsedTimer waited;
    waited.start();
    while (!pending.isFinished() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!pending.isFinished())
        std::abort(); // a call left without an answer
    // What a click chose is done once the event loop has run it.
    QCoreApplication::processEvents();
    if (session->chosen - chosenBefore > 1 || session->badTokens > 0)
        std::abort();
    return 0;
}
