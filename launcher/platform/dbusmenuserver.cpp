/*
 * Serves a menu model to a host over the D-Bus menu protocol. The adaptor receives the host's
 * calls and passes them to the model, while the server holds the model pointer and the layout
 * revision. Layouts are not built as a tree first: GetLayout() hands back a small node, and the
 * streaming operators read the model as the reply is written. Changes travel the other way, from
 * layoutChanged() through a signal that the adaptor repeats.
 */
#include "dbusmenuserver.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QLocale>

namespace quillfare {

namespace {

// An item's properties written straight into the message, in the order a
// QVariantMap would give them: a host reads hundreds of items at once. Those
// at the protocol's defaults (enabled, visible) are left out, as the protocol
// allows, which makes the full catalogue's layout a good deal shorter.
void writeProperties(QDBusArgument &arg, const DBusMenuEntry *entry, bool rootMarker)
{
    arg.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    auto put = [&arg](const QString &key, const QVariant &value) {
        arg.beginMapEntry();
        arg << key << QDBusVariant(value);
        arg.endMapEntry();
    };
    // With no root marker and no entry the map stays empty. The keys below are put in alphabetical
    // order, which a new key has to respect to keep the order promised above.
    if (rootMarker) {
        put(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (entry && entry->separator) {
        put(QStringLiteral("type"), QStringLiteral("separator"));
        if (!entry->visible)
            put(QStringLiteral("visible"), false);
    } else if (entry) {
        if (entry->submenu)
            put(QStringLiteral("children-display"), QStringLiteral("submenu"));
        if (!entry->enabled)
            put(QStringLiteral("enabled"), false);
        put(QStringLiteral("label"), DBusMenuServer::hostLabel(entry->caption));
        if (entry->checkable) {
            put(QStringLiteral("toggle-state"), entry->checked ? 1 : 0);
            put(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
        }
        if (!entry->visible)
            put(QStringLiteral("visible"), false);
    }
    arg.endMap();
}

} // namespace

// Writes one node and, through the variants in its array, its children by this same operator. A
// node without a model, or with an id the model does not know, is still written with an empty map
// and an empty array, so the message keeps its signature.
const QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuLayout &node)
{
    DBusMenuEntry entry;
    bool known = false;
    bool hasChildren = false;
    if (node.model && node.id == 0) {
        hasChildren = true;
    } else if (node.model && node.model->entry(node.id, entry)) {
        known = true;
        hasChildren = entry.submenu;
    }
    arg.beginStructure();
    arg << node.id;
    // The properties of the item the host asked for are left empty unless it is the root; those of
    // the items below it are filled in.
    writeProperties(arg, known && !node.top ? &entry : nullptr, node.model && node.id == 0);
    arg.beginArray(QMetaType::fromType<QDBusVariant>());
    // As Qt's server does, the root always lists its items, whatever the depth.
    if (hasChildren && (node.depth != 0 || (node.top && node.id == 0))) {
        // Depth 1 lists the children with depth 0, so they come without their own children. Depth
        // -1 goes on to -2, -3 and so on, never reaches 0, and therefore descends the whole menu.
        for (const int child : node.model->children(node.id))
            arg << QDBusVariant(
                QVariant::fromValue(DBusMenuLayout{node.model, child, node.depth - 1, false}));
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

// A host never sends a layout; reading one is only there for the type system.
const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuLayout &)
{
    return arg;
}

const QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuItemProperties &item)
{
    arg.beginStructure();
    arg << item.id;
    // An item read from the model is written from its entry; otherwise the ready-made map is sent.
    // Both give the same signature.
    if (item.entry) {
        writeProperties(arg, &*item.entry, false);
    } else {
        arg << item.properties;
    }
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuItemProperties &item)
{
    arg.beginStructure();
    // Only the map is filled when reading; the entry is left untouched.
    arg >> item.id >> item.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuItemKeys &keys)
{
    arg.beginStructure();
    arg << keys.id << keys.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuItemKeys &keys)
{
    arg.beginStructure();
    arg >> keys.id >> keys.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuEvent &event)
{
    arg.beginStructure();
    // The order of the fields is the order on the wire, so the reading operator has to match it.
    arg << event.id << event.eventId << event.data << event.timestamp;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuEvent &event)
{
    arg.beginStructure();
    arg >> event.id >> event.eventId >> event.data >> event.timestamp;
    arg.endStructure();
    return arg;
}

void registerDBusMenuTypes()
{
    // The static initialiser runs once per process, however many servers are made.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayout>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        return true;
    }();
    Q_UNUSED(registered);
}

DBusMenuServer::DBusMenuServer(DBusMenuModel *model, QObject *parent)
    : QObject(parent), m_model(model)
{
    // The types have to be known to Qt D-Bus before the adaptor's methods can use them in calls.
    // The adaptor is a child of the server, which deletes it and through which Qt D-Bus finds it.
    registerDBusMenuTypes();
    new DBusMenuAdaptor(this);
}

void DBusMenuServer::layoutChanged(int parent)
{
    // The revision goes up before the signal, so a host that answers with GetLayout() is given at
    // least the number just announced.
    emit layoutUpdated(++m_revision, parent);
}

QString DBusMenuServer::hostLabel(const QString &caption)
{
    // The protocol marks the access key with "_" where Qt uses "&": "Save &As" becomes "Save _As".
    // Only the first mark is replaced, and one at the very end stays since no letter follows it.
    const qsizetype mark = caption.indexOf(u'&');
    if (mark < 0 || mark == caption.size() - 1)
        return caption;
    QString label = caption;
    label[mark] = u'_';
    return label;
}

// Unlike writeProperties(), this includes values at their defaults, so a host that asks for
// "enabled" by name gets true and not an empty answer. A property added to one belongs in the
// other as well.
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

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuServer *server)
    : QDBusAbstractAdaptor(server), m_server(server)
{
    // Repeating the server's signal on the adaptor is what sends it out on the bus.
    connect(server, &DBusMenuServer::layoutUpdated, this, &DBusMenuAdaptor::LayoutUpdated);
}

QString DBusMenuAdaptor::textDirection() const
{
    return QLocale().textDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                        : QStringLiteral("ltr");
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList &,
                                DBusMenuLayout &layout)
{
    // Only the model pointer and the request are stored here. The items are read when the reply is
    // written, so the model has to outlive this call. The host's list of wanted property names is
    // ignored and the full set is sent.
    layout = DBusMenuLayout{m_server->model(), parentId, recursionDepth, true};
    return m_server->revision();
}

DBusMenuItemPropertiesList DBusMenuAdaptor::GetGroupProperties(const QList<int> &ids,
                                                               const QStringList &)
{
    // Each item read once; its properties are written straight into the answer.
    DBusMenuItemPropertiesList items;
    items.reserve(ids.size());
    DBusMenuEntry entry;
    for (const int id : ids) {
        // Ids the model does not know are left out, so the answer can be shorter than the request.
        if (m_server->model()->entry(id, entry))
            items.append({id, {}, entry});
    }
    return items;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString &name)
{
    DBusMenuEntry entry;
    if (m_server->model()->entry(id, entry)) {
        const QVariant value = DBusMenuServer::properties(entry).value(name);
        if (value.isValid())
            return QDBusVariant(value);
    }
    // An invalid variant cannot be sent over D-Bus, so an unknown id or property is answered with
    // an empty string.
    return QDBusVariant(QString());
}

void DBusMenuAdaptor::Event(int id, const QString &eventId, const QDBusVariant &, uint)
{
    // Other event names are ignored, as are the event's data and timestamp.
    if (eventId == QLatin1String("clicked"))
        m_server->model()->clicked(id);
    else if (eventId == QLatin1String("closed"))
        m_server->model()->closed(id);
}

QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList &events)
{
    for (const DBusMenuEvent &event : events)
        Event(event.id, event.eventId, event.data, event.timestamp);
    // The events were handled in the order given; the empty list reports no id as unknown, even if
    // the model did not have it.
    return {};
}

bool DBusMenuAdaptor::AboutToShow(int id)
{
    m_server->model()->aboutToShow(id);
    return false; // every change is announced by LayoutUpdated
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors)
{
    idErrors.clear();
    for (const int id : ids)
        AboutToShow(id);
    // No id is listed as needing an update, in line with the false that AboutToShow() returns.
    return {};
}

} // namespace quillfare
