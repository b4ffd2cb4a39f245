#pragma once

#include "catalogue/cataloguenode.h"

#include <QStringView>

#include <span>

namespace quillfare {

// The two catalogue submenus at the head of the popup menu, "Farrowline &Club"
// (checked) and "Tessavin" (default item), with everything below them.
std::span<const TCatalogueNode> catalogueRoots();

// Targets of the fixed items that sit below the catalogue.
inline constexpr QStringView aboutPageTarget = u"https://about.me/tessavin"; // "Acerca"
inline constexpr QStringView webPortalTarget = u"https://www.msn.com/es-mx"; // "Descubre Internet"
inline constexpr QStringView fileManagerTarget = u"Explorer.exe"; // "Administrar Archivos"

} // namespace quillfare
