// The tray icon's kind and what a StatusNotifierItem host tells it, over a
// private session bus: a host that comes after the icon was made (a panel
// that starts after the launcher) gets our item and the XEmbed icon goes; a
// host's activation token comes before its activation, and what is no token
// is refused.
#include "privatebus.h"
#include "requiredtools.h"
#include "standinwatcherthread.h"
#include "tray/trayicon.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

using namespace quillfare;

class TestTrayIcon : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PrivateBus m_bus;

    static QIcon picture()
    {
        QPixmap pixmap(48, 48);
        pixmap.fill(Qt::darkCyan);
        return QIcon(pixmap);
    }

    static QDBusMessage callItem(const QString &service, const QString &method,
                                 const QVariantList &arguments)
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                           QStringLiteral("org.kde.StatusNotifierItem"), method);
        call.setArguments(arguments);
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000))
            return {};
        return pending.reply();
    }

private slots:
    void initTestCase() { QVERIFY2(m_bus.start(m_dir.path()), "no private session bus"); }

    // No host when the icon is made; then one comes, either as a watcher
    // with its host or as a host registering with a watcher already there.
    void hostAfterStart_data()
    {
        QTest::addColumn<bool>("watcherFirst");
        QTest::newRow("a watcher and its host come") << false;
        QTest::newRow("a host registers with the watcher") << true;
    }

    void hostAfterStart()
    {
        QFETCH(bool, watcherFirst);
        StandInWatcherThread watcher;
        if (watcherFirst) {
            QVERIFY(watcher.start(m_bus.address()));
            QMetaObject::invokeMethod(
                &watcher.watcher(), [&] { watcher.watcher().setHostRegistered(false); },
                Qt::BlockingQueuedConnection);
        }
        TrayIcon icon(picture(), QStringLiteral("Quillfare"));
        QSignalSpy toHost(&icon, &TrayIcon::menuGoesToHost);
        icon.add();
        QCOMPARE(icon.kind(), TrayIcon::Kind::XEmbed);
        QVERIFY(icon.isShown() || !TrayIcon::notificationAreaPresent());

        if (watcherFirst)
            QMetaObject::invokeMethod(&watcher.watcher(),
                                      [&] { watcher.watcher().setHostRegistered(true); });
        else
            QVERIFY(watcher.start(m_bus.address()));
        QTRY_COMPARE(icon.kind(), TrayIcon::Kind::StatusNotifier);
        QCOMPARE(toHost.size(), 1);
        QVERIFY(icon.hostShowsMenu());
        QVERIFY(!watcher.nextItem(0).isEmpty());
        QVERIFY(icon.isShown());

        // Once the host's, a host's gestures are its: "activate" shows the window.
        QSignalSpy shows(&icon, &TrayIcon::showRequested);
        icon.handle(QSystemTrayIcon::Trigger);
        QCOMPARE(shows.size(), 1);
        icon.remove();
        QVERIFY(!icon.isShown());
    }

    // The host's token, then its activation: heard in that order.
    void tokenBeforeActivation()
    {
        StandInWatcherThread watcher;
        QVERIFY(watcher.start(m_bus.address()));
        TrayIcon icon(picture(), QStringLiteral("Quillfare"));
        icon.add();
        QCOMPARE(icon.kind(), TrayIcon::Kind::StatusNotifier);
        const QString service = watcher.nextItem(0);
        QVERIFY(!service.isEmpty());
        QStringList heard;
        connect(&icon, &TrayIcon::activationTokenProvided, this, [&](const QByteArray &token) {
            heard.append("token " + QString::fromUtf8(token));
        });
        connect(&icon, &TrayIcon::message, this, [&](QSystemTrayIcon::ActivationReason reason) {
            heard.append(QStringLiteral("activated %1").arg(int(reason)));
        });
        const QString token = QStringLiteral("kwin-4-_0:7d1f_TIME1234");
        QCOMPARE(callItem(service, QStringLiteral("ProvideXdgActivationToken"), {token}).type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(callItem(service, QStringLiteral("Activate"), {10, 20}).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE(
            heard,
            (QStringList{"token " + token,
                         QStringLiteral("activated %1").arg(int(QSystemTrayIcon::Trigger))}));
    }

    void notTokens_data()
    {
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("empty") << QVariantList{QString()};
        QTest::newRow("a line break") << QVariantList{QStringLiteral("abc\ndef")};
        QTest::newRow("a space") << QVariantList{QStringLiteral("abc def")};
        QTest::newRow("beyond ASCII") << QVariantList{QStringLiteral("t\u00f6ken")};
        QTest::newRow("too long") << QVariantList{QString(5000, u'a')};
        QTest::newRow("a number") << QVariantList{42};
        QTest::newRow("two") << QVariantList{QStringLiteral("a"), QStringLiteral("b")};
    }

    void notTokens()
    {
        QFETCH(QVariantList, arguments);
        StandInWatcherThread watcher;
        QVERIFY(watcher.start(m_bus.address()));
        TrayIcon icon(picture(), QStringLiteral("Quillfare"));
        icon.add();
        const QString service = watcher.nextItem(0);
        QVERIFY(!service.isEmpty());
        QSignalSpy tokens(&icon, &TrayIcon::activationTokenProvided);
        const QDBusMessage reply =
            callItem(service, QStringLiteral("ProvideXdgActivationToken"), arguments);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        // A good one after it is heard, so the bad one was not merely late.
        callItem(service, QStringLiteral("ProvideXdgActivationToken"), {QStringLiteral("ok")});
        QTRY_COMPARE(tokens.size(), 1);
        QCOMPARE(tokens.at(0).at(0).toByteArray(), QByteArray("ok"));
    }
};

int main(int argc, char *argv[])
{
    if (const int status = missingTools({"dbus-daemon"}); status >= 0)
        return status;
    QApplication app(argc, argv);
    TestTrayIcon test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_trayicon.moc"
