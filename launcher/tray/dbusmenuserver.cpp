#include "dbusmenuserver.h"

#include "busconnection.h"

#include <QLocale>

#include <algorithm>
#include <span>

#include <dbus/dbus.h>

namespace quillfare {

namespace {

constexpr char kInterface[] = "com.canonical.dbusmenu";

const char kIntrospection[] =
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
    "    </method>\n"
    "    <method name=\"GetGroupProperties\">\n"
    "      <arg type=\"ai\" name=\"ids\" direction=\"in\"/>\n"
    "      <arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>\n"
    "      <arg type=\"a(ia{sv})\" name=\"properties\" direction=\"out\"/>\n"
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
    "      <arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>\n"
    "    </method>\n"
    "    <method name=\"AboutToShow\">\n"
    "      <arg type=\"i\" name=\"id\" direction=\"in\"/>\n"
    "      <arg type=\"b\" name=\"needUpdate\" direction=\"out\"/>\n"
    "    </method>\n"
    "    <method name=\"AboutToShowGroup\">\n"
    "      <arg type=\"ai\" name=\"ids\" direction=\"in\"/>\n"
    "      <arg type=\"ai\" name=\"updatesNeeded\" direction=\"out\"/>\n"
    "      <arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>\n"
    "    </method>\n"
    "    <signal name=\"ItemsPropertiesUpdated\">\n"
    "      <arg type=\"a(ia{sv})\" name=\"updatedProps\" direction=\"out\"/>\n"
    "      <arg type=\"a(ias)\" name=\"removedProps\" direction=\"out\"/>\n"
    "    </signal>\n"
    "    <signal name=\"LayoutUpdated\">\n"
    "      <arg type=\"u\" name=\"revision\" direction=\"out\"/>\n"
    "      <arg type=\"i\" name=\"parent\" direction=\"out\"/>\n"
    "    </signal>\n"
    "    <signal name=\"ItemActivationRequested\">\n"
    "      <arg type=\"i\" name=\"id\" direction=\"out\"/>\n"
    "      <arg type=\"u\" name=\"timestamp\" direction=\"out\"/>\n"
    "    </signal>\n"
    "  </interface>\n";

// A value as a variant: the types a menu item's properties take.
void writeVariant(BusWriter &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        out.variant("b");
        out.boolean(value.toBool());
        break;
    case QMetaType::Int:
        out.variant("i");
        out.int32(value.toInt());
        break;
    default:
        out.variant("s");
        out.string(value.toString());
        break;
    }
}

void writeEntry(BusWriter &out, QByteArrayView key, QByteArrayView type)
{
    out.beginStruct();
    out.string(key);
    out.variant(type);
}

QString textDirection()
{
    return QLocale().textDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                        : QStringLiteral("ltr");
}

// The menu's own properties, as {name: value} entries.
bool writeMenuProperty(BusWriter &out, QByteArrayView name)
{
    if (name == "Version") {
        out.variant("u");
        out.uint32(4);
    } else if (name == "TextDirection") {
        out.variant("s");
        out.string(textDirection());
    } else if (name == "Status") {
        out.variant("s");
        out.string(QByteArrayView("normal"));
    } else if (name == "IconThemePath") {
        out.variant("as");
        out.endArray(out.beginArray(4));
    } else {
        return false;
    }
    return true;
}

constexpr const char *kMenuProperties[] = {"Version", "TextDirection", "Status", "IconThemePath"};

} // namespace

DBusMenuServer::DBusMenuServer(DBusMenuModel *model, QObject *parent)
    : QObject(parent), m_model(model)
{
}

void DBusMenuServer::layoutChanged(int parent)
{
    emit layoutUpdated(++m_revision, parent);
}

QString DBusMenuServer::hostLabel(const QString &caption)
{
    const qsizetype mark = caption.indexOf(u'&');
    if (mark < 0 || mark == caption.size() - 1)
        return caption;
    QString label = caption;
    label[mark] = u'_';
    return label;
}

