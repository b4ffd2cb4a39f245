/*
 * Picks a terminal program, builds the command line that runs a command inside it, and starts that
 * line detached. The choice is made afresh on each call from PATH and the current desktop, and an
 * empty line means that no terminal was found.
 */
#include "terminal.h"

#include "common/diagnostics.h"
#include "detachedprocess.h"
#include "openplan.h"
#include "workingfolder.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace quillfare {
namespace {

struct Terminal
{
    const char *program;
    const char *runs;    // what comes before the command
    const char *desktop; // where it is the desktop's own; null: any
};

// In the order they are tried.
constexpr Terminal terminals[] = {
    {"x-terminal-emulator", "-e", nullptr},
    {"gnome-terminal", "--", "GNOME"},
    {"konsole", "-e", "KDE"},
    {"xfce4-terminal", "-x", "XFCE"},
    {"mate-terminal", "-x", "MATE"},
    {"qterminal", "-e", "LXQt"},
    {"lxterminal", "-e", "LXDE"},
    {"xterm", "-e", nullptr},
};

bool inDesktop(const char *desktop)
{
    // The variable may list several names: "ubuntu:GNOME" matches "GNOME", whatever the case.
    const QStringList current = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    return current.contains(QLatin1String(desktop), Qt::CaseInsensitive);
}

} // namespace

QStringList terminalCommandLine(const QStringList &command)
{
    for (const Terminal &terminal : terminals) {
        // A desktop's own terminal is passed over elsewhere even when it is installed; entries
        // without a desktop are tried everywhere.
        if (terminal.desktop && !inDesktop(terminal.desktop))
            continue;
        const QString program = QStandardPaths::findExecutable(QLatin1String(terminal.program));
        if (program.isEmpty())
            continue;
        QStringList line{program};
        // The "sh" after the script becomes $0, so "$@" begins at the command. For {"top", "-d",
        // "5"} the shell runs top with both arguments; without that word, "top" itself would be
        // lost.
        if (!command.isEmpty()) {
            // Our own fixed script runs the command word for word ("$@"), then
            // the user's shell; the command itself is never read as shell text.
            line << QLatin1String(terminal.runs) << QStringLiteral("/bin/sh")
                 << QStringLiteral("-c") << QStringLiteral("\"$@\"; exec \"${SHELL:-/bin/sh}\"")
                 << QStringLiteral("sh") << command;
        }
        return line;
    }
    return {};
}

int runInTerminal(const QString &commandLine)
{
    // Splitting comes before "~" is expanded, so a home path with blanks stays one word. An empty
    // command line opens the terminal alone.
    QStringList command = QProcess::splitCommand(commandLine);
    for (QString &word : command)
        word = expandHome(word);
    const QStringList line = terminalCommandLine(command);
    if (line.isEmpty()) {
        qCDebug(common::lcOpen) << "no terminal to run" << commandLine << "in";
        return ShellResult::NoAssociation;
    }
    qCDebug(common::lcOpen) << "running in" << line.first() << ":" << command;
    const SpawnOutcome outcome = startDetached(line.first(), line, QDir::homePath());
    if (outcome.state == SpawnOutcome::Started)
        return ShellResult::Accepted;
    // The flag tells a failure to enter the home folder from a failure to start the terminal.
    return startFailureResult(outcome.error, outcome.state == SpawnOutcome::FolderFailed);
}

} // namespace quillfare
