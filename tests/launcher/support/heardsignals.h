#pragma once

// The signals one object on the bus sends, as a host hears them, kept until
// the test takes them.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>

class HeardSignals : public QObject
{
    Q_OBJECT
public:
    // Listens on `bus` to `names` of `interface` sent by `service` from `path`.
    bool listen(QDBusConnection bus, const QString &service, const QString &path,
                const QString &interface, const QStringList &names);
    // Waits (5 s at most) for the next `name` heard and takes it; an invalid
    // message if none came.
    QDBusMessage next(const QString &name);
    // Every `name` heard so far and not taken.
    QList<QDBusMessage> heard(const QString &name) const;
    void forget() { m_heard.clear(); }

private slots:
    void take(const QDBusMessage &signal) { m_heard.append(signal); }

private:
    QList<QDBusMessage> m_heard;
};
