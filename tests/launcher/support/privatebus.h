#pragma once

// A private session bus for a test: a dbus-daemon listening in a folder of
// the test's, named in DBUS_SESSION_BUS_ADDRESS so that Qt's session bus is
// this one. Start it before anything in the process has used the session bus.
// It runs on the project's own bus configuration (scripts/private-bus.conf),
// so only services the test puts in the folder's "services" can be started
// on it, never those the machine has installed.

#include <QProcess>
#include <QString>

class PrivateBus
{
public:
    ~PrivateBus() { stop(); }

    // Starts the daemon in `folder` and waits (5 s at most) for its socket.
    bool start(const QString &folder);
    QString address() const { return m_address; }
    void stop();

private:
    QProcess m_daemon;
    QString m_address;
};
