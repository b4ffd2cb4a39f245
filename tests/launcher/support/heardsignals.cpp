/*
 * Subscribes to named bus signals, keeps them in one list in order of arrival and lets a test
 * search it by member name. next() removes the message it returns while heard() copies, so a later
 * call sees only what has not been taken.
 */
#include "heardsignals.h"

#include <QtTest>

bool HeardSignals::listen(QDBusConnection bus, const QString &service, const QString &path,
                          const QString &interface, const QStringList &names)
{
    for (const QString &name : names) {
        if (!bus.connect(service, path, interface, name, this, SLOT(take(QDBusMessage))))
            return false;
    }
    return true;
}

QDBusMessage HeardSignals::next(const QString &name)
{
    QDBusMessage found;
    // The search starts at the front, so the oldest match is taken and signals of other names stay
    // in place for their own next().
    const auto take = [&] {
        for (qsizetype i = 0; i < m_heard.size(); ++i) {
            if (m_heard.at(i).member() == name) {
                found = m_heard.takeAt(i);
                return true;
            }
        }
        return false;
    };
    if (!QTest::qWaitFor(take, 5000))
        qWarning() << "no" << name << "heard";
    return found;
}

QList<QDBusMessage> HeardSignals::heard(const QString &name) const
{
    QList<QDBusMessage> found;
    for (const QDBusMessage &signal : m_heard) {
        if (signal.member() == name)
            found.append(signal);
    }
    return found;
}
