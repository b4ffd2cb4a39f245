#pragma once

// The launcher's global shortcut: read from Qt's portable key-sequence text
// ("Meta+R") and said the ways the desktop's services want it, an X keysym
// or the trigger text of the freedesktop shortcuts form ("LOGO+r").

#include <QKeyCombination>
#include <QString>

#include <optional>

namespace quillfare {

// One key, with or without modifiers; nullopt for empty text, a sequence of
// several keys, a modifier alone, or a key we cannot bind.
std::optional<QKeyCombination> parseHotkey(const QString &text);

// The keysym a key produces unshifted (lower case for letters); 0 when none is known.
quint32 keysymFor(Qt::Key key);

// "SHIFT+CTRL+ALT+LOGO+<keysym name>", modifiers present only; empty when the
// key has no name we know.
QString portalTrigger(QKeyCombination keys);

} // namespace quillfare
