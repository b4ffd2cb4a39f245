#pragma once

// A connection of our own to the session bus, through libdbus and run by Qt's
// event loop, for what is served in bulk: the tray item and its menu, whose
// whole catalogue a host may read at once. Answers are written in one piece,
// in the bus's own byte layout, instead of value by value.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <span>

struct DBusConnection;
struct DBusMessage;

namespace quillfare {

// A message body in D-Bus's wire format, little-endian. Alignment is counted
// from the body's start, which the header pads to 8.
class BusWriter
{
public:
    void byte(uchar value) { m_data.append(char(value)); }
    // An array of bytes (ay).
    void bytes(QByteArrayView data);
    void boolean(bool value) { uint32(value ? 1 : 0); }
    void int32(qint32 value);
    void uint32(quint32 value);
    // Strings and object paths end at a NUL: the bus carries none inside one.
    void string(QStringView text);
    void string(QByteArrayView utf8);
    void objectPath(QByteArrayView path) { string(path); }
    void signature(QByteArrayView signature);
    // A variant's type; its value follows.
    void variant(QByteArrayView type) { signature(type); }
    // An array's length is set by endArray(); `elementAlignment` is 8 for
    // structures and dictionary entries, 4 for 32-bit values and strings.
    struct Array
    {
        qsizetype lengthAt;
        qsizetype start;
    };
    Array beginArray(int elementAlignment);
    void endArray(Array array);
    void beginStruct() { align(8); }

    const QByteArray &data() const { return m_data; }

private:
    void align(int boundary);
    QByteArray m_data;
};

class BusConnection : public QObject
{
    Q_OBJECT
public:
    // A private connection to the session bus; null when there is none.
    static std::unique_ptr<BusConnection> openSession();
    ~BusConnection() override;

    DBusConnection *handle() const { return m_connection; }
    QString uniqueName() const;
    // Our own well-known name; false when another has it.
    bool requestName(const QString &name);
    void releaseName(const QString &name);

    // Calls to `path` go to `handler`, which answers each (reply or error).
    using CallHandler = std::function<void(DBusMessage *call)>;
    bool registerObject(const char *path, CallHandler handler);
    void unregisterObject(const char *path);
    // Signals matching `rule` (the bus's match syntax) go to `handler`.
    void watchSignals(const QString &rule, std::function<void(DBusMessage *)> handler);

    // The answer to `call`: a body of `signature` written by `body`. False if
    // the bus would not take it (then an error is sent instead).
    bool reply(DBusMessage *call, QByteArrayView signature, const BusWriter &body);
    void replyEmpty(DBusMessage *call) { reply(call, {}, BusWriter()); }
    void replyError(DBusMessage *call, const char *name, const QString &text);
    // Sends and releases a message made with libdbus.
    void send(DBusMessage *message);

    // What every object of ours answers besides its own interface: its
    // introspection (`interfaceXml`, the <interface> element, wrapped with
    // the standard ones) and org.freedesktop.DBus.Properties for the
    // read-only `properties` of `interface`, each written as a variant by
    // `write` (false for a name it does not know). A call to another
    // interface gets an error. False for a call to `interface` itself (or
    // to none), which the object answers.
    using PropertyWriter = std::function<bool(BusWriter &out, QByteArrayView name)>;
    bool answerStandardCall(DBusMessage *call, QByteArrayView interface,
                            QByteArrayView interfaceXml, std::span<const char *const> properties,
                            const PropertyWriter &write);

private:
    explicit BusConnection(DBusConnection *connection);
    void dispatch();

    // libdbus's callbacks, which reach the members below.
    struct Watches;
    DBusConnection *m_connection;
    bool m_dispatchQueued = false;
    std::vector<std::function<void(DBusMessage *)>> m_signalHandlers;
};

} // namespace quillfare
