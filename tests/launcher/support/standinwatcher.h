#pragma once

// The StatusNotifierWatcher a desktop runs, saying that a host is there,
// keeping the unique bus names of the items that register with it and
// announcing each as a watcher does (StatusNotifierItemRegistered, with the
// name the item gave). Safe to run on a thread and connection of its own
// (standinwatcherthread.h), so that the launcher's blocking question to it
// gets its answer.

#include <QDBusMessage>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>

class StandInWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return m_host; }
    // A host registering (or none yet), as a panel's does once it is up.
    void setHostRegistered(bool registered);
    int protocolVersion() const { return 0; }
    QStringList items() const;

public slots:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message);
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex m_mutex;
    QStringList m_items;
    std::atomic<bool> m_host{true};
};
