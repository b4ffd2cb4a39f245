/*
 * Obtains the key from the desktop portal in two requests, CreateSession and then BindShortcuts,
 * with m_stage telling which answer is awaited. call() sends a request and subscribes to its
 * answer, and requestAnswered() receives both answers and moves to the next stage. One request at
 * a time is listened to, and its path is kept in m_request. Failures along the way end in
 * refuse(), which returns to Idle and emits unavailable(). Once the session exists, key presses
 * arrive separately at shortcutActivated().
 */
#include "portalshortcut.h"

#include "hotkey.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeySequence>
#include <QRandomGenerator>

namespace {

// One entry of BindShortcuts' a(sa{sv}): an id and its properties.
struct PortalShortcutEntry
{
    QString id;
    QVariantMap properties;
};

// The order of writing sets the D-Bus type: a string and then a map inside a structure make
// (sa{sv}). The reading operator must mirror it.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcutEntry &entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcutEntry &entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

} // namespace

// The macro specialises a template of Qt's and cannot stand inside quillfare, which is why the
// entry type is declared before that namespace opens.
Q_DECLARE_METATYPE(PortalShortcutEntry)

namespace quillfare {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString shortcutId = QStringLiteral("show-window");

// Each request gets its own random token, because the token becomes part of the object path its
// answer arrives on.
QString newToken()
{
    return QStringLiteral("quillfare%1").arg(QRandomGenerator::global()->generate());
}

// The session's own token, the same at every start: a portal that files our
// shortcut under it (KDE's, which knows no application id for a program
// outside a sandbox) finds the same one again, and the key the user gave it.
const QString sessionToken = QStringLiteral("quillfare");

} // namespace

PortalShortcut::PortalShortcut(const QDBusConnection &bus, QKeyCombination keys, QObject *parent)
    : GlobalShortcut(parent), m_bus(bus), m_keys(keys)
{
    // Qt must know the entry and its list before either can be put into a message; the list is
    // what BindShortcuts takes. Registering again for another instance is harmless.
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
}

// With no bus the refusal is emitted from within this call, so the signals must be connected
// before it.
void PortalShortcut::start()
{
    if (!m_bus.isConnected()) {
        refuse(QStringLiteral("no session bus, so no shortcut portal"));
        return;
    }
    m_stage = Stage::CreatingSession;
    // The token goes both into the options and to call(), and the two must be the same, or we
    // would listen on a path the portal does not use.
    const QString token = newToken();
    call(QStringLiteral("CreateSession"),
         {QVariantMap{{QStringLiteral("handle_token"), token},
                      {QStringLiteral("session_handle_token"), sessionToken}}},
         token);
}

// A portal answers a method at once with the path of a request object and
// later, on that object, with Response; we listen there before asking, so the
// answer cannot come first.
void PortalShortcut::call(const QString &method, const QVariantList &arguments,
                          const QString &token)
{
    // The request path contains our bus name without its colon and with dots made underscores:
    // ":1.42" becomes "1_42", giving /org/freedesktop/portal/desktop/request/1_42/ followed by the
    // token.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    listenForAnswer(QStringLiteral("%1/request/%2/%3").arg(portalPath, sender, token));

    QDBusMessage message =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    message.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                if (reply.isError()) {
                    const QDBusError error = reply.error();
                    // These four errors mean that the portal, or its shortcut interface, is
                    // absent, which deserves a plainer message than a call that failed.
                    const bool missing = error.type() == QDBusError::ServiceUnknown ||
                                         error.type() == QDBusError::UnknownInterface ||
                                         error.type() == QDBusError::UnknownMethod ||
                                         error.type() == QDBusError::UnknownObject;
                    refuse(missing ? QStringLiteral("the desktop offers no shortcut portal")
                                   : QStringLiteral("the shortcut portal failed (%1: %2)")
                                         .arg(method, error.message()));
                    return;
                }
                // A portal older than handle tokens names its own request.
                if (reply.value().path() != m_request)
                    listenForAnswer(reply.value().path());
            });
}

