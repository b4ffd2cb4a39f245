/*
 * Serves one object on a QtDBus connection, sorting each call by the interface it names. Calls for
 * properties are answered here from the list of names and busProperty(), calls to the object's own
 * interface go to the subclass's handleCall(), and introspection is left to Qt. serve() and
 * unserve() set and clear `m_path`, which also marks whether the object is served and so whether
 * sendSignal() sends.
 */
#include "busobject.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace quillfare {
namespace {

// GetAll's answer, written as the answer goes out, in the object's order.
struct AllProperties
{
    // Not owned; null stands for an empty map.
    const BusObject *object = nullptr;
};

// Qt learns the type's signature by marshalling a default-made value, so the map is opened with
// its types even when `object` is null. Each listed name must have a valid value, as Qt cannot
// marshal an invalid QVariant.
void writeAllProperties(QDBusArgument &out, const void *data)
{
    const BusObject *object = static_cast<const AllProperties *>(data)->object;
    out.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    if (object) {
        for (const QString &name : object->propertyNames()) {
            out.beginMapEntry();
            out << name << QDBusVariant(object->busProperty(name));
            out.endMapEntry();
        }
    }
    out.endMap();
}

// Registering the type takes a reading function as well as a writing one.
void readNothing(const QDBusArgument &, void *)
{
    // only ever sent
}

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

void answer(const QDBusConnection &bus, const QDBusMessage &call, const QDBusMessage &reply)
{
    if (call.isReplyRequired())
        bus.send(reply);
}

void replyError(const QDBusConnection &bus, const QDBusMessage &call, QDBusError::ErrorType type,
                const QString &text)
{
    answer(bus, call, call.createErrorReply(type, text));
}

} // namespace

BusObject::BusObject(const QString &interface, const QString &interfaceXml,
                     const QStringList &properties, QObject *parent)
    : QDBusVirtualObject(parent), m_interface(interface), m_xml(interfaceXml),
      m_properties(properties)
{
    // Runs once per process, at the first object, and so before a GetAll answer can need the type.
    static const bool registered = [] {
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<AllProperties>(),
                                                 writeAllProperties, readNothing);
        return true;
    }();
    Q_UNUSED(registered);
}

BusObject::~BusObject()
{
    unserve();
}

bool BusObject::serve(const QDBusConnection &bus, const QString &path)
{
    // Leaves the old place first, so an object is served at one path at most; if registering then
    // fails, it is served nowhere.
    unserve();
    QDBusConnection connection = bus;
    if (!connection.registerVirtualObject(path, this))
        return false;
    m_bus = connection;
    m_path = path;
    return true;
}

void BusObject::unserve()
{
    if (m_path.isEmpty())
        return;
    m_bus.unregisterObject(m_path);
    m_path.clear();
}

QString BusObject::introspect(const QString &) const
{
    return m_xml;
}

// Returning false passes the message on to Qt, true means it has been dealt with. A method unknown
// to handleCall() gets an error here if the call named our interface, but goes to Qt if it named
// none.
bool BusObject::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString interface = message.interface();
    if (interface == kPropertiesInterface) {
        answerProperties(message, connection);
        return true;
    }
    if (interface == m_interface || interface.isEmpty()) {
        if (handleCall(message, connection))
            return true;
        // Qt answers what is left of a call that names no interface (Introspect).
        if (interface.isEmpty())
            return false;
    } else if (interface == u"org.freedesktop.DBus.Introspectable") {
        return false; // Qt's, with introspect()
    }
    replyError(connection, message, QDBusError::UnknownMethod, QStringLiteral("no such method"));
    return true;
}

void BusObject::answerProperties(const QDBusMessage &call, const QDBusConnection &bus) const
{
    const QString member = call.member();
    const QVariantList arguments = call.arguments();
    // The signature is checked before the arguments are read, so at(0), and at(1) for Get, are
    // within the list.
    if (member == u"GetAll" && call.signature() == u"s") {
        const bool ours = arguments.at(0).toString() == m_interface;
        answer(bus, call,
               call.createReply(QVariant::fromValue(AllProperties{ours ? this : nullptr})));
    } else if (member == u"Get" && call.signature() == u"ss" &&
               arguments.at(0).toString() == m_interface &&
               m_properties.contains(arguments.at(1).toString())) {
        // The QDBusVariant makes the reply's type a variant, as Get requires; a bare string value
        // would go out as a plain string.
        answer(bus, call,
               call.createReply(
                   QVariant::fromValue(QDBusVariant(busProperty(arguments.at(1).toString())))));
    } else if (member == u"Set") {
        replyError(bus, call, QDBusError::PropertyReadOnly,
                   QStringLiteral("the properties are read only"));
    } else {
        // Get and GetAll with the wrong arguments end here too.
        replyError(bus, call, QDBusError::UnknownProperty, QStringLiteral("no such property"));
    }
}

void BusObject::sendSignal(const QString &name, const QVariantList &arguments)
{
    // A signal raised while the object is not served is dropped.
    if (m_path.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(m_path, m_interface, name);
    signal.setArguments(arguments);
    m_bus.send(signal);
}

void BusObject::reply(const QDBusMessage &call, const QDBusConnection &bus,
                      const QVariantList &arguments)
{
    answer(bus, call, call.createReply(arguments));
}

void BusObject::replyInvalidArguments(const QDBusMessage &call, const QDBusConnection &bus)
{
    replyError(bus, call, QDBusError::InvalidArgs, QStringLiteral("wrong arguments"));
}

void BusObject::replyTooMuch(const QDBusMessage &call, const QDBusConnection &bus)
{
    replyError(bus, call, QDBusError::LimitsExceeded, QStringLiteral("too much asked at once"));
}

} // namespace quillfare
