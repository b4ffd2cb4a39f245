#pragma once

#include "cataloguenode.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <span>

class QAction;
class QMenu;

namespace quillfare {

// Turns catalogue nodes into menu items. Submenus may be filled only when they
// are about to be shown, which keeps start-up cheap where our own process
// shows the menu, or all at once (Complete). A StatusNotifierItem host reads
// the catalogue from its nodes instead (tray/hostmenu.h).
// Choosing an entry calls the opener with the entry's target and nothing else.
class CatalogueMenu : public QObject
{
    Q_OBJECT

public:
    enum class Filling
    {
        WhenShown,
        Complete
    };
    using Opener = std::function<void(const QString &target)>;

    explicit CatalogueMenu(Opener opener, QObject *parent = nullptr);

    // Adds one item per node to `menu` in front of `before` (at the end when
    // null) and returns them in order.
    QList<QAction *> insertNodes(QMenu *menu, QAction *before,
                                 std::span<const TCatalogueNode> nodes);

    // Switching to Complete fills every submenu still waiting, with its access keys.
    void setFilling(Filling filling);
    Filling filling() const { return filling_; }
    int pendingSubmenus() const { return int(pending_.size()); }
    // The node a submenu made here was built from; null for any other menu.
    const TCatalogueNode *nodeOf(const QMenu *submenu) const { return nodes_.value(submenu); }
    // What choosing an entry does: the opener with its target; nothing when inert.
    void choose(const TCatalogueNode &node) const;

    // Gives the items of `menu` their automatic access keys each time it opens.
    static void keepAccessKeys(QMenu *menu);
    static void applyAccessKeys(QMenu *menu);
    // The caption an item was given, before any automatic access key.
    static QString designCaption(const QAction *action);

private:
    QAction *addNode(QMenu *menu, QAction *before, const TCatalogueNode &node);
    void fill(QMenu *menu, const TCatalogueNode &node);
    void aboutToShow(QMenu *menu);

    Opener opener_;
    Filling filling_ = Filling::WhenShown;
    QHash<QMenu *, const TCatalogueNode *> pending_;
    QHash<const QMenu *, const TCatalogueNode *> nodes_;
};

} // namespace quillfare
