#pragma once

// Who holds a key on this desktop, where the desktop says it in a file we can
// read: Xfce's keyboard shortcuts (xfconf's xfce4-keyboard-shortcuts channel,
// the user's own and then the system's defaults), whose daemon grabs them
// before any program started at sign-in can.

#include <QKeyCombination>
#include <QString>
#include <QStringList>

namespace quillfare {

// "Xfce's keyboard shortcuts (xfce4-appfinder -c)", or empty when not known.
QString desktopShortcutHolder(QKeyCombination keys);

// The same, from the xfconf channel files given (first found wins), for a
// desktop whose name list (XDG_CURRENT_DESKTOP) is `desktops`.
QString desktopShortcutHolder(QKeyCombination keys, const QStringList &desktops,
                              const QStringList &channelFiles);

} // namespace quillfare
