// "Re-Abrir" as a StatusNotifierItem host gets it: a copy of the menu sent over
// D-Bus (dbusmenu), where "_" marks an access key. The copy must be complete
// without ever being shown, read letter for letter, and open exactly the
// entry's text when an item is clicked there.
//
// Qt sends the menu over D-Bus only on a real display, so the test runs itself
// again inside a private desktop session (scripts/x-session.sh: Xvfb and a
// private session bus), where it plays the host's part: a watcher that says a
// host is there, and a reader of the menu's copy. Given --in-session it takes
// the session it runs in as that desktop (the Wayland run: weston's session).

#include "commandguard.h"
#include "common/modalseam.h"
#include "heardsignals.h"
#include "hostcall.h"
#include "hostmenunode.h"
#include "recent/recentlist.h"
#include "recent/recentstore.h"
#include "standinhandlers.h"
#include "standinwatcherthread.h"
#include "tfrmmain.h"

#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace quillfare;
using namespace common;

namespace {

// The host's reading of a dbusmenu label: "__" is "_", "_" before another
// character marks that character as the access key and is not shown.
QString shownByHost(const QString &label)
{
    QString shown;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == u'_' && i + 1 < label.size())
            ++i;
        shown.append(label.at(i));
    }
    return shown;
}

} // namespace

// Runs inside the desktop session.
class TestReopenInSession : public QObject
{
    Q_OBJECT

    StandInWatcherThread m_watcher;
    QDBusConnection m_probe{QString()};
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedModals> m_modals;
    std::unique_ptr<TfrmMain> m_form;
    QStringList m_entries;
    QString m_service;

    QDBusMessage call(const QDBusMessage &message) { return callAsHost(m_probe, message); }

    HostMenuNode reopenOverDBus()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            m_service, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QString menuPath = call(get)
                                     .arguments()
                                     .value(0)
                                     .value<QDBusVariant>()
                                     .variant()
                                     .value<QDBusObjectPath>()
                                     .path();
        QDBusMessage layout = QDBusMessage::createMethodCall(
            m_service, menuPath, QStringLiteral("com.canonical.dbusmenu"),
            QStringLiteral("GetLayout"));
        layout << 0 << -1 << QStringList();
        const QDBusMessage reply = call(layout);
        if (reply.arguments().size() < 2)
            return {};
        const HostMenuNode root = readHostMenuNode(reply.arguments().at(1).value<QDBusArgument>());
        for (const HostMenuNode &item : root.children) {
            if (shownByHost(item.label()) == QLatin1String("Re-Abrir"))
                return item;
        }
        return {};
    }

    QStringList shownEntries(const HostMenuNode &reopen)
    {
        QStringList shown;
        for (const HostMenuNode &item : reopen.children)
            shown.append(item.isSeparator() ? QStringLiteral("<separator>")
                                            : shownByHost(item.label()));
        return shown;
    }

    // What a host does before it shows a submenu; the program may change it then.
    void aboutToShow(const HostMenuNode &item)
    {
        QDBusMessage event = QDBusMessage::createMethodCall(
            m_service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
            QStringLiteral("AboutToShow"));
        event << item.id;
        call(event);
    }

    void click(const HostMenuNode &item)
    {
        QDBusMessage event = QDBusMessage::createMethodCall(
            m_service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
            QStringLiteral("Event"));
        event << item.id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        call(event);
    }

