#pragma once

// A menu served to a StatusNotifierItem host over D-Bus (com.canonical.dbusmenu),
// read from a model instead of from live menu objects: the host asks for the
// items it shows, and only those are looked at. What a host gets is what Qt's
// own server sends for a QMenu: the same properties per item, "_" for the
// access key, a root of id 0, a revision that grows with every change.

#include "busobject.h"

#include <QDBusVariant>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

class QDBusArgument;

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

// A host's label: Qt's form, the first "&" (unless last) becomes "_".
QString hostLabel(const QString &caption);

// The properties of an item, each as (name, value, sent), in the order Qt's
// own server sends them (its map's: by name), and only those Qt's server
// gives such an item. Two are left out of what is sent while they are true,
// the value every host takes for them when they are not there: enabled and
// visible (sent false), which makes the full catalogue's layout a good deal
// shorter. Every answer and announcement of the menu (GetLayout,
// GetGroupProperties, GetProperty, ItemsPropertiesUpdated) takes an item's
// properties from here and nowhere else.
template <typename Take> void forEachMenuProperty(const DBusMenuEntry &entry, Take &&take)
{
    using namespace Qt::Literals::StringLiterals;
    if (entry.separator) {
        take(u"type"_s, QVariant(u"separator"_s), true);
    } else {
        if (entry.submenu)
            take(u"children-display"_s, QVariant(u"submenu"_s), true);
        take(u"enabled"_s, QVariant(entry.enabled), !entry.enabled);
        take(u"label"_s, QVariant(hostLabel(entry.caption)), true);
        if (entry.checkable) {
            take(u"toggle-state"_s, QVariant(entry.checked ? 1 : 0), true);
            take(u"toggle-type"_s, QVariant(u"checkmark"_s), true);
        }
    }
    take(u"visible"_s, QVariant(entry.visible), !entry.visible);
}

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

// One event of EventGroup as a host sends it, (isvu): the item, what
// happened ("clicked"), its data and its time.
struct DBusMenuEvent
{
    int id = 0;
    QString name;
    QDBusVariant data;
    uint timestamp = 0;
};

QDBusArgument &operator<<(QDBusArgument &out, const DBusMenuEvent &event);
const QDBusArgument &operator>>(const QDBusArgument &in, DBusMenuEvent &event);

// The menu object (at "/MenuBar" of the tray item's connection): answers a
// host's calls from the model, each answer written as it goes out, with no
// copy of the menu in between.
class DBusMenuServer : public BusObject
{
    Q_OBJECT
public:
    explicit DBusMenuServer(DBusMenuModel *model, QObject *parent = nullptr);
    ~DBusMenuServer() override;

    DBusMenuModel *model() const { return m_model; }
    uint revision() const { return m_revision; }
    // The items below `parent` changed: the host reads them again (LayoutUpdated).
    void layoutChanged(int parent);
    // A host that reads a level at a time (GetLayout to a depth) gets each
    // submenu that its answer names but leaves unread announced at once, at
    // the revision it has: it reads the submenu before it shows it, and a
    // host that has read the whole tree at that revision has nothing to do.
    // What these items show changed (ItemsPropertiesUpdated); ids that are
    // gone are left out.
    void propertiesChanged(const QList<int> &ids);

    QVariant busProperty(QStringView name) const override;

protected:
    bool handleCall(const QDBusMessage &call, const QDBusConnection &bus) override;

private:
    struct Layout;
    struct Items;
    struct RemovedProperties;
    static void writeLayout(QDBusArgument &out, const void *layout);
    static void writeItems(QDBusArgument &out, const void *items);
    static void writeRemovedProperties(QDBusArgument &out, const void *items);
    void handleEvent(int id, const QString &event);
    void announceUnread(int parent, int depth);

    DBusMenuModel *m_model;
    uint m_revision = 1;
    // Submenus announced as unread at this revision: each once.
    QSet<int> m_announced;
};

} // namespace quillfare