QVariantMap DBusMenuServer::properties(const DBusMenuEntry &entry)
{
    QVariantMap properties;
    if (entry.separator) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        properties.insert(QStringLiteral("label"), hostLabel(entry.caption));
        if (entry.submenu)
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        properties.insert(QStringLiteral("enabled"), entry.enabled);
        if (entry.checkable) {
            properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            properties.insert(QStringLiteral("toggle-state"), entry.checked ? 1 : 0);
        }
    }
    properties.insert(QStringLiteral("visible"), entry.visible);
    return properties;
}

bool DBusMenuServer::serveOn(BusConnection *bus, const char *path)
{
    if (!bus->registerObject(path, [this](DBusMessage *call) { handleCall(call); }))
        return false;
    m_bus = bus;
    m_path = path;
    connect(this, &DBusMenuServer::layoutUpdated, bus, [this](uint revision, int parent) {
        DBusMessage *signal =
            dbus_message_new_signal(m_path.constData(), kInterface, "LayoutUpdated");
        if (!signal)
            return;
        dbus_uint32_t number = revision;
        dbus_int32_t id = parent;
        dbus_message_append_args(signal, DBUS_TYPE_UINT32, &number, DBUS_TYPE_INT32, &id,
                                 DBUS_TYPE_INVALID);
        m_bus->send(signal);
    });
    return true;
}

// An item's properties written straight into the answer, in the order Qt
// sends them (by name). Those at the protocol's defaults (enabled, visible)
// are left out, as the protocol allows, which makes the full catalogue's
// layout a good deal shorter. `entry` is null for the node GetLayout was
// asked for, which carries none, and for the root, which says it has items.
void DBusMenuServer::writeProperties(BusWriter &out, int id, const DBusMenuEntry *entry)
{
    const BusWriter::Array map = out.beginArray(8);
    auto text = [&out](QByteArrayView key, QByteArrayView value) {
        writeEntry(out, key, "s");
        out.string(value);
    };
    auto flag = [&out](QByteArrayView key, bool value) {
        writeEntry(out, key, "b");
        out.boolean(value);
    };
    if (id == 0) {
        text("children-display", "submenu");
    } else if (entry && entry->separator) {
        text("type", "separator");
        if (!entry->visible)
            flag("visible", false);
    } else if (entry) {
        if (entry->submenu)
            text("children-display", "submenu");
        if (!entry->enabled)
            flag("enabled", false);
        writeEntry(out, "label", "s");
        out.string(hostLabel(entry->caption));
        if (entry->checkable) {
            writeEntry(out, "toggle-state", "i");
            out.int32(entry->checked ? 1 : 0);
            text("toggle-type", "checkmark");
        }
        if (!entry->visible)
            flag("visible", false);
    }
    out.endArray(map);
}

// One node of a layout, (ia{sv}av), and the tree below it to `depth` (-1: all).
void DBusMenuServer::writeLayout(BusWriter &out, int id, int depth, bool top)
{
    DBusMenuEntry entry;
    bool known = false;
    bool hasChildren = id == 0;
    if (id != 0 && m_model->entry(id, entry)) {
        known = true;
        hasChildren = entry.submenu;
    }
    out.beginStruct();
    out.int32(id);
    writeProperties(out, id, known && !top ? &entry : nullptr);
    const BusWriter::Array children = out.beginArray(1);
    // As Qt's server does, the root always lists its items, whatever the depth.
    if (hasChildren && (depth != 0 || (top && id == 0))) {
        for (const int child : m_model->children(id)) {
            out.variant("(ia{sv}av)");
            writeLayout(out, child, depth - 1, false);
        }
    }
    out.endArray(children);
}

