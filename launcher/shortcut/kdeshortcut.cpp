/*
 * Registers one action with KDE's shortcut service over D-Bus, asks for the key, and turns the
 * service's press signals into activated(). start() sends the requests without waiting, and
 * activeKeysSet() continues from the last answer: it looks up our component so that listen() can
 * subscribe to it, and finds out who holds the key if none was given. A press may come as two
 * signals, the first leaving its token in m_token for the second to use.
 */
#include "kdeshortcut.h"

#include "common/diagnostics.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QKeySequence>

#include <utility>

namespace quillfare {
namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
// The component and action names identify our entry in the service and are compared with those in
// incoming signals, so changing either loses the key the user had assigned.
const QString kComponent = QStringLiteral("quillfare");
const QString kAction = QStringLiteral("show-window");

// The service's flags for setShortcut.
constexpr uint kSetPresent = 2;
constexpr uint kIsDefault = 8;

// A list holding only zeros comes back empty, which activeKeysSet() reads as a refusal.
QList<int> keysOf(const QVariant &argument)
{
    QList<int> keys = qdbus_cast<QList<int>>(argument);
    keys.removeAll(0); // the service's "no key"
    return keys;
}

// The friendly name of the component whose shortcut has the key, from
// getGlobalShortcutsByKey's a(ssssssaiai): action, its name, component, its
// name, context, its name, keys, default keys.
QString holderOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
    // The extraction below depends on this exact layout, so an answer of another shape counts as
    // an unknown holder.
    if (list.currentSignature() != u"a(ssssssaiai)")
        return QString();
    QString holder;
    list.beginArray();
    while (!list.atEnd()) {
        QString action, actionName, component, componentName, context, contextName;
        QList<int> keys, defaults;
        list.beginStructure();
        list >> action >> actionName >> component >> componentName >> context >> contextName >>
            keys >> defaults;
        list.endStructure();
        // The first component other than ours wins, by its friendly name or else its identifier.
        // Later entries are still read, to bring the argument to its end.
        if (holder.isEmpty() && component != kComponent)
            holder = componentName.isEmpty() ? component : componentName;
    }
    list.endArray();
    return holder;
}

} // namespace

KdeShortcut::KdeShortcut(const QDBusConnection &bus, QKeyCombination keys, QObject *parent)
    : GlobalShortcut(parent), m_bus(bus), m_keys(keys)
{
}

// A service that is not running but can be activated also counts, since the first call to it will
// start it.
bool KdeShortcut::serviceAvailable(const QDBusConnection &bus)
{
    QDBusConnectionInterface *daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return false;
    if (daemon->isServiceRegistered(kService))
        return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

QStringList KdeShortcut::actionId()
{
    return {kComponent, kAction, QStringLiteral("Quillfare"),
            QStringLiteral("Show the Quillfare window")};
}

// Sends a call without blocking and passes the answer to `then`, error replies included, so a
// callback that uses the answer must check its type. The watcher is our child and we are the
// context of the connection, so no callback runs once this object is gone.
void KdeShortcut::callService(const QString &method, const QVariantList &arguments,
                              const std::function<void(const QDBusMessage &)> &then)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [then](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                then(finished->reply());
            });
}

// As KDE's own programs do: registered, the key given as our default, then
// asked for as the active one; the service answers with the keys it gave.
void KdeShortcut::start()
{
    // The service takes a key as one integer with its modifiers: Meta+R is 0x10000000 | 0x52, or
    // 0x10000052.
    const QList<int> keys{m_keys.toCombined()};
    const QVariant id = QVariant::fromValue(actionId());
    // The three calls go out back to back. D-Bus delivers one sender's messages to a receiver in
    // order, so the action is registered before its keys are set, and only the last answer is
    // needed.
    callService(QStringLiteral("doRegister"), {id}, [](const QDBusMessage &) {});
    callService(QStringLiteral("setShortcut"), {id, QVariant::fromValue(keys), kIsDefault},
                [](const QDBusMessage &) {});
    callService(QStringLiteral("setShortcut"), {id, QVariant::fromValue(keys), kSetPresent},
                [this](const QDBusMessage &reply) { activeKeysSet(reply); });
}

void KdeShortcut::activeKeysSet(const QDBusMessage &reply)
{
    const QString keys = QKeySequence(m_keys).toString(QKeySequence::PortableText);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        emit unavailable(
            QStringLiteral("KDE's shortcut service failed (%1)").arg(reply.errorMessage()));
        return;
    }
    // Asked before the keys are looked at, so we listen even after a refusal and a key the action
    // is given later still reaches us. isListening() therefore does not mean that a key was
    // granted.
    callService(QStringLiteral("getComponent"), {kComponent}, [this](const QDBusMessage &path) {
        if (path.type() == QDBusMessage::ReplyMessage && !path.arguments().isEmpty())
            listen(path.arguments().at(0).value<QDBusObjectPath>().path());
    });
    // Any key given counts as success, even one that differs from the key asked for.
    const QList<int> given = keysOf(reply.arguments().at(0));
    if (!given.isEmpty()) {
        // The user's own choice in System Settings, if any, is what it gave.
        qCDebug(common::lcShortcut) << "KDE's shortcut service gave" << given;
        return;
    }
    // The refusal is reported only once this answer is in, so that it can name the holder. An
    // error here leaves the name empty, and both signals are still sent.
    callService(
        QStringLiteral("getGlobalShortcutsByKey"), {m_keys.toCombined()},
        [this, keys](const QDBusMessage &holders) {
            const QString holder = holderOf(holders);
            emit taken(holder);
            emit unavailable(
                holder.isEmpty()
                    ? QStringLiteral("the shortcut %1 is taken by another program").arg(keys)
                    : QStringLiteral("the shortcut %1 is taken by %2").arg(keys, holder));
        });
}

// The signals come from the component's own object, whose path only the service can tell. The
// slots are matched by signature at run time, so their parameters must keep fitting the signals'
// arguments.
void KdeShortcut::listen(const QString &componentPath)
{
    m_bus.connect(kService, componentPath, kComponentInterface,
                  QStringLiteral("globalShortcutPressed"), this,
                  SLOT(pressed(QString, QString, qlonglong)));
    // Newer services send the press's activation token just before.
    m_bus.connect(kService, componentPath, kComponentInterface, QStringLiteral("pressed"), this,
                  SLOT(pressedWithOptions(QString, QVariantMap)));
    m_listening = true;
}

// Options without a token leave m_token empty, which also clears one left from an earlier press.
void KdeShortcut::pressedWithOptions(const QString &action, const QVariantMap &options)
{
    if (action == kAction)
        m_token = options.value(QStringLiteral("XDG_ACTIVATION_TOKEN")).toString().toUtf8();
}

void KdeShortcut::pressed(const QString &component, const QString &action, qlonglong)
{
    if (component != kComponent || action != kAction)
        return;
    // Taking the token empties the member, so a later press that brings none does not reuse an old
    // one.
    emit activated(std::exchange(m_token, QByteArray()));
}

} // namespace quillfare
