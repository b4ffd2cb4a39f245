#include "standinwatcherthread.h"

#include <QDBusConnection>
#include <QtTest>

namespace {
const QString kConnection = QStringLiteral("stand-in watcher");
}

StandInWatcherThread::~StandInWatcherThread()
{
    if (!m_watcher)
        return;
    // Deleted on its own thread, where its connection relays its signals.
    QObject::connect(&m_thread, &QThread::finished, m_watcher, &QObject::deleteLater);
    // Waiting here lets the thread finish the deferred deletion, so the watcher is gone before its
    // connection is closed.
    m_thread.quit();
    m_thread.wait();
    QDBusConnection::disconnectFromBus(kConnection);
}

bool StandInWatcherThread::start(const QString &address)
{
    // It has no parent, because an object with one cannot be moved to another thread.
    m_watcher = new StandInWatcher;
    m_watcher->moveToThread(&m_thread);
    m_thread.start();
    bool registered = false;
    // The call blocks until the lambda has run, since that uses this function's locals by
    // reference and sets the result returned below. The object is exported before the name is
    // claimed, so whoever sees the name finds the object there.
    QMetaObject::invokeMethod(
        m_watcher,
        [&] {
            QDBusConnection bus = QDBusConnection::connectToBus(address, kConnection);
            registered = bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), m_watcher,
                                            QDBusConnection::ExportAllSlots |
                                                QDBusConnection::ExportAllProperties |
                                                QDBusConnection::ExportAllSignals) &&
                         bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        },
        Qt::BlockingQueuedConnection);
    return registered;
}

QString StandInWatcherThread::nextItem(int before)
{
    // `before` is the number of items already seen: with 1, this waits for a second and returns
    // index 1. After 10 s without one the result is an empty string.
    if (!QTest::qWaitFor([&] { return m_watcher->items().size() > before; }, 10000))
        return {};
    return m_watcher->items().value(before);
}
