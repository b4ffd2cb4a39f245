// The popup menu as a StatusNotifierItem host reads it over D-Bus
// (com.canonical.dbusmenu), walked the way real hosts walk it: the root's
// items, AboutToShow and GetLayout on a submenu, and one full-depth GetLayout
// (Debian's host reads the whole menu so as soon as the item registers). The
// host must get the whole menu, with every level's access keys, without our
// own menu building a single catalogue submenu; and it must get exactly what
// Qt sends for the complete menu, item for item.
//
// Qt sends menus over D-Bus only on a real display, so the test runs itself
// again inside a private desktop session (scripts/x-session.sh: Xvfb and a
// private session bus), where it plays the host: a watcher that says a host
// is there, and a reader of the menu.

#include "commandguard.h"
#include "common/imagefile.h"
#include "common/modalseam.h"
#include "hostcall.h"
#include "hostmenunode.h"
#include "privatebus.h"
#include "recent/recentlist.h"
#include "recent/recentstore.h"
#include "requiredtools.h"
#include "standinhandlers.h"
#include "standinwatcherthread.h"
#include "tfrmmain.h"
#include "tray/trayicon.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QtTest>

using namespace quillfare;

namespace {

// The tree as text, one item a line, without ids: every property with its
// type, and the number of children. What is left out has the value every
// host takes for it, which Qt's server sends.
void describe(const HostMenuNode &node, const QString &indent, QStringList &lines)
{
    for (const HostMenuNode &child : node.children) {
        QVariantMap given = child.properties;
        for (const char *flag : {"enabled", "visible"}) {
            if (!given.contains(QLatin1String(flag)))
                given.insert(QLatin1String(flag), true);
        }
        QStringList properties;
        for (auto it = given.cbegin(); it != given.cend(); ++it)
            properties.append(it.key() + u'=' + QString::fromLatin1(it.value().typeName()) + u':' +
                              it.value().toString());
        lines.append(indent + properties.join(u' ') +
                     QStringLiteral(" [%1]").arg(child.children.size()));
        describe(child, indent + QStringLiteral("  "), lines);
    }
}

QStringList described(const HostMenuNode &root)
{
    QStringList lines;
    describe(root, QString(), lines);
    return lines;
}

const HostMenuNode *find(const HostMenuNode &node, const QString &label)
{
    for (const HostMenuNode &child : node.children) {
        if (child.label() == label)
            return &child;
    }
    return nullptr;
}

struct Counts
{
    int submenus = 0, entries = 0, separators = 0, empty = 0;
};

void count(const HostMenuNode &node, Counts &c)
{
    for (const HostMenuNode &child : node.children) {
        if (child.isSeparator()) {
            ++c.separators;
        } else if (child.isSubmenu()) {
            ++c.submenus;
            c.empty += child.children.isEmpty();
            count(child, c);
        } else {
            ++c.entries;
        }
    }
}

// What our own popup does as the user opens every level: each fills itself
// and takes its access keys.
void openEveryLevel(QMenu *menu)
{
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        if (action->menu())
            openEveryLevel(action->menu());
    }
}

} // namespace

// Runs inside the desktop session.
class TestPopupMenuInSession : public QObject
{
    Q_OBJECT

    StandInWatcherThread m_watcher;
    QDBusConnection m_probe{QString()};
    QTemporaryDir m_dir;
    std::unique_ptr<common::ScriptedModals> m_modals;
    std::unique_ptr<TfrmMain> m_form;
    QString m_service;

    QDBusMessage call(const QString &service, const QString &method, const QVariantList &arguments,
                      const QString &interface = QStringLiteral("com.canonical.dbusmenu"))
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(service, QStringLiteral("/MenuBar"), interface, method);
        message.setArguments(arguments);
        return callAsHost(m_probe, message);
    }

    HostMenuNode layout(const QString &service, int parent, int depth)
    {
        const QDBusMessage reply =
            call(service, QStringLiteral("GetLayout"), {parent, depth, QStringList()});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
            return {};
        return readHostMenuNode(reply.arguments().at(1).value<QDBusArgument>());
    }

