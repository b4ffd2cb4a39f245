#pragma once

// The global shortcut on Wayland, where no program may grab keys: asked of the
// desktop through the org.freedesktop.portal.GlobalShortcuts portal. A session
// is made, the key bound to it as our preferred trigger (the desktop may ask
// the user, or offer another key), and each activation of it reported.
// Everything is asynchronous: the start never waits on the portal.

#include "globalshortcut.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

class QDBusObjectPath;
class QDBusPendingCallWatcher;

namespace quillfare {

class PortalShortcut : public GlobalShortcut
{
    Q_OBJECT
public:
    PortalShortcut(const QDBusConnection &bus, QKeyCombination keys, QObject *parent = nullptr);

    // Asks for the session and then the key; the answers come later.
    void start();

    QString sessionHandle() const { return m_session; }

private slots:
    void requestAnswered(uint response, const QVariantMap &results);
    void shortcutActivated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
                           const QVariantMap &options);

private:
    enum class Stage
    {
        Idle,
        CreatingSession,
        Binding,
        Bound
    };
    void call(const QString &method, const QVariantList &arguments, const QString &token);
    void listenForAnswer(const QString &requestPath);
    void stopListening();
    void refuse(const QString &why);

    QDBusConnection m_bus;
    QKeyCombination m_keys;
    Stage m_stage = Stage::Idle;
    QString m_request; // the request whose answer we wait for
    QString m_session;
};

} // namespace quillfare
