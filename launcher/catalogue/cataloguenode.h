#pragma once

#include <QStringView>

#include <cstdint>
#include <span>

namespace quillfare {

// One node of the site catalogue: a submenu, an entry or a separator. Nodes are
// constant data compiled into the program; captions keep their "&" marks as
// designed, and an entry without a target is inert (shown, opens nothing).
struct TCatalogueNode
{
    enum class Kind : std::uint8_t
    {
        Submenu,
        Entry,
        Separator
    };

    Kind kind;
    const char16_t *caption;
    const char16_t *target; // entries only; nullptr when inert
    const TCatalogueNode *children;
    std::uint16_t childCount;
    bool checked;
    bool isDefault;

    QStringView captionView() const { return QStringView(caption); }
    QStringView targetView() const { return target ? QStringView(target) : QStringView(); }
    std::span<const TCatalogueNode> childNodes() const { return {children, childCount}; }
    bool isSubmenu() const { return kind == Kind::Submenu; }
    bool isSeparator() const { return kind == Kind::Separator; }
    bool isInert() const { return kind == Kind::Entry && !target; }
};

} // namespace quillfare