void DBusMenuServer::handleCall(DBusMessage *call)
{
    if (m_bus->answerStandardCall(
            call, kInterface, kIntrospection, kMenuProperties,
            [](BusWriter &out, QByteArrayView name) { return writeMenuProperty(out, name); }))
        return;
    const QByteArrayView member(dbus_message_get_member(call));
    BusWriter out;
    auto badArguments = [&] {
        m_bus->replyError(call, DBUS_ERROR_INVALID_ARGS, QStringLiteral("wrong arguments"));
    };
    // The ids of a call taking an array of them first (ai); empty on other arguments.
    auto idsOf = [call](bool &ok) {
        dbus_int32_t *ids = nullptr;
        int count = 0;
        ok = dbus_message_get_args(call, nullptr, DBUS_TYPE_ARRAY, DBUS_TYPE_INT32, &ids, &count,
                                   DBUS_TYPE_INVALID);
        return ok ? std::span<const dbus_int32_t>(ids, size_t(count))
                  : std::span<const dbus_int32_t>();
    };

    dbus_int32_t id = 0;
    if (member == "GetLayout") {
        dbus_int32_t depth = -1;
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &id, DBUS_TYPE_INT32, &depth,
                                   DBUS_TYPE_INVALID))
            return badArguments();
        out.uint32(m_revision);
        writeLayout(out, id, depth, true);
        m_bus->reply(call, "u(ia{sv}av)", out);
    } else if (member == "GetGroupProperties") {
        bool ok = false;
        const std::span<const dbus_int32_t> ids = idsOf(ok);
        if (!ok)
            return badArguments();
        // Each item read once; its properties are written straight into the answer.
        const BusWriter::Array items = out.beginArray(8);
        DBusMenuEntry entry;
        for (const dbus_int32_t each : ids) {
            if (each == 0 || !m_model->entry(each, entry))
                continue;
            out.beginStruct();
            out.int32(each);
            writeProperties(out, each, &entry);
        }
        out.endArray(items);
        m_bus->reply(call, "a(ia{sv})", out);
    } else if (member == "GetProperty") {
        const char *name = nullptr;
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &id, DBUS_TYPE_STRING, &name,
                                   DBUS_TYPE_INVALID))
            return badArguments();
        DBusMenuEntry entry;
        QVariant value;
        if (m_model->entry(id, entry))
            value = properties(entry).value(QString::fromUtf8(name));
        writeVariant(out, value.isValid() ? value : QVariant(QString()));
        m_bus->reply(call, "v", out);
    } else if (member == "Event") {
        const char *event = nullptr;
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &id, DBUS_TYPE_STRING, &event,
                                   DBUS_TYPE_INVALID))
            return badArguments();
        m_bus->replyEmpty(call);
        handleEvent(id, event);
    } else if (member == "EventGroup") {
        // a(isvu): each event's id and name.
        QList<std::pair<int, QByteArray>> events;
        DBusMessageIter arguments, array, item;
        if (!dbus_message_iter_init(call, &arguments) ||
            dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_ARRAY ||
            dbus_message_iter_get_element_type(&arguments) != DBUS_TYPE_STRUCT)
            return badArguments();
        dbus_message_iter_recurse(&arguments, &array);
        while (dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRUCT) {
            dbus_message_iter_recurse(&array, &item);
            const char *event = nullptr;
            if (dbus_message_iter_get_arg_type(&item) == DBUS_TYPE_INT32) {
                dbus_message_iter_get_basic(&item, &id);
                if (dbus_message_iter_next(&item) &&
                    dbus_message_iter_get_arg_type(&item) == DBUS_TYPE_STRING) {
                    dbus_message_iter_get_basic(&item, &event);
                    events.append({id, QByteArray(event)});
                }
            }
            dbus_message_iter_next(&array);
        }
        out.endArray(out.beginArray(4));
        m_bus->reply(call, "ai", out);
        for (const auto &[eventId, event] : events)
            handleEvent(eventId, event.constData());
    } else if (member == "AboutToShow") {
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &id, DBUS_TYPE_INVALID))
            return badArguments();
        m_model->aboutToShow(id);
        out.boolean(false); // every change is announced by LayoutUpdated
        m_bus->reply(call, "b", out);
    } else if (member == "AboutToShowGroup") {
        bool ok = false;
        const std::span<const dbus_int32_t> ids = idsOf(ok);
        if (!ok)
            return badArguments();
        for (const dbus_int32_t each : ids)
            m_model->aboutToShow(each);
        out.endArray(out.beginArray(4));
        out.endArray(out.beginArray(4));
        m_bus->reply(call, "aiai", out);
    } else {
        m_bus->replyError(call, DBUS_ERROR_UNKNOWN_METHOD, QStringLiteral("no such method"));
    }
}

void DBusMenuServer::handleEvent(int id, const char *event)
{
    if (qstrcmp(event, "clicked") == 0)
        m_model->clicked(id);
    else if (qstrcmp(event, "closed") == 0)
        m_model->closed(id);
}

} // namespace quillfare
