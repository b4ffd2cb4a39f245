#include "cataloguemenu.h"

#include "accesskeys.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

namespace quillfare {
namespace {

constexpr char kDesignCaption[] = "quillfareDesignCaption";
constexpr char kShownCaption[] = "quillfareShownCaption";

} // namespace

CatalogueMenu::CatalogueMenu(Opener opener, QObject *parent)
    : QObject(parent), opener_(std::move(opener))
{
}

QList<QAction *> CatalogueMenu::insertNodes(QMenu *menu, QAction *before,
                                            std::span<const TCatalogueNode> nodes)
{
    QList<QAction *> added;
    added.reserve(qsizetype(nodes.size()));
    for (const TCatalogueNode &node : nodes)
        added.append(addNode(menu, before, node));
    return added;
}

QAction *CatalogueMenu::addNode(QMenu *menu, QAction *before, const TCatalogueNode &node)
{
    const QString caption = node.captionView().toString();
    switch (node.kind) {
    case TCatalogueNode::Kind::Separator:
        return menu->insertSeparator(before);
    case TCatalogueNode::Kind::Entry: {
        auto *action = new QAction(caption, menu);
        if (!node.isInert())
            connect(action, &QAction::triggered, this, [this, &node] { choose(node); });
        menu->insertAction(before, action);
        return action;
    }
    case TCatalogueNode::Kind::Submenu:
        break;
    }

    auto *submenu = new QMenu(caption, menu);
    QAction *action = submenu->menuAction();
    if (node.checked) {
        // Decoration only: the mark stays, whoever triggers the item.
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, action, [action](bool on) {
            if (!on) {
                const QSignalBlocker block(action);
                action->setChecked(true);
            }
        });
    }
    if (node.isDefault) {
        menu->setDefaultAction(action);
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
    }
    menu->insertAction(before, action);
    connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { aboutToShow(submenu); });
    nodes_.insert(submenu, &node);
    connect(submenu, &QObject::destroyed, this, [this, submenu] {
        pending_.remove(submenu);
        nodes_.remove(submenu);
    });
    if (filling_ == Filling::Complete)
        fill(submenu, node);
    else
        pending_.insert(submenu, &node);
    return action;
}

void CatalogueMenu::choose(const TCatalogueNode &node) const
{
    if (node.kind == TCatalogueNode::Kind::Entry && !node.isInert())
        opener_(QString::fromUtf16(node.target));
}

void CatalogueMenu::fill(QMenu *menu, const TCatalogueNode &node)
{
    insertNodes(menu, nullptr, node.childNodes());
    if (filling_ == Filling::Complete)
        applyAccessKeys(menu);
}

void CatalogueMenu::aboutToShow(QMenu *menu)
{
    if (const TCatalogueNode *node = pending_.take(menu))
        fill(menu, *node);
    applyAccessKeys(menu);
}

void CatalogueMenu::setFilling(Filling filling)
{
    filling_ = filling;
    if (filling_ != Filling::Complete)
        return;
    // Filling adds the new submenus straight away, so one pass empties the list.
    const auto waiting = pending_;
    pending_.clear();
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it)
        fill(it.key(), *it.value());
}

void CatalogueMenu::keepAccessKeys(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, menu, [menu] { applyAccessKeys(menu); });
}

QString CatalogueMenu::designCaption(const QAction *action)
{
    const QVariant design = action->property(kDesignCaption);
    if (design.isValid() && action->text() == action->property(kShownCaption).toString())
        return design.toString();
    return action->text(); // never shown yet, or given a new text since
}

void CatalogueMenu::applyAccessKeys(QMenu *menu)
{
    QList<QAction *> items;
    QStringList captions;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        items.append(action);
        captions.append(designCaption(action));
    }
    const QStringList shown = assignAccessKeys(captions);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QAction *action = items.at(i);
        action->setProperty(kDesignCaption, captions.at(i));
        action->setProperty(kShownCaption, shown.at(i));
        if (action->text() != shown.at(i))
            action->setText(shown.at(i));
    }
}

} // namespace quillfare
