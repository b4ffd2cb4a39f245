#include "popupcatalogue.h"

#include "cataloguetree.h"

#include <QAction>
#include <QMenu>

namespace quillfare {
namespace {

using Kind = TCatalogueNode::Kind;

constexpr TCatalogueNode kAbout[] = {
    {Kind::Entry, u"Acerca", aboutPageTarget, nullptr, 0, false, false},
};

constexpr TCatalogueNode kBelowReOpen[] = {
    {Kind::Entry, u"Descubre Internet", webPortalTarget, nullptr, 0, false, false},
    {Kind::Entry, u"Administrar Archivos", fileManagerTarget, nullptr, 0, false, false},
    {Kind::Separator, u"-", nullptr, nullptr, 0, false, false},
};

} // namespace

PopupCatalogue addCatalogueToPopup(QMenu *popup, QAction *reOpen, QAction *mostrar,
                                   CatalogueMenu::Opener opener)
{
    PopupCatalogue items;
    items.popup = popup;
    items.catalogue = new CatalogueMenu(std::move(opener), popup);
    items.catalogue->insertNodes(popup, reOpen, catalogueRoots());
    popup->insertSeparator(reOpen);

    items.Info1 = new QMenu(QStringLiteral("Información"), popup);
    items.Info1->setObjectName(QStringLiteral("Info1"));
    items.Info1->menuAction()->setObjectName(QStringLiteral("Info1"));
    items.Acercade2 = items.catalogue->insertNodes(items.Info1, nullptr, kAbout).first();
    items.Acercade2->setObjectName(QStringLiteral("Acercade2"));
    popup->insertAction(mostrar, items.Info1->menuAction());
    popup->insertSeparator(mostrar);

    const QList<QAction *> below = items.catalogue->insertNodes(popup, mostrar, kBelowReOpen);
    items.WebNavegator2 = below.at(0);
    items.WebNavegator2->setObjectName(QStringLiteral("WebNavegator2"));
    items.Explorador1 = below.at(1);
    items.Explorador1->setObjectName(QStringLiteral("Explorador1"));

    // Catalogue submenus see to their own keys; these levels are not theirs.
    CatalogueMenu::keepAccessKeys(popup);
    CatalogueMenu::keepAccessKeys(items.Info1);
    if (reOpen->menu())
        CatalogueMenu::keepAccessKeys(reOpen->menu());
    return items;
}

} // namespace quillfare