private slots:
    void initTestCase()
    {
        // The session's own windows: a Wayland run must not be an X11 one.
        QCOMPARE(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"));
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY(m_watcher.start(address));
        m_probe = QDBusConnection::connectToBus(address, QStringLiteral("probe"));
        QVERIFY(m_probe.isConnected());

        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("A&B_c")));
        m_entries = QStringList{QStringLiteral("https://example.org/?q=a&b_c=1&d"),
                                m_dir.filePath(QStringLiteral("A&B_c")),
                                QStringLiteral("-"),
                                QStringLiteral("x__y_"),
                                QStringLiteral("&"),
                                QStringLiteral("_lead")};
        setLauncherSettingsPathForTests(m_dir.filePath(QStringLiteral("Quillfare.ini")));
        SettingsFile file(m_dir.filePath(QStringLiteral("Quillfare.ini")));
        saveRecentTargets(file, m_entries);
        StandInHandlers::instance();
        m_modals = std::make_unique<ScriptedModals>();

        m_form = std::make_unique<TfrmMain>();
        QVERIFY(runGuarded(nullptr, [this] { m_form->FormCreate(); }));
        QVERIFY(m_form->menuGoesOverDBus());
        m_service = m_watcher.nextItem(0);
        QVERIFY(!m_service.isEmpty());
    }

    void cleanupTestCase() { m_form.reset(); }

    // Complete without being shown, letter for letter, no separators.
    void hostReadsEntries()
    {
        QCOMPARE(shownEntries(reopenOverDBus()), m_entries);
        // Still so once the host has announced that it shows the submenu.
        aboutToShow(reopenOverDBus());
        QCOMPARE(shownEntries(reopenOverDBus()), m_entries);
    }

    // Clicking in the host's copy opens exactly the entry's text.
    void hostClickOpensExactText()
    {
        const HostMenuNode reopen = reopenOverDBus();
        QCOMPARE(reopen.children.size(), m_entries.size());
        click(reopen.children.at(0));
        click(reopen.children.at(1));
        StandInHandlers &handlers = StandInHandlers::instance();
        QTRY_COMPARE_WITH_TIMEOUT(handlers.allCalls().size(), 2, 5000);
        QVERIFY(handlers.sentinel());
        QCOMPARE(handlers.allCalls().size(), 2);
        QCOMPARE(handlers.calls(QStringLiteral("browser")).size(), 1);
        QCOMPARE(handlers.calls(QStringLiteral("browser")).first().arguments,
                 QStringList{m_entries.at(0)});
        QCOMPARE(handlers.calls(QStringLiteral("files")).size(), 1);
        QCOMPARE(handlers.calls(QStringLiteral("files")).first().arguments,
                 (QStringList{"--new", m_entries.at(1)}));
    }

    // Popping the menu on the window ourselves leaves the host's copy as it was;
    // a new entry reaches the host at once.
    void changesReachHost()
    {
        ModalSeam::answerNextMenu([](QMenu &) { return nullptr; });
        emit m_form->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(shownEntries(reopenOverDBus()), m_entries);

        m_form->Mostrar1Click();
        m_form->ComboBox1->setEditText(QStringLiteral("https://new.example/a_b&c"));
        m_form->btnEjecutar->click();
        QTRY_COMPARE_WITH_TIMEOUT(shownEntries(reopenOverDBus()).value(0),
                                  QStringLiteral("https://new.example/a_b&c"), 5000);
        QCOMPARE(shownEntries(reopenOverDBus()).mid(1), m_entries);
    }

    // Emptied, "Re-Abrir" is a plain item, and its first entry makes it a
    // submenu again; the host hears each through the menu's own
    // announcements: its level to read again, where the item is one it has
    // not seen (a new id), since hosts keep an item's kind for its id.
    void emptyingAndRefillingAreAnnounced()
    {
        HeardSignals heard;
        QVERIFY(heard.listen(
            m_probe, m_service, QStringLiteral("/MenuBar"),
            QStringLiteral("com.canonical.dbusmenu"),
            {QStringLiteral("ItemsPropertiesUpdated"), QStringLiteral("LayoutUpdated")}));
        const HostMenuNode before = reopenOverDBus();
        QVERIFY(before.isSubmenu());
        const auto levelsAnnounced = [&heard] {
            QList<int> parents;
            for (const QDBusMessage &signal : heard.heard(QStringLiteral("LayoutUpdated")))
                parents.append(signal.arguments().value(1).toInt());
            return parents;
        };

        m_form->Clearrecentlist1Click();
        QTRY_VERIFY(levelsAnnounced().contains(0));
        const HostMenuNode emptied = reopenOverDBus();
        QVERIFY(emptied.id != before.id);
        QVERIFY(!emptied.isSubmenu());
        QVERIFY(!emptied.properties.contains(QStringLiteral("children-display")));
        QVERIFY(emptied.children.isEmpty());
        QCOMPARE(shownByHost(emptied.label()), QStringLiteral("Re-Abrir"));

        heard.forget();
        m_form->ComboBox1->setEditText(QStringLiteral("/tmp"));
        m_form->btnEjecutar->click();
        QTRY_VERIFY(levelsAnnounced().contains(0));
        const HostMenuNode refilled = reopenOverDBus();
        QVERIFY(refilled.id != emptied.id && refilled.id != before.id);
        QCOMPARE(refilled.properties.value(QStringLiteral("children-display")),
                 QVariant(QStringLiteral("submenu")));
        QCOMPARE(shownEntries(refilled), QStringList{QStringLiteral("/tmp")});

        // A change that keeps its kind keeps its id: a second entry.
        heard.forget();
        m_form->ComboBox1->setEditText(QStringLiteral("/"));
        m_form->btnEjecutar->click();
        QTRY_COMPARE(shownEntries(reopenOverDBus()).value(0), QStringLiteral("/"));
        QCOMPARE(reopenOverDBus().id, refilled.id);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--in-session") == 0) {
        QApplication app(argc, argv);
        TestReopenInSession test;
        QStringList args = app.arguments();
        args.removeAt(1);
        return QTest::qExec(&test, args);
    }
    // Anywhere else: a private X session of its own with this program in it,
    // whose status (77 when the session cannot start) is this test's.
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args[0] = QStringLiteral("--in-session");
    args.prepend(QCoreApplication::applicationFilePath());
    return QProcess::execute(QStringLiteral(QF_SOURCE_DIR "/scripts/x-session.sh"), args);
}

#include "tst_reopendbus.moc"
