#include "dbusmenuserver.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QLocale>
#include <QSet>

#include <optional>
#include <utility>

namespace quillfare {

// The answers and announcements that are written from the model as they go
// out: Qt asks each type's writer for its form once, with a default value.
struct DBusMenuServer::Layout // (ia{sv}av): an item and the tree below it
{
    DBusMenuServer *server = nullptr;
    int id = 0;
    int depth = 0;   // -1: all
    bool top = true; // the node asked for, which carries no properties
};

struct DBusMenuServer::Items // a(ia{sv}): items and their properties
{
    DBusMenuServer *server = nullptr;
    QList<int> ids;
};

struct DBusMenuServer::RemovedProperties // a(ias): the properties items no longer have
{
    DBusMenuServer *server = nullptr;
    QList<int> ids;
};

namespace {

// One element of an Items answer; its type tells Qt the element's form.
struct ItemProperties
{
    int id = 0;
    const DBusMenuEntry *entry = nullptr;
};

// One element of a RemovedProperties announcement.
struct ItemPropertyNames
{
    int id = 0;
    QStringList names;
};

void beginPropertyMap(QDBusArgument &out)
{
    out.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
}

void writeProperty(QDBusArgument &out, const QString &name, const QVariant &value)
{
    out.beginMapEntry();
    out << name << QDBusVariant(value);
    out.endMapEntry();
}

void writeEntryProperties(QDBusArgument &out, const DBusMenuEntry &entry)
{
    beginPropertyMap(out);
    forEachMenuProperty(entry, [&out](const QString &name, const QVariant &value, bool sent) {
        if (sent)
            writeProperty(out, name, value);
    });
    out.endMap();
}

void writeItemProperties(QDBusArgument &out, const void *data)
{
    const auto *item = static_cast<const ItemProperties *>(data);
    out.beginStructure();
    out << item->id;
    if (item->entry) {
        writeEntryProperties(out, *item->entry);
    } else {
        beginPropertyMap(out);
        out.endMap();
    }
    out.endStructure();
}

void writeItemPropertyNames(QDBusArgument &out, const void *data)
{
    const auto *item = static_cast<const ItemPropertyNames *>(data);
    out.beginStructure();
    out << item->id << item->names;
    out.endStructure();
}

void readNothing(const QDBusArgument &, void *)
{
    // only ever sent
}

// Every name the rule gives any item, by name: what it gives the items that
// have the most.
const QStringList &allPropertyNames()
{
    static const QStringList names = [] {
        QStringList all;
        DBusMenuEntry separator;
        separator.separator = true;
        DBusMenuEntry full;
        full.submenu = full.checkable = true;
        for (const DBusMenuEntry &entry : {separator, full}) {
            forEachMenuProperty(entry, [&all](const QString &name, const QVariant &, bool) {
                if (!all.contains(name))
                    all.append(name);
            });
        }
        all.sort();
        return all;
    }();
    return names;
}

// Each of `ids` the model still has, but the root, with its entry; none
// without a model (the default value Qt learns a form from).
template <typename Take> void forEachEntry(DBusMenuModel *model, const QList<int> &ids, Take &&take)
{
    if (!model)
        return;
    DBusMenuEntry entry;
    for (const int id : ids) {
        if (id != 0 && model->entry(id, entry))
            take(id, entry);
    }
}

QString textDirection()
{
    return QLocale().textDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                        : QStringLiteral("ltr");
}

// What one call may ask of us, whoever sends it: more ids than any menu of
// ours holds are refused, and each id is answered once.
constexpr qsizetype maxIdsPerCall = 1 << 16;
constexpr qsizetype maxEventsPerGroup = 256;

QList<int> idsOf(const QVariant &argument)
{
    return qdbus_cast<QList<int>>(argument);
}

// The ids of a call, each once and in the order first asked; nullopt when
// there are too many to answer.
std::optional<QList<int>> distinctIds(const QVariant &argument)
{
    QList<int> ids = idsOf(argument);
    if (ids.size() > maxIdsPerCall)
        return std::nullopt;
    QSet<int> seen;
    seen.reserve(ids.size());
    ids.removeIf([&seen](int id) {
        if (seen.contains(id))
            return true;
        seen.insert(id);
        return false;
    });
    return ids;
}

// The depth of a layout asked for: anything below 0 is the whole tree, as -1
// says; no tree of ours is deeper than this, so no count can run over.
int layoutDepth(int asked)
{
    constexpr int deepest = 1024;
    return asked < 0 || asked > deepest ? -1 : asked;
}

const QString kIntrospection =
    QStringLiteral("  <interface name=\"com.canonical.dbusmenu\">\n"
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
                   "  </interface>\n");

} // namespace

QDBusArgument &operator<<(QDBusArgument &out, const DBusMenuEvent &event)
{
    out.beginStructure();
    out << event.id << event.name << event.data << event.timestamp;
    out.endStructure();
    return out;
}

const QDBusArgument &operator>>(const QDBusArgument &in, DBusMenuEvent &event)
{
    in.beginStructure();
    in >> event.id >> event.name >> event.data >> event.timestamp;
    in.endStructure();
    return in;
}

QString hostLabel(const QString &caption)
{
    const qsizetype mark = caption.indexOf(u'&');
    if (mark < 0 || mark == caption.size() - 1)
        return caption;
    QString label = caption;
    label[mark] = u'_';
    return label;
}

DBusMenuServer::DBusMenuServer(DBusMenuModel *model, QObject *parent)
    : BusObject(QStringLiteral("com.canonical.dbusmenu"), kIntrospection,
                {QStringLiteral("Version"), QStringLiteral("TextDirection"),
                 QStringLiteral("Status"), QStringLiteral("IconThemePath")},
                parent),
      m_model(model)
{
    static const bool registered = [] {
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<Layout>(), writeLayout,
                                                 readNothing);
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<ItemProperties>(),
                                                 writeItemProperties, readNothing);
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<Items>(), writeItems,
                                                 readNothing);
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<ItemPropertyNames>(),
                                                 writeItemPropertyNames, readNothing);
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<RemovedProperties>(),
                                                 writeRemovedProperties, readNothing);
        return true;
    }();
    Q_UNUSED(registered);
}

