#include "privatebus.h"

#include <QDir>
#include <QFile>
#include <QtTest>

bool PrivateBus::start(const QString &folder)
{
    const QDir dir(folder);
    // The configuration names its service folder relative to itself.
    const QString config = dir.filePath(QStringLiteral("bus.conf"));
    const QString services = dir.filePath(QStringLiteral("services"));
    QFile::remove(config);
    if (!QFile::copy(QStringLiteral(QF_SOURCE_DIR "/scripts/private-bus.conf"), config) ||
        !dir.mkpath(services))
        return false;
    const QString socket = dir.filePath(QStringLiteral("bus"));
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--address=unix:path=") + socket});
    if (!m_daemon.waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(socket); }))
        return false;
    m_address = QStringLiteral("unix:path=") + socket;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    return true;
}

void PrivateBus::stop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.kill();
    m_daemon.waitForFinished();
}
