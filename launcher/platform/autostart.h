#pragma once

#include <QString>

namespace quillfare {

// Starting at sign-in, as an XDG autostart entry.

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that is unset or not absolute.
QString autostartFolder();

// The Exec value (before string escaping) that starts the executable named
// "Quillfare" in the given folder: its path in double quotes, escaped so that
// no character of the folder can mean anything but itself.
QString autostartCommandLine(const QString &programFolder);

// The entry's text. A user's switch from an earlier entry (Hidden,
// X-GNOME-Autostart-enabled in previousText) is carried over.
QString autostartEntryText(const QString &name, const QString &commandLine,
                           const QString &previousText);

// Writes <autostart folder>/<WindowTitle>.desktop naming the entry WindowTitle and
// running CommandLn, creating the folder when missing and replacing the file
// atomically. Throws LauncherError "Failed to create key <folder>" or
// "Failed to set data for '<WindowTitle>'".
void RunOnStartup(const QString &WindowTitle, const QString &CommandLn);

} // namespace quillfare
