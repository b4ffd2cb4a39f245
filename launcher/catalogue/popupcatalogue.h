#pragma once

#include "cataloguemenu.h"

class QAction;
class QMenu;

namespace quillfare {

// What the catalogue adds to the popup menu, named as in the window's design.
struct PopupCatalogue
{
    QMenu *popup = nullptr;
    CatalogueMenu *catalogue = nullptr;
    QMenu *Info1 = nullptr; // "Información"
    QAction *Acercade2 = nullptr;
    QAction *WebNavegator2 = nullptr; // "Descubre Internet"
    QAction *Explorador1 = nullptr;   // "Administrar Archivos"
};

// Completes the popup menu around its foot: the two catalogue submenus and a
// separator in front of "Re-Abrir", and "Información", a separator, "Descubre
// Internet", "Administrar Archivos" and a separator in front of "&Mostrar".
// Catalogue submenus are filled when first shown. Every level of the menu gets
// automatic access keys when it opens. Choosing an entry calls `opener` with
// its target.
PopupCatalogue addCatalogueToPopup(QMenu *popup, QAction *reOpen, QAction *mostrar,
                                   CatalogueMenu::Opener opener);

} // namespace quillfare
