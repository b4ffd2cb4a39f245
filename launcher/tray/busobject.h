#pragma once

// An object of ours on Qt's session connection (the tray item, its menu),
// served as a virtual object: each call reaches handleCall() as it came, and
// the answer is written straight from our own data. What every such object
// answers besides its own methods is here: its read-only properties
// (org.freedesktop.DBus.Properties), from one list of names, and its
// interface for Qt's introspection.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QStringList>

namespace quillfare {

class BusObject : public QDBusVirtualObject
{
    Q_OBJECT
public:
    ~BusObject() override;

    // Serves the object at `path` of `bus` until unserve() or its end; false
    // when the path is taken.
    bool serve(const QDBusConnection &bus, const QString &path);
    void unserve();
    bool isServed() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }

    QString interfaceName() const { return m_interface; }
    // Its properties in the order GetAll gives them.
    const QStringList &propertyNames() const { return m_properties; }
    // One property's value; invalid for a name the object does not have.
    virtual QVariant busProperty(QStringView name) const = 0;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

protected:
    // `interfaceXml` is the <interface> element of `interface`.
    BusObject(const QString &interface, const QString &interfaceXml, const QStringList &properties,
              QObject *parent);

    // A call to the object's own interface; false for a method it does not have.
    virtual bool handleCall(const QDBusMessage &call, const QDBusConnection &bus) = 0;
    // A signal of the object's interface, sent where it is served.
    void sendSignal(const QString &name, const QVariantList &arguments);
    // The answer to `call`, unless its caller wants none.
    static void reply(const QDBusMessage &call, const QDBusConnection &bus,
                      const QVariantList &arguments = {});
    static void replyInvalidArguments(const QDBusMessage &call, const QDBusConnection &bus);
    // A call that asks more than we answer in one go.
    static void replyTooMuch(const QDBusMessage &call, const QDBusConnection &bus);

private:
    void answerProperties(const QDBusMessage &call, const QDBusConnection &bus) const;

    QString m_interface;
    QString m_xml;
    QStringList m_properties;
    QDBusConnection m_bus{QString()};
    QString m_path;
};

} // namespace quillfare
