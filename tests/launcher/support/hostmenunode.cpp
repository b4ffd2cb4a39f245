/*
 * Decodes the menu structures of D-Bus replies and signals into plain Qt values. The reads must
 * follow the wire order exactly, with each begin matched by its end, because a QDBusArgument is
 * consumed as it is read.
 */
#include "hostmenunode.h"

#include <QDBusArgument>
#include <QDBusVariant>

HostMenuNode readHostMenuNode(const QDBusArgument &in)
{
    HostMenuNode node;
    in.beginStructure();
    in >> node.id >> node.properties;
    in.beginArray();
    while (!in.atEnd()) {
        QDBusVariant child;
        in >> child;
        // Each child comes inside a variant that is still undecoded, so its content is taken as
        // another QDBusArgument and read the same way. A leaf has an empty array, which ends the
        // recursion.
        node.children.append(readHostMenuNode(child.variant().value<QDBusArgument>()));
    }
    in.endArray();
    in.endStructure();
    return node;
}

namespace {

template <typename Value> QMap<int, Value> readById(const QVariant &argument)
{
    QMap<int, Value> items;
    const QDBusArgument in = argument.value<QDBusArgument>();
    in.beginArray();
    while (!in.atEnd()) {
        int id = 0;
        Value value;
        in.beginStructure();
        in >> id >> value;
        in.endStructure();
        // If an id occurs twice, the later entry replaces the earlier.
        items.insert(id, value);
    }
    in.endArray();
    return items;
}

} // namespace

QMap<int, QVariantMap> readItemProperties(const QVariant &argument)
{
    return readById<QVariantMap>(argument);
}

QMap<int, QStringList> readItemPropertyNames(const QVariant &argument)
{
    return readById<QStringList>(argument);
}
