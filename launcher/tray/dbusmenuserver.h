#pragma once

// A menu served to a StatusNotifierItem host over D-Bus (com.canonical.dbusmenu),
// read from a model instead of from live menu objects: the host asks for the
// items it shows, and only those are looked at. What a host gets is what Qt's
// own server sends for a QMenu: the same properties per item, "_" for the
// access key, a root of id 0, a revision that grows with every change.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct DBusMessage;

namespace quillfare {

class BusConnection;
class BusWriter;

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

// The menu at "/MenuBar" of the tray item's connection (BusConnection):
// answers the host's calls from the model, writing each answer in one piece.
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

    // Serves the menu at `path` of `bus` from now on, announcing changes there.
    bool serveOn(BusConnection *bus, const char *path);
    // One call of a host (com.canonical.dbusmenu, its properties, introspection).
    void handleCall(DBusMessage *call);

signals:
    void layoutUpdated(uint revision, int parent);

private:
    void writeLayout(BusWriter &out, int id, int depth, bool top);
    void writeProperties(BusWriter &out, int id, const DBusMenuEntry *entry);
    void handleEvent(int id, const char *event);

    DBusMenuModel *m_model;
    uint m_revision = 1;
    BusConnection *m_bus = nullptr;
    QByteArray m_path;
};

} // namespace quillfare
