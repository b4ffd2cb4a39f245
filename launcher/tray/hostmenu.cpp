#include "hostmenu.h"

#include "catalogue/accesskeys.h"
#include "catalogue/cataloguemenu.h"
#include "catalogue/cataloguetree.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace quillfare {
namespace {

// The catalogue's nodes in depth-first order: a node's id is its place + 1.
struct CatalogueIndex
{
    std::vector<const TCatalogueNode *> nodes;
    std::vector<int> parent; // -1 for the two roots
    std::vector<int> size;   // the node and everything below it

    int add(const TCatalogueNode &node, int parentIndex)
    {
        const int index = int(nodes.size());
        nodes.push_back(&node);
        parent.push_back(parentIndex);
        size.push_back(1);
        for (const TCatalogueNode &child : node.childNodes())
            size[std::size_t(index)] += add(child, index);
        return size[std::size_t(index)];
    }
};

const CatalogueIndex &catalogueIndex()
{
    static const CatalogueIndex index = [] {
        CatalogueIndex built;
        for (const TCatalogueNode &root : catalogueRoots())
            built.add(root, -1);
        return built;
    }();
    return index;
}

constexpr int kFirstLiveId = 1 << 16; // above every catalogue node's id

bool isNodeId(int id)
{
    return id > 0 && id <= int(catalogueIndex().nodes.size());
}

} // namespace

HostMenu::HostMenu(QMenu *popup, const CatalogueMenu *catalogue, QMenu *verbatim, QObject *parent)
    : QObject(parent), m_popup(popup), m_catalogue(catalogue), m_verbatim(verbatim),
      m_nextId(kFirstLiveId)
{
}

HostMenu::~HostMenu() = default;

DBusMenuServer *HostMenu::server()
{
    if (!m_server) {
        m_server = new DBusMenuServer(this, this);
        watch(m_popup);
    }
    return m_server;
}

int HostMenu::liveId(QAction *action)
{
    const auto known = m_ids.constFind(action);
    if (known != m_ids.cend())
        return *known;
    const int id = m_nextId++;
    m_ids.insert(action, id);
    m_actions.insert(id, action);
    if (action->menu())
        m_submenuIds.insert(id);
    connect(action, &QObject::destroyed, this, [this, action, id] {
        if (m_ids.value(action) == id)
            m_ids.remove(action);
        m_actions.remove(id);
        m_submenuIds.remove(id);
    });
    return id;
}

QAction *HostMenu::liveAction(int id) const
{
    return m_actions.value(id);
}

// A submenu of live items; the catalogue's are read from their nodes instead.
QMenu *HostMenu::liveMenu(int id) const
{
    if (id == 0)
        return m_popup;
    QAction *action = liveAction(id);
    QMenu *menu = action ? action->menu() : nullptr;
    return menu && !m_catalogue->nodeOf(menu) ? menu : nullptr;
}

QList<int> HostMenu::liveChildren(const QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    QList<int> ids;
    ids.reserve(actions.size());
    for (QAction *action : actions) {
        ids.append(liveId(action));
        if (action->menu())
            watch(action->menu());
    }
    return ids;
}

int HostMenu::nodeIndex(const TCatalogueNode *node)
{
    const auto &nodes = catalogueIndex().nodes;
    const auto found = std::find(nodes.cbegin(), nodes.cend(), node);
    return found == nodes.cend() ? -1 : int(found - nodes.cbegin());
}

QList<int> HostMenu::children(int id)
{
    const CatalogueIndex &index = catalogueIndex();
    int parent = -1;
    if (isNodeId(id)) {
        parent = id - 1;
    } else if (QMenu *menu = liveMenu(id)) {
        return liveChildren(menu);
    } else if (const QAction *action = liveAction(id); action && action->menu()) {
        parent = nodeIndex(m_catalogue->nodeOf(action->menu()));
    }
    QList<int> ids;
    if (parent < 0 || !index.nodes[std::size_t(parent)]->isSubmenu())
        return ids;
    ids.reserve(index.nodes[std::size_t(parent)]->childCount);
    const int end = parent + index.size[std::size_t(parent)];
    for (int child = parent + 1; child < end; child += index.size[std::size_t(child)])
        ids.append(child + 1);
    return ids;
}

// A catalogue node's caption as shown: the access keys of a level depend on
// every caption in it.
const QString &HostMenu::nodeCaption(int index)
{
    const CatalogueIndex &catalogue = catalogueIndex();
    if (m_shownCaptions.empty()) {
        m_shownCaptions.resize(catalogue.nodes.size());
        m_levelDone.resize(catalogue.nodes.size());
    }
    const int parent = catalogue.parent[std::size_t(index)];
    if (parent >= 0 && !m_levelDone[std::size_t(parent)]) {
        m_levelDone[std::size_t(parent)] = true;
        QStringList captions;
        QList<int> indices;
        const int end = parent + catalogue.size[std::size_t(parent)];
        for (int child = parent + 1; child < end; child += catalogue.size[std::size_t(child)]) {
            const TCatalogueNode &node = *catalogue.nodes[std::size_t(child)];
            if (node.isSeparator())
                continue;
            captions.append(node.captionView().toString());
            indices.append(child);
        }
        const QStringList shown = assignAccessKeys(captions);
        for (qsizetype i = 0; i < indices.size(); ++i)
            m_shownCaptions[std::size_t(indices.at(i))] = shown.at(i);
    }
    return m_shownCaptions[std::size_t(index)];
}

