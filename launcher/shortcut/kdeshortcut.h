#pragma once

// The global shortcut on KDE Plasma, through KDE's own shortcut service
// (org.kde.kglobalaccel, in KWin on Wayland) as KDE's programs use it: our
// component and action, named the same at every start, the key given as its
// default and asked for as the active one. The service keeps a key the user
// gave it in System Settings across starts; a key another component holds is
// refused, and who holds it is asked of the service. No settings window is
// ever opened. Everything is asynchronous: the start never waits on it.

#include "globalshortcut.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

class QDBusPendingCall;

namespace quillfare {

class KdeShortcut : public GlobalShortcut
{
    Q_OBJECT
public:
    KdeShortcut(const QDBusConnection &bus, QKeyCombination keys, QObject *parent = nullptr);

    // Whether KDE's shortcut service is on the session bus, or can be started.
    static bool serviceAvailable(const QDBusConnection &bus);

    // The names the service files our shortcut under, the same at every start.
    static QStringList actionId();

    void start();
    // Whether presses reach us now (the service has named our component).
    bool isListening() const { return m_listening; }

private slots:
    void pressed(const QString &component, const QString &action, qlonglong timestamp);
    void pressedWithOptions(const QString &action, const QVariantMap &options);

private:
    void callService(const QString &method, const QVariantList &arguments,
                     const std::function<void(const QDBusMessage &)> &then);
    void activeKeysSet(const QDBusMessage &reply);
    void listen(const QString &componentPath);

    QDBusConnection m_bus;
    QKeyCombination m_keys;
    QByteArray m_token; // from the press's options, for the press that follows
    bool m_listening = false;
};

} // namespace quillfare
