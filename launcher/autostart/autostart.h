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

// FormCreate's last step: the entry "Quillfare" that starts the program named
// "Quillfare" in `programFolder` at sign-in. The entry runs as the user at every
// sign-in, so it is written only for a program no other user could replace
// (common::whyOthersCouldReplace); otherwise it is left as it is and one line on
// standard error says why. The autostart folder is made first, as
// RunOnStartup does, with its error.
void writeStartAtSignIn(const QString &programFolder);

} // namespace quillfare