bool HostMenu::entry(int id, DBusMenuEntry &entry)
{
    entry = DBusMenuEntry();
    if (isNodeId(id)) {
        const CatalogueIndex &index = catalogueIndex();
        const std::size_t at = std::size_t(id - 1);
        const TCatalogueNode &node = *index.nodes[at];
        if (index.parent[at] < 0)
            return false; // the roots are live items of the popup menu
        entry.separator = node.isSeparator();
        if (!entry.separator)
            entry.caption = nodeCaption(id - 1);
        entry.submenu = node.isSubmenu();
        entry.checkable = entry.checked = node.checked;
        return true;
    }
    QAction *action = liveAction(id);
    if (!action)
        return false;
    entry.separator = action->isSeparator();
    entry.submenu = action->menu() != nullptr;
    entry.checkable = action->isCheckable();
    entry.checked = action->isChecked();
    entry.enabled = action->isEnabled();
    entry.visible = action->isVisible();
    if (entry.separator)
        return true;
    // Each level of our own gets its access keys as it opens, the recent
    // list's excepted: that one keeps the captions it gave for a host.
    QMenu *level = nullptr;
    for (QObject *object : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(object); menu && m_watched.contains(menu)) {
            level = menu;
            break;
        }
    }
    if (!level || level == m_verbatim) {
        entry.caption = action->text();
        return true;
    }
    QStringList captions;
    qsizetype position = -1;
    for (const QAction *sister : level->actions()) {
        if (sister->isSeparator())
            continue;
        if (sister == action)
            position = captions.size();
        captions.append(CatalogueMenu::designCaption(sister));
    }
    entry.caption = assignAccessKeys(captions).value(position);
    return true;
}

void HostMenu::aboutToShow(int id)
{
    // As for our own popup: a level of live items is told, and may change
    // ("Re-Abrir" builds itself then); the catalogue's levels are constant.
    if (QMenu *menu = liveMenu(id))
        emit menu->aboutToShow();
}

void HostMenu::closed(int id)
{
    if (QMenu *menu = liveMenu(id))
        emit menu->aboutToHide();
}

void HostMenu::clicked(int id)
{
    if (isNodeId(id)) {
        // After the answer to the host has gone, as for a live item.
        const TCatalogueNode *node = catalogueIndex().nodes[std::size_t(id - 1)];
        QTimer::singleShot(0, this, [this, node] { m_catalogue->choose(*node); });
    } else if (QAction *action = liveAction(id); action && !action->menu()) {
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    }
}

// A host hears of every change to a live level and reads it again.
void HostMenu::watch(QMenu *menu)
{
    if (m_catalogue->nodeOf(menu) || m_watched.contains(menu))
        return;
    m_watched.insert(menu);
    menu->installEventFilter(this);
    connect(menu, &QObject::destroyed, this, [this, menu] { m_watched.remove(menu); });
}

bool HostMenu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ActionChanged: {
        // What the item shows, announced for itself as Qt's server does; its
        // level is read again as well, as before. One that changed kind is
        // new to a host: it gets a new id when its level is read again.
        QAction *action = static_cast<QActionEvent *>(event)->action();
        if (const auto known = m_ids.constFind(action); known != m_ids.cend()) {
            const int id = *known;
            if ((action->menu() != nullptr) != m_submenuIds.contains(id)) {
                m_ids.remove(action);
                m_actions.remove(id);
                m_submenuIds.remove(id);
            } else {
                m_changedItems.insert(id);
            }
        }
        changed(static_cast<QMenu *>(watched));
        break;
    }
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        changed(static_cast<QMenu *>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HostMenu::changed(const QMenu *menu)
{
    int parent = 0;
    if (menu != m_popup) {
        const auto known = m_ids.constFind(menu->menuAction());
        if (known == m_ids.cend())
            return; // no host has seen it yet
        parent = *known;
    }
    if (m_changedParents.isEmpty()) {
        // One announcement for a whole rebuild.
        QTimer::singleShot(0, this, [this] {
            const QSet<int> items = std::exchange(m_changedItems, {});
            if (!items.isEmpty())
                m_server->propertiesChanged(items.values());
            const QSet<int> parents = std::exchange(m_changedParents, {});
            for (const int id : parents)
                m_server->layoutChanged(id);
        });
    }
    m_changedParents.insert(parent);
}

} // namespace quillfare
