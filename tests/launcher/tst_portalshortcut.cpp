// The global shortcut through the GlobalShortcuts portal, against a stand-in
// portal on a private session bus: the session, the key asked for in the
// portal's trigger form, activations of our shortcut only, and a portal that
// is missing or says no, which is reported and is not an error.
#include "privatebus.h"
#include "requiredtools.h"
#include "shortcut/portalshortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// One shortcut of a portal's answer, (sa{sv}).
struct PortalEntry
{
    QString id;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &out, const PortalEntry &entry)
{
    out.beginStructure();
    out << entry.id << entry.properties;
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, PortalEntry &entry)
{
    in.beginStructure();
    in >> entry.id >> entry.properties;
    in.endStructure();
    return in;
}

// The desktop's portal, as far as GlobalShortcuts goes. It answers each call
// with a request path at once and the result later, on that path, as portals do.
class StandInPortal : public QDBusVirtualObject
{
public:
    explicit StandInPortal(QDBusConnection bus) : m_bus(bus) {}

    uint sessionAnswer = 0;
    uint bindAnswer = 0;
    bool grants = true; // the answer lists the shortcut bound
    bool offersShortcuts = true;
    QVariantMap sessionOptions;
    QString boundSession;
    QString boundId;
    QVariantMap boundProperties;
    QString session;
    int owed = 0; // answers not sent yet

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (!offersShortcuts || message.interface() != shortcuts) {
            m_bus.send(message.createErrorReply(QDBusError::UnknownInterface,
                                                QStringLiteral("no such interface")));
            return true;
        }
        const QList<QVariant> args = message.arguments();
        QVariantMap options;
        uint answer = 0;
        QVariantMap results;
        if (message.member() == u"CreateSession") {
            options = qdbus_cast<QVariantMap>(args.value(0));
            sessionOptions = options;
            session = QStringLiteral("%1/session/%2/%3")
                          .arg(path, sender(message),
                               options.value(QStringLiteral("session_handle_token")).toString());
            answer = sessionAnswer;
            results.insert(QStringLiteral("session_handle"), session);
        } else if (message.member() == u"BindShortcuts") {
            boundSession = args.value(0).value<QDBusObjectPath>().path();
            const QDBusArgument list = args.value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                list.beginStructure();
                list >> boundId >> boundProperties;
                list.endStructure();
            }
            list.endArray();
            options = qdbus_cast<QVariantMap>(args.value(3));
            answer = bindAnswer;
            // As portals answer: the shortcuts bound, with the key each got.
            QList<PortalEntry> bound;
            if (grants && answer == 0)
                bound.append({boundId,
                              {{QStringLiteral("description"),
                                boundProperties.value(QStringLiteral("description"))},
                               {QStringLiteral("trigger_description"), QStringLiteral("Meta+R")}}});
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
        } else {
            m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
            return true;
        }
        const QString request = QStringLiteral("%1/request/%2/%3")
                                    .arg(path, sender(message),
                                         options.value(QStringLiteral("handle_token")).toString());
        m_bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        ++owed;
        QTimer::singleShot(10, [this, bus = m_bus, request, answer, results]() mutable {
            QDBusMessage response = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            response << answer << results;
            bus.send(response);
            --owed;
        });
        return true;
    }

    void activate(const QString &sessionPath, const QString &id, const QString &token)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(path, shortcuts, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << id << qulonglong(1234)
               << QVariantMap{{QStringLiteral("activation_token"), token}};
        m_bus.send(signal);
    }

private:
    static QString sender(const QDBusMessage &message)
    {
        return message.service().mid(1).replace(u'.', u'_');
    }

    QDBusConnection m_bus;
};

} // namespace

class TestPortalShortcut : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PrivateBus m_daemon;
    std::unique_ptr<StandInPortal> m_portal;

    QDBusConnection standInBus() { return QDBusConnection(QStringLiteral("portal-stand-in")); }

    // Before a check that nothing more came: the stand-in has sent every answer
    // it owes, and our side has taken them in, as a call's reply sent after
    // them has come back and what arrived before it has been handed on.
    void settle()
    {
        if (m_portal)
            QTRY_COMPARE(m_portal->owed, 0);
        const QString peer =
            m_portal ? standInBus().baseService() : QStringLiteral("org.freedesktop.DBus");
        QDBusPendingCall ping =
            QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
                peer, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
                QStringLiteral("Ping")));
        QTRY_VERIFY(ping.isFinished());
        QVERIFY2(!ping.isError(), qPrintable(ping.error().message()));
        QCoreApplication::processEvents();
    }

    void offerPortal(bool registerName)
    {
        m_portal = std::make_unique<StandInPortal>(standInBus());
        QVERIFY(standInBus().registerVirtualObject(path, m_portal.get()));
        if (registerName)
            QVERIFY(standInBus().registerService(service));
    }

