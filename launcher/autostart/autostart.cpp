/*
 * Keeps the launcher's own desktop file in the user's autostart folder. writeStartAtSignIn makes
 * the folder, checks the program's path and passes a quoted command line to RunOnStartup, which
 * reads the earlier entry, composes the new text with the user's switches and writes only when the
 * bytes differ. A folder or file that cannot be made ends in a LauncherError, while a program that
 * others could replace only gets a line on standard error.
 */
#include "autostart.h"

#include "common/diagnostics.h"
#include "common/files/atomicfile.h"
#include "common/files/outsidefile.h"
#include "common/files/pathownership.h"
#include "common/platform/xdgfolders.h"
#include "desktopentry.h"
#include "settings/launchererror.h"

#include <QDir>
#include <QFileInfo>

namespace quillfare {
namespace {

// The keys by which desktops switch an autostart entry off.
const char *const userSwitches[] = {"Hidden", "X-GNOME-Autostart-enabled"};

// Far more than an entry of ours with a user's switches ever holds.
constexpr qint64 maxEntrySize = 64 * 1024;

} // namespace

QString autostartFolder()
{
    return common::xdgConfigHome() + QLatin1String("/autostart");
}

QString autostartCommandLine(const QString &programFolder)
{
    QString folder = programFolder;
    // A folder with or without its last slash gives the same command: /opt/q and /opt/q/ both
    // become "/opt/q/Quillfare".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return desktopentry::quoteExecArgument(folder + QLatin1String("Quillfare"));
}

QString autostartEntryText(const QString &name, const QString &commandLine,
                           const QString &previousText)
{
    // Both values go in by one arg() call, which does not look for place markers inside what it
    // has just inserted. With two chained calls, a %2 in the name would be replaced by the command
    // line.
    QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2\n"
                       "Icon=quillfare\n"
                       "Terminal=false\n")
            .arg(desktopentry::escapeString(name), desktopentry::escapeString(commandLine));
    const auto previous = desktopentry::readGroup(previousText, QStringLiteral("Desktop Entry"));
    for (const char *key : userSwitches) {
        const QString k = QString::fromLatin1(key);
        const QString value = previous.value(k);
        // Just the exact words true and false pass, so no other text of the earlier file reaches
        // the new one.
        if (value == QLatin1String("true") || value == QLatin1String("false"))
            text += k + u'=' + value + u'\n';
    }
    return text;
}

namespace {

QString makeAutostartFolder()
{
    const QString folder = autostartFolder();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw LauncherError(QStringLiteral("Failed to create key %1").arg(folder));
    return folder;
}

} // namespace

void RunOnStartup(const QString &WindowTitle, const QString &CommandLn)
{
    const QString folder = makeAutostartFolder();
    const QString path = folder + u'/' + WindowTitle + QLatin1String(".desktop");
    common::removeStaleTemporaries(path);
    // The earlier entry is read as any outside file is: something other than
    // a plain file of a sensible size there counts as no entry.
    const common::FileReadResult old = common::readOutsideFile(path, maxEntrySize);
    const QString previous = QString::fromUtf8(old.bytes);

    const QByteArray text = autostartEntryText(WindowTitle, CommandLn, previous).toUtf8();
    // The switches are already in the text, so a user's Hidden=true does not by itself cause a
    // write at every start.
    if (old.error == common::FileReadError::None && old.bytes == text)
        return; // already says exactly this: nothing to write at this start
    qCDebug(common::lcAutostart) << "writing" << path << "to run" << CommandLn;
    QString why;
    if (!common::writeFileAtomically(path, text, &why, common::NewFileAccess::OwnerOnly)) {
        qCDebug(common::lcAutostart) << "not written:" << path << why;
        throw LauncherError(QStringLiteral("Failed to set data for '%1'").arg(WindowTitle));
    }
}

void writeStartAtSignIn(const QString &programFolder)
{
    makeAutostartFolder();
    // This must be the same path that autostartCommandLine quotes, or the check below would judge
    // another file than the one run at sign-in.
    QString program = programFolder;
    if (!program.endsWith(u'/'))
        program += u'/';
    program += QLatin1String("Quillfare");
    if (const QString why = common::whyOthersCouldReplace(program); !why.isEmpty()) {
        noteOnStandardError(
            QStringLiteral("the autostart entry is left as it is: another user could put a "
                           "program of theirs at %1 (%2)")
                .arg(program, why));
        return;
    }
    RunOnStartup(QStringLiteral("Quillfare"), autostartCommandLine(programFolder));
}

} // namespace quillfare
