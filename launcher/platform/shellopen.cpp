#include "shellopen.h"

#include "detachedprocess.h"
#include "filemanager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quillfare {
namespace {

int startResult(const SpawnOutcome &outcome)
{
    switch (outcome.state) {
    case SpawnOutcome::Started:
    case SpawnOutcome::Exited:
    case SpawnOutcome::Crashed:
        return ShellResult::Accepted;
    case SpawnOutcome::FolderFailed:
        return startFailureResult(outcome.error, true);
    case SpawnOutcome::ExecFailed:
        break;
    }
    return startFailureResult(outcome.error, false);
}

int runOpener(const QString &argument)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return ShellResult::NoAssociation;
    const SpawnOutcome outcome =
        startDetached(xdgOpen, {QStringLiteral("xdg-open"), argument}, {}, OpenerGracePeriod);
    switch (outcome.state) {
    case SpawnOutcome::Started:
        return ShellResult::Accepted; // still busy opening after the grace period
    case SpawnOutcome::Exited:
        return openerExitResult(outcome.exitCode);
    case SpawnOutcome::Crashed:
    case SpawnOutcome::FolderFailed:
    case SpawnOutcome::ExecFailed:
        break;
    }
    return ShellResult::NoAssociation;
}

// A working folder is only used when it is there; a missing one would stop
// the program from starting at all.
QString usableFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QFileInfo info(QDir::current(), folder);
    return info.isDir() ? info.absoluteFilePath() : QString();
}

} // namespace

int ShellExecuteW(QWidget *owner, const QString &verb, const QString &target,
                  const QString &parameters, const QString &workingFolder, int showMode)
{
    Q_UNUSED(owner); // nothing of ours is shown on the way
    Q_UNUSED(showMode);

    const OpenPlan plan = planOpen(verb, target);
    switch (plan.kind) {
    case OpenPlan::Fail:
        return plan.failCode;
    case OpenPlan::Opener:
        return runOpener(plan.argument);
    case OpenPlan::FileManager: {
        const QStringList command = fileManagerCommand();
        if (command.isEmpty())
            return ShellResult::NoAssociation;
        return startResult(startDetached(command.first(), command, {}));
    }
    case OpenPlan::Program: {
        const QStringList arguments =
            QStringList{plan.argument} + QProcess::splitCommand(parameters);
        const SpawnOutcome outcome =
            startDetached(plan.program, arguments, usableFolder(workingFolder));
        // An executable file the system cannot run (a document with the x bit, as
        // on a FAT stick) is opened like any other document.
        if (outcome.state == SpawnOutcome::ExecFailed && outcome.error == ENOEXEC)
            return runOpener(target.startsWith(u'-') ? QLatin1String("./") + target : target);
        return startResult(outcome);
    }
    }
    return ShellResult::NoAssociation;
}

} // namespace quillfare