private slots:
    void initTestCase()
    {
        qDBusRegisterMetaType<PortalEntry>();
        qDBusRegisterMetaType<QList<PortalEntry>>();
        QVERIFY2(m_daemon.start(m_dir.path()), "the private session bus did not start");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(QDBusConnection::connectToBus(m_daemon.address(), QStringLiteral("portal-stand-in"))
                    .isConnected());
    }

    void cleanup()
    {
        standInBus().unregisterService(service);
        standInBus().unregisterObject(path);
        m_portal.reset();
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("portal-stand-in"));
        m_daemon.stop();
    }

    // The session, then our one shortcut with the key as the preferred
    // trigger; each activation of it, with the token to come to the front.
    void bindsAndReportsActivations()
    {
        offerPortal(true);
        PortalShortcut shortcut(QDBusConnection::sessionBus(),
                                QKeyCombination(Qt::MetaModifier, Qt::Key_R));
        QSignalSpy activated(&shortcut, &GlobalShortcut::activated);
        QSignalSpy unavailable(&shortcut, &GlobalShortcut::unavailable);
        shortcut.start();
        QTRY_VERIFY(!m_portal->boundId.isEmpty());
        QVERIFY(
            !m_portal->sessionOptions.value(QStringLiteral("handle_token")).toString().isEmpty());
        QCOMPARE(shortcut.sessionHandle(), m_portal->session);
        QCOMPARE(m_portal->boundSession, m_portal->session);
        QCOMPARE(m_portal->boundId, QStringLiteral("show-window"));
        QCOMPARE(m_portal->boundProperties.value(QStringLiteral("preferred_trigger")).toString(),
                 QStringLiteral("LOGO+r"));
        QVERIFY(
            !m_portal->boundProperties.value(QStringLiteral("description")).toString().isEmpty());

        m_portal->activate(m_portal->session, QStringLiteral("show-window"),
                           QStringLiteral("tok-1"));
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toByteArray(), QByteArray("tok-1"));

        // Another session's shortcut, or another id, is not ours. Signals come
        // in the order sent, so once the last one (ours) is reported the two
        // before it have been passed over.
        m_portal->activate(path + QStringLiteral("/session/other/x"), QStringLiteral("show-window"),
                           QStringLiteral("other-session"));
        m_portal->activate(m_portal->session, QStringLiteral("something-else"),
                           QStringLiteral("other-id"));
        m_portal->activate(m_portal->session, QStringLiteral("show-window"),
                           QStringLiteral("tok-2"));
        QTRY_COMPARE(activated.count(), 2);
        QCOMPARE(activated.at(1).at(0).toByteArray(), QByteArray("tok-2"));
        settle();
        QCOMPARE(activated.count(), 2);
        QCOMPARE(unavailable.count(), 0);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("portal"); // none, no-shortcuts, no-session, no-bind
        QTest::addColumn<QString>("why");
        QTest::newRow("no portal") << "none"
                                   << "the desktop offers no shortcut portal";
        QTest::newRow("portal without shortcuts") << "no-shortcuts"
                                                  << "the desktop offers no shortcut portal";
        QTest::newRow("session refused") << "no-session"
                                         << "the desktop refused a shortcut session";
        QTest::newRow("key refused") << "no-bind"
                                     << "the desktop did not grant the shortcut Meta+R";
        // KDE's portal: success, and no shortcut bound.
        QTest::newRow("none bound") << "none-bound"
                                    << "the desktop did not grant the shortcut Meta+R";
    }

    // Said once, with the reason; nothing else happens.
    void refused()
    {
        QFETCH(QString, portal);
        QFETCH(QString, why);
        if (portal != u"none") {
            offerPortal(true);
            m_portal->offersShortcuts = portal != u"no-shortcuts";
            m_portal->sessionAnswer = portal == u"no-session" ? 2 : 0;
            m_portal->bindAnswer = portal == u"no-bind" ? 1 : 0;
            m_portal->grants = portal != u"none-bound";
        }
        PortalShortcut shortcut(QDBusConnection::sessionBus(),
                                QKeyCombination(Qt::MetaModifier, Qt::Key_R));
        QSignalSpy unavailable(&shortcut, &GlobalShortcut::unavailable);
        QSignalSpy taken(&shortcut, &GlobalShortcut::taken);
        shortcut.start();
        QTRY_COMPARE(unavailable.count(), 1);
        QCOMPARE(unavailable.at(0).at(0).toString(), why);
        settle();
        QCOMPARE(unavailable.count(), 1);
        // A key the desktop would not give is told as not had; no portal is not.
        QCOMPARE(taken.count(), portal == u"no-bind" || portal == u"none-bound" ? 1 : 0);
    }

    // The session's token is the same at every start, so a portal that files
    // the shortcut under it finds the one it had.
    void sameSessionEveryStart()
    {
        QStringList tokens;
        for (int start = 0; start < 2; ++start) {
            offerPortal(true);
            PortalShortcut shortcut(QDBusConnection::sessionBus(),
                                    QKeyCombination(Qt::MetaModifier, Qt::Key_R));
            shortcut.start();
            QTRY_VERIFY(!m_portal->boundId.isEmpty());
            tokens.append(
                m_portal->sessionOptions.value(QStringLiteral("session_handle_token")).toString());
            cleanup();
        }
        QCOMPARE(tokens.size(), 2);
        QVERIFY(!tokens.at(0).isEmpty());
        QCOMPARE(tokens.at(1), tokens.at(0));
    }
};

int main(int argc, char *argv[])
{
    if (const int status = missingTools({"dbus-daemon"}); status >= 0)
        return status;
    QCoreApplication app(argc, argv);
    TestPortalShortcut test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_portalshortcut.moc"
