/*
 * Records each registering item under the mutex and announces it after the lock is released, so a
 * directly connected slot can call items() without deadlock. The host flag is set before its
 * signal, so a listener that asks on hearing it gets the new value.
 */
#include "standinwatcher.h"

#include <QMutexLocker>

QStringList StandInWatcher::items() const
{
    QMutexLocker lock(&m_mutex);
    return m_items;
}

void StandInWatcher::RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
{
    {
        QMutexLocker lock(&m_mutex);
        m_items.append(message.service());
    }
    emit StatusNotifierItemRegistered(service);
}

void StandInWatcher::setHostRegistered(bool registered)
{
    m_host = registered;
    if (registered)
        emit StatusNotifierHostRegistered();
}