// Drops the previous subscription first, so an answer on an abandoned path cannot be taken for the
// current one.
void PortalShortcut::listenForAnswer(const QString &requestPath)
{
    stopListening();
    m_request = requestPath;
    m_bus.connect(portalService, m_request, requestInterface, QStringLiteral("Response"), this,
                  SLOT(requestAnswered(uint, QVariantMap)));
}

void PortalShortcut::stopListening()
{
    // An empty m_request means nothing is subscribed, which makes repeated calls harmless.
    if (!m_request.isEmpty())
        m_bus.disconnect(portalService, m_request, requestInterface, QStringLiteral("Response"),
                         this, SLOT(requestAnswered(uint, QVariantMap)));
    m_request.clear();
}

void PortalShortcut::requestAnswered(uint response, const QVariantMap &results)
{
    // Must come before the stages are handled: the first stage calls call(), which subscribes to
    // the next request, and stopping afterwards would cancel that one.
    stopListening();
    const QString keys = QKeySequence(m_keys).toString(QKeySequence::PortableText);
    if (m_stage == Stage::CreatingSession) {
        // The handle is a string by the portal's word, an object path by some portals' deeds.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        m_session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                         : handle.toString();
        // A nonzero response means the request was cancelled or failed. A success without a handle
        // is no use either, since binding needs the session's path.
        if (response != 0 || m_session.isEmpty()) {
            refuse(QStringLiteral("the desktop refused a shortcut session"));
            return;
        }
        // Subscribed before the key is bound, so that a press right after the grant is not missed.
        m_bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"),
                      this,
                      SLOT(shortcutActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
        // Set before the second request goes out, so that its answer is handled by the Binding
        // branch.
        m_stage = Stage::Binding;
        const QString token = newToken();
        const QList<PortalShortcutEntry> shortcuts{
            {shortcutId,
             {{QStringLiteral("description"), QStringLiteral("Show the Quillfare window")},
              {QStringLiteral("preferred_trigger"), portalTrigger(m_keys)}}}};
        call(QStringLiteral("BindShortcuts"),
             {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts),
              QString(), QVariantMap{{QStringLiteral("handle_token"), token}}},
             token);
    } else if (m_stage == Stage::Binding) {
        // Bound only if the answer lists our shortcut: a portal may answer
        // success with none (KDE's, for a key it would not give).
        bool granted = false;
        if (response == 0) {
            const QVariant listed = results.value(QStringLiteral("shortcuts"));
            // The signature is checked before the cast because the operators above can read only
            // this layout. Anything else leaves the key ungranted.
            if (listed.canConvert<QDBusArgument>() &&
                listed.value<QDBusArgument>().currentSignature() == u"a(sa{sv})") {
                for (const PortalShortcutEntry &entry :
                     qdbus_cast<QList<PortalShortcutEntry>>(listed))
                    granted |= entry.id == shortcutId;
            }
        }
        if (!granted) {
            // The portal does not say who has the key, so the holder is empty. It is emitted
            // before refuse(), keeping the promised order of taken() and then unavailable().
            emit taken(QString());
            refuse(QStringLiteral("the desktop did not grant the shortcut %1").arg(keys));
            return;
        }
        m_stage = Stage::Bound;
    }
}

void PortalShortcut::shortcutActivated(const QDBusObjectPath &session, const QString &id,
                                       qulonglong, const QVariantMap &options)
{
    // The signal comes from the portal's common object and carries the session as an argument, so
    // activations of another session or identifier are dropped here.
    if (session.path() != m_session || id != shortcutId)
        return;
    emit activated(options.value(QStringLiteral("activation_token")).toString().toUtf8());
}

// In Idle neither branch of requestAnswered() applies, so a late answer changes nothing.
void PortalShortcut::refuse(const QString &why)
{
    stopListening();
    m_stage = Stage::Idle;
    emit unavailable(why);
}

} // namespace quillfare