private slots:
    void initTestCase()
    {
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY(m_watcher.start(address));
        m_probe = QDBusConnection::connectToBus(address, QStringLiteral("probe"));
        QVERIFY(m_probe.isConnected());

        setLauncherSettingsPathForTests(m_dir.filePath(QStringLiteral("Quillfare.ini")));
        SettingsFile file(m_dir.filePath(QStringLiteral("Quillfare.ini")));
        saveRecentTargets(file,
                          {QStringLiteral("https://example.org/?a=1&b_c"), QStringLiteral("/tmp")});
        StandInHandlers::instance();
        m_modals = std::make_unique<common::ScriptedModals>();

        const int before = int(m_watcher.watcher().items().size());
        m_form = std::make_unique<TfrmMain>();
        QVERIFY(runGuarded(nullptr, [this] { m_form->FormCreate(); }));
        QVERIFY(m_form->menuGoesOverDBus());
        QVERIFY(m_form->TrayIconData->servesHostMenu());
        m_service = m_watcher.nextItem(before);
        QVERIFY(!m_service.isEmpty());
    }

    void cleanupTestCase() { m_form.reset(); }

    // A host that reads one level at a time: the root's items, then a
    // submenu once it has told the program it shows it.
    void levelByLevel()
    {
        const HostMenuNode root = layout(m_service, 0, 1);
        QStringList top;
        for (const HostMenuNode &item : root.children)
            top.append(item.isSeparator() ? QStringLiteral("-") : item.label());
        QCOMPARE(top,
                 (QStringList{"Farrowline _Club", "_Tessavin", "-", "_Re-Abrir", "-",
                              "_Información", "-", "_Descubre Internet", "Admi_nistrar Archivos",
                              "-", "_Mostrar", "_Ocultar", "-", "S_alir"}));
        for (const HostMenuNode &item : root.children)
            QVERIFY2(item.children.isEmpty(), qPrintable(item.label())); // one level asked for

        const HostMenuNode *club = find(root, QStringLiteral("Farrowline _Club"));
        QVERIFY(club);
        QCOMPARE(club->properties.value(QStringLiteral("toggle-type")).toString(),
                 QStringLiteral("checkmark"));
        QCOMPARE(club->properties.value(QStringLiteral("toggle-state")).toInt(), 1);
        call(m_service, QStringLiteral("AboutToShow"), {club->id});
        const HostMenuNode clubLevel = layout(m_service, club->id, 1);
        QCOMPARE(clubLevel.id, club->id);
        QCOMPARE(clubLevel.children.size(), 17);
        const HostMenuNode *eje = find(clubLevel, QStringLiteral("E_je"));
        QVERIFY(eje);
        call(m_service, QStringLiteral("AboutToShow"), {eje->id});
        QStringList ejeLabels;
        for (const HostMenuNode &item : layout(m_service, eje->id, 1).children)
            ejeLabels.append(item.label());
        // Two captions mark E: the second gets a free letter of its own.
        QCOMPARE(ejeLabels,
                 (QStringList{"_Social", "_Economica", "_Autoridad", "E_tica (Vennick)"}));

        // What GetGroupProperties says of an item is what the layout said.
        const QDBusMessage group =
            call(m_service, QStringLiteral("GetGroupProperties"),
                 {QVariant::fromValue(QList<int>{eje->id, club->id}), QStringList()});
        QCOMPARE(group.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(
            readItemProperties(group.arguments().at(0)),
            (QMap<int, QVariantMap>{{eje->id, eje->properties}, {club->id, club->properties}}));

        // Our own popup builds nothing for any of this.
        QCOMPARE(m_form->PopupMenu1->actions().at(0)->menu()->actions().size(), 0);
    }

    // Debian's host: the whole menu at once, every submenu full, each level
    // with its access keys, and still no catalogue submenu built by us.
    void wholeMenuAtOnce()
    {
        const HostMenuNode root = layout(m_service, 0, -1);
        Counts counts;
        count(root, counts);
        // The catalogue and Información with "Acerca"; the five entries of the
        // first level; "Re-Abrir" with its two entries.
        QCOMPARE(counts.submenus, 181 + 1 + 1);
        QCOMPARE(counts.entries, 533 + 1 + 5 + 2);
        QCOMPARE(counts.separators, 4 + 5);
        QCOMPARE(counts.empty, 0);

        const HostMenuNode *club = find(root, QStringLiteral("Farrowline _Club"));
        QVERIFY(club);
        const HostMenuNode *medio = find(*club, QStringLiteral("Me_dio"));
        const HostMenuNode *miPc = medio ? find(*medio, QStringLiteral("_Mi PC")) : nullptr;
        const HostMenuNode *informatica =
            miPc ? find(*miPc, QStringLiteral("_Informatica")) : nullptr;
        QVERIFY(informatica);
        QStringList shown;
        for (const HostMenuNode &item : informatica->children)
            shown.append(item.label());
        QCOMPARE(shown, (QStringList{"Firm_Ware", "_SoftWare", "_HardWare", "S_martWare"}));

        // Ids are unique and stay what they were.
        QSet<int> ids;
        std::function<void(const HostMenuNode &)> collect = [&](const HostMenuNode &node) {
            for (const HostMenuNode &child : node.children) {
                QVERIFY2(!ids.contains(child.id), qPrintable(child.label()));
                ids.insert(child.id);
                collect(child);
            }
        };
        collect(root);
        QCOMPARE(ids.size(), 183 + 541 + 9);
        QCOMPARE(layout(m_service, 0, -1).children.at(0).children.at(0).id,
                 club->children.at(0).id);

        QCOMPARE(m_form->PopupMenu1->actions().at(0)->menu()->actions().size(), 0);
        QCOMPARE(m_form->PopupMenu1->actions().at(1)->menu()->actions().size(), 0);
    }

    // Item for item what Qt itself sends for the same menu made complete,
    // "Re-Abrir" in a host's form included.
    void sameAsQtSendsForTheCompleteMenu()
    {
        TfrmMain reference;
        reference.LoadRecentList();
        reference.recentList().setMenuShownBy(MenuShownBy::DBusHost);
        openEveryLevel(reference.PopupMenu1);
        const int before = int(m_watcher.watcher().items().size());
        QSystemTrayIcon icon;
        icon.setContextMenu(reference.PopupMenu1);
        icon.show();
        const QString qtService = m_watcher.nextItem(before);
        QVERIFY(!qtService.isEmpty());

        const QStringList ours = described(layout(m_service, 0, -1));
        const QStringList qts = described(layout(qtService, 0, -1));
        QCOMPARE(ours.size(), 183 + 541 + 9);
        QCOMPARE(ours.size(), qts.size());
        for (qsizetype i = 0; i < ours.size(); ++i)
            QCOMPARE(ours.at(i), qts.at(i));
    }

    // The item itself says what Qt's own item says for the same icon and tip:
    // category, status, title, the pictures at every size, the tooltip, the menu.
    void itemSameAsQtsItem()
    {
        const int before = int(m_watcher.watcher().items().size());
        QSystemTrayIcon icon(
            common::readIconFile(QStringLiteral(":/quillfare/resources/quillfare.png"), "PNG"));
        icon.setToolTip(m_form->TrayIconData->toolTip());
        QMenu menu;
        icon.setContextMenu(&menu);
        icon.show();
        const QString qtService = m_watcher.nextItem(before);
        QVERIFY(!qtService.isEmpty());

        auto properties = [this](const QString &service) {
            QDBusMessage message = QDBusMessage::createMethodCall(
                service, QStringLiteral("/StatusNotifierItem"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
            message << QStringLiteral("org.kde.StatusNotifierItem");
            const QDBusMessage reply = callAsHost(m_probe, message);
            QMap<QString, QString> described;
            if (reply.type() != QDBusMessage::ReplyMessage)
                return described;
            const QDBusArgument map = reply.arguments().at(0).value<QDBusArgument>();
            map.beginMap();
            while (!map.atEnd()) {
                QString key;
                QDBusVariant value;
                map.beginMapEntry();
                map >> key >> value;
                map.endMapEntry();
                // Pictures and the tooltip compared by their signature and contents.
                const QVariant inner = value.variant();
                QString text = inner.toString();
                if (inner.canConvert<QDBusArgument>()) {
                    const QDBusArgument argument = inner.value<QDBusArgument>();
                    QByteArray all;
                    QDataStream stream(&all, QIODevice::WriteOnly);
                    auto pictures = [&] { // a(iiay)
                        argument.beginArray();
                        while (!argument.atEnd()) {
                            int w = 0, h = 0;
                            QByteArray bytes;
                            argument.beginStructure();
                            argument >> w >> h >> bytes;
                            argument.endStructure();
                            stream << w << h << bytes;
                        }
                        argument.endArray();
                    };
                    if (argument.currentSignature() == u"a(iiay)") {
                        pictures();
                    } else if (argument.currentSignature() == u"(sa(iiay)ss)") {
                        QString name, title, subtitle;
                        argument.beginStructure();
                        argument >> name;
                        stream << name;
                        pictures();
                        argument >> title >> subtitle;
                        argument.endStructure();
                        stream << title << subtitle;
                    }
                    text = argument.currentSignature() + u' ' + QString::fromLatin1(all.toHex());
                } else if (inner.canConvert<QDBusObjectPath>()) {
                    text = inner.value<QDBusObjectPath>().path();
                }
                described.insert(key, text);
            }
            map.endMap();
            return described;
        };
        const QMap<QString, QString> ours = properties(m_service);
        const QMap<QString, QString> qts = properties(qtService);
        QVERIFY(ours.contains(QStringLiteral("IconPixmap")));
        QCOMPARE(ours.value(QStringLiteral("Menu")), QStringLiteral("/MenuBar"));
        QCOMPARE(ours.keys().join(u' '), qts.keys().join(u' '));
        for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
            const QString theirs = qts.value(it.key());
            qsizetype at = 0;
            while (at < it.value().size() && at < theirs.size() &&
                   it.value().at(at) == theirs.at(at))
                ++at;
            QVERIFY2(it.value() == theirs,
                     qPrintable(it.key() + QStringLiteral(" from ") + QString::number(at) + u' ' +
                                QString::number(it.value().size()) + u' ' +
                                QString::number(theirs.size()) + u' ' + it.value().mid(at, 60) +
                                QStringLiteral(" against ") + theirs.mid(at, 60)));
        }
    }

    // Choosing in the host's menu: a catalogue entry opens its own address.
    void clickOpensTheEntry()
    {
        const HostMenuNode root = layout(m_service, 0, -1);
        const HostMenuNode *club = find(root, QStringLiteral("Farrowline _Club"));
        const HostMenuNode *asunto = club ? find(*club, QStringLiteral("_Asunto")) : nullptr;
        const HostMenuNode *penal = asunto ? find(*asunto, QStringLiteral("_Penal")) : nullptr;
        QVERIFY(penal && penal->children.size() == 1);
        call(m_service, QStringLiteral("Event"),
             {penal->children.at(0).id, QStringLiteral("clicked"),
              QVariant::fromValue(QDBusVariant(0)), 0u});
        StandInHandlers &handlers = StandInHandlers::instance();
        QTRY_COMPARE_WITH_TIMEOUT(handlers.calls(QStringLiteral("browser")).size(), 1, 5000);
        QCOMPARE(handlers.calls(QStringLiteral("browser")).first().arguments,
                 QStringList{QStringLiteral("http://www.ajp.com.mx/derecho-penal")});
        // A submenu's own item opens nothing.
        call(m_service, QStringLiteral("Event"),
             {penal->id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        call(m_service, QStringLiteral("Event"),
             {penal->children.at(0).id, QStringLiteral("clicked"),
              QVariant::fromValue(QDBusVariant(0)), 0u});
        QTRY_COMPARE_WITH_TIMEOUT(handlers.calls(QStringLiteral("browser")).size(), 2, 5000);
        QCOMPARE(handlers.allCalls().size(), 2);
    }
};

// Runs in the test session: starts the desktop session with this program in it.
// Here too, offscreen, where our own item cannot take a bus name (another
// holds every one it tries): there the icon is Qt's, as where no host is.
class TestPopupMenuDBus : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    PrivateBus m_bus;

private slots:
    void menuOverDBus()
    {
        QProcess session;
        session.setProcessChannelMode(QProcess::MergedChannels);
        session.start(QStringLiteral(QF_SOURCE_DIR "/scripts/x-session.sh"),
                      {QCoreApplication::applicationFilePath(), QStringLiteral("--in-session")});
        QVERIFY(session.waitForFinished(120000));
        const QByteArray output = session.readAll();
        if (session.exitCode() != 0)
            qWarning().noquote() << output;
        QCOMPARE(session.exitCode(), 0);
        QVERIFY2(output.contains("PASS   : TestPopupMenuInSession::wholeMenuAtOnce()"),
                 output.constData());
    }

    // With a host there but no item of ours, the launcher is as where no host
    // is: our own menu on a right click, its catalogue built only as levels
    // open, nothing of ours left on the bus, and with no tray to take Qt's
    // icon (offscreen) the window shown.
    void qtsIconWhereOurItemCannotComeUp()
    {
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QLatin1String("/config")).toUtf8());
        setLauncherSettingsPathForTests(m_dir.filePath(QStringLiteral("Quillfare.ini")));
        // Nothing in this process has used the session bus yet.
        QVERIFY2(m_bus.start(m_dir.path()), "the private session bus did not start");
        StandInWatcherThread watcher;
        QVERIFY(watcher.start(m_bus.address()));
        QDBusConnection taker =
            QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("names taken"));
        const auto stopBus = qScopeGuard([this] {
            QDBusConnection::disconnectFromBus(QStringLiteral("names taken"));
            m_bus.stop();
        });
        for (int n = 1001; n < 1017; ++n) {
            QVERIFY(taker.registerService(QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                                              .arg(QCoreApplication::applicationPid())
                                              .arg(n)));
        }

        common::ScriptedModals modals;
        TfrmMain form;
        QVERIFY(TrayIcon::statusNotifierHostPresent());
        form.FormCreate();
        QCOMPARE(form.TrayIconData->kind(), TrayIcon::Kind::XEmbed);
        QVERIFY(!form.menuGoesOverDBus());
        QVERIFY(form.TrayIconData->isShown());
        QCOMPARE(form.recentList().menuShownBy(), MenuShownBy::OwnPopup);
        QVERIFY(!QDBusConnection::sessionBus().objectRegisteredAt(
            QStringLiteral("/StatusNotifierItem")));
        QVERIFY(form.isVisible());

        form.TrayMessage(QSystemTrayIcon::Context);
        QList<common::ModalSeam::Record> records;
        const auto popped = [&records] {
            records += common::ModalSeam::takeRecords();
            return !records.isEmpty();
        };
        QTRY_VERIFY(popped());
        QCOMPARE(records.first().objectName, QStringLiteral("PopupMenu1"));
        QVERIFY(form.PopupMenu1->actions().at(0)->menu()->actions().isEmpty());
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--in-session") == 0) {
        QApplication app(argc, argv);
        TestPopupMenuInSession test;
        char *args[] = {argv[0], const_cast<char *>("-v1")};
        return QTest::qExec(&test, 2, args);
    }
    if (const int status = missingTools({"dbus-daemon", "Xvfb"}); status >= 0)
        return status;
    QApplication app(argc, argv);
    TestPopupMenuDBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_popupmenudbus.moc"
