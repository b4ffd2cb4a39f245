/*
 * Talks to the session bus through libdbus while Qt's event loop does the waiting, and builds
 * method replies as raw bytes. openSession() makes a private connection whose socket and timeouts
 * become Qt notifiers and timers; when one fires, libdbus does its work and dispatch() hands out
 * the queued messages. Signals pass through filter() to the stored handlers, and method calls go
 * to the handler registered for their path. A reply's body is gathered in a BusWriter, then
 * reply() puts a header before it and has libdbus parse the whole before it is sent.
 */
#include "busconnection.h"

#include "common/diagnostics.h"

#include <QSocketNotifier>
#include <QtEndian>
#include <QTimer>

#include <dbus/dbus.h>

namespace quillfare {

// Adds zero bytes until the size is a multiple of `boundary`. With 5 bytes and a boundary of 4, 4
// - 1 = 3 are added; with 8 bytes, the outer modulo turns 4 - 0 = 4 into 0, so aligned data gets
// none.
void BusWriter::align(int boundary)
{
    const qsizetype padding = (boundary - m_data.size() % boundary) % boundary;
    if (padding)
        m_data.append(padding, '\0');
}

void BusWriter::int32(qint32 value)
{
    uint32(quint32(value));
}

void BusWriter::uint32(quint32 value)
{
    // Padding may come before the number, so code that needs its offset counts back from the end,
    // as beginArray() does.
    align(4);
    const quint32 little = qToLittleEndian(value);
    m_data.append(reinterpret_cast<const char *>(&little), 4);
}

void BusWriter::string(QStringView text)
{
    // The temporary UTF-8 array lives until the call returns, long enough for the view of it.
    string(QByteArrayView(text.toUtf8()));
}

void BusWriter::string(QByteArrayView utf8)
{
    const qsizetype end = utf8.indexOf('\0');
    if (end >= 0)
        utf8 = utf8.first(end);
    // The length leaves out the closing NUL, which is still written: "abc" in an empty body is the
    // number 3 in four bytes, the letters and a zero, 8 bytes in all.
    uint32(quint32(utf8.size()));
    m_data.append(utf8.data(), utf8.size());
    m_data.append('\0');
}

void BusWriter::bytes(QByteArrayView data)
{
    // Bytes need no alignment, so no padding follows the length, and unlike a string there is no
    // closing NUL.
    uint32(quint32(data.size()));
    m_data.append(data.data(), data.size());
}

void BusWriter::signature(QByteArrayView signature)
{
    // A signature's length is a single byte, which needs no alignment and limits it to 255
    // characters.
    byte(uchar(signature.size()));
    m_data.append(signature.data(), signature.size());
    m_data.append('\0');
}

// Writes a zero to hold the length's place and returns offsets, not pointers, because the buffer
// may move as it grows. In an empty body with an alignment of 8, the length takes bytes 0 to 3 and
// padding runs up to 8, giving `lengthAt` 0 and `start` 8. The format wants this padding even when
// no element follows.
BusWriter::Array BusWriter::beginArray(int elementAlignment)
{
    uint32(0);
    Array array{m_data.size() - 4, 0};
    align(elementAlignment);
    array.start = m_data.size(); // the padding before the first element is not counted
    return array;
}

// Counts from `start` to the present end, so it must be called right after the last element,
// before anything else is written. With `start` 8 and 18 bytes in the buffer the length becomes
// 10.
void BusWriter::endArray(Array array)
{
    const quint32 little = qToLittleEndian(quint32(m_data.size() - array.start));
    memcpy(m_data.data() + array.lengthAt, &little, 4);
}

// libdbus's watches (the socket) and timeouts, run by Qt's event loop.
struct BusConnection::Watches
{
    struct Notifiers
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static dbus_bool_t add(DBusWatch *watch, void *data)
    {
        auto *self = static_cast<BusConnection *>(data);
        const int fd = dbus_watch_get_unix_fd(watch);
        const unsigned flags = dbus_watch_get_flags(watch);
        auto *notifiers = new Notifiers;
        auto make = [&](QSocketNotifier::Type type, unsigned condition) {
            auto *notifier = new QSocketNotifier(fd, type, self);
            // Handling the watch only moves bytes between the socket and libdbus's queues;
            // dispatch() then delivers the messages that were read. The captured `watch` is not
            // used once remove() has disabled the notifier.
            QObject::connect(notifier, &QSocketNotifier::activated, self, [self, watch, condition] {
                dbus_watch_handle(watch, condition);
                self->dispatch();
            });
            return notifier;
        };
        if (flags & DBUS_WATCH_READABLE)
            notifiers->read = make(QSocketNotifier::Read, DBUS_WATCH_READABLE);
        if (flags & DBUS_WATCH_WRITABLE)
            notifiers->write = make(QSocketNotifier::Write, DBUS_WATCH_WRITABLE);
        dbus_watch_set_data(watch, notifiers, [](void *gone) {
            auto *pair = static_cast<Notifiers *>(gone);
            for (QSocketNotifier *notifier : {pair->read, pair->write}) {
                if (notifier) {
                    notifier->setEnabled(false);
                    notifier->deleteLater(); // it may be the one now signalling
                }
            }
            delete pair;
        });
        // A new notifier is enabled, but the watch may not be. A write notifier left on with
        // nothing to send would fire without end, as the socket is nearly always writable.
        toggle(watch, data);
        return TRUE;
    }

