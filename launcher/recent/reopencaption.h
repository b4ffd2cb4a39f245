#pragma once

// Captions of the "Re-Abrir" items. An entry is shown letter for letter; the
// target itself travels with the item, never read back from its caption.

#include <QString>

namespace quillfare {

enum class MenuShownBy
{
    // Our own QMenu: "&" marks an access key, "&&" shows "&".
    OwnPopup,
    // A StatusNotifierItem host, from the copy Qt sends over D-Bus: there "_"
    // marks an access key and "__" shows "_", and Qt turns the first "&" of a
    // caption (unless it is the last character) into that "_".
    DBusHost,
};

QString reopenCaption(const QString &entry, MenuShownBy shownBy);

} // namespace quillfare
