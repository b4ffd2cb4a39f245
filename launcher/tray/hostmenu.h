#pragma once

// The popup menu as a StatusNotifierItem host reads it over D-Bus. The
// catalogue is read from its constant nodes, never built as menus for the
// host, so a host that reads the whole layout at once costs no menu object;
// the rest of the popup menu ("Re-Abrir", "Información", the window commands)
// is read from its live items. A host sees what it would see of the complete
// menu: the same captions with the access keys each level gets when it
// opens, the same separators, order and flags.
//
// Ids: each catalogue node below the two catalogue submenus keeps one id for
// the whole run (its place in the constant tree); every live item gets one
// the first time a host sees it, and a new item (a rebuilt "Re-Abrir") a new one.
// So does an item that becomes a submenu or stops being one ("Re-Abrir" at its
// first entry and once emptied): hosts keep an item's kind for its id (Plasma
// reads children-display only for an id it has not seen), so its level is
// announced with the item under a new id.

#include "catalogue/cataloguenode.h"
#include "dbusmenuserver.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <vector>

class QAction;
class QMenu;

namespace quillfare {

class CatalogueMenu;

class HostMenu : public QObject, public DBusMenuModel
{
    Q_OBJECT
public:
    // `popup` is the whole menu; the submenus `catalogue` made are read from
    // their nodes; `verbatim` (the recent list's) keeps its captions as they
    // stand, with no automatic access keys.
    HostMenu(QMenu *popup, const CatalogueMenu *catalogue, QMenu *verbatim,
             QObject *parent = nullptr);
    ~HostMenu() override;

    // The server a host talks to; made at the first call.
    DBusMenuServer *server();

    QList<int> children(int id) override;
    bool entry(int id, DBusMenuEntry &entry) override;
    void aboutToShow(int id) override;
    void closed(int id) override;
    void clicked(int id) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int liveId(QAction *action);
    QAction *liveAction(int id) const;
    QList<int> liveChildren(const QMenu *menu);
    QMenu *liveMenu(int id) const;
    int nodeIndex(const TCatalogueNode *node);
    const QString &nodeCaption(int index);
    void watch(QMenu *menu);
    void changed(const QMenu *menu);

    QMenu *m_popup;
    const CatalogueMenu *m_catalogue;
    QMenu *m_verbatim;
    DBusMenuServer *m_server = nullptr;
    // Live items and their ids.
    QHash<const QAction *, int> m_ids;
    QHash<int, QPointer<QAction>> m_actions;
    QSet<int> m_submenuIds; // the live items that were submenus when given their id
    int m_nextId;
    QSet<const QMenu *> m_watched;
    QSet<int> m_changedParents;
    QSet<int> m_changedItems;
    // Each catalogue node's caption as shown, with its access key; a level's
    // are worked out together, the first time a host reads one of them.
    std::vector<QString> m_shownCaptions;
    std::vector<bool> m_levelDone;
};

} // namespace quillfare