DBusMenuServer::~DBusMenuServer() = default;

void DBusMenuServer::layoutChanged(int parent)
{
    ++m_revision;
    m_announced.clear();
    sendSignal(QStringLiteral("LayoutUpdated"), {QVariant(m_revision), QVariant(parent)});
}

void DBusMenuServer::propertiesChanged(const QList<int> &ids)
{
    // Each item's properties whole, and those it no longer has or that are
    // back at what a host takes when they are left out, so that a host keeps
    // nothing an item lost (a submenu that became an item, a disabled item
    // enabled again).
    sendSignal(
        QStringLiteral("ItemsPropertiesUpdated"),
        {QVariant::fromValue(Items{this, ids}), QVariant::fromValue(RemovedProperties{this, ids})});
}

QVariant DBusMenuServer::busProperty(QStringView name) const
{
    if (name == u"Version")
        return QVariant(uint(4));
    if (name == u"TextDirection")
        return textDirection();
    if (name == u"Status")
        return QStringLiteral("normal");
    if (name == u"IconThemePath")
        return QStringList();
    return {};
}

// One node of a layout and the tree below it to its depth. As Qt's server
// does, the root always lists its items, whatever the depth asked for.
void DBusMenuServer::writeLayout(QDBusArgument &out, const void *data)
{
    const auto &node = *static_cast<const Layout *>(data);
    DBusMenuEntry entry;
    const bool known = node.server && node.id != 0 && node.server->m_model->entry(node.id, entry);
    const bool hasChildren = node.server && (node.id == 0 || (known && entry.submenu));
    out.beginStructure();
    out << node.id;
    if (known && !node.top) {
        writeEntryProperties(out, entry);
    } else {
        beginPropertyMap(out);
        if (node.id == 0)
            writeProperty(out, QStringLiteral("children-display"), QStringLiteral("submenu"));
        out.endMap();
    }
    out.beginArray(QMetaType::fromType<QDBusVariant>());
    if (hasChildren && (node.depth != 0 || (node.top && node.id == 0))) {
        for (const int child : node.server->m_model->children(node.id))
            out << QDBusVariant(
                QVariant::fromValue(Layout{node.server, child, node.depth - 1, false}));
    }
    out.endArray();
    out.endStructure();
}

// Each item read once, its properties written straight into the answer.
void DBusMenuServer::writeItems(QDBusArgument &out, const void *data)
{
    const auto &items = *static_cast<const Items *>(data);
    out.beginArray(QMetaType::fromType<ItemProperties>());
    forEachEntry(items.server ? items.server->m_model : nullptr, items.ids,
                 [&out](int id, const DBusMenuEntry &entry) {
                     const ItemProperties item{id, &entry};
                     writeItemProperties(out, &item);
                 });
    out.endArray();
}

void DBusMenuServer::writeRemovedProperties(QDBusArgument &out, const void *data)
{
    const auto &items = *static_cast<const RemovedProperties *>(data);
    out.beginArray(QMetaType::fromType<ItemPropertyNames>());
    forEachEntry(items.server ? items.server->m_model : nullptr, items.ids,
                 [&out](int id, const DBusMenuEntry &entry) {
                     ItemPropertyNames removed{id, allPropertyNames()};
                     forEachMenuProperty(
                         entry, [&removed](const QString &name, const QVariant &, bool sent) {
                             if (sent)
                                 removed.names.removeOne(name);
                         });
                     if (!removed.names.isEmpty())
                         writeItemPropertyNames(out, &removed);
                 });
    out.endArray();
}

