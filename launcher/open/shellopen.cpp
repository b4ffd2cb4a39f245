#include "shellopen.h"

#include "applications/applicationindex.h"
#include "common/diagnostics.h"
#include "common/platform/systemerror.h"
#include "defaulthandler.h"
#include "detachedprocess.h"
#include "startupid.h"
#include "workingfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>

namespace quillfare {
namespace {

int startResult(const SpawnOutcome &outcome)
{
    switch (outcome.state) {
    case SpawnOutcome::Started:
        return ShellResult::Accepted;
    case SpawnOutcome::FolderFailed:
        return startFailureResult(outcome.error, true);
    case SpawnOutcome::ExecFailed:
        break;
    }
    return startFailureResult(outcome.error, false);
}

// A working folder is only used when it is there; a missing one would stop
// the program from starting at all.
QString usableFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QFileInfo info(QDir::current(), expandHome(folder));
    return info.isDir() ? info.absoluteFilePath() : QString();
}

} // namespace

int ShellExecuteW(QWidget *owner, const QString &verb, const QString &target,
                  const QString &parameters, const QString &workingFolder, int showMode)
{
    Q_UNUSED(showMode);

    const OpenPlan plan = planOpen(verb, target);
    switch (plan.kind) {
    case OpenPlan::Fail:
        // After every other rule: no file, folder, program or address, but the
        // name of exactly one installed application.
        if (plan.failCode == ShellResult::FileNotFound ||
            plan.failCode == ShellResult::PathNotFound) {
            const QString entry = ApplicationIndex::instance().fileOfOnlyOneNamed(target);
            if (!entry.isEmpty())
                return startApplication(entry, startupIdFor(owner));
        }
        qCDebug(common::lcOpen) << target << "cannot be opened:" << plan.failCode;
        return plan.failCode;
    case OpenPlan::Document:
        return openDocument(plan.argument);
    case OpenPlan::Address:
        return openAddress(plan.argument);
    case OpenPlan::FileManager:
        return startFileManager();
    case OpenPlan::Program: {
        const QStringList arguments =
            QStringList{plan.argument} + QProcess::splitCommand(parameters);
        const SpawnOutcome outcome =
            startDetached(plan.program, arguments, usableFolder(workingFolder));
        if (outcome.state != SpawnOutcome::Started) {
            qCDebug(common::lcOpen)
                << plan.program << "did not start:" << common::systemErrorText(outcome.error);
        }
        // An executable file the system cannot run (a document with the x bit, as
        // on a FAT stick) is opened like any other document.
        if (outcome.state == SpawnOutcome::ExecFailed && outcome.error == ENOEXEC)
            return openDocument(plan.program);
        return startResult(outcome);
    }
    }
    return ShellResult::NoAssociation;
}

} // namespace quillfare
