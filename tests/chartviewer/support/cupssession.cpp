#include "cupssession.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

namespace gorvenne::testing {

CupsSession::Start CupsSession::start(const QString &script, const QString &folder,
                                      const QStringList &printers, int timeoutMs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")})
            .isEmpty())
        return Start::NotInstalled;
    if (printers.contains(QStringLiteral("laser")) &&
        !QFile::exists(QStringLiteral("/usr/lib/cups/driver/postscript-hp")))
        return Start::NotInstalled;
    if (printers.contains(QStringLiteral("inkjet")) &&
        !QFile::exists(QStringLiteral("/usr/share/cups/drv/hpcups.drv")))
        return Start::NotInstalled;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(script, QStringList{folder} + printers);
    if (!m_process.waitForStarted())
        return Start::Failed;
    QFile port(QDir(folder).filePath(QStringLiteral("port")));
    if (!QTest::qWaitFor([&] { return port.exists() || m_process.state() == QProcess::NotRunning; },
                         timeoutMs) ||
        !port.open(QIODevice::ReadOnly))
        return Start::Failed;
    m_server = "127.0.0.1:" + port.readAll().trimmed();
    qputenv("CUPS_SERVER", m_server);
    return Start::Started;
}

void CupsSession::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }
}

} // namespace gorvenne::testing
