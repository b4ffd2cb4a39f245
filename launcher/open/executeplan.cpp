/*
 * Decides what a text opens and carries that decision out, in two steps joined by an OpenPlan.
 * planExecute() starts from planOpen() and tries further readings only when that found nothing;
 * carryOut() passes the plan to the starter for its kind and returns a classic result code.
 * Keeping the steps apart lets a plan be described without being carried out.
 */
#include "executeplan.h"

#include "applications/applicationindex.h"
#include "calculator/calculator.h"
#include "common/diagnostics.h"
#include "common/platform/systemerror.h"
#include "defaulthandler.h"
#include "detachedprocess.h"
#include "keywords/searchkeywords.h"
#include "startupid.h"
#include "workingfolder.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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
        // The failed step matters as well as errno: ENOENT means a missing path here but a missing
        // file for the program itself.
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
    // "~" is expanded first, then a relative folder is taken from our current one. An empty result
    // makes startDetached() keep our folder.
    const QFileInfo info(QDir::current(), expandHome(folder));
    return info.isDir() ? info.absoluteFilePath() : QString();
}

OpenPlan planned(OpenPlan::Kind kind, const QString &program, const QString &argument)
{
    OpenPlan plan;
    plan.kind = kind;
    plan.program = program;
    plan.argument = argument;
    return plan;
}

} // namespace

OpenPlan planExecute(const QString &verb, const QString &target, std::chrono::milliseconds wait)
{
    // Both not-found codes go on to the later readings: "6/2" looks like a file in a missing
    // folder "6" and fails with 3, yet it may be a calculation. A denied file or an unknown verb
    // stops here.
    const OpenPlan plan = planOpen(verb, target);
    // After every other rule: only for what names nothing that is there.
    if (plan.kind != OpenPlan::Fail ||
        (plan.failCode != ShellResult::FileNotFound && plan.failCode != ShellResult::PathNotFound))
        return plan;
    const QString entry = ApplicationIndex::instance().fileOfOnlyOneNamed(target);
    if (!entry.isEmpty())
        return planned(OpenPlan::Application, entry, target);
    if (const std::optional<KeywordSearch> search = SearchKeywords::instance().searchFor(target))
        return planned(OpenPlan::Search, search->keyword.name, search->address);
    // The calculation comes last, so a name or keyword wins over it. This call may take up to the
    // given wait.
    if (const std::optional<QString> result = Calculator::instance().answerNow(target, wait))
        return planned(OpenPlan::Copy, QString(), *result);
    // Nothing else matched, so the first failure keeps its own code.
    return plan;
}

int carryOut(const OpenPlan &plan, const QString &target, QWidget *owner, const QString &parameters,
             const QString &workingFolder)
{
    switch (plan.kind) {
    case OpenPlan::Fail:
        qCDebug(common::lcOpen) << target << "cannot be opened:" << plan.failCode;
        return plan.failCode;
    case OpenPlan::Document:
        return openDocument(plan.argument);
    case OpenPlan::Address:
    case OpenPlan::Search:
        return openAddress(plan.argument);
    case OpenPlan::FileManager:
        return startFileManager();
    case OpenPlan::Application:
        return startApplication(plan.program, startupIdFor(owner));
    case OpenPlan::Copy:
        // Qt's clipboard belongs to the GUI thread, so a Copy plan has to be carried out there.
        QGuiApplication::clipboard()->setText(plan.argument);
        return ShellResult::Accepted;
    case OpenPlan::Program: {
        // argv[0] goes first, as startDetached() expects. The parameters are split at spaces
        // outside double quotes, so -n "a b" gives two arguments, and no shell expands them.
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
