#pragma once

// A menu as a host reads it over D-Bus (com.canonical.dbusmenu).

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

class QDBusArgument;

// One node of a layout, (ia{sv}av), with the tree below it.
struct HostMenuNode
{
    int id = -1;
    QVariantMap properties;
    QList<HostMenuNode> children;

    QString label() const { return properties.value(QStringLiteral("label")).toString(); }
    bool isSeparator() const
    {
        return properties.value(QStringLiteral("type")).toString() == u"separator";
    }
    bool isSubmenu() const
    {
        return properties.value(QStringLiteral("children-display")).toString() == u"submenu";
    }
};

HostMenuNode readHostMenuNode(const QDBusArgument &in);

// Items and their properties, a(ia{sv}), by id.
QMap<int, QVariantMap> readItemProperties(const QVariant &argument);
// Items and property names, a(ias), by id.
QMap<int, QStringList> readItemPropertyNames(const QVariant &argument);
