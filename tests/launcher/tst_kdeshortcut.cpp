// The global shortcut on KDE Plasma, against KDE's own shortcut service
// (kglobalaccel5, as Debian ships it) on a private session bus: our component
// and action under the same names at every start, each press reported, a key
// the user changed in KDE's settings kept at the next start, and a key
// another component holds refused with its holder's name. Each case has a
// service of its own, with a configuration folder of its own.
#include "privatebus.h"
#include "requiredtools.h"
#include "shortcut/kdeshortcut.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;

namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");

QDBusMessage callService(const QString &path, const QString &interface, const QString &method,
                         const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 10000))
        return {};
    return pending.reply();
}

QDBusMessage callAccel(const QString &method, const QVariantList &arguments)
{
    return callService(QStringLiteral("/kglobalaccel"), QStringLiteral("org.kde.KGlobalAccel"),
                       method, arguments);
}

QList<int> keysOf(const QDBusMessage &reply)
{
    return reply.arguments().isEmpty() ? QList<int>()
                                       : qdbus_cast<QList<int>>(reply.arguments().at(0));
}

const int metaR = QKeyCombination(Qt::MetaModifier, Qt::Key_R).toCombined();
const int ctrlAltQ = QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Q).toCombined();

} // namespace

class TestKdeShortcut : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PrivateBus m_bus;
    std::unique_ptr<QTemporaryDir> m_config;
    QProcess m_service;

    bool startService()
    {
        m_config = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_service.setProcessEnvironment(environment);
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(QStringLiteral("kglobalaccel5"), {});
        return m_service.waitForStarted() &&
               QTest::qWaitFor(
                   [] {
                       return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                           kService);
                   },
                   10000);
    }

    void stopService()
    {
        m_service.terminate();
        if (!m_service.waitForFinished(5000))
            m_service.kill();
        m_service.waitForFinished();
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
    }

    // Another program of KDE's holding the key, as KWin or KRunner would.
    static void holdKey(const QStringList &actionId, int key)
    {
        const QVariant id = QVariant::fromValue(actionId);
        callAccel(QStringLiteral("doRegister"), {id});
        callAccel(QStringLiteral("setShortcut"), {id, QVariant::fromValue(QList<int>{key}), 2u});
    }

private slots:
    void initTestCase() { QVERIFY2(m_bus.start(m_dir.path()), "no private session bus"); }

    void init() { QVERIFY2(startService(), "kglobalaccel5 did not come up"); }
    void cleanup() { stopService(); }

    // Bound under our names with the key asked for; each press is ours.
    void bindsAndReportsPresses()
    {
        QVERIFY(KdeShortcut::serviceAvailable(QDBusConnection::sessionBus()));
        KdeShortcut shortcut(QDBusConnection::sessionBus(),
                             QKeyCombination(Qt::MetaModifier, Qt::Key_R));
        QSignalSpy activated(&shortcut, &GlobalShortcut::activated);
        QSignalSpy unavailable(&shortcut, &GlobalShortcut::unavailable);
        shortcut.start();
        const QVariant id = QVariant::fromValue(KdeShortcut::actionId());
        QTRY_COMPARE(keysOf(callAccel(QStringLiteral("shortcut"), {id})), QList<int>{metaR});
        QCOMPARE(keysOf(callAccel(QStringLiteral("defaultShortcut"), {id})), QList<int>{metaR});
        const QDBusMessage path =
            callAccel(QStringLiteral("getComponent"), {QStringLiteral("quillfare")});
        QCOMPARE(path.arguments().value(0).value<QDBusObjectPath>().path(),
                 QStringLiteral("/component/quillfare"));

        // Presses as the service reports them (its key grab's, or these).
        QTRY_VERIFY(shortcut.isListening());
        for (int press = 1; press <= 2; ++press) {
            QCOMPARE(callService(QStringLiteral("/component/quillfare"),
                                 QStringLiteral("org.kde.kglobalaccel.Component"),
                                 QStringLiteral("invokeShortcut"), {QStringLiteral("show-window")})
                         .type(),
                     QDBusMessage::ReplyMessage);
            QTRY_COMPARE(activated.count(), press);
        }
        QCOMPARE(unavailable.count(), 0);
    }

    // The next start finds the same component, and a key the user gave it
    // in KDE's settings meanwhile is the one it keeps.
    void sameComponentEveryStart()
    {
        const QVariant id = QVariant::fromValue(KdeShortcut::actionId());
        {
            KdeShortcut first(QDBusConnection::sessionBus(),
                              QKeyCombination(Qt::MetaModifier, Qt::Key_R));
            first.start();
            QTRY_COMPARE(keysOf(callAccel(QStringLiteral("shortcut"), {id})), QList<int>{metaR});
        }
        // What System Settings does when the user picks another key.
        callAccel(QStringLiteral("setForeignShortcut"),
                  {id, QVariant::fromValue(QList<int>{ctrlAltQ})});
        QCOMPARE(keysOf(callAccel(QStringLiteral("shortcut"), {id})), QList<int>{ctrlAltQ});

        KdeShortcut second(QDBusConnection::sessionBus(),
                           QKeyCombination(Qt::MetaModifier, Qt::Key_R));
        QSignalSpy taken(&second, &GlobalShortcut::taken);
        QSignalSpy unavailable(&second, &GlobalShortcut::unavailable);
        second.start();
        // The service's answer to the key asked for came before its path.
        QTRY_VERIFY(second.isListening());
        QCOMPARE(keysOf(callAccel(QStringLiteral("shortcut"), {id})), QList<int>{ctrlAltQ});
        const QDBusMessage components = callAccel(QStringLiteral("allMainComponents"), {});
        const auto all = qdbus_cast<QList<QStringList>>(components.arguments().value(0));
        int ours = 0;
        for (const QStringList &component : all)
            ours += component.value(0) == u"quillfare";
        QCOMPARE(ours, 1);
        QCOMPARE(taken.count(), 0);
        QCOMPARE(unavailable.count(), 0);
    }

    // Held by another component: refused, and who holds it is told.
    void takenByAnother()
    {
        holdKey({QStringLiteral("org.kde.krunner.desktop"), QStringLiteral("_launch"),
                 QStringLiteral("KRunner"), QStringLiteral("KRunner")},
                metaR);
        KdeShortcut shortcut(QDBusConnection::sessionBus(),
                             QKeyCombination(Qt::MetaModifier, Qt::Key_R));
        QSignalSpy taken(&shortcut, &GlobalShortcut::taken);
        QSignalSpy unavailable(&shortcut, &GlobalShortcut::unavailable);
        shortcut.start();
        QTRY_COMPARE(taken.count(), 1);
        QCOMPARE(taken.at(0).at(0).toString(), QStringLiteral("KRunner"));
        QTRY_COMPARE(unavailable.count(), 1);
        QCOMPARE(unavailable.at(0).at(0).toString(),
                 QStringLiteral("the shortcut Meta+R is taken by KRunner"));
    }
};

int main(int argc, char *argv[])
{
    if (const int status = missingTools({"dbus-daemon", "kglobalaccel5"}); status >= 0)
        return status;
    QCoreApplication app(argc, argv);
    TestKdeShortcut test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kdeshortcut.moc"
