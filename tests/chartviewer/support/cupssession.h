#pragma once

// A private CUPS server for a printing test (scripts/cups-session.sh), with
// the printers named ("pdf", "laser", "inkjet"), stopped with the test. Once
// started, CUPS_SERVER points at it: start it before anything asks the print
// system, as libcups reads that once.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace gorvenne::testing {

class CupsSession
{
public:
    enum class Start
    {
        Started,
        NotInstalled, // cupsd, or a driver a printer needs, is missing
        Failed,
    };

    ~CupsSession() { stop(); }
    // script: scripts/cups-session.sh of the source tree.
    Start start(const QString &script, const QString &folder, const QStringList &printers,
                int timeoutMs);
    void stop();
    QByteArray server() const { return m_server; } // host:port

private:
    QProcess m_process;
    QByteArray m_server;
};

} // namespace gorvenne::testing