    // Replacing the data with null makes libdbus run the free function given in add(), which takes
    // the notifiers down.
    static void remove(DBusWatch *watch, void *) { dbus_watch_set_data(watch, nullptr, nullptr); }

    static void toggle(DBusWatch *watch, void *)
    {
        if (auto *notifiers = static_cast<Notifiers *>(dbus_watch_get_data(watch))) {
            const bool enabled = dbus_watch_get_enabled(watch);
            for (QSocketNotifier *notifier : {notifiers->read, notifiers->write}) {
                if (notifier)
                    notifier->setEnabled(enabled);
            }
        }
    }

    static dbus_bool_t addTimeout(DBusTimeout *timeout, void *data)
    {
        auto *self = static_cast<BusConnection *>(data);
        auto *timer = new QTimer(self);
        // The timer repeats, as libdbus expects of a timeout, until it is disabled or removed.
        QObject::connect(timer, &QTimer::timeout, self, [self, timeout] {
            dbus_timeout_handle(timeout);
            self->dispatch();
        });
        dbus_timeout_set_data(timeout, timer, [](void *gone) {
            auto *unused = static_cast<QTimer *>(gone);
            unused->stop();
            unused->deleteLater();
        });
        toggleTimeout(timeout, data);
        return TRUE;
    }

    static void removeTimeout(DBusTimeout *timeout, void *)
    {
        dbus_timeout_set_data(timeout, nullptr, nullptr);
    }

    // Reads the interval anew on each call, and start() restarts a running timer, so a changed
    // interval takes effect here.
    static void toggleTimeout(DBusTimeout *timeout, void *)
    {
        if (auto *timer = static_cast<QTimer *>(dbus_timeout_get_data(timeout))) {
            if (dbus_timeout_get_enabled(timeout))
                timer->start(dbus_timeout_get_interval(timeout));
            else
                timer->stop();
        }
    }

    static void dispatchStatus(DBusConnection *, DBusDispatchStatus status, void *data)
    {
        // Called from inside libdbus: the messages are handed out later.
        auto *self = static_cast<BusConnection *>(data);
        // libdbus may report remaining data several times before the event loop runs again; the
        // flag keeps each report from queuing its own call.
        if (status == DBUS_DISPATCH_DATA_REMAINS && !self->m_dispatchQueued) {
            self->m_dispatchQueued = true;
            QMetaObject::invokeMethod(self, &BusConnection::dispatch, Qt::QueuedConnection);
        }
    }

