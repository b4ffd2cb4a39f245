#pragma once

// The settings file's [Options] section: its keys and their defaults, which a
// start writes when they are missing.

#include <QStringView>

namespace quillfare {

class IniDocument;

inline constexpr QStringView optionsSection = u"Options";
// The global shortcut, in Qt's key-sequence text; empty switches it off.
inline constexpr QStringView hotkeyKey = u"Hotkey";
inline constexpr QStringView defaultHotkey = u"Meta+R";
// The Hotkey that another program was found to hold and the user was told
// of: not told again at every start while it stays the same.
inline constexpr QStringView hotkeyTakenToldKey = u"HotkeyTakenTold";

// Gives the document the [Options] keys it lacks, with their defaults: a start
// that writes the file anyway writes them in the same save.
void addMissingOptions(IniDocument &document);

} // namespace quillfare
