#include "privatebus.h"

#include <QDir>
#include <QFile>
#include <QtTest>

bool PrivateBus::start(const QString &folder)
{
    const QString socket = QDir(folder).filePath(QStringLiteral("bus"));
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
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