bool DBusMenuServer::handleCall(const QDBusMessage &call, const QDBusConnection &bus)
{
    const QString member = call.member();
    const QString signature = call.signature();
    const QVariantList arguments = call.arguments();
    // Each method's arguments as hosts send them; what follows the ones we read is not looked at.
    auto takes = [&](QStringView wanted, bool exactly = true) {
        if (exactly ? signature == wanted : signature.startsWith(wanted))
            return true;
        replyInvalidArguments(call, bus);
        return false;
    };
    if (member == u"GetLayout") {
        if (takes(u"ii", false)) {
            const Layout root{this, arguments.at(0).toInt(), layoutDepth(arguments.at(1).toInt()),
                              true};
            reply(call, bus, {QVariant(m_revision), QVariant::fromValue(root)});
            announceUnread(root.id, root.depth);
        }
    } else if (member == u"GetGroupProperties") {
        if (takes(u"ai", false)) {
            if (const auto ids = distinctIds(arguments.at(0)))
                reply(call, bus, {QVariant::fromValue(Items{this, *ids})});
            else
                replyTooMuch(call, bus);
        }
    } else if (member == u"GetProperty") {
        if (takes(u"is")) {
            const QString name = arguments.at(1).toString();
            DBusMenuEntry entry;
            QVariant value = QString();
            if (m_model->entry(arguments.at(0).toInt(), entry)) {
                // A property left out of the layout still has its value here.
                forEachMenuProperty(entry, [&](const QString &each, const QVariant &given, bool) {
                    if (each == name)
                        value = given;
                });
            }
            reply(call, bus, {QVariant::fromValue(QDBusVariant(value))});
        }
    } else if (member == u"Event") {
        if (takes(u"is", false)) {
            reply(call, bus);
            handleEvent(arguments.at(0).toInt(), arguments.at(1).toString());
        }
    } else if (member == u"EventGroup") {
        if (takes(u"a(isvu)")) {
            // Each event's id and name; its data and time say nothing to us.
            QList<std::pair<int, QString>> events;
            const QDBusArgument list = arguments.at(0).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd() && events.size() <= maxEventsPerGroup) {
                DBusMenuEvent event;
                list >> event;
                events.append({event.id, event.name});
            }
            list.endArray(); // also when left unread: it holds the message
            if (events.size() > maxEventsPerGroup) {
                replyTooMuch(call, bus);
                return true;
            }
            reply(call, bus, {QVariant::fromValue(QList<int>())});
            // A group is one gesture of the user's: it chooses one item at most.
            bool chosen = false;
            for (const auto &[id, event] : std::as_const(events)) {
                if (event == u"clicked" && std::exchange(chosen, true))
                    continue;
                handleEvent(id, event);
            }
        }
    } else if (member == u"AboutToShow") {
        if (takes(u"i")) {
            m_model->aboutToShow(arguments.at(0).toInt());
            reply(call, bus, {QVariant(false)}); // every change is announced
        }
    } else if (member == u"AboutToShowGroup") {
        if (takes(u"ai")) {
            const auto ids = distinctIds(arguments.at(0));
            if (!ids) {
                replyTooMuch(call, bus);
                return true;
            }
            for (const int id : *ids)
                m_model->aboutToShow(id);
            reply(call, bus,
                  {QVariant::fromValue(QList<int>()), QVariant::fromValue(QList<int>())});
        }
    } else {
        return false;
    }
    return true;
}

// Walks what a layout answer held, as writeLayout wrote it, to the submenus
// it named without their items. libdbusmenu-qt (Plasma, LXQt) reads one
// level at a time and fills a submenu only once it is on the screen, where
// it was placed while empty; announced, it is read beforehand.
void DBusMenuServer::announceUnread(int parent, int depth)
{
    if (depth <= 0)
        return; // the whole tree went out, or no item below `parent`
    QList<int> unread;
    DBusMenuEntry entry;
    // (id, levels written below it) of each node whose children went out.
    QList<std::pair<int, int>> written{{parent, depth}};
    while (!written.isEmpty()) {
        const auto [id, left] = written.takeLast();
        for (const int child : m_model->children(id)) {
            if (!m_model->entry(child, entry) || !entry.submenu)
                continue;
            if (left == 1)
                unread.append(child);
            else if (left > 1)
                written.append({child, left - 1});
        }
    }
    for (const int id : std::as_const(unread)) {
        if (m_announced.contains(id))
            continue;
        m_announced.insert(id);
        sendSignal(QStringLiteral("LayoutUpdated"), {QVariant(m_revision), QVariant(id)});
    }
}

void DBusMenuServer::handleEvent(int id, const QString &event)
{
    if (event == u"clicked")
        m_model->clicked(id);
    else if (event == u"closed")
        m_model->closed(id);
}

} // namespace quillfare
