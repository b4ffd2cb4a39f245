#pragma once

// A StandInWatcher (standinwatcher.h) on a thread and bus connection of its
// own, for a test that plays the host while the launcher under test runs on
// the test's own thread: the launcher's blocking question to the watcher gets
// its answer, and the items' calls of the watcher are taken while the test waits.

#include "standinwatcher.h"

#include <QString>
#include <QThread>

class StandInWatcherThread
{
public:
    ~StandInWatcherThread();

    // Registers the watcher on the bus at `address`; false when it cannot.
    bool start(const QString &address);
    StandInWatcher &watcher() { return *m_watcher; }
    // Waits (10 s at most) for an item after the first `before` to register;
    // its bus name, or empty.
    QString nextItem(int before);

private:
    QThread m_thread;
    StandInWatcher *m_watcher = nullptr;
};
