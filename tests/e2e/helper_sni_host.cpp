// A stand-in StatusNotifierItem watcher and host on the session bus, for the
// end-to-end test of the launcher's icon where a desktop serves icons over
// D-Bus. It registers the watcher (with a host) and, once an item registers,
// reads it as a host would and reports on stdout, one fact per line:
//   item <service>
//   tooltip <title>
//   menu <depth> <submenu|item|separator> <children> <label>   (whole exported menu)
//   activated                (left out with --no-activate)
// Then it reads commands from stdin, one a line: "click <label>" chooses that
// item of the exported menu as the host would; "open <label>" opens that
// submenu as a host does (AboutToShow, then GetLayout of it) and says
//   opened <label> <children>: <label>|<label>|...
// "reread" tells the program that every submenu is about to show, as a host
// does before it shows one, reads the menu again and reports it as
// "again menu ..." lines, then "reread done".
// It ends when stdin closes; it exits 1 when no item registers in time.
#include "standinwatcher.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QDBusMessage call(const QString &service, const QString &path, const QString &interface,
                  const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 10000);
}

QVariant busProperty(const QString &service, const QString &path, const QString &interface,
                     const QString &name)
{
    const QDBusMessage reply =
        call(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QHash<QString, int> menuIds; // label -> dbusmenu id
QList<int> submenuIds;
bool activate = true;
QString itemService;
QString menuPath;

// One dbusmenu layout node: (ia{sv}av), children as variants of the same.
void printLayout(const QDBusArgument &node, int depth, const QString &prefix = QString())
{
    int id = 0;
    QVariantMap properties;
    QList<QDBusArgument> children;
    node.beginStructure();
    node >> id >> properties;
    node.beginArray();
    while (!node.atEnd()) {
        QDBusVariant child;
        node >> child;
        children.append(child.variant().value<QDBusArgument>());
    }
    node.endArray();
    node.endStructure();
    if (depth > 0) {
        menuIds.insert(properties.value(QStringLiteral("label")).toString(), id);
        const QString kind =
            properties.value(QStringLiteral("type")).toString() == QLatin1String("separator")
                ? QStringLiteral("separator")
            : properties.value(QStringLiteral("children-display")).toString() ==
                    QLatin1String("submenu")
                ? QStringLiteral("submenu")
                : QStringLiteral("item");
        if (kind == QLatin1String("submenu"))
            submenuIds.append(id);
        say(prefix + QStringLiteral("menu %1 %2 %3 %4")
                         .arg(depth)
                         .arg(kind)
                         .arg(children.size())
                         .arg(properties.value(QStringLiteral("label")).toString()));
    }
    for (const QDBusArgument &child : std::as_const(children))
        printLayout(child, depth + 1, prefix);
}

void printMenu(const QString &prefix = QString())
{
    submenuIds.clear();
    const QDBusMessage layout =
        call(itemService, menuPath, QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("GetLayout"), {0, -1, QStringList()});
    if (layout.type() == QDBusMessage::ReplyMessage && layout.arguments().size() == 2)
        printLayout(layout.arguments().at(1).value<QDBusArgument>(), 0, prefix);
}

// Reads the item as a host does once the watcher has announced it.
void inspect(const QString &service)
{
    say(QStringLiteral("item ") + service);
    const QString item = QStringLiteral("org.kde.StatusNotifierItem");
    const QString path = QStringLiteral("/StatusNotifierItem");
    const QVariant tooltip = busProperty(service, path, item, QStringLiteral("ToolTip"));
    // ToolTip is (sa(iiay)ss): icon name, pixmaps, title, text.
    if (tooltip.canConvert<QDBusArgument>()) {
        const QDBusArgument arg = tooltip.value<QDBusArgument>();
        QString iconName, title, text;
        arg.beginStructure();
        arg >> iconName;
        arg.beginArray();
        while (!arg.atEnd()) {
            arg.beginStructure();
            int w = 0, h = 0;
            QByteArray bytes;
            arg >> w >> h >> bytes;
            arg.endStructure();
        }
        arg.endArray();
        arg >> title >> text;
        arg.endStructure();
        say(QStringLiteral("tooltip ") + title);
    }
    itemService = service;
    menuPath =
        busProperty(service, path, item, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    printMenu();
    if (activate) {
        call(service, path, item, QStringLiteral("Activate"), {0, 0});
        say(QStringLiteral("activated"));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    activate = !app.arguments().contains(QStringLiteral("--no-activate"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    StandInWatcher watcher;
    QObject::connect(&watcher, &StandInWatcher::StatusNotifierItemRegistered, &app,
                     [&app](const QString &service) {
                         QTimer::singleShot(300, &app, [service] { inspect(service); });
                     });
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "sni host: cannot register the watcher\n");
        return 2;
    }
    say(QStringLiteral("ready"));
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        const QString command = QString::fromUtf8(buffer, n).trimmed();
        if (command.startsWith(QLatin1String("open "))) {
            const QString label = command.mid(5);
            const int id = menuIds.value(label, -1);
            const QString menu = QStringLiteral("com.canonical.dbusmenu");
            call(itemService, menuPath, menu, QStringLiteral("AboutToShow"), {id});
            const QDBusMessage layout = call(itemService, menuPath, menu,
                                             QStringLiteral("GetLayout"), {id, 1, QStringList()});
            QStringList labels;
            if (layout.type() == QDBusMessage::ReplyMessage && layout.arguments().size() == 2) {
                const QDBusArgument node = layout.arguments().at(1).value<QDBusArgument>();
                int parent = 0;
                QVariantMap properties;
                node.beginStructure();
                node >> parent >> properties;
                node.beginArray();
                while (!node.atEnd()) {
                    QDBusVariant child;
                    node >> child;
                    const QDBusArgument item = child.variant().value<QDBusArgument>();
                    int childId = 0;
                    QVariantMap childProperties;
                    item.beginStructure();
                    item >> childId >> childProperties;
                    item.beginArray();
                    while (!item.atEnd()) {
                        QDBusVariant grandchild;
                        item >> grandchild;
                    }
                    item.endArray();
                    item.endStructure();
                    labels.append(childProperties.value(QStringLiteral("label")).toString());
                }
                node.endArray();
                node.endStructure();
            }
            say(QStringLiteral("opened %1 %2: %3")
                    .arg(label)
                    .arg(labels.size())
                    .arg(labels.join(u'|')));
        } else if (command.startsWith(QLatin1String("click "))) {
            const int id = menuIds.value(command.mid(6), -1);
            const QDBusMessage reply = call(
                itemService, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                QStringLiteral("Event"),
                {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
            say(QStringLiteral("clicked %1 %2")
                    .arg(id)
                    .arg(reply.type() == QDBusMessage::ReplyMessage ? QStringLiteral("ok")
                                                                    : reply.errorMessage()));
        } else if (command == QLatin1String("reread")) {
            call(itemService, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                 QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(submenuIds)});
            printMenu(QStringLiteral("again "));
            say(QStringLiteral("reread done"));
        }
    });
    QTimer::singleShot(60000, &app, [&] {
        if (watcher.items().isEmpty())
            app.exit(1);
    });
    return app.exec();
}
