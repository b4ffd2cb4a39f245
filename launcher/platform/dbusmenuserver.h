#pragma once

// A menu served to a StatusNotifierItem host over D-Bus (com.canonical.dbusmenu),
// read from a model instead of from live menu objects: the host asks for the
// items it shows, and only those are looked at. What a host gets is what Qt's
// own server sends for a QMenu: the same properties per item, "_" for the
// access key, a root of id 0, a revision that grows with every change.

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace quillfare {

// One item as a host sees it.
struct DBusMenuEntry
{
    QString caption; // with "&" for the access key, as a QAction's text
    bool separator = false;
    bool submenu = false;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

// The tree behind the server. Ids are positive, stable while the item lives,
// never reused; 0 is the root.
class DBusMenuModel
{
public:
    virtual ~DBusMenuModel() = default;
    // The children of a submenu (or of the root) in display order; empty for
    // anything else or an id that is gone.
    virtual QList<int> children(int id) = 0;
    // False for an id that is gone.
    virtual bool entry(int id, DBusMenuEntry &entry) = 0;
    // The host is about to show the submenu `id` (0: the root) or has closed it.
    virtual void aboutToShow(int id) = 0;
    virtual void closed(int id) = 0;
    // The item was chosen in the host's menu.
    virtual void clicked(int id) = 0;
};

// One layout node of a GetLayout answer, written out as the host reads it; the
// tree below it is walked while the answer is written, never copied.
struct DBusMenuLayout
{
    DBusMenuModel *model = nullptr;
    int id = 0;
    int depth = -1;
    // The node GetLayout was asked for, which carries no properties of its own.
    bool top = false;
};

// Properties of one item, for GetGroupProperties and signals: those given,
// or, with `entry`, those of the item as the model gave it.
struct DBusMenuItemProperties
{
    int id = 0;
    QVariantMap properties;
    std::optional<DBusMenuEntry> entry;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

struct DBusMenuItemKeys
{
    int id = 0;
    QStringList properties;
};
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;

struct DBusMenuEvent
{
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

// The object at the menu's path; registered with QDBusConnection::ExportAdaptors.
class DBusMenuServer : public QObject
{
    Q_OBJECT
public:
    explicit DBusMenuServer(DBusMenuModel *model, QObject *parent = nullptr);

    DBusMenuModel *model() const { return m_model; }
    uint revision() const { return m_revision; }
    // The items below `parent` changed: the host reads them again.
    void layoutChanged(int parent);

    // A host's label: Qt's form, the first "&" (unless last) becomes "_".
    static QString hostLabel(const QString &caption);
    static QVariantMap properties(const DBusMenuEntry &entry);

signals:
    void layoutUpdated(uint revision, int parent);

private:
    DBusMenuModel *m_model;
    uint m_revision = 1;
};

class DBusMenuAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_CLASSINFO("D-Bus Introspection",
                ""
                "  <interface name=\"com.canonical.dbusmenu\">\n"
                "    <property name=\"Version\" type=\"u\" access=\"read\"/>\n"
                "    <property name=\"TextDirection\" type=\"s\" access=\"read\"/>\n"
                "    <property name=\"Status\" type=\"s\" access=\"read\"/>\n"
                "    <property name=\"IconThemePath\" type=\"as\" access=\"read\"/>\n"
                "    <method name=\"GetLayout\">\n"
                "      <arg type=\"i\" name=\"parentId\" direction=\"in\"/>\n"
                "      <arg type=\"i\" name=\"recursionDepth\" direction=\"in\"/>\n"
                "      <arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>\n"
                "      <arg type=\"u\" name=\"revision\" direction=\"out\"/>\n"
                "      <arg type=\"(ia{sv}av)\" name=\"layout\" direction=\"out\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.Out1\" "
                "value=\"quillfare::DBusMenuLayout\"/>\n"
                "    </method>\n"
                "    <method name=\"GetGroupProperties\">\n"
                "      <arg type=\"ai\" name=\"ids\" direction=\"in\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.In0\" "
                "value=\"QList&lt;int&gt;\"/>\n"
                "      <arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>\n"
                "      <arg type=\"a(ia{sv})\" name=\"properties\" direction=\"out\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.Out0\" "
                "value=\"quillfare::DBusMenuItemPropertiesList\"/>\n"
                "    </method>\n"
                "    <method name=\"GetProperty\">\n"
                "      <arg type=\"i\" name=\"id\" direction=\"in\"/>\n"
                "      <arg type=\"s\" name=\"name\" direction=\"in\"/>\n"
                "      <arg type=\"v\" name=\"value\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"Event\">\n"
                "      <arg type=\"i\" name=\"id\" direction=\"in\"/>\n"
                "      <arg type=\"s\" name=\"eventId\" direction=\"in\"/>\n"
                "      <arg type=\"v\" name=\"data\" direction=\"in\"/>\n"
                "      <arg type=\"u\" name=\"timestamp\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"EventGroup\">\n"
                "      <arg type=\"a(isvu)\" name=\"events\" direction=\"in\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.In0\" "
                "value=\"quillfare::DBusMenuEventList\"/>\n"
                "      <arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.Out0\" "
                "value=\"QList&lt;int&gt;\"/>\n"
                "    </method>\n"
                "    <method name=\"AboutToShow\">\n"
                "      <arg type=\"i\" name=\"id\" direction=\"in\"/>\n"
                "      <arg type=\"b\" name=\"needUpdate\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"AboutToShowGroup\">\n"
                "      <arg type=\"ai\" name=\"ids\" direction=\"in\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.In0\" "
                "value=\"QList&lt;int&gt;\"/>\n"
                "      <arg type=\"ai\" name=\"updatesNeeded\" direction=\"out\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.Out0\" "
                "value=\"QList&lt;int&gt;\"/>\n"
                "      <arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.Out1\" "
                "value=\"QList&lt;int&gt;\"/>\n"
                "    </method>\n"
                "    <signal name=\"ItemsPropertiesUpdated\">\n"
                "      <arg type=\"a(ia{sv})\" name=\"updatedProps\" direction=\"out\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.Out0\" "
                "value=\"quillfare::DBusMenuItemPropertiesList\"/>\n"
                "      <arg type=\"a(ias)\" name=\"removedProps\" direction=\"out\"/>\n"
                "      <annotation name=\"org.qtproject.QtDBus.QtTypeName.Out1\" "
                "value=\"quillfare::DBusMenuItemKeysList\"/>\n"
                "    </signal>\n"
                "    <signal name=\"LayoutUpdated\">\n"
                "      <arg type=\"u\" name=\"revision\" direction=\"out\"/>\n"
                "      <arg type=\"i\" name=\"parent\" direction=\"out\"/>\n"
                "    </signal>\n"
                "    <signal name=\"ItemActivationRequested\">\n"
                "      <arg type=\"i\" name=\"id\" direction=\"out\"/>\n"
                "      <arg type=\"u\" name=\"timestamp\" direction=\"out\"/>\n"
                "    </signal>\n"
                "  </interface>\n")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenuAdaptor(DBusMenuServer *server);

    uint version() const { return 4; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList &propertyNames,
                   quillfare::DBusMenuLayout &layout);
    quillfare::DBusMenuItemPropertiesList GetGroupProperties(const QList<int> &ids,
                                                             const QStringList &propertyNames);
    QDBusVariant GetProperty(int id, const QString &name);
    void Event(int id, const QString &eventId, const QDBusVariant &data, uint timestamp);
    QList<int> EventGroup(const quillfare::DBusMenuEventList &events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors);

signals:
    void ItemsPropertiesUpdated(const quillfare::DBusMenuItemPropertiesList &updatedProps,
                                const quillfare::DBusMenuItemKeysList &removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenuServer *m_server;
};

// Registers the D-Bus types above; safe to call more than once.
void registerDBusMenuTypes();

} // namespace quillfare

Q_DECLARE_METATYPE(quillfare::DBusMenuLayout)
Q_DECLARE_METATYPE(quillfare::DBusMenuItemProperties)
Q_DECLARE_METATYPE(quillfare::DBusMenuItemKeys)
Q_DECLARE_METATYPE(quillfare::DBusMenuEvent)
