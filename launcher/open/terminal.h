#pragma once

#include <QString>
#include <QStringList>

namespace quillfare {

// The command line that runs `command` (a program and its arguments, each
// passed unchanged) in the user's terminal: x-terminal-emulator (Debian's
// choice of terminal, through its alternatives) where it is on PATH, else the
// terminal of the desktop in use (XDG_CURRENT_DESKTOP), else xterm. The
// terminal stays open afterwards with the user's shell, so what the command
// printed can be read. With no command, the terminal alone. Empty when no
// terminal is installed.
QStringList terminalCommandLine(const QStringList &command);

// Runs `commandLine` in the user's terminal, split as a command line is but
// never read by a shell (no variables, no pipes): its words are the program
// and its arguments, "~" in them standing for the home folder. Starts in the
// home folder and never waits. Returns a classic result (openplan.h):
// NoAssociation when there is no terminal.
int runInTerminal(const QString &commandLine);

} // namespace quillfare
