#pragma once

#include "cataloguenode.h"

#include <span>

namespace quillfare {

// The two catalogue submenus at the head of the popup menu, "Farrowline &Club"
// (checked) and "Tessavin" (default item), with everything below them.
std::span<const TCatalogueNode> catalogueRoots();

// Targets of the fixed items that sit below the catalogue.
inline constexpr char16_t aboutPageTarget[] = u"https://about.me/tessavin"; // "Acerca"
inline constexpr char16_t webPortalTarget[] = u"https://www.msn.com/es-mx"; // "Descubre Internet"
// "Administrar Archivos": the open request starts the user's file manager for it.
inline constexpr char16_t fileManagerTarget[] = u"Explorer.exe";

} // namespace quillfare