    // Sees incoming messages before the object handlers do. Each signal goes to all the stored
    // handlers, whatever rule they were added with, so a handler has to check that a signal is its
    // own. The result lets libdbus carry on with the message.
    static DBusHandlerResult filter(DBusConnection *, DBusMessage *message, void *data)
    {
        if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL) {
            auto *self = static_cast<BusConnection *>(data);
            for (const auto &handler : self->m_signalHandlers)
                handler(message);
        }
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
};

std::unique_ptr<BusConnection> BusConnection::openSession()
{
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not shared with other users of libdbus in the process, so this class
    // has to close it itself. The call also registers with the bus and waits for the answer.
    DBusConnection *connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!connection) {
        qCDebug(common::lcTray) << "no session bus of our own:" << error.message;
        dbus_error_free(&error);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<BusConnection>(new BusConnection(connection));
}

BusConnection::BusConnection(DBusConnection *connection) : m_connection(connection)
{
    // A bus that goes away ends the tray item, not the program.
    dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
    // libdbus calls add() at once for the watches it already has, so `m_connection` must be set by
    // now.
    dbus_connection_set_watch_functions(m_connection, Watches::add, Watches::remove,
                                        Watches::toggle, this, nullptr);
    dbus_connection_set_timeout_functions(m_connection, Watches::addTimeout, Watches::removeTimeout,
                                          Watches::toggleTimeout, this, nullptr);
    dbus_connection_set_dispatch_status_function(m_connection, Watches::dispatchStatus, this,
                                                 nullptr);
    dbus_connection_add_filter(m_connection, Watches::filter, this, nullptr);
    // Messages may have been read while registering with the bus, before the status callback was
    // there to report them. Queuing the first dispatch also gives the caller time to register
    // objects and handlers.
    m_dispatchQueued = true;
    QMetaObject::invokeMethod(this, &BusConnection::dispatch, Qt::QueuedConnection);
}

// The order matters. The filter and the status callback go first, so that closing cannot reach the
// handlers or queue a dispatch. The close comes while the remove callbacks are still set, so they
// can take down notifiers and timers. libdbus requires a private connection to be closed before
// its last reference goes.
BusConnection::~BusConnection()
{
    dbus_connection_remove_filter(m_connection, Watches::filter, this);
    dbus_connection_set_dispatch_status_function(m_connection, nullptr, nullptr, nullptr);
    dbus_connection_close(m_connection);
    dbus_connection_set_watch_functions(m_connection, nullptr, nullptr, nullptr, nullptr, nullptr);
    dbus_connection_set_timeout_functions(m_connection, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
    dbus_connection_unref(m_connection);
}

void BusConnection::dispatch()
{
    // Cleared before the loop, so that data reported while messages are being handled can queue
    // another pass.
    m_dispatchQueued = false;
    while (dbus_connection_dispatch(m_connection) == DBUS_DISPATCH_DATA_REMAINS) {
    }
}

QString BusConnection::uniqueName() const
{
    return QString::fromUtf8(dbus_bus_get_unique_name(m_connection));
}

bool BusConnection::requestName(const QString &name)
{
    DBusError error;
    dbus_error_init(&error);
    // Waits for the bus to answer. Without the flag, a name held by another would put us in line
    // for it instead of failing at once.
    const int result = dbus_bus_request_name(m_connection, name.toUtf8().constData(),
                                             DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
    if (dbus_error_is_set(&error)) {
        qCDebug(common::lcTray) << "could not take" << name << error.message;
        dbus_error_free(&error);
        return false;
    }
    return result == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
}

void BusConnection::releaseName(const QString &name)
{
    dbus_bus_release_name(m_connection, name.toUtf8().constData(), nullptr);
}

namespace {

// Boxes the std::function on the heap, since libdbus passes only a plain pointer back to its
// callbacks.
struct ObjectHandler
{
    BusConnection::CallHandler call;
};

// A method call counts as handled whatever the handler did with it, so libdbus sends no error of
// its own and the handler must answer.
DBusHandlerResult handleObjectMessage(DBusConnection *, DBusMessage *message, void *data)
{
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    static_cast<ObjectHandler *>(data)->call(message);
    return DBUS_HANDLER_RESULT_HANDLED;
}

// Called by libdbus when the path is unregistered; from a successful registration on, this is what
// frees the handler.
void releaseObjectHandler(DBusConnection *, void *data)
{
    delete static_cast<ObjectHandler *>(data);
}

} // namespace

bool BusConnection::registerObject(const char *path, CallHandler handler)
{
    static const DBusObjectPathVTable table = {
        releaseObjectHandler, handleObjectMessage, nullptr, nullptr, nullptr, nullptr};
    auto *object = new ObjectHandler{std::move(handler)};
    if (!dbus_connection_register_object_path(m_connection, path, &table, object)) {
        // libdbus did not take the object, so its release function will not run for it.
        delete object;
        return false;
    }
    return true;
}

void BusConnection::unregisterObject(const char *path)
{
    dbus_connection_unregister_object_path(m_connection, path);
}

void BusConnection::watchSignals(const QString &rule, std::function<void(DBusMessage *)> handler)
{
    // With no error to fill in, this does not wait for the bus, and a rule the bus refuses goes
    // unnoticed.
    dbus_bus_add_match(m_connection, rule.toUtf8().constData(), nullptr);
    m_signalHandlers.push_back(std::move(handler));
}

bool BusConnection::reply(DBusMessage *call, QByteArrayView signature, const BusWriter &body)
{
    if (dbus_message_get_no_reply(call))
        return true;
    // Serials of our own answers, kept apart from those libdbus gives our
    // calls; nobody matches an answer by its own serial.
    static quint32 serial = 0x80000000u;
    // Zero is not a valid serial, so after 0xFFFFFFFF the count goes back to the start of its
    // upper half.
    if (++serial == 0)
        serial = 0x80000000u;
    BusWriter message;
    message.byte('l');
    message.byte(DBUS_MESSAGE_TYPE_METHOD_RETURN);
    message.byte(DBUS_HEADER_FLAG_NO_REPLY_EXPECTED);
    message.byte(DBUS_MAJOR_PROTOCOL_VERSION);
    message.uint32(quint32(body.data().size()));
    message.uint32(serial);
    // Four single bytes and two 32-bit numbers put the array's length at offset 12 and its first
    // field at 16, already a multiple of 8. Each field is a structure of a code and a variant. The
    // reply serial takes its code at 16, the signature "u" at 17 to 19 and the value at 20 to 23.
    const BusWriter::Array fields = message.beginArray(8);
    message.beginStruct();
    message.byte(DBUS_HEADER_FIELD_REPLY_SERIAL);
    message.variant("u");
    // The caller finds the answer to its call by this number.
    message.uint32(dbus_message_get_serial(call));
    if (const char *sender = dbus_message_get_sender(call)) {
        message.beginStruct();
        message.byte(DBUS_HEADER_FIELD_DESTINATION);
        message.variant("s");
        message.string(QByteArrayView(sender));
    }
    // An empty signature is left out altogether, and `body` must then be empty too.
    if (!signature.isEmpty()) {
        message.beginStruct();
        message.byte(DBUS_HEADER_FIELD_SIGNATURE);
        message.variant("g");
        message.signature(signature);
    }
    message.endArray(fields);
    // This padding comes after endArray(), as it is not part of the fields' length. It keeps the
    // body's own alignment, counted from zero, right within the message.
    message.beginStruct(); // the body starts on a multiple of 8
    QByteArray bytes = message.data();
    bytes.append(body.data());

    DBusError error;
    dbus_error_init(&error);
    DBusMessage *answer = dbus_message_demarshal(bytes.constData(), int(bytes.size()), &error);
    if (!answer) {
        // libdbus checks all of it as it reads it: nothing malformed goes out.
        qCWarning(common::lcTray) << "an answer the bus would not carry:" << error.message;
        dbus_error_free(&error);
        // Built by libdbus rather than by BusWriter, so the caller still gets an answer, for
        // example when `signature` does not match what `body` holds.
        replyError(call, DBUS_ERROR_FAILED, QStringLiteral("the answer could not be written"));
        return false;
    }
    send(answer);
    return true;
}

void BusConnection::replyError(DBusMessage *call, const char *name, const QString &text)
{
    if (dbus_message_get_no_reply(call))
        return;
    if (DBusMessage *error = dbus_message_new_error(call, name, text.toUtf8().constData()))
        send(error);
}

bool BusConnection::answerStandardCall(DBusMessage *call, QByteArrayView interface,
                                       QByteArrayView interfaceXml,
                                       std::span<const char *const> properties,
                                       const PropertyWriter &write)
{
    // A call may name no interface; the view is then empty, and the call gets past the checks
    // below to return false.
    const QByteArrayView asked(dbus_message_get_interface(call));
    const QByteArrayView member(dbus_message_get_member(call));
    BusWriter out;
    if (asked == DBUS_INTERFACE_INTROSPECTABLE && member == "Introspect") {
        out.string(QByteArray(DBUS_INTROSPECT_1_0_XML_DOCTYPE_DECL_NODE "<node>\n" +
                              interfaceXml.toByteArray() +
                              "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
                              "    <method name=\"Get\">\n"
                              "      <arg type=\"s\" name=\"interface_name\" direction=\"in\"/>\n"
                              "      <arg type=\"s\" name=\"property_name\" direction=\"in\"/>\n"
                              "      <arg type=\"v\" name=\"value\" direction=\"out\"/>\n"
                              "    </method>\n"
                              "    <method name=\"GetAll\">\n"
                              "      <arg type=\"s\" name=\"interface_name\" direction=\"in\"/>\n"
                              "      <arg type=\"a{sv}\" name=\"values\" direction=\"out\"/>\n"
                              "    </method>\n"
                              "  </interface>\n"
                              "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                              "    <method name=\"Introspect\">\n"
                              "      <arg type=\"s\" name=\"xml_data\" direction=\"out\"/>\n"
                              "    </method>\n"
                              "  </interface>\n"
                              "</node>\n"));
        reply(call, "s", out);
        return true;
    }
    if (asked == DBUS_INTERFACE_PROPERTIES) {
        const char *of = nullptr;
        const char *name = nullptr;
        if (member == "GetAll" &&
            dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &of, DBUS_TYPE_INVALID)) {
            const BusWriter::Array map = out.beginArray(8);
            // Another interface's name gives an empty map, not an error.
            if (QByteArrayView(of) == interface) {
                for (const char *property : properties) {
                    out.beginStruct();
                    out.string(QByteArrayView(property));
                    // The result is not looked at, so `write` must know each name in `properties`;
                    // a key without its value would spoil the map's layout.
                    write(out, property);
                }
            }
            out.endArray(map);
            reply(call, "a{sv}", out);
        } else if (member == "Get" &&
                   dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &of, DBUS_TYPE_STRING,
                                         &name, DBUS_TYPE_INVALID) &&
                   QByteArrayView(of) == interface && write(out, name)) {
            // The value is already in `out`: the condition's last step wrote it, after the
            // interface was found to match.
            reply(call, "v", out);
        } else if (member == "Set") {
            replyError(call, DBUS_ERROR_PROPERTY_READ_ONLY,
                       QStringLiteral("the properties are read only"));
        } else {
            // Also reached by Get or GetAll with arguments of the wrong types, and by unknown
            // members of the properties interface.
            replyError(call, DBUS_ERROR_UNKNOWN_PROPERTY, QStringLiteral("no such property"));
        }
        return true;
    }
    if (!asked.isEmpty() && asked != interface) {
        replyError(call, DBUS_ERROR_UNKNOWN_METHOD, QStringLiteral("no such method"));
        return true;
    }
    return false;
}

// libdbus takes its own reference while the message is queued, so ours is dropped here and the
// caller must not use `message` afterwards.
void BusConnection::send(DBusMessage *message)
{
    dbus_connection_send(m_connection, message, nullptr);
    dbus_message_unref(message);
}

} // namespace quillfare
